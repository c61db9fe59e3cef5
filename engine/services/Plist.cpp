/*
 * Turns XML property lists into a tree of typed values, or into a null value and a logged message
 * when the text is malformed. loadAsset finds the file, loadFile reads it, and parse checks the
 * raw text, runs pugixml and hands the top element to a Reader. The Reader descends by mutual
 * recursion: value picks the type by element name, while dict and array call it again for their
 * children. The first failure stores its message and false travels back up, so no partial tree
 * gets out. The accessors answer a wrong type or a missing entry with a fallback, null or a shared
 * empty object.
 */
#include "engine/services/Plist.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "engine/base/Files.h"
#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm::plist {

namespace {

// Deeper trees only come from hostile or broken files, and the tree is built recursively.
constexpr int kMaxDepth = 256;

// One shared null with static lifetime lets the index operators return a reference even when
// nothing is found.
const Value& nullValue() {
    static const Value v;
    return v;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool allSpace(std::string_view s) { return trim(s).empty(); }

// from_chars takes no leading plus sign, so it is removed by hand. The whole trimmed text must be
// used up: "12abc" is refused, and so is a number beyond 64 bits.
bool parseInteger(std::string_view s, int64_t& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseReal(std::string_view s, double& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    return parseDouble(s, out);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace may appear anywhere (writers wrap lines); padding is optional.
bool decodeBase64(std::string_view s, Value::Data& out) {
    // Digits are shifted in six bits at a time and a byte is taken whenever eight are waiting.
    // "TW" gives 19 and 22, so bits is 1238 and count 12; the shift by 4 yields 77, "M", and four
    // bits stay for the next byte. Older bits run off the top of the word or are dropped by the
    // cast to uint8_t.
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : s) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int d = base64Digit(c);
        // After the first `=` just white space and more `=` may follow; another digit is an error.
        if (d < 0 || padding) return false;
        bits = (bits << 6) | uint32_t(d);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(uint8_t(bits >> count));
        }
    }
    // A single leftover digit carries fewer than 8 bits: the text was cut.
    return count < 6;
}

// Counts days from 1970-01-01 in the Gregorian calendar, negative before it. The year is taken to
// start in March, which puts the leap day at its end, so month offsets do not depend on leap
// years. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
// 135080 - 719468 is 0.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first. January of year 0
    // has y = -1 here and must land in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // The months from March on repeat a pattern of 153 days in five months; the formula gives 0
    // for March, 31 for April and 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

bool parseDate(std::string_view s, Date& out) {
    s = trim(s);
    // YYYY-MM-DDTHH:MM:SSZ
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || s[19] != 'Z')
        return false;
    // Checking the digits first keeps out signs and blanks, and means from_chars cannot fail on
    // these short fields.
    auto field = [&](std::size_t at, std::size_t len, int& v) {
        for (std::size_t i = at; i < at + len; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        std::from_chars(s.data() + at, s.data() + at + len, v);
        return true;
    };
    int y, mo, d, h, mi, se;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) ||
        !field(14, 2, mi) || !field(17, 2, se))
        return false;
    // February is given 29 days here; the leap year test below takes the 29th away from ordinary
    // years.
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Second 60 is let through for leap seconds; it yields the same count as second 0 of the next
    // minute.
    if (mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || se > 60)
        return false;
    // By this rule 2000 is a leap year and 1900 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    out.text = std::string(s);
    out.seconds = daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se;
    return true;
}

