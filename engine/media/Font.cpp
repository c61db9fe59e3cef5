#include "engine/media/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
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

// Compares a lower-cased copy of the last four characters, so "FACE.TTF" counts as a file name
// too.
bool endsWithFontExtension(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ext(name.substr(name.size() - 4));
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7F would be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

// Strips '\r' as well, so a map saved with CRLF line ends gives clean fields. The result is a view
// into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The fields after `key` on its line of the map text; empty when the map has no such line.
std::vector<std::string> lookUp(const std::string& map, std::string_view key) {
    std::size_t start = 0;
    int lineNo = 0;
    // With `<=`, a last line without '\n' is still read. It sets start to size + 1, which ends the
    // loop.
    while (start <= map.size()) {
        std::size_t end = map.find('\n', start);
        if (end == std::string::npos) end = map.size();
        std::string_view line(map.data() + start, end - start);
        start = end + 1;
        ++lineNo;
        std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') continue;
        // The tab is sought in the untrimmed line, since trimming would eat a leading or trailing
        // tab and shift the fields.
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            log::warn("font", log::format("%s line %d has no tab, ignored", kFontMap, lineNo));
            continue;
        }
        // The first line with the key wins; later lines with the same key are not reached.
        if (trim(line.substr(0, tab)) != key) continue;
        std::vector<std::string> fields;
        // `tab` stands on the separator before the field being read. "A<TAB>b.ttf<TAB>c.ttf" gives
        // {"b.ttf", "c.ttf"}; empty fields are dropped, so a doubled tab does no harm, and a key
        // followed by nothing but tabs looks the same as a missing key.
        while (tab != std::string_view::npos) {
            std::size_t next = line.find('\t', tab + 1);
            std::string_view field = trim(line.substr(tab + 1, next == std::string_view::npos
                                                                   ? std::string_view::npos
                                                                   : next - tab - 1));
            if (!field.empty()) fields.emplace_back(field);
            tab = next;
        }
        return fields;
    }
    return {};
}

std::optional<std::string> readMap() {
    std::string mapPath = files::fullPathFor(kFontMap);
    return mapPath.empty() ? std::nullopt : files::readAll(mapPath, files::FileKind::FontList);
}

// The map's fallback lines are keyed by bare file name while resolve() returns full paths:
// "a/b/Face.ttf" becomes "Face.ttf".
std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Beyond these counts a cache starts afresh; the game shows a few dozen texts at a time.
constexpr std::size_t kMaxShapedTexts = 2048;
constexpr std::size_t kMaxGlyphBitmaps = 8192;

}  // namespace

namespace utf8 {

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow. A stray continuation
        // byte or one from 0xF8 up gives -1 and costs one U+FFFD for that byte alone.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2
        // 82 AC starts as 2, becomes 0x82 with the second byte and 0x20AC with the third.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        std::size_t j = 1;
        for (; j <= std::size_t(extra); ++j) {
            if (i + j >= text.size()) break;
            unsigned char cc = static_cast<unsigned char>(text[i + j]);
            if ((cc >> 6) != 0x2) break;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The sequence broke off early. Skipping j bytes passes the lead and its good
        // continuations but not the byte that broke it, so E2 82 41 gives U+FFFD and then 'A'.
        if (j <= std::size_t(extra)) {
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        // Smallest code point that needs each length. Longer spellings of smaller values are
        // refused: C0 80 decodes to 0, which is below 0x80, and gives U+FFFD, as do surrogates and
        // values past 0x10FFFF.
        static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        bool valid = cp >= kMinForLength[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : 0xFFFD);
        i += j;
    }
    return out;
}

}  // namespace utf8

namespace {

// A font cut short still opens, and draws the glyphs that happen to lie before the cut: the
// table directory says where every table ends, so a cut is seen before anything is drawn.
std::string tablesPastTheEnd(hb_blob_t* blob) {
    unsigned length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(hb_blob_get_data(blob, &length));
    // Reads a big-endian number of up to four bytes. It checks no bounds, so the length tests must
    // come before each use.
    auto be = [&](unsigned at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | data[at + unsigned(i)];
        return v;
    };
    if (!data || length < 12) return "it is too short for a font";
    const uint32_t tables = be(4, 2);
    // The header takes 12 bytes and each table record 16, so a font with 10 tables needs at least
    // 172 bytes before its records may be read.
    if (12 + uint64_t(tables) * 16 > length) return "its table directory is cut short";
    for (uint32_t i = 0; i < tables; ++i) {
        const unsigned at = 12 + i * 16;
        // A record holds the table's offset at byte 8 and its length at byte 12. They are added in
        // 64 bits, because two large 32-bit values could wrap round to a small sum and pass.
        if (uint64_t(be(at + 8, 4)) + be(at + 12, 4) > length) {
            return log::format("table '%c%c%c%c' runs past the end of the file", data[at],
                               data[at + 1], data[at + 2], data[at + 3]);
        }
    }
    return {};
}

}  // namespace

