#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace qm {

// One glyph of a shaped line. Positions are 26.6 fixed point pixels, y up.
struct ShapedGlyph {
    int face = 0;            // index into the font chain the text was shaped with
    unsigned glyph = 0;      // glyph id in that face
    unsigned cluster = 0;    // index of the first code point of the glyph's cluster in the line
    int32_t xAdvance = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
    int64_t advance = 0;              // sum of the glyph advances
    bool rightToLeft = false;         // the direction of the paragraph the line belongs to
};

struct ShapedText {
    std::vector<ShapedLine> lines;
};

// Shapes text for drawing: '\n' ends a paragraph; each paragraph takes its direction from its
// first strong character and is ordered by the Unicode bidirectional algorithm; each run of
// one script and direction is drawn with the first face of `chain` that has its glyphs (marks
// and joiners stay with the face of their base) and shaped with that face's OpenType layout
// tables. With maxLineWidth > 0 a paragraph wider than that (in pixels) is broken at spaces,
// as many words on a line as fit; a single word wider than the limit keeps a line to itself,
// so a line never ends inside a word or a cluster. `size` is the em size in pixels.
ShapedText shapeText(const std::vector<hb_font_t*>& chain, float size, std::u32string_view text,
                     float maxLineWidth);

}  // namespace qm
