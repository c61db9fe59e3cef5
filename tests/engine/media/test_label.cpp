/*
 * Checks text labels against independent evidence: sizes measured directly with HarfBuzz and
 * FreeType, alpha values in the label's texture, quads caught by a recording renderer, and logged
 * lines or missing-asset events. The tests cover layout, shrinking to a width, limits on text
 * length and size, font lookup and alignment. A label that cannot be drawn is expected to have
 * zero size and to work again once its text, size or font is usable. The last test checks the
 * UTF-8 decoder by itself, without the fixture.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/media/Label.h"
#include "engine/scene/Node.h"
#include "tests/engine/media/MediaFixture.h"

namespace qm::test {
namespace {

class LabelTest : public MediaTest {};

// Width of one line of text shaped by HarfBuzz on its own, and the line height FreeType gives.
struct Measured {
    int width = 0;
    int lineHeight = 0;
};

// Gives the expected size without using any label code, so that a layout mistake in the label
// cannot hide in the expectation. HarfBuzz supplies the width and FreeType the line height, both
// from the same file and size.
Measured measure(const std::string& file, float size, std::u32string text) {
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(hbFace);
    // Sets the font scale so that advances come out in 1/64 pixel: size 30 becomes 1920.
    int scale = int(std::lround(size * 64));
    hb_font_set_scale(font, scale, scale);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()),
                        0, -1);
    // Shaping needs a direction and script, which are derived here from the text itself.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    long pen = 0;
    for (unsigned i = 0; i < count; ++i) pen += pos[i].x_advance;
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);

    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    FT_New_Face(lib, file.c_str(), 0, &face);
    // At 72 dpi one point is one pixel, which keeps FreeType's height in the same unit as the
    // HarfBuzz width.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72);
    // Both values are rounded up to whole pixels, as a texture cannot hold part of one: a pen of
    // 6401 gives 101, while 6400 gives 100.
    Measured m{int((pen + 63) / 64), int((face->size->metrics.height + 63) / 64)};
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return m;
}

TEST_F(LabelTest, WidthIsTheSumOfTheShapedAdvances) {
    std::string regular = mediaDir() + "/" + kRegularFace;
    std::string bold = mediaDir() + "/" + kBoldFace;
    // The widest line alone decides the width, and the line count multiplies the height, so
    // "Fix\nLevel time" is measured as "Level time" with two lines. The last literal is split
    // before its "e" because a hex escape would otherwise take that letter as another digit.
    struct Case {
        const char* font;
        std::string file;
        float size;
        std::string text;
        std::u32string widest;
        int lines;
    } cases[] = {
        {"Arial", regular, 30, "Objects to find", U"Objects to find", 1},
        {"Arial Bold", bold, 30, "Objects to find", U"Objects to find", 1},
        {kRegularFace, regular, 61, "Merry", U"Merry", 1},
        {"Arial Rounded MT Bold", bold, 80, "Fix\nLevel time", U"Level time", 2},
        {"Arial", regular, 24, "Gr\xC3\xBC\xC3\x9F" "e", U"Gr\u00FC\u00DFe", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::create(c.text, c.font, c.size);
        Measured m = measure(c.file, c.size, c.widest);
        EXPECT_EQ(label->getContentSize(), Size(float(m.width), float(m.lineHeight * c.lines)));
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_EQ(label->getTexture()->pixelsWide(), m.width);
    }
}

TEST_F(LabelTest, ChangingTextOrSizeRendersAgain) {
    Label* label = Label::create("Fix", "Arial", 30);
    Size small = label->getContentSize();
    label->setString("Fix it all");
    Size longer = label->getContentSize();
    EXPECT_GT(longer.width, small.width);
    // Still a single line at the same size, so only the width may change.
    EXPECT_EQ(longer.height, small.height);
    label->setFontSize(60);
    EXPECT_GT(label->getContentSize().height, longer.height);
    EXPECT_EQ(label->getTexture()->pixelsWide(), int(label->getContentSize().width));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setString("Fix");
    // Zero, negative, non-finite and huge sizes must each empty the label. The text stays, so
    // returning to size 30 below has to restore exactly the first size.
    for (float unusable : {0.0f, -12.0f, NAN, INFINITY, 1e30f}) {
        label->setFontSize(unusable);
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << unusable;
    }
    EXPECT_TRUE(logged("too large to draw"));
    label->setFontSize(30);
    EXPECT_EQ(label->getContentSize(), small);
}

// The byte cap is applied before the limits tested here: 300,000 newlines become 4096, which make
// 4097 lines, and that is the number the log line must show. The second text is also cut, yet one
// line of 4096 wide letters still exceeds the texture limit.
TEST_F(LabelTest, TextPastTheTextureLimitIsRefusedBeforeItIsLaidOut) {
    const struct {
        const char* what;
        std::string text;
        const char* logLine;
    } cases[] = {
        // cut to its first 4096 bytes first
        {"300,001 lines", std::string(300000, '\n'), "4097 lines of"},
        {"a million letters", std::string(1000000, 'W'), "too wide to draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        Label* label = Label::create(c.text, "Arial", 30);
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
        EXPECT_EQ(label->getTexture(), nullptr);
        EXPECT_TRUE(logged(c.logLine));
    }
}

// The cut must not split a character. With 4096 bytes allowed, two-byte letters fit exactly 2048
// times, but three-byte letters fit only 1365 times, so 4095 bytes are kept and the last byte of
// room stays unused.
TEST_F(LabelTest, TextPastTheCapIsCutAtACharacterAndLoggedOnce) {
    const struct {
        const char* what;
        std::string text;
        std::size_t kept;  // bytes
    } cases[] = {
        {"at the cap", std::string(Label::kMaxTextBytes, 'a'), Label::kMaxTextBytes},
        {"a byte past it", std::string(Label::kMaxTextBytes + 1, 'a'), Label::kMaxTextBytes},
        {"two-byte letters", [] {
             std::string t;
             for (int i = 0; i < 3000; ++i) t += "\xc3\xa9";  // é
             return t;
         }(), 4096},
        {"three-byte letters across the cut", [] {
             std::string t;
             for (int i = 0; i < 2000; ++i) t += "\xe0\xa6\x98";  // Bengali gha
             return t;
         }(), 4095},
        {"20,000,000 letters", std::string(20000000, 'W'), Label::kMaxTextBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        Label* label = Label::create("", "Arial", 30);
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.text.substr(0, c.kept));
        // Begins with the log tag, because the fixture stores each line as tag, colon and message;
        // the starts_with below relies on that.
        const std::string cut = "label: a text of " + std::to_string(c.text.size()) +
                                " bytes is cut to its first " + std::to_string(c.kept);
        const bool isCut = c.kept < c.text.size();
        EXPECT_EQ(logged(cut), isCut);
        // Passes the full text again, not the shortened one, so the label must recognise a text it
        // has already cut. Changing the size and wrapping draw again and must not repeat the
        // message either.
        label->setString(c.text);
        label->setFontSize(20);
        label->wrapText({100, 50});
        EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                                [&](const std::string& l) { return l.starts_with(cut); }),
                  isCut ? 1 : 0)
            << "the same text again and drawing it again leave the one line";
        // Creating a label with the long text must cut it just as setString does. This comes after
        // the count because the new label may log a line of its own.
        EXPECT_EQ(Label::create(c.text, "Arial", 30)->getString(), label->getString());
    }
}

// The expected size is the old one scaled by target width over current width, with the fraction
// dropped. If the text were 600 wide, a target of 400 would give 80 * 400 / 600 = 53.3, hence 53.
TEST_F(LabelTest, WrapTextShrinksToTheWidthAndNeverGrows) {
    const float f = 80;
    Label* probe = Label::create("Merry Christmas", "Arial Rounded MT Bold", f);
    const float w = probe->getContentSize().width;
    // The table depends on this: the 400 case must really shrink the text, and a width one pixel
    // short must lose less than a whole point, so that truncation gives 79.
    ASSERT_GT(w, 400);
    struct Case {
        float width;
        float expectedSize;
    } cases[] = {
        {w / 2, std::trunc(f * (w / 2) / w)},
        {400, std::trunc(f * 400 / w)},
        {w - 1, 79},     // a hair too wide already costs a whole point
        {w, f},          // fits exactly: unchanged
        {w * 3, f},      // room to spare: never enlarged
        {0, 0},          // no room at all: nothing left to draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Label* label = Label::create("Merry Christmas", "Arial Rounded MT Bold", f);
        // A height of 1 is far below the text's height, which shows that only the width takes
        // part.
        label->wrapText({c.width, 1});
        EXPECT_EQ(label->getFontSize(), c.expectedSize);
        if (c.expectedSize < f) {
            EXPECT_LT(label->getContentSize().width, w);
            // Size 0 leaves no texture, which counts as a width of 0.
            EXPECT_EQ(label->getTexture() ? label->getTexture()->pixelsWide() : 0,
                      int(label->getContentSize().width));
        } else {
            EXPECT_EQ(label->getContentSize().width, w);
        }
    }
}

// Each wrap starts from the size and width the previous one left. Halving twice takes 60 to 30 and
// then to 15; dividing the second time by the first width w would give about 7 instead.
TEST_F(LabelTest, WrapTextUsesTheCurrentTextureWidthEachTime) {
    Label* label = Label::create("Objects to find", "Arial", 60);
    float w = label->getContentSize().width;
    label->wrapText({w / 2, 0});
    float halfSize = label->getFontSize();
    float w2 = label->getContentSize().width;
    label->wrapText({w2 / 2, 0});
    EXPECT_EQ(label->getFontSize(), std::trunc(halfSize * (w2 / 2) / w2));
}

TEST_F(LabelTest, InkBoxIsTheRectangleOfTheDrawnPixels) {
    Label* label = Label::create("mum", "Arial Bold", 60);
    const Rect lower = label->getInkBox();
    const Size content = label->getContentSize();
    // x-height letters: well inside the line, above the descender room
    EXPECT_GT(lower.minY(), 0);
    EXPECT_LT(lower.maxY(), content.height);
    // Without capitals or ascenders the ink must stay clearly lower than the full line, so a box
    // that merely repeats the content size fails here.
    EXPECT_LT(lower.size.height, content.height * 0.6f);
    EXPECT_LE(lower.maxX(), content.width);

    // the ink matches the texture's non-empty rows
    const Image& pixels = label->getTexture()->pixels();
    auto rowHasInk = [&](int row) {
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.rgba[(std::size_t(row) * pixels.width + x) * 4 + 3] != 0) return true;
        return false;
    };
    // The ink box measures y from the bottom and image rows count from the top. With a height of
    // 70 and a maxY of 40, row 30 is the first with ink and row 29 must be empty.
    const int top = pixels.height - int(lower.maxY());
    EXPECT_TRUE(rowHasInk(top));
    EXPECT_FALSE(rowHasInk(top - 1));

    label->setString("Mug");  // a capital rises, a descender drops
    EXPECT_GT(label->getInkBox().maxY(), lower.maxY());
    EXPECT_LT(label->getInkBox().minY(), lower.minY());
    label->setString("");
    EXPECT_EQ(label->getInkBox().size, Size(0, 0));
}

// A font that cannot be found is reported by exactly one event, which names the mapped file if the
// map has an entry and otherwise the name asked for. Later changes to such a label must be
// harmless and leave it empty.
TEST_F(LabelTest, UnusableFontLeavesAnEmptyWorkingLabel) {
    struct Case {
        const char* font;
        std::string event;
    } cases[] = {
        {"Missing_Typeface.ttf", "asset missing \"Missing_Typeface.ttf\""},
        {"Comic", "asset missing \"Comic\""},        // not in fonts.map
        {"Ghost", "asset missing \"Ghost.ttf\""},    // mapped to a file that is not there
        {"corrupt.png", "asset missing \"corrupt.png\""},  // not a font file: looked up by name
    };
    // Used after the loop: this file is found but cannot be opened as a font, so it is reported by
    // a log line about opening it.
    writeAsset("Not_A_Font.ttf", "definitely not a font");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        events_.clear();
        Label* label = Label::create("Fix", c.font, 30);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
        EXPECT_EQ(events_, std::vector<std::string>{c.event});
        label->setString("Still here");
        label->setFontSize(12);
        label->wrapText({10, 10});
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
    }
    Label* garbage = Label::create("Fix", "Not_A_Font.ttf", 30);
    EXPECT_EQ(garbage->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logged("cannot open font file"));
    // A font that appears later is picked up by the next font change.
    garbage->setFontName("Arial");
    EXPECT_GT(garbage->getContentSize().width, 0);
}

TEST_F(LabelTest, MissingFontMapIsReported) {
    removeAsset("fonts.map");
    Label* label = Label::create("Fix", "Arial", 30);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(events_, std::vector<std::string>{"asset missing \"fonts.map\""});
    // A font given by its file name does not need the map, so it still works.
    Label* byFile = Label::create("Fix", kRegularFace, 30);
    EXPECT_GT(byFile->getContentSize().width, 0);
}

TEST_F(LabelTest, FontMapIgnoresCommentsAndBrokenLines) {
    EXPECT_EQ(FontLibrary::instance().resolve("Arial Bold"), mediaDir() + "/" + kBoldFace);
    EXPECT_EQ(FontLibrary::instance().resolve("Arial Rounded MT Bold"),
              mediaDir() + "/" + kBoldFace);
    // A comment line must not turn into an entry, even when its text is looked up as a font name.
    EXPECT_EQ(FontLibrary::instance().resolve("# name"), "");
    EXPECT_TRUE(logged("fonts.map line 6 has no tab"));
}

// The leftmost inked column of the top half of a two-line label's texture.
int firstInkedColumnOfTopLine(const Label* label) {
    const Image& px = label->getTexture()->pixels();
    // Starts one past the last column, so a half without ink returns the full width.
    int best = px.width;
    for (int y = 0; y < px.height / 2; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.rgba[(std::size_t(y) * px.width + x) * 4 + 3] > 0) best = std::min(best, x);
    return best;
}

// The first line is much shorter than the second, so its ink shows where the spare room went. In a
// block 300 wide with a first line of 30, ink starts near 0, 135 and 270 for left, centre and
// right, which the bounds below tell apart.
TEST_F(LabelTest, ShortLinesAreAlignedWithinTheBlock) {
    Label* label = Label::create("ab\nabcdefghij", "Arial", 30);
    int width = int(label->getContentSize().width);
    int left = firstInkedColumnOfTopLine(label);
    label->setHorizontalAlignment(TextAlignment::Center);
    int centre = firstInkedColumnOfTopLine(label);
    label->setHorizontalAlignment(TextAlignment::Right);
    int right = firstInkedColumnOfTopLine(label);
    EXPECT_LT(left, 5);
    EXPECT_GT(centre, width / 3);
    EXPECT_LT(centre, width / 2);
    EXPECT_GT(right, width * 2 / 3);
    // Alignment moves lines inside the block and must not resize it.
    EXPECT_EQ(label->getContentSize().width, float(width));
}

TEST_F(LabelTest, DrawsOneQuadTintedByItsColour) {
    Node* root = Node::create();
    runWith(root);
    Label* label = Label::create("Fix", "Arial", 40);
    label->setPosition(200, 100);
    label->setColor({228, 19, 2});
    label->setOpacity(128);
    root->addChild(label);
    RecordingRenderer r = drawScene();
    ASSERT_EQ(r.quads.size(), 1u);
    const auto& q = r.quads[0];
    EXPECT_EQ(q.texture, label->getTexture());
    Size s = label->getContentSize();
    // The position is the label's centre, so opposite corners lie half a size away on each side.
    EXPECT_EQ(q.v[0].pos, Vec2(200 - s.width / 2, 100 - s.height / 2));
    EXPECT_EQ(q.v[3].pos, Vec2(200 + s.width / 2, 100 + s.height / 2));
    // Vertex colours are premultiplied by opacity and rounded: 228 * 128 / 255 = 114.4 gives 114,
    // and 19 * 128 / 255 = 9.5 gives 10.
    EXPECT_EQ(q.v[0].color, (Color4B{114, 10, 1, 128}));
    // Glyphs are white with coverage as alpha, premultiplied.
    const Image& px = label->getTexture()->pixels();
    bool inked = false;
    for (std::size_t i = 0; i < px.rgba.size(); i += 4) {
        EXPECT_EQ(px.rgba[i], px.rgba[i + 3]);
        // At least one fully covered pixel is required; a blank texture would pass the equality
        // check above.
        inked = inked || px.rgba[i + 3] == 255;
    }
    EXPECT_TRUE(inked);
}

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    // Malformed input yields one U+FFFD for each broken sequence, not one for each byte: the two
    // overlong bytes and the three surrogate bytes each become a single mark. A valid byte that
    // interrupts a sequence is kept, as the "x" shows.
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"Fix", U"Fix"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8E\x84", U"\U0001F384"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},                  // cut short
        {"\xE2\x82" "x", U"\uFFFDx"},         // continuation missing
        {"\xC0\xAF", U"\uFFFD"},              // overlong
        {"\xED\xA0\x80", U"\uFFFD"},          // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::decode(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qm::test
