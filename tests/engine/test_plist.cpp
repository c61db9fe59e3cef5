/*
 * Feeds property list XML to plist::parse, plist::loadFile and plist::loadAsset and checks both
 * the Value that comes back and what is reported. Two tables carry the bulk: one pairs documents
 * with the Value they must equal and wants an empty error and an empty log, the other pairs them
 * with a piece of the error and wants a null Value plus a log line. Both tables build documents
 * with wrap(), so its line count is part of the expected messages. The remaining tests cover typed
 * reads, chained lookups and files on disk, where the fixture's trace must also show a failed
 * asset.
 */
#include <filesystem>

#include "engine/services/Plist.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

using plist::Type;
using plist::Value;
using PlistTest = ServicesTest;

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// A literal passed here ends at its first NUL, because that is where a string_view made from a
// char pointer stops. Expected data with a NUL inside needs a string_view with an explicit length.
Value::Data bytes(std::string_view s) { return Value::Data(s.begin(), s.end()); }

struct ValidCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string xml;
    Value expected;
};

// The fixture already brings the ::testing::Test base, so the parameter comes through
// WithParamInterface. TestWithParam would bring that base a second time.
class PlistValid : public PlistTest, public ::testing::WithParamInterface<ValidCase> {};

// A good document must leave no trace of trouble: the error string stays empty and nothing at all
// is logged, not even a warning.
TEST_P(PlistValid, ReadsTheValue) {
    std::string error;
    Value v = plist::parse(GetParam().xml, "<memory>", &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(v == GetParam().expected);
    EXPECT_TRUE(log_.empty());
}

Value dict(std::initializer_list<std::pair<const std::string, Value>> entries) {
    return Value(Value::Dict(entries));
}
Value array(std::initializer_list<Value> items) { return Value(Value::Array(items)); }
// The std::string is built before the Value, so the pointer cannot be taken for a bool.
Value str(const char* s) { return Value(std::string(s)); }
// The int64_t parameter settles the type first, so a literal such as 42 becomes neither a bool nor
// a real.
Value integer(int64_t i) { return Value(i); }

// Dates keep their text and the seconds since 1970, negative before it: 1969-07-20T20:17:40Z is
// 165 days back plus 73060 seconds, -14256000 + 73060 = -14182940. Unpadded data is accepted when
// the digits left over still make whole bytes: SGVsbG8 has seven, four giving three bytes and
// three giving two, the five of Hello. Whitespace is ignored around integers and inside data but
// kept in strings. The real 2 must stay a real, and a document may start at its value with no
// plist element round it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistValid,
    ::testing::Values(
        ValidCase{"string", wrap("<string>snow &amp; &lt;ice&gt;</string>"), str("snow & <ice>")},
        ValidCase{"stringKeepsSpaces", wrap("<string>  two  </string>"), str("  two  ")},
        ValidCase{"stringOnlySpaces", wrap("<string> </string>"), str(" ")},
        ValidCase{"stringEmpty", wrap("<string/>"), str("")},
        ValidCase{"stringCdata", wrap("<string><![CDATA[<b>&]]></string>"), str("<b>&")},
        ValidCase{"stringUtf8", wrap("<string>Größe 日本語</string>"), str("Größe 日本語")},
        ValidCase{"characterReferences", wrap("<string>&#65;&#x42;&#233;&#x65E5;&apos;&quot;</string>"),
                  str("AB\xC3\xA9\xE6\x97\xA5'\"")},
        ValidCase{"integer", wrap("<integer> 42 </integer>"), integer(42)},
        ValidCase{"integerSigned", wrap("<array><integer>-7</integer><integer>+3</integer>"
                                        "</array>"),
                  array({integer(-7), integer(3)})},
        ValidCase{"integerMax", wrap("<integer>9223372036854775807</integer>"),
                  integer(INT64_MAX)},
        ValidCase{"real", wrap("<real>0.5</real>"), Value(0.5)},
        ValidCase{"realExponent", wrap("<real>-1.25e3</real>"), Value(-1250.0)},
        ValidCase{"realWhole", wrap("<real>2</real>"), Value(2.0)},
        ValidCase{"bools", wrap("<array><true/><false/></array>"),
                  array({Value(true), Value(false)})},
        ValidCase{"date", wrap("<date>2024-12-24T18:30:00Z</date>"),
                  Value(plist::Date{"2024-12-24T18:30:00Z", 1735065000})},
        ValidCase{"dateBefore1970", wrap("<date>1969-07-20T20:17:40Z</date>"),
                  Value(plist::Date{"1969-07-20T20:17:40Z", -14182940})},
        ValidCase{"dateLeapDay", wrap("<date>2000-02-29T00:00:00Z</date>"),
                  Value(plist::Date{"2000-02-29T00:00:00Z", 951782400})},
        ValidCase{"data", wrap("<data>SGVsbG8=</data>"), Value(bytes("Hello"))},
        ValidCase{"dataWrapped", wrap("<data>\n\tSGVs\n\tbG8h\n</data>"), Value(bytes("Hello!"))},
        ValidCase{"dataUnpadded", wrap("<data>SGVsbG8</data>"), Value(bytes("Hello"))},
        ValidCase{"dataEmpty", wrap("<data></data>"), Value(Value::Data{})},
        ValidCase{"emptyContainers", wrap("<dict><key>d</key><dict/><key>a</key><array>\n"
                                          "</array></dict>"),
                  dict({{"d", dict({})}, {"a", array({})}})},
        ValidCase{"nested", wrap("<dict>\n  <key>Name</key>\n  <array>\n    <string>a</string>\n"
                                 "    <dict><key>n</key><integer>1</integer></dict>\n"
                                 "  </array>\n  <key></key><string>empty key</string>\n"
                                 "</dict>"),
                  dict({{"Name", array({str("a"), dict({{"n", integer(1)}})})},
                        {"", str("empty key")}})},
        ValidCase{"repeatedKeyLastWins",
                  wrap("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer>"
                       "</dict>"),
                  dict({{"k", integer(2)}})},
        ValidCase{"commentsIgnored",
                  wrap("<dict><!-- c --><key>k</key><!-- c --><true/></dict>"),
                  dict({{"k", Value(true)}})},
        ValidCase{"bareRoot", "<dict><key>k</key><string>v</string></dict>",
                  dict({{"k", str("v")}})}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    std::string xml;
    std::string error;  // a part of the message
};

class PlistBroken : public PlistTest, public ::testing::WithParamInterface<BrokenCase> {};

// The same message must reach the caller through the error string and the log, where it is
// prefixed with the source name passed to parse. The table holds only a part of the message, so
// wording around that part may change freely.
TEST_P(PlistBroken, GivesNullAndAClearError) {
    std::string error;
    Value v = plist::parse(GetParam().xml, "broken.plist", &error);
    EXPECT_TRUE(v.isNull());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_TRUE(logged("plist: broken.plist: " + error)) << error;
}

// Builds arrays nested inside each other with nothing in the innermost one, so depth is the only
// thing wrong with the document.
std::string deep(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlistBroken,
    ::testing::Values(
        BrokenCase{"empty", "", "line 1"},
        BrokenCase{"notXml", "snow", "line 1"},
        BrokenCase{"unclosed", wrap("<dict><key>a</key><string>b</string>"), "line 5"},
        BrokenCase{"mismatchedTag", wrap("<string>a</strin>"), "line 4"},
        BrokenCase{"noValue", wrap(""), "<plist> holds no value"},
        BrokenCase{"twoValues", wrap("<string>a</string><string>b</string>"),
                   "more than one value"},
        BrokenCase{"textInPlist", "<plist>oops<string>a</string></plist>", "text outside"},
        BrokenCase{"unknownElement", wrap("<dict><key>a</key><float>1</float></dict>"),
                   "line 4: unknown element <float>"},
        BrokenCase{"badInteger", wrap("<integer>12x</integer>"), "bad integer \"12x\""},
        BrokenCase{"emptyInteger", wrap("<integer/>"), "bad integer"},
        BrokenCase{"integerOverflow", wrap("<integer>99999999999999999999</integer>"),
                   "bad integer"},
        BrokenCase{"badReal", wrap("<real>half</real>"), "bad real \"half\""},
        BrokenCase{"badMonth", wrap("<date>2024-13-01T00:00:00Z</date>"), "bad date"},
        BrokenCase{"noLeapDay", wrap("<date>2023-02-29T00:00:00Z</date>"), "bad date"},
        BrokenCase{"dateWithoutZone", wrap("<date>2024-12-24T18:30:00</date>"), "bad date"},
        BrokenCase{"badBase64", wrap("<data>SGVs!!bG8=</data>"), "bad base64"},
        BrokenCase{"cutBase64", wrap("<data>SGVsb</data>"), "bad base64"},
        BrokenCase{"dataAfterPadding", wrap("<data>SG==VsbG8</data>"), "bad base64"},
        BrokenCase{"valueWithoutKey", wrap("<dict><string>a</string></dict>"),
                   "expected <key> in <dict>, found <string>"},
        BrokenCase{"keyWithoutValue", wrap("<dict><key>a</key></dict>"),
                   "key \"a\" has no value"},
        BrokenCase{"textInDict", wrap("<dict>oops<key>a</key><true/></dict>"),
                   "text outside an element in <dict>"},
        BrokenCase{"keyInArray", wrap("<array><key>a</key></array>"), "<key> outside a <dict>"},
        BrokenCase{"elementInString", wrap("<string>a<b/>c</string>"),
                   "element <b> inside <string>"},
        BrokenCase{"boolWithContent", wrap("<true>yes</true>"), "<true/> has content"},
        BrokenCase{"tooDeep", wrap(deep(300)), "nested deeper than"},
        BrokenCase{"binary", "bplist00\xd1\x01\x02", "binary property lists are not read"},
        BrokenCase{"ampersandWithoutSemicolon", wrap("<string>salt &amp pepper</string>"),
                   "starts no entity reference"},
        BrokenCase{"bareAmpersand", wrap("<string>a & b</string>"), "starts no entity reference"},
        BrokenCase{"unknownEntity", wrap("<string>&snow;</string>"), "unknown entity &snow;"},
        BrokenCase{"entityInKey", wrap("<dict><key>&nbsp;</key><true/></dict>"),
                   "unknown entity &nbsp;"},
        BrokenCase{"declaredEntity",
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY snow \"ice\">]>\n"
                   "<plist><string>&snow;</string></plist>",
                   "entities declared in the document are not read"},
        BrokenCase{"nulReference", wrap("<string>ab&#0;cd</string>"), "bad character reference &#0;"},
        BrokenCase{"surrogateReference", wrap("<string>&#xD800;</string>"), "bad character reference"},
        BrokenCase{"referenceBeyondUnicode", wrap("<string>&#x110000;</string>"),
                   "bad character reference"},
        BrokenCase{"nulByte", wrap(std::string("<string>ab\0cd</string>", 22)), "a NUL byte"}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers convert between integer and real, but nothing else converts: a string of digits is not a
// number, and a number is neither a bool nor a string.
TEST_F(PlistTest, TypedAccessConvertsNumbersAndFallsBackOtherwise) {
    Value v = plist::parse(wrap("<dict><key>r</key><real>2.75</real><key>neg</key><real>-2.75"
                                "</real><key>i</key><integer>3</integer><key>s</key><string>5"
                                "</string><key>big</key><real>1e300</real></dict>"));
    // Reals are cut towards zero, so 2.75 gives 2 and -2.75 gives -2, where rounding down would
    // give -3.
    EXPECT_EQ(v["r"].asInt(), 2);
    EXPECT_EQ(v["neg"].asInt(), -2);
    // A real beyond the range of int64_t is clamped to its end; a plain C++ cast of such a value
    // would be undefined.
    EXPECT_EQ(v["big"].asInt(), INT64_MAX);
    EXPECT_EQ(v["i"].asReal(), 3.0);
    EXPECT_TRUE(v["i"].isNumber());
    // The argument is what comes back when the type does not fit. Without one the result is an
    // empty or false value, as the lines below show.
    EXPECT_EQ(v["s"].asInt(-1), -1);
    EXPECT_EQ(v["s"].asReal(0.5), 0.5);
    EXPECT_FALSE(v["i"].asBool());
    EXPECT_EQ(v["i"].asString(), "");
    EXPECT_TRUE(v["r"].asDict().empty());
    EXPECT_EQ(v.size(), 5u);
    EXPECT_EQ(v.find("missing"), nullptr);
    // Both ways of looking up a key reach the same stored element and not a copy. They differ for
    // a missing key, where find gives a null pointer and the index operator a null Value.
    EXPECT_EQ(v.find("i"), &v["i"]);
}

// Indexing a null Value, a missing key, an index past the end or the wrong kind of container gives
// a null Value, which can be indexed again. Callers can therefore read a deep path without
// checking its steps.
TEST_F(PlistTest, LookupChainsThroughMissingPartsEndInDefaults) {
    Value none;
    EXPECT_EQ(none["Fix"][13].asString(), "");
    Value v = plist::parse(wrap("<dict><key>Fix</key><array><string>a</string></array></dict>"));
    EXPECT_EQ(v["Fix"][0].asString(), "a");
    EXPECT_TRUE(v["Fix"][54].isNull());
    EXPECT_TRUE(v["Fix"]["x"].isNull());
    // A number does not pick the first entry of a dict; positions work on arrays only.
    EXPECT_EQ(v[0].type(), Type::Null);
}

TEST_F(PlistTest, ParticleDefinitionReadsAsTypedDict) {
    writeFile(path("ToolCompleteParticle.plist"),
              wrap("<dict>\n"
                   "  <key>maxParticles</key><integer>120</integer>\n"
                   "  <key>duration</key><real>0.2</real>\n"
                   "  <key>angle</key><integer>90</integer>\n"
                   "  <key>startColorRed</key><real>1</real>\n"
                   "  <key>blendFuncSource</key><integer>770</integer>\n"
                   "  <key>textureFileName</key><string>spark.png</string>\n"
                   "  <key>textureImageData</key><data>iVBORw0KGgo=</data>\n"
                   "</dict>"));
    // The name is relative, and loadAsset finds the file because the fixture's path() puts it
    // where assets are looked up.
    Value p = plist::loadAsset("ToolCompleteParticle.plist");
    ASSERT_TRUE(p.isDict());
    EXPECT_EQ(p["maxParticles"].asInt(), 120);
    EXPECT_DOUBLE_EQ(p["duration"].asReal(), 0.2);
    // The file stores an integer here, while the caller wants a real; definitions may use either
    // for a whole number.
    EXPECT_EQ(p["angle"].asReal(), 90.0);
    EXPECT_EQ(p["blendFuncSource"].asInt(), 770);
    EXPECT_EQ(p["textureFileName"].asString(), "spark.png");
    EXPECT_EQ(p["textureImageData"].asData(), bytes("\x89PNG\r\n\x1a\n"));
    // A successful load records no trace event, so an event always means trouble in these tests.
    EXPECT_TRUE(trace_.empty());
}

// A missing asset is reported three ways: in the error string, as a trace event and in the log.
TEST_F(PlistTest, MissingAssetIsReportedAsSuch) {
    std::string error;
    Value v = plist::loadAsset("MultiLanguage.plist", &error);
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(trace_, std::vector<std::string>{"asset missing \"MultiLanguage.plist\""});
    EXPECT_TRUE(logged("missing MultiLanguage.plist"));
}

TEST_F(PlistTest, BrokenAssetCannotBeLoadedAndNamesItsPath) {
    writeFile(path("LanguageName.plist"), wrap("<dict><key>Name</key></dict>"));
    Value v = plist::loadAsset("LanguageName.plist");
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(logged(path("LanguageName.plist") + ": line 4: key \"Name\" has no value"));
    EXPECT_EQ(trace_, std::vector<std::string>{"asset missing \"LanguageName.plist\""});
}

// The error string leaves the path out, since the caller passed it in, while the log line has to
// name it.
TEST_F(PlistTest, LoadFileReportsAnUnreadablePath) {
    std::string error;
    EXPECT_TRUE(plist::loadFile(path("nope.plist"), &error).isNull());
    EXPECT_EQ(error, "cannot read the file");
    EXPECT_TRUE(logged(path("nope.plist") + ": cannot read the file"));
}

}  // namespace
}  // namespace qm::test