struct FontLibrary::Impl {
    // Has no destructor: its two handles are released in Impl::clear(), and a copied Face would
    // share them.
    struct Face {
        FT_Face ft = nullptr;
        hb_font_t* hb = nullptr;
        std::string path;
        // A damaged file opens but cannot draw its glyphs: said once per face.
        mutable bool failureLogged = false;
    };

    // A glyph's coverage at one size, its top-left corner relative to the pen on the baseline.
    struct Bitmap {
        // `top` counts upwards from the baseline to the first row, as FreeType gives it, and
        // `alpha` holds width * rows bytes without padding.
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<unsigned char> alpha;
    };
    // The face's address serves as its identity, which is why clear() empties the bitmaps too: a
    // later face at the same address could otherwise match an old glyph. size26 is the size in
    // 1/64 pixel, 800 for 12.5.
    struct GlyphKey {
        const Face* face;
        unsigned glyph;
        long size26;
        bool operator==(const GlyphKey& o) const {
            return face == o.face && glyph == o.glyph && size26 == o.size26;
        }
    };
    // The glyph index starts at bit 20, above the sizes: the largest that render() lets through is
    // 8192 * 64 = 2^19.
    struct GlyphHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.face) ^ (std::size_t(k.glyph) << 20) ^
                   std::size_t(k.size26);
        }
    };

    // Started by the first face that is opened, and kept through clear() for the next one.
    FT_Library library = nullptr;
    // Keyed by full path. An unordered_map does not move its elements when it grows, so Face
    // pointers stay good while more faces are added.
    std::unordered_map<std::string, Face> faces;
    std::unordered_map<std::string, std::shared_ptr<const ShapedText>> shaped;
    std::unordered_map<GlyphKey, Bitmap, GlyphHash> bitmaps;
    // Chains found whole (every face there), for the search paths they were found on: a screen
    // of labels looks its font up once, not once a label.
    std::unordered_map<std::string, std::vector<std::string>> chains;
    std::vector<std::string> chainsFoundOn;

    // The glyph drawn by FreeType without hinting (the shaper's positions are unhinted too);
    // the face's size must be set. nullptr when FreeType cannot draw it.
    const Bitmap* bitmap(const Face* f, unsigned glyph, long size26) {
        GlyphKey key{f, glyph, size26};
        // A hit does not depend on the face's current size, since the size is part of the key. A
        // failed glyph is not kept and is tried again at the next request.
        if (auto it = bitmaps.find(key); it != bitmaps.end()) return &it->second;
        if (const FT_Error error = FT_Load_Glyph(f->ft, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING)) {
            if (!f->failureLogged) {
                f->failureLogged = true;
                log::error("font", log::format("cannot draw glyph %u of %s (FreeType error %d): "
                                               "the font file is damaged",
                                               glyph, f->path.c_str(), int(error)));
            }
            return nullptr;
        }
        // A face has one glyph slot, overwritten by the next load, so the pixels are copied out of
        // it.
        const FT_GlyphSlot slot = f->ft->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Bitmap b{slot->bitmap_left, slot->bitmap_top, int(bm.width), int(bm.rows), {}};
        b.alpha.resize(std::size_t(b.width) * std::size_t(b.rows));
        for (int row = 0; row < b.rows; ++row) {
            // Pitch is the signed distance in bytes between rows and may be more than the width
            // because of padding.
            const unsigned char* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
            // One-bit bitmaps pack eight pixels to a byte, leftmost in the highest bit: column 10
            // is bit 5 of byte 1, widened to 0 or 255. Otherwise a byte is one pixel's coverage.
            for (int col = 0; col < b.width; ++col)
                b.alpha[std::size_t(row) * b.width + col] =
                    bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col / 8] >> (7 - col % 8)) & 1) * 255
                                                        : src[col];
        }
        if (bitmaps.size() >= kMaxGlyphBitmaps) bitmaps.clear();
        return &(bitmaps[key] = std::move(b));
    }

    const Face* face(const std::string& path) {
        if (auto it = faces.find(path); it != faces.end()) return &it->second;
        if (!library && FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log::error("font", "FreeType could not be initialised");
            return nullptr;
        }
        // FreeType and the shaper open the file themselves, so its size is checked here.
        std::error_code ec;
        const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
        if (!ec && !files::withinLimit(bytes, files::FileKind::Font, path)) return nullptr;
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
        // The shaper reads the same file FreeType draws from, layout tables included.
        hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
        if (const std::string why = tablesPastTheEnd(blob); !why.empty()) {
            log::error("font", "the font file " + path + " is damaged: " + why);
            hb_blob_destroy(blob);
            FT_Done_Face(f);
            return nullptr;
        }
        hb_face_t* hbFace = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        hb_font_t* hbFont = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        return &(faces[path] = Face{f, hbFont, path});
    }

    // The faces of a chain that open, with their paths; none when the first cannot be opened.
    struct Opened {
        // The two lists run in parallel, and a position in them is also what ShapedGlyph::face
        // refers to.
        std::vector<std::string> paths;
        std::vector<const Face*> faces;
    };
    Opened open(const std::vector<std::string>& chain) {
        Opened out;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // A fallback that does not open is left out of both lists, so positions count open
            // faces and not entries of the chain.
            if (const Face* f = face(chain[i])) {
                out.paths.push_back(chain[i]);
                out.faces.push_back(f);
            } else if (i == 0) {
                return {};
            }
        }
        return out;
    }

    // Shaped texts already handed out live on through their shared_ptr; Face pointers do not.
    void clear() {
        chains.clear();
        shaped.clear();
        bitmaps.clear();
        for (auto& [path, f] : faces) {
            hb_font_destroy(f.hb);
            FT_Done_Face(f.ft);
        }
        faces.clear();
    }

    ~Impl() {
        // Faces go first: FT_Done_FreeType also destroys the faces of its library, and releasing
        // them afterwards would touch freed memory.
        clear();
        if (library) FT_Done_FreeType(library);
    }
};

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
FontLibrary::~FontLibrary() = default;

