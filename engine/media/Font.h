#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/TextShaper.h"
#include "engine/render/Image.h"

namespace qm {

enum class TextAlignment { Left, Center, Right };

// Font files by the names the game uses. A name ending in ".ttf" or ".otf" is a file of the
// asset search path; any other name ("Arial Bold") is looked up in "fonts.map", lines of
// `NAME<TAB>FILE`, `#` starting a comment. A map line whose first field is a font file lists
// the faces tried after that file, in order, for text it has no glyphs for
// (`FILE<TAB>FALLBACK<TAB>...`). Faces stay open once loaded; shaped texts are kept too, so a
// text drawn again at the same size and font is not shaped again.
class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // Full path of the font for `name`, or empty (logged, `asset missing`) when there is none.
    std::string resolve(std::string_view name);

    // The font for `name` followed by its fallback faces (full paths); empty when the font
    // itself is missing. A fallback file that is not on the search path is an `asset missing`
    // and left out. A chain found whole is kept for as long as the search path stays the same
    // (the pack does not change under a running game); clear() forgets it.
    std::vector<std::string> resolveChain(std::string_view name);

    // The glyphs of `utf8` shaped with the faces of `chain` (see shapeText); empty for a chain
    // whose first face cannot be opened.
    std::shared_ptr<const ShapedText> shape(const std::vector<std::string>& chain, float size,
                                            std::string_view utf8, float maxLineWidth = 0);

    // White pixels whose alpha is the glyph coverage of the shaped text, one line per '\n' (and
    // per break when maxLineWidth > 0), lines the tallest used face's line height apart. The
    // width is the widest line's advance (or ink, if a glyph reaches further). Lines of a
    // right-to-left paragraph are aligned to the mirrored side (Left means the right edge).
    // An empty image for empty text, a size <= 0 or a font that cannot be opened (logged).
    Image render(const std::vector<std::string>& chain, float size, std::string_view utf8,
                 TextAlignment align, float maxLineWidth = 0);

    // Forgets every open face and every shaped text.
    void clear();

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

namespace utf8 {
// Code points of a UTF-8 string; a malformed sequence gives U+FFFD and resynchronises.
std::u32string decode(std::string_view text);
}  // namespace utf8

}  // namespace qm
