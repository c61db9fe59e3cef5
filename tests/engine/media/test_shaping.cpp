#include <hb.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "engine/base/Files.h"
#include "engine/media/Font.h"
#include "engine/media/Label.h"
#include "engine/services/Plist.h"
#include "tests/engine/media/MediaFixture.h"

// Shaping, ordering and the fallback chain, on the asset pack's own fonts. The reference for
// glyphs and advances is HarfBuzz's command-line shaper run on the same font file.
namespace qm::test {
namespace {

std::string packFont(const std::string& file) { return std::string(QM_SOURCE_DIR) + "/assets/" + file; }

struct RefGlyph {
    unsigned glyph, cluster;
    int dx, dy, ax;
};

// What `hb-shape` prints for the text at the font's own size (one unit a pixel). Run without a
// shell, so neither the path nor the text is read as a command.
std::vector<RefGlyph> hbShape(const std::string& font, const std::string& text) {
    std::vector<std::string> args{QM_HB_SHAPE, "--font-funcs=ot", "--output-format=json",
                                  "--no-glyph-names", font, text};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) output.append(buf, std::size_t(n));
    close(out[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    EXPECT_EQ(spawned, 0) << "cannot run " << QM_HB_SHAPE;

    std::vector<RefGlyph> glyphs;
    static const std::regex entry(
        R"re(\{"g":(\d+),"cl":(\d+),"dx":(-?\d+),"dy":(-?\d+),"ax":(-?\d+),"ay":-?\d+\})re");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        glyphs.push_back({unsigned(std::stoul(m[1])), unsigned(std::stoul(m[2])), std::stoi(m[3]),
                          std::stoi(m[4]), std::stoi(m[5])});
    }
    EXPECT_FALSE(glyphs.empty()) << QM_HB_SHAPE << " " << font << " " << text << "\n" << output;
    return glyphs;
}

float unitsPerEm(const std::string& file) {
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    float upem = float(hb_face_get_upem(face));
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return upem;
}

class ShapingTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
        events_.clear();
    }
};

TEST_F(ShapingTest, GlyphsAndAdvancesAreWhatHbShapeGives) {
    ASSERT_NE(std::string(QM_HB_SHAPE).find("hb-shape"), std::string::npos)
        << "hb-shape (package libharfbuzz-bin) is needed for this test and was not found";
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"QuillmereArabic-Bold.ttf", "\u0635\u0627\u0644\u0648\u0646"},        // salon
        {"QuillmereHebrew-Regular.ttf", "\u05E1\u05DC\u05D5\u05DF"},           // salon
        {"QuillmereDevanagari-Bold.ttf", "\u0915\u094D\u0930\u093F\u0938\u092E\u0938"},  // Christmas
        {"QuillmereThai-Regular.ttf", "\u0E04\u0E23\u0E34\u0E2A\u0E15\u0E4C\u0E21\u0E32\u0E2A"},
        {"QuillmereSans-Regular.ttf", "Cafe\u0301 AV"},                       // combining acute
        {"QuillmereHan-Regular.ttf", "\u5723\u8BDE\u5927\u53D8\u8EAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = packFont(c.file);
        float size = unitsPerEm(path);
        std::vector<RefGlyph> ref = hbShape(path, c.text);
        auto shaped = FontLibrary::instance().shape({path}, size, c.text);
        ASSERT_EQ(shaped->lines.size(), 1u);
        const auto& glyphs = shaped->lines[0].glyphs;
        ASSERT_EQ(glyphs.size(), ref.size());
        for (std::size_t i = 0; i < ref.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(glyphs[i].glyph, ref[i].glyph);
            EXPECT_EQ(glyphs[i].xAdvance, ref[i].ax * 64);
            EXPECT_EQ(glyphs[i].xOffset, ref[i].dx * 64);
            EXPECT_EQ(glyphs[i].yOffset, ref[i].dy * 64);
        }
    }
}

// Every localised text and language name of the pack, in the font the game draws it with,
// finds a glyph for every character in the font's chain.
TEST_F(ShapingTest, EveryPackTextHasAllItsGlyphs) {
    plist::Value texts = plist::loadAsset("MultiLanguage.plist");
    plist::Value names = plist::loadAsset("LanguageName.plist");
    struct Use {
        const plist::Value& list;
        const char* font;
    } uses[] = {
        {texts["TitleWord1"], "Arial Rounded MT Bold"}, {texts["TitleWord2"], "Arial Rounded MT Bold"},
        {texts["TitleWord3"], "Arial Rounded MT Bold"}, {texts["Fix"], "Big_Bottom_Typeface_Normal.ttf"},
        {texts["Objects to find"], "Big_Bottom_Typeface_Normal.ttf"},
        {texts["Level time"], "Big_Bottom_Typeface_Normal.ttf"},
        {texts["seconds"], "Big_Bottom_Typeface_Normal.ttf"},
        {texts["failed"], "Big_Bottom_Typeface_Normal.ttf"},
        {names["LanguageCode"], "Arial Bold"}, {names["Name"], "Arial"},
    };
    for (const Use& use : uses) {
        std::vector<std::string> chain = FontLibrary::instance().resolveChain(use.font);
        ASSERT_EQ(use.list.asArray().size(), 55u);
        for (const plist::Value& text : use.list.asArray()) {
            SCOPED_TRACE(text.asString());
            auto shaped = FontLibrary::instance().shape(chain, 30, text.asString());
            ASSERT_EQ(shaped->lines.size(), 1u);
            for (const ShapedGlyph& g : shaped->lines[0].glyphs) EXPECT_NE(g.glyph, 0u);
        }
    }
    EXPECT_TRUE(events_.empty());
}

