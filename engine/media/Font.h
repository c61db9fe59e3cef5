#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace qm {

enum class TextAlignment { Left, Center, Right };

// Font files by the names the game uses. A name ending in ".ttf" or ".otf" is a file of the
// asset search path; any other name ("Arial Bold") is looked up in "fonts.map", lines of
// `NAME<TAB>FILE`, `#` starting a comment. FreeType faces stay open once loaded.
class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // Full path of the font for `name`, or empty (logged, `asset missing`) when there is none.
    std::string resolve(std::string_view name);

    // White pixels whose alpha is the glyph coverage, one line per '\n', lines `lineHeight`
    // apart. The width is the widest line's advance (or ink, if a glyph reaches further).
    // An empty image for empty text, a size <= 0 or a font that cannot be opened (logged).
    Image render(const std::string& path, float size, std::string_view utf8,
                 TextAlignment align);

    // Forgets every open face.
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