// Expects a code point that isXmlChar has accepted; there is no check here. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The characters XML lets a document hold; a reference to any other (`&#0;`) is malformed.
bool isXmlChar(uint32_t c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    // Surrogate halves are refused because they are not characters by themselves and have no valid
    // UTF-8 form.
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Expands the five predefined entities and character references. Anything else after `&`,
// a missing semicolon included, is malformed: a reader that let it through as text would show
// a different string than any other reader of the same file.
bool expandReferences(std::string_view in, std::string& out, std::string& what) {
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    while (!in.empty()) {
        auto amp = in.find('&');
        // Without another `&`, amp is npos and this copies the whole rest before the loop ends.
        out += in.substr(0, amp);
        if (amp == std::string_view::npos) break;
        in.remove_prefix(amp + 1);
        auto semi = in.find(';');
        std::string_view ref = in.substr(0, semi);
        // The longest code point without extra zeros, `#x10FFFF`, has 8 characters. The limit of
        // 10 also catches a bare `&` whose next semicolon belongs to later text.
        if (semi == std::string_view::npos || ref.empty() || ref.size() > 10) {
            what = "a \"&\" that starts no entity reference";
            return false;
        }
        in.remove_prefix(semi + 1);
        if (ref.front() == '#') {
            // XML allows just the lower-case x here. With `&#X41;` the X stays among the decimal
            // digits and the reference is refused.
            const bool hex = ref.size() > 1 && ref[1] == 'x';
            std::string_view digits = ref.substr(hex ? 2 : 1);
            uint32_t c = 0;
            // Parsing into an unsigned type refuses a minus sign, and a number too large for 32
            // bits comes back as an error in ec.
            auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
                !isXmlChar(c)) {
                what = "bad character reference &" + std::string(ref) + ";";
                return false;
            }
            appendUtf8(c, out);
            continue;
        }
        bool known = false;
        for (const auto& [name, ch] : named) {
            if (ref == name) {
                out += ch;
                known = true;
            }
        }
        if (!known) {
            what = "unknown entity &" + std::string(ref) + ";";
            return false;
        }
    }
    return true;
}

// Holds a view of the text, not a copy, so the text must outlive it. The text is needed after
// parsing to turn node offsets into line numbers.
class Reader {
public:
    explicit Reader(std::string_view xml) : xml_(xml) {}

    std::string error;

    bool value(const pugi::xml_node& node, Value& out, int depth) {
        // The top value has depth 0, so depth 256 is still read and 257 is refused before the
        // recursion goes on.
        if (depth > kMaxDepth) return fail(node, "nested deeper than " + std::to_string(kMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return dict(node, out, depth);
        if (name == "array") return array(node, out, depth);
        if (name == "true" || name == "false") {
            // A lone blank counts as content too, because the parse options keep white space that
            // is an element's single child.
            if (node.first_child())
                return fail(node, std::string(name == "true" ? "<true/>" : "<false/>") +
                                      " has content");
            out = Value(name == "true");
            return true;
        }
        std::string body;
        // The body is collected untrimmed, so a string keeps its surrounding white space; the
        // number and date parsers trim for themselves.
        if (!text(node, body)) return false;
        if (name == "string") {
            out = Value(std::move(body));
        } else if (name == "integer") {
            int64_t i = 0;
            if (!parseInteger(body, i)) return fail(node, "bad integer \"" + body + "\"");
            out = Value(i);
        } else if (name == "real") {
            double r = 0;
            if (!parseReal(body, r)) return fail(node, "bad real \"" + body + "\"");
            out = Value(r);
        } else if (name == "date") {
            Date d;
            if (!parseDate(body, d)) return fail(node, "bad date \"" + body + "\"");
            out = Value(std::move(d));
        } else if (name == "data") {
            Value::Data bytes;
            if (!decodeBase64(body, bytes)) return fail(node, "bad base64 in <data>");
            out = Value(std::move(bytes));
        } else if (name == "key") {
            return fail(node, "<key> outside a <dict>");
        } else {
            return fail(node, "unknown element <" + std::string(name) + ">");
        }
        return true;
    }

    // Returns false so that callers can record the error and leave in one statement.
    bool fail(const pugi::xml_node& node, std::string what) {
        error = "line " + std::to_string(lineAt(node.offset_debug())) + ": " + std::move(what);
        return false;
    }

    // Lines count from 1; a negative offset, meaning the position is unknown, gives 0.
    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        std::string_view before = xml_.substr(0, std::size_t(offset));
        return 1 + int(std::count(before.begin(), before.end(), '\n'));
    }

private:
    // Element children in order; false when stray text stands between them.
    template <class F>
    bool elements(const pugi::xml_node& node, F&& each) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            switch (child.type()) {
                case pugi::node_element:
                    // The callback has set the error already, so the walk just stops.
                    if (!each(child)) return false;
                    break;
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    if (!allSpace(child.value()))
                        return fail(child, "text outside an element in <" +
                                               std::string(node.name()) + ">");
                    break;
                default: break;
            }
        }
        return true;
    }

    // Joins the pieces of text in an element, which may be split by comments or CDATA sections.
    // References are expanded in plain text but not in CDATA, so `&lt;<![CDATA[&lt;]]>` reads as
    // `<&lt;`.
    bool text(const pugi::xml_node& node, std::string& out) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            std::string what;
            if (child.type() == pugi::node_cdata)
                out += child.value();
            else if (child.type() == pugi::node_pcdata && !expandReferences(child.value(), out, what))
                return fail(child, what);
            else if (child.type() == pugi::node_element)
                return fail(child, "element <" + std::string(child.name()) + "> inside <" +
                                       std::string(node.name()) + ">");
        }
        return true;
    }

    bool dict(const pugi::xml_node& node, Value& out, int depth) {
        Value::Dict entries;
        std::optional<std::string> key;
        pugi::xml_node keyNode;
        bool ok = elements(node, [&](const pugi::xml_node& child) {
            // An empty key means a `<key>` is due; a filled one means the next element is its
            // value. A second `<key>` in a row therefore goes to value, which refuses it.
            if (!key) {
                if (std::string_view(child.name()) != "key")
                    return fail(child, "expected <key> in <dict>, found <" +
                                           std::string(child.name()) + ">");
                key.emplace();
                // Kept so that a key left without a value can be reported at its own line.
                keyNode = child;
                return text(child, *key);
            }
            Value v;
            if (!value(child, v, depth + 1)) return false;
            // The last of repeated keys wins, as later entries override earlier ones.
            entries.insert_or_assign(std::move(*key), std::move(v));
            // Moving the string out does not empty the optional. Without the reset the next
            // `<key>` would be taken for a value.
            key.reset();
            return true;
        });
        if (!ok) return false;
        if (key) return fail(keyNode, "key \"" + *key + "\" has no value");
        out = Value(std::move(entries));
        return true;
    }

    bool array(const pugi::xml_node& node, Value& out, int depth) {
        Value::Array items;
        bool ok = elements(node, [&](const pugi::xml_node& child) {
            // The slot is added first and filled in place; the nested call writes to containers of
            // its own, so the reference to it stays valid.
            items.emplace_back();
            return value(child, items.back(), depth + 1);
        });
        if (!ok) return false;
        out = Value(std::move(items));
        return true;
    }

    std::string_view xml_;
};