void FontLibrary::clear() { impl_->clear(); }

// A name with a font extension goes straight to the search path; any other takes the first field
// of its map line as the file and ignores further fields. The missing-asset report names the step
// that failed: the map, the name or the file.
std::string FontLibrary::resolve(std::string_view name) {
    std::string file(name);
    if (!endsWithFontExtension(name)) {
        auto map = readMap();
        if (!map) {
            trace::assetMissing(kFontMap);
            return {};
        }
        std::vector<std::string> fields = lookUp(*map, name);
        if (fields.empty()) {
            log::warn("font", "no font named \"" + std::string(name) + "\" in " + kFontMap);
            trace::assetMissing(name);
            return {};
        }
        file = fields.front();
    }
    std::string path = files::fullPathFor(file);
    if (path.empty()) trace::assetMissing(file);
    return path;
}

std::vector<std::string> FontLibrary::resolveChain(std::string_view name) {
    // Kept chains hold full paths, which may be wrong once the search paths differ, so a change
    // drops them all.
    if (impl_->chainsFoundOn != files::searchPaths()) {
        impl_->chains.clear();
        impl_->chainsFoundOn = files::searchPaths();
    }
    if (auto it = impl_->chains.find(std::string(name)); it != impl_->chains.end()) return it->second;
    std::string primary = resolve(name);
    if (primary.empty()) return {};
    std::vector<std::string> chain{primary};
    // A pack without a map, or a font without a fallback line, draws with the font alone.
    auto map = readMap();
    // This chain is not kept, so the map is looked for again next time.
    if (!map) return chain;
    bool whole = true;
    // Fallbacks belong to the file, not the name. With "Arial Bold<TAB>A.ttf" and
    // "A.ttf<TAB>B.ttf<TAB>C.ttf", both "Arial Bold" and "A.ttf" give A, B, C. A fallback's own
    // line is not followed.
    for (const std::string& file : lookUp(*map, fileNameOf(primary))) {
        std::string path = files::fullPathFor(file);
        if (path.empty()) {
            trace::assetMissing(file);
            whole = false;
        } else {
            chain.push_back(path);
        }
    }
    // What is missing is reported each time it is looked for.
    if (whole) impl_->chains[std::string(name)] = chain;
    return chain;
}