// Each run goes to the first face of the chain that has its glyphs, and runs stand in visual
// order: logical indexes of the clusters from left to right.
TEST_F(ShapingTest, RunsTakeTheFirstFaceWithTheirGlyphsInVisualOrder) {
    std::vector<std::string> chain = FontLibrary::instance().resolveChain("Arial");
    ASSERT_GT(chain.size(), 3u);
    auto faceOf = [&](const char* file) {
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i] == packFont(file)) return int(i);
        return -1;
    };
    const int latin = 0, arabic = faceOf("QuillmereArabic-Regular.ttf");
    ASSERT_GT(arabic, 0);
    struct Case {
        const char* text;
        std::vector<unsigned> clusters;
        std::vector<int> faces;
        bool rightToLeft;
    } cases[] = {
        // A left-to-right paragraph with an Arabic word ("house"): the word reads from its right.
        {"ab \u0628\u064A\u062A", {0, 1, 2, 5, 4, 3}, {latin, latin, latin, arabic, arabic, arabic}, false},
        // A right-to-left paragraph with a Latin word: the Latin word stands on the left,
        // the first Arabic letter on the far right; the space between them goes with Arabic.
        {"\u0628\u064A\u062A ab", {4, 5, 3, 2, 1, 0}, {latin, latin, arabic, arabic, arabic, arabic}, true},
        // Digits keep their order inside right-to-left text.
        {"\u0628 12", {2, 3, 1, 0}, {arabic, arabic, arabic, arabic}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto shaped = FontLibrary::instance().shape(chain, 30, c.text);
        ASSERT_EQ(shaped->lines.size(), 1u);
        std::vector<unsigned> clusters;
        std::vector<int> faces;
        for (const ShapedGlyph& g : shaped->lines[0].glyphs) {
            clusters.push_back(g.cluster);
            faces.push_back(g.face);
        }
        EXPECT_EQ(clusters, c.clusters);
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(shaped->lines[0].rightToLeft, c.rightToLeft);
    }
}

TEST_F(ShapingTest, FallbackChainComesFromTheFontMap) {
    std::vector<std::string> chain = FontLibrary::instance().resolveChain("Arial Rounded MT Bold");
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain[0], packFont("QuillmereRounded-Bold.ttf"));
    EXPECT_EQ(chain[1], packFont("QuillmereSans-Bold.ttf"));
    // A face named by its file gets the file's chain too.
    std::vector<std::string> bubble = FontLibrary::instance().resolveChain("Big_Bottom_Typeface_Normal.ttf");
    ASSERT_GE(bubble.size(), 2u);
    EXPECT_EQ(bubble[1], packFont("QuillmereRounded-Bold.ttf"));
    EXPECT_TRUE(events_.empty());
}

// A chain is looked up once, but looked up again when the search path changes, and a chain
// with a face missing is looked up, and reported, each time.
TEST_F(ShapingTest, ChainsFollowTheSearchPath) {
    FontLibrary& lib = FontLibrary::instance();
    EXPECT_EQ(lib.resolveChain("Arial Rounded MT Bold").at(0), packFont("QuillmereRounded-Bold.ttf"));
    files::setSearchPaths({mediaDir()});
    EXPECT_EQ(lib.resolveChain("Arial Rounded MT Bold").at(0), mediaDir() + "/" + kBoldFace);
    writeAsset("fonts.map", "Arial\tQuillmereSans-Regular.ttf\nQuillmereSans-Regular.ttf\tGhost.ttf\n");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(lib.resolveChain("Arial").size(), 1u);
    EXPECT_EQ(events_, (std::vector<std::string>{"asset missing \"Ghost.ttf\"", "asset missing \"Ghost.ttf\""}));
}