// The shared way out for errors. The caller's string is written on failure and left alone on
// success, which loadAsset relies on to tell the two apart.
Value failed(std::string_view source, const std::string& what, std::string* error) {
    log::error("plist", std::string(source) + ": " + what);
    if (error) *error = what;
    return {};
}

}  // namespace

// A value of another type gives an empty dictionary, so a loop over the result simply runs zero
// times. The other reference accessors work the same way.
const Value::Dict& Value::asDict() const {
    static const Dict empty;
    const Dict* d = std::get_if<Dict>(&v_);
    return d ? *d : empty;
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    const Array* a = std::get_if<Array>(&v_);
    return a ? *a : empty;
}

const std::string& Value::asString() const {
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
}

// Reals are cut toward zero, 2.9 to 2 and -2.9 to -2, and limited to the 64-bit range; types other
// than integer and real give the fallback.
int64_t Value::asInt(int64_t fallback) const {
    if (const int64_t* i = std::get_if<int64_t>(&v_)) return *i;
    if (const double* r = std::get_if<double>(&v_)) {
        if (std::isnan(*r)) return fallback;
        constexpr double lo = double(std::numeric_limits<int64_t>::min());
        // The largest int64_t has no exact double and rounds up to 2^63, which is out of range.
        // The comparison must therefore include equality, or the cast would be undefined for that
        // value.
        constexpr double hi = double(std::numeric_limits<int64_t>::max());
        if (*r <= lo) return std::numeric_limits<int64_t>::min();
        if (*r >= hi) return std::numeric_limits<int64_t>::max();
        return int64_t(*r);
    }
    return fallback;
}

// An integer beyond 2^53 may lose its lowest digits on the way to double.
double Value::asReal(double fallback) const {
    if (const double* r = std::get_if<double>(&v_)) return *r;
    if (const int64_t* i = std::get_if<int64_t>(&v_)) return double(*i);
    return fallback;
}