std::shared_ptr<const ShapedText> FontLibrary::shape(const std::vector<std::string>& chain,
                                                     float size, std::string_view text,
                                                     float maxLineWidth) {
    // The key is each path ended by '\n', the raw bytes of both floats, then the text. With the
    // text last and the floats of fixed size, no further separators are needed. Everything that
    // changes the shaping must be part of it.
    std::string key;
    for (const std::string& path : chain) key += path + '\n';
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(reinterpret_cast<const char*>(&maxLineWidth), sizeof maxLineWidth);
    key += text;
    if (auto it = impl_->shaped.find(key); it != impl_->shaped.end()) return it->second;

    // The fonts keep the order of the opened faces, so the face numbers in the result match the
    // lists of open().
    std::vector<hb_font_t*> fonts;
    for (const Impl::Face* f : impl_->open(chain).faces) fonts.push_back(f->hb);
    auto result = std::make_shared<const ShapedText>(
        fonts.empty() ? ShapedText{} : shapeText(fonts, size, utf8::decode(text), maxLineWidth));
    // Dropping the whole cache does not disturb texts in use, as callers share ownership of them.
    if (impl_->shaped.size() >= kMaxShapedTexts) impl_->shaped.clear();
    impl_->shaped.emplace(std::move(key), result);
    return result;
}