TEST_F(ShapingTest, MissingFallbackFaceIsReportedAndSkipped) {
    files::setSearchPaths({mediaDir()});
    writeAsset("fonts.map", "Arial\tQuillmereSans-Regular.ttf\nQuillmereSans-Regular.ttf\tGhost.ttf\tQuillmereSans-Bold.ttf\n");
    std::vector<std::string> chain = FontLibrary::instance().resolveChain("Arial");
    EXPECT_EQ(chain, (std::vector<std::string>{mediaDir() + "/QuillmereSans-Regular.ttf",
                                               mediaDir() + "/QuillmereSans-Bold.ttf"}));
    EXPECT_EQ(events_, std::vector<std::string>{"asset missing \"Ghost.ttf\""});
}

// The Hindi for "objects to find": a line break may fall only at a space, and a word wider
// than the limit stays whole.
TEST_F(ShapingTest, LinesBreakAtSpacesNeverInsideAWord) {
    std::vector<std::string> chain = FontLibrary::instance().resolveChain("Arial");
    FontLibrary& lib = FontLibrary::instance();
    const std::string first = "\u0922\u0942\u0901\u0922\u0928\u0947";  // ढूँढने
    const std::string second = "\u0935\u093E\u0932\u0940";             // वाली
    const std::string third = "\u091A\u0940\u091C\u093C\u0947\u0902";  // चीज़ें
    auto glyphsOf = [&](const std::string& text) {
        std::vector<unsigned> ids;
        for (const ShapedGlyph& g : lib.shape(chain, 30, text)->lines.at(0).glyphs) ids.push_back(g.glyph);
        return ids;
    };
    float twoWords = float(lib.shape(chain, 30, first + " " + second)->lines[0].advance) / 64;
    auto wrapped = lib.shape(chain, 30, first + " " + second + " " + third, twoWords + 1);
    ASSERT_EQ(wrapped->lines.size(), 2u);
    std::vector<unsigned> line1, line2;
    for (const ShapedGlyph& g : wrapped->lines[0].glyphs) line1.push_back(g.glyph);
    for (const ShapedGlyph& g : wrapped->lines[1].glyphs) line2.push_back(g.glyph);
    EXPECT_EQ(line1, glyphsOf(first + " " + second));
    EXPECT_EQ(line2, glyphsOf(third));

    auto narrow = lib.shape(chain, 30, first + " " + third, 5);
    ASSERT_EQ(narrow->lines.size(), 2u);
    std::vector<unsigned> whole;
    for (const ShapedGlyph& g : narrow->lines[0].glyphs) whole.push_back(g.glyph);
    EXPECT_EQ(whole, glyphsOf(first));

    Label* label = Label::create(first + " " + second + " " + third, "Arial", 30);
    Size oneLine = label->getContentSize();
    label->setMaxLineWidth(twoWords + 1);
    EXPECT_EQ(label->getContentSize().height, 2 * oneLine.height);
    EXPECT_LT(label->getContentSize().width, oneLine.width);
}

TEST_F(ShapingTest, ShapedTextIsKeptPerChainSizeAndText) {
    std::vector<std::string> chain = FontLibrary::instance().resolveChain("Arial");
    FontLibrary& lib = FontLibrary::instance();
    auto once = lib.shape(chain, 30, "\u0938\u0948\u0932\u0942\u0928");
    EXPECT_EQ(lib.shape(chain, 30, "\u0938\u0948\u0932\u0942\u0928"), once);
    EXPECT_NE(lib.shape(chain, 31, "\u0938\u0948\u0932\u0942\u0928"), once);
    EXPECT_NE(lib.shape(chain, 30, "\u0938\u0932\u0942\u0928"), once);
    lib.clear();
    EXPECT_NE(lib.shape(chain, 30, "\u0938\u0948\u0932\u0942\u0928"), once);
}

// The leftmost and rightmost inked columns of one line (of `lines`) of a label's texture.
std::pair<int, int> inkedColumns(const Label* label, int line, int lines) {
    const Image& px = label->getTexture()->pixels();
    int left = px.width, right = -1;
    for (int y = px.height * line / lines; y < px.height * (line + 1) / lines; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.rgba[(std::size_t(y) * px.width + x) * 4 + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// A right-to-left paragraph flows from the right: its short line sits at the right edge of a
// left-aligned block, and the box is the texture as for any label.
TEST_F(ShapingTest, RightToLeftLinesAlignToTheRight) {
    Label* label = Label::create("\u05E1\u05DC\u05D5\u05DF\n\u05DE\u05D4\u05E4\u05DA \u05D7\u05D2 "
                                 "\u05D4\u05DE\u05D5\u05DC\u05D3",
                                 "Arial", 40);
    int width = int(label->getContentSize().width);
    EXPECT_EQ(label->getTexture()->pixelsWide(), width);
    auto [left, right] = inkedColumns(label, 0, 2);
    EXPECT_GT(left, width / 2);
    EXPECT_GE(right, width - 6);
    label->setHorizontalAlignment(TextAlignment::Right);
    EXPECT_LT(inkedColumns(label, 0, 2).first, width / 4);
}

}  // namespace
}  // namespace qm::test
