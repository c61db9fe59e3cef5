#include "engine/media/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm {

namespace {

constexpr const char* kFontMap = "fonts.map";
// Beyond this a label texture would be larger than any phone can upload.
constexpr int kMaxTextureSide = 8192;

bool endsWithFontExtension(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ext(name.substr(name.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The file named for `name` in the map text; empty when the map has no such line.
std::string lookUp(const std::string& map, std::string_view name) {
    std::size_t start = 0;
    int lineNo = 0;
    while (start <= map.size()) {
        std::size_t end = map.find('\n', start);
        if (end == std::string::npos) end = map.size();
        std::string_view line(map.data() + start, end - start);
        start = end + 1;
        ++lineNo;
        std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            log::warn("font", log::format("%s line %d has no tab, ignored", kFontMap, lineNo));
            continue;
        }
        if (trim(line.substr(0, tab)) == name) return std::string(trim(line.substr(tab + 1)));
    }
    return {};
}

}  // namespace

namespace utf8 {

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        std::size_t j = 1;
        for (; j <= std::size_t(extra); ++j) {
            if (i + j >= text.size()) break;
            unsigned char cc = static_cast<unsigned char>(text[i + j]);
            if ((cc >> 6) != 0x2) break;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (j <= std::size_t(extra)) {
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        bool valid = cp >= kMinForLength[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : 0xFFFD);
        i += j;
    }
    return out;
}

}  // namespace utf8

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::unordered_map<std::string, FT_Face> faces;

    FT_Face face(const std::string& path) {
        if (auto it = faces.find(path); it != faces.end()) return it->second;
        if (!library && FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log::error("font", "FreeType could not be initialised");
            return nullptr;
        }
        FT_Face f = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &f) != 0) {
            log::error("font", "cannot open font file " + path);
            return nullptr;
        }
        if (!FT_IS_SCALABLE(f)) {
            log::error("font", "not a scalable font: " + path);
            FT_Done_Face(f);
            return nullptr;
        }
        faces[path] = f;
        return f;
    }

    void clear() {
        for (auto& [path, f] : faces) FT_Done_Face(f);
        faces.clear();
    }

    ~Impl() {
        clear();
        if (library) FT_Done_FreeType(library);
    }
};

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

void FontLibrary::clear() { impl_->clear(); }

std::string FontLibrary::resolve(std::string_view name) {
    std::string file(name);
    if (!endsWithFontExtension(name)) {
        std::string mapPath = files::fullPathFor(kFontMap);
        auto map = mapPath.empty() ? std::nullopt : files::readAll(mapPath);
        if (!map) {
            trace::assetMissing(kFontMap);
            return {};
        }
        file = lookUp(*map, name);
        if (file.empty()) {
            log::warn("font", "no font named \"" + std::string(name) + "\" in " + kFontMap);
            trace::assetMissing(name);
            return {};
        }
    }
    std::string path = files::fullPathFor(file);
    if (path.empty()) trace::assetMissing(file);
    return path;
}

Image FontLibrary::render(const std::string& path, float size, std::string_view text,
                          TextAlignment align) {
    Image image;
    if (path.empty() || text.empty() || !(size > 0)) return image;
    if (!(size <= kMaxTextureSide)) {
        log::error("font", log::format("font size %g is too large to draw", size));
        return image;
    }
    FT_Face face = impl_->face(path);
    if (!face) return image;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64.0f)), 72, 72) != 0) {
        log::error("font", log::format("font size %g refused by %s", size, path.c_str()));
        return image;
    }

    // Checked before any glyph is loaded, in 64 bits: a text of many lines would overflow the
    // height and hold every glyph in memory before the size limit refused it.
    const int lineHeight = int((face->size->metrics.height + 63) / 64);
    const int64_t lineCount = 1 + int64_t(std::count(text.begin(), text.end(), '\n'));
    if (int64_t(lineHeight) * lineCount > kMaxTextureSide) {
        log::error("font", log::format("text of %lld lines of %d pixels is too tall to draw",
                                       static_cast<long long>(lineCount), lineHeight));
        return image;
    }

    struct Glyph {
        FT_UInt index;
        long pen;  // 26.6, from the line's start
    };
    struct Line {
        std::vector<Glyph> glyphs;
        int width = 0;
    };
    std::vector<Line> lines(1);
    long pen = 0;
    for (char32_t cp : utf8::decode(text)) {
        if (cp == U'\n') {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        Line& line = lines.back();
        line.glyphs.push_back({index, pen});
        FT_Glyph_Metrics& m = face->glyph->metrics;
        long inkRight = pen + m.horiBearingX + m.width;
        pen += face->glyph->advance.x;
        const long right = std::max((pen + 63) / 64, (inkRight + 63) / 64);
        if (right > kMaxTextureSide) {
            log::error("font", log::format("a line of more than %d pixels is too wide to draw",
                                           kMaxTextureSide));
            return image;
        }
        line.width = std::max(line.width, int(right));
    }

    int width = 0;
    for (auto& l : lines) width = std::max(width, l.width);
    int ascender = int((face->size->metrics.ascender + 63) / 64);
    int height = lineHeight * int(lines.size());
    if (width <= 0 || height <= 0) return image;
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        log::error("font", log::format("text of %d x %d pixels is too large to draw", width, height));
        return image;
    }

    image.width = width;
    image.height = height;
    image.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int offset = align == TextAlignment::Left     ? 0
                     : align == TextAlignment::Center ? (width - line.width) / 2
                                                      : width - line.width;
        int baseline = int(li) * lineHeight + ascender;
        for (const Glyph& g : line.glyphs) {
            if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            int x0 = offset + int(g.pen / 64) + face->glyph->bitmap_left;
            int y0 = baseline - face->glyph->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                int y = y0 + int(row);
                if (y < 0 || y >= height) continue;
                const unsigned char* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
                for (unsigned col = 0; col < bm.width; ++col) {
                    int x = x0 + int(col);
                    if (x < 0 || x >= width) continue;
                    unsigned char a = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                          ? ((src[col / 8] >> (7 - col % 8)) & 1) * 255
                                          : src[col];
                    auto& dst = image.rgba[(std::size_t(y) * width + x) * 4 + 3];
                    dst = std::max(dst, a);
                }
            }
        }
    }
    return image;
}

}  // namespace qm