// Works in passes: refuse hopeless sizes, shape, measure the faces used, place the glyphs, check
// the final size, then fill in the pixels. Image memory is not allocated until both sides are
// known to fit.
Image FontLibrary::render(const std::vector<std::string>& chain, float size,
                          std::string_view text, TextAlignment align, float maxLineWidth) {
    Image image;
    // Written as !(size > 0) so that NaN is caught as well.
    if (chain.empty() || text.empty() || !(size > 0)) return image;
    if (!(size <= kMaxTextureSide)) {
        log::error("font", log::format("font size %g is too large to draw", size));
        return image;
    }
    // Checked before anything is shaped or loaded, in 64 bits: a text of many lines would
    // overflow the height and hold every glyph in memory before the size limit refused it. No
    // face's line is shorter than its size.
    const int64_t lineCount = 1 + int64_t(std::count(text.begin(), text.end(), '\n'));
    // At size 20.5 a line counts as 21 pixels: 390 lines make 8190 and go on, 391 make 8211 and
    // are refused.
    if (int64_t(std::ceil(size)) * lineCount > kMaxTextureSide) {
        log::error("font", log::format("text of %lld lines of at least %g pixels is too tall to draw",
                                       static_cast<long long>(lineCount), std::ceil(size)));
        return image;
    }
    Impl::Opened opened = impl_->open(chain);
    const std::vector<const Impl::Face*>& faces = opened.faces;
    if (faces.empty()) return image;
    // Shapes with the opened paths rather than `chain`. If the second of three files does not
    // open, the third is face 1 both here and in the shaped glyphs.
    std::shared_ptr<const ShapedText> shaped = shape(opened.paths, size, text, maxLineWidth);

    // Lines are as tall as the tallest face they use, the named face always counted, so that
    // marks above and below a script's letters stay inside the texture.
    std::vector<bool> used(faces.size(), false);
    // Counting the named face keeps its line height as a minimum even when fallbacks supply all
    // the glyphs.
    used[0] = true;
    for (const ShapedLine& line : shaped->lines)
        for (const ShapedGlyph& g : line.glyphs) used[std::size_t(g.face)] = true;
    int usedCount = int(std::count(used.begin(), used.end(), true));
    long ascender26 = 0, descender26 = 0, lineHeight26 = 0;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!used[i]) continue;
        // At 72 dpi a point is a pixel, so size 12.5 is passed as 800 in 1/64 units. The size
        // stays set on the shared face, and the bitmap() calls below rely on it; faces without a
        // glyph in this text are skipped.
        if (FT_Set_Char_Size(faces[i]->ft, 0, FT_F26Dot6(std::lround(size * 64.0f)), 72, 72) != 0) {
            log::error("font", log::format("font size %g refused by %s", size,
                                           opened.paths[i].c_str()));
            return image;
        }
        // Metrics are in 1/64 pixel, and the descender is negative below the baseline, hence min
        // for it.
        const FT_Size_Metrics& m = faces[i]->ft->size->metrics;
        ascender26 = std::max<long>(ascender26, m.ascender);
        descender26 = std::min<long>(descender26, m.descender);
        lineHeight26 = std::max<long>(lineHeight26, m.height);
    }
    // Faces drawn together share the highest baseline, so the deepest descender must fit too.
    if (usedCount > 1) lineHeight26 = std::max(lineHeight26, ascender26 - descender26);

    // Each glyph's bitmap and where it lands, x from the line's start, y from its baseline.
    struct Placed {
        const Impl::Bitmap* bitmap;
        int x, y;
    };
    // Rounded exactly as for FT_Set_Char_Size, so the cache key names the size the face is really
    // set to.
    const long size26 = std::lround(size * 64.0f);
    std::vector<std::vector<Placed>> placed(shaped->lines.size());
    std::vector<int> lineWidth(shaped->lines.size(), 0);
    for (std::size_t li = 0; li < shaped->lines.size(); ++li) {
        long pen = 0;
        int w = 0;
        for (const ShapedGlyph& g : shaped->lines[li].glyphs) {
            // A line wider than a texture is refused before the rest of its glyphs are loaded.
            if ((pen + 63) / 64 > kMaxTextureSide) {
                log::error("font", log::format("a line of more than %d pixels is too wide to draw",
                                               kMaxTextureSide));
                return image;
            }
            // A glyph that cannot be drawn leaves a gap: the pen still moves on, and the rest of
            // the line keeps its place.
            const Impl::Bitmap* b = impl_->bitmap(faces[std::size_t(g.face)], g.glyph, size26);
            if (b) {
                // The pen keeps its 1/64 fractions and only the drawn position is rounded, so
                // errors do not add up. With advances of 10.5 pixels the third glyph lands at 21,
                // not at 22 as with rounded advances.
                int x = int(std::lround(double(pen + g.xOffset) / 64.0)) + b->left;
                // Offsets and `top` point up while image rows run down, so both are negated: a
                // glyph 9 pixels above the baseline starts at -9.
                int y = -int(std::lround(double(g.yOffset) / 64.0)) - b->top;
                placed[li].push_back({b, x, y});
                if (b->width > 0) w = std::max(w, x + b->width);
            }
            pen += g.xAdvance;
        }
        // The advance is rounded up to whole pixels (1345 / 64 gives 22) and counts even without
        // ink, so trailing spaces that shaping keeps widen the line.
        lineWidth[li] = std::max(w, int((pen + 63) / 64));
    }

    int width = 0;
    for (int w : lineWidth) width = std::max(width, w);
    int lineHeight = int((lineHeight26 + 63) / 64);
    int ascender = int((ascender26 + 63) / 64);
    // Multiplied in 64 bits so that many wrapped lines cannot overflow before the limit is
    // checked.
    const int64_t tall = int64_t(lineHeight) * int64_t(shaped->lines.size());
    if (width <= 0 || tall <= 0) return image;
    if (width > kMaxTextureSide || tall > kMaxTextureSide) {
        log::error("font", log::format("text of %d x %lld pixels is too large to draw", width,
                                       static_cast<long long>(tall)));
        return image;
    }
    const int height = int(tall);

    image.width = width;
    image.height = height;
    // Every pixel becomes white, including those left transparent; the glyph loop below writes
    // nothing but alpha.
    image.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;

    for (std::size_t li = 0; li < shaped->lines.size(); ++li) {
        TextAlignment side = align;
        if (shaped->lines[li].rightToLeft && align != TextAlignment::Center)
            side = align == TextAlignment::Left ? TextAlignment::Right : TextAlignment::Left;
        // For an image 100 wide and a line of 60 the offsets are 0, 20 and 40 for left, centre and
        // right, after the swap for right-to-left lines.
        int offset = side == TextAlignment::Left     ? 0
                     : side == TextAlignment::Center ? (width - lineWidth[li]) / 2
                                                     : width - lineWidth[li];
        // With a line height of 20 and an ascender of 15 the baselines lie at rows 15, 35 and 55.
        int baseline = int(li) * lineHeight + ascender;
        for (const Placed& p : placed[li]) {
            const Impl::Bitmap& b = *p.bitmap;
            for (int row = 0; row < b.rows; ++row) {
                int y = baseline + p.y + row;
                // Ink may reach above the ascender or left of the line's start, so rows and
                // columns outside the image are skipped.
                if (y < 0 || y >= height) continue;
                for (int col = 0; col < b.width; ++col) {
                    int x = offset + p.x + col;
                    if (x < 0 || x >= width) continue;
                    auto& dst = image.rgba[(std::size_t(y) * width + x) * 4 + 3];
                    // Where glyphs overlap, the stronger coverage stays: 200 and 100 give 200. A
                    // sum could pass 255 and wrap.
                    dst = std::max(dst, b.alpha[std::size_t(row) * b.width + col]);
                }
            }
        }
    }
    return image;
}

}  // namespace qm