// Numbers are not converted: an integer 1 gives the fallback.
bool Value::asBool(bool fallback) const {
    const bool* b = std::get_if<bool>(&v_);
    return b ? *b : fallback;
}

const Date& Value::asDate() const {
    static const Date empty;
    const Date* d = std::get_if<Date>(&v_);
    return d ? *d : empty;
}

const Value::Data& Value::asData() const {
    static const Data empty;
    const Data* d = std::get_if<Data>(&v_);
    return d ? *d : empty;
}

// Tells a missing key from a present one, which operator[] does not. The pointer leads into this
// dictionary and lasts no longer than the entry.
const Value* Value::find(std::string_view key) const {
    const Dict* d = std::get_if<Dict>(&v_);
    if (!d) return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

// Lookups can be chained without checks, since indexing the shared null gives the shared null
// again.
const Value& Value::operator[](std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : nullValue();
}

const Value& Value::operator[](std::size_t index) const {
    const Array* a = std::get_if<Array>(&v_);
    return a && index < a->size() ? (*a)[index] : nullValue();
}

std::size_t Value::size() const {
    if (const Dict* d = std::get_if<Dict>(&v_)) return d->size();
    if (const Array* a = std::get_if<Array>(&v_)) return a->size();
    return 0;
}

Value parse(std::string_view xml, std::string_view source, std::string* error) {
    // Tested before the NUL search, because binary lists normally contain NUL bytes and would get
    // the less helpful message.
    if (xml.substr(0, 6) == "bplist") return failed(source, "binary property lists are not read", error);
    // A NUL would end every string pugixml hands back at that point.
    if (xml.find('\0') != std::string_view::npos)
        return failed(source, "a NUL byte, which XML does not allow", error);
    pugi::xml_document doc;
    // References are expanded by text(), which refuses the malformed ones pugixml lets through.
    const unsigned options = (pugi::parse_default & ~pugi::parse_escapes) |
                             pugi::parse_ws_pcdata_single | pugi::parse_doctype;
    // The options keep white space that is an element's whole content, so `<string> </string>`
    // stays a blank, and keep the doctype node, which the loop below has to see.
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), options);
    Reader reader(xml);
    if (!res) {
        return failed(source,
                      "line " + std::to_string(reader.lineAt(res.offset)) + ": " +
                          res.description(),
                      error);
    }
    for (pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_doctype &&
            std::string_view(node.value()).find("<!ENTITY") != std::string_view::npos) {
            reader.fail(node, "entities declared in the document are not read");
            return failed(source, reader.error, error);
        }
    }
    pugi::xml_node root = doc.document_element();
    if (!root) return failed(source, "no root element", error);
    // A root other than `<plist>` is read as the value itself, so a bare `<dict>` document works.
    pugi::xml_node top = root;
    if (std::string_view(root.name()) == "plist") {
        top = {};
        // All children are walked before the count is judged, so stray text is reported ahead of a
        // wrong number of values.
        int count = 0;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element) {
                top = child;
                ++count;
            } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                       !allSpace(child.value())) {
                reader.fail(child, "text outside an element in <plist>");
                return failed(source, reader.error, error);
            }
        }
        if (count != 1) {
            reader.fail(root, count == 0 ? "<plist> holds no value"
                                         : "<plist> holds more than one value");
            return failed(source, reader.error, error);
        }
    }
    Value out;
    if (!reader.value(top, out, 0)) return failed(source, reader.error, error);
    return out;
}

// The path doubles as the source name in log messages.
Value loadFile(const std::string& path, std::string* error) {
    auto text = files::readAll(path, files::FileKind::PropertyList);
    if (!text) return failed(path, "cannot read the file", error);
    return parse(*text, path, error);
}

Value loadAsset(std::string_view name, std::string* error) {
    std::string path = files::fullPathFor(name);
    if (path.empty()) {
        trace::assetMissing(name);
        if (error) *error = "not found on the asset search path";
        return {};
    }
    // A local string catches the reason even when the caller passes no error pointer, since it
    // decides below whether loading failed.
    std::string why;
    Value v = loadFile(path, &why);
    if (!why.empty()) {
        // A file that exists but cannot be read or parsed is traced as a missing asset too, after
        // loadFile has logged the reason.
        trace::assetMissing(name);
        if (error) *error = why;
    }
    return v;
}

}  // namespace qm::plist
