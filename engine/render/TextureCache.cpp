#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/AssetManifest.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/ParallelFor.h"
#include "engine/base/Trace.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/GraphicsDevice.h"

namespace qm {

namespace {
// Magenta and black squares: no picture of the game looks like this, so a tester sees at once
// which one is missing, while buttons keep their size and stay touchable.
Image placeholder(manifest::PictureSize size) {
    constexpr int kSquare = 16;
    Image image;
    image.width = size.width;
    image.height = size.height;
    image.rgba.resize(std::size_t(size.width) * std::size_t(size.height) * 4);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const bool light = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(size.width) + std::size_t(x)) * 4];
            p[0] = light ? 255 : 0;
            p[1] = 0;
            p[2] = light ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(std::string_view name) const {
    auto it = textures_.find(std::string(name));
    if (it == textures_.end()) return nullptr;
    it->second.lastUse = ++clock_;
    return it->second.texture.get();
}

namespace {

// Smaller pictures are not searched for an opaque middle: what they could hide is not worth
// cutting other quads for.
constexpr long kOpaqueSearchMinTexels = 4096;

// The texels of a picture on its page that are fully opaque, in the picture's own texels, so
// that the renderer can leave out what the picture paints over. Found from the page's pixels
// when the page is read, before they go to the GPU.
TexelBox opaqueMiddleOf(const Image& px, const atlas::Region& r) {
    if (r.opaque) return {0, 0, r.logicalWide, r.logicalHigh};
    const int w = r.inPage.x1 - r.inPage.x0, h = r.inPage.y1 - r.inPage.y0;
    if (long(w) * long(h) < kOpaqueSearchMinTexels) return {};
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[size_t(y) * size_t(w) * 4],
                    &px.rgba[(size_t(r.inPage.y0 + y) * size_t(px.width) + size_t(r.inPage.x0)) * 4],
                    size_t(w) * 4);
    const TexelBox b = opaqueBox(rgba.data(), w, h);
    if (b.empty()) return {};
    return {b.x0 + r.trim.x0, b.y0 + r.trim.y0, b.x1 + r.trim.x0, b.y1 + r.trim.y0};
}

// A page's files with their places on the search path (empty for a file not found).
struct PageSource {
    int wide = 0, high = 0;
    std::vector<atlas::PageFile> files;
    std::vector<std::string> paths;
};

PageSource pageSource(const atlas::Region& r) {
    PageSource source{r.pageWide, r.pageHigh, atlas::pageFiles(r), {}};
    for (const atlas::PageFile& f : source.files) source.paths.push_back(files::fullPathFor(f.name));
    return source;
}

// The page's premultiplied pixels, or nullopt (logged) when one of its files is missing or
// broken. A page in bands is decoded band by band on several threads, each band straight into
// its rows of the page: a PNG's zlib stream can only be inflated from its start, so the bands
// are what lets a large page be read in a fraction of the time. The files are read here, not
// on the threads, so that each thread's own heap stays small (it would stay resident).
std::optional<Image> readPage(const PageSource& source) {
    std::vector<std::optional<std::string>> bytes;
    for (std::size_t i = 0; i < source.files.size(); ++i) {
        bytes.push_back(source.paths[i].empty()
                            ? std::nullopt
                            : files::readAll(source.paths[i], files::FileKind::Picture));
        if (!bytes.back()) {
            log::warn("textures", source.files[i].name + " cannot be read");
            return std::nullopt;
        }
    }
    Image page;
    page.width = source.wide;
    page.height = source.high;
    page.rgba.resize(std::size_t(source.wide) * std::size_t(source.high) * 4);
    std::vector<png::Decoded> results(source.files.size());
    parallelFor(int(source.files.size()), [&](int i) {
        const atlas::PageFile& f = source.files[std::size_t(i)];
        const std::string& data = *bytes[std::size_t(i)];
        uint8_t* rows = &page.rgba[std::size_t(f.firstRow) * std::size_t(source.wide) * 4];
        png::Decoded& result = results[std::size_t(i)];
        result = png::readMemoryInto(data.data(), data.size(), source.paths[std::size_t(i)],
                                     source.wide, f.rows, rows);
        if (result.ok) premultiplyAlpha(rows, std::size_t(f.rows) * std::size_t(source.wide));
    });
    bool ok = true;
    for (const png::Decoded& result : results) {
        for (const std::string& m : result.messages) log::warn("png", m);
        ok = ok && result.ok;
    }
    if (!ok) return std::nullopt;
    return page;
}

std::optional<Image> readPremultiplied(const std::string& path) {
    auto image = png::readFile(path);
    if (image) premultiplyAlpha(*image);
    return image;
}

// The parts of a picture on its page (see PictureParts.h), in the picture's own texels.
std::vector<PicturePart> partsOnPage(const Image& px, const atlas::Region& r) {
    const uint8_t* first =
        &px.rgba[(size_t(r.inPage.y0) * size_t(px.width) + size_t(r.inPage.x0)) * 4];
    std::vector<PicturePart> parts = picturePartsOf(first, r.inPage.x1 - r.inPage.x0,
                                                    r.inPage.y1 - r.inPage.y0, size_t(px.width) * 4);
    for (PicturePart& p : parts)
        p.box = {p.box.x0 + r.trim.x0, p.box.y0 + r.trim.y0, p.box.x1 + r.trim.x0, p.box.y1 + r.trim.y0};
    return parts;
}

}  // namespace

Texture* TextureCache::page(const atlas::Region& region) {
    const std::string& name = region.page;
    if (auto it = pages_.find(name); it != pages_.end()) return it->second.get();
    std::optional<Image> image;
    PageSource source;
    const int maxSide = std::min(png::maxDimension(), atlas::kMaxSide);
    if (const std::string fault = atlas::pageFault(region, maxSide); !fault.empty()) {
        log::warn("textures", "atlas page " + name + " " + fault);
    } else {
        source = pageSource(region);
        image = readPage(source);
    }
    if (!image) {
        log::warn("textures", "atlas page " + name + " cannot be read; its pictures are read "
                                                     "from their own files");
        pages_[name] = nullptr;
        return nullptr;
    }
    Texture* t = Texture::createPremultiplied(std::move(*image), name);
    t->setFromFile([source] { return readPage(source); });
    // Only a renderer leaves out hidden quads; without one nothing is drawn.
    if (graphics::device())
        atlas::forEachOnPage(name, [&](const std::string& picture, const atlas::Region& r) {
            if (r.pageWide == t->pixelsWide() && r.pageHigh == t->pixelsHigh()) {
                opaqueMiddles_[picture] = opaqueMiddleOf(t->pixels(), r);
                pictureParts_[picture] = partsOnPage(t->pixels(), r);
            }
        });
    graphics::uploadNow(*t);
    pages_[name] = t;
    return t;
}

Texture* TextureCache::addRegion(std::string_view name) {
    auto region = atlas::find(name);
    if (!region) return nullptr;
    // A file of that name earlier on the search path than the index's pack is another picture.
    std::string loose = files::fullPathFor(name);
    if (!loose.empty() && files::parentDirectory(loose) != region->packFolder) return nullptr;
    Texture* onPage = page(*region);
    if (!onPage || onPage->pixelsWide() != region->pageWide ||
        onPage->pixelsHigh() != region->pageHigh)
        return nullptr;
    Texture* t = Texture::createRegion(
        *onPage, std::string(name),
        {float(region->logicalWide), float(region->logicalHigh)}, region->trim, region->inPage,
        region->opaque);
    if (auto it = opaqueMiddles_.find(std::string(name)); it != opaqueMiddles_.end())
        t->gpuOpaqueBox = it->second;
    if (auto it = pictureParts_.find(std::string(name)); it != pictureParts_.end())
        t->gpuParts = it->second;
    textures_[std::string(name)] = {t, ++clock_};
    return t;
}

Texture& TextureCache::placeholderOf(manifest::PictureSize size) {
    RefPtr<Texture>& held = placeholders_[{size.width, size.height}];
    if (!held) {
        held = Texture::createWithImage(placeholder(size), log::format("placeholder %dx%d",
                                                                       size.width, size.height));
        // Drawn again rather than kept: its CPU copy goes once the GPU has it, and a lost
        // context draws it anew. It is opaque, so its pixels are premultiplied as drawn.
        held->setFromFile([size] { return std::optional<Image>(placeholder(size)); });
        graphics::uploadNow(*held);
    }
    return *held;
}

Texture* TextureCache::addImage(std::string_view name) {
    if (Texture* t = find(name)) return t;
    if (useAtlases_)
        if (Texture* t = addRegion(name)) return t;
    std::string path = files::fullPathFor(name);
    std::optional<Image> image;
    if (!path.empty()) image = png::readFile(path);
    if (!image || image->empty()) {
        trace::assetMissing(name);
        auto size = manifest::pictureSize(name);
        if (!size) return nullptr;
        log::warn("textures", log::format("%s is drawn as a %dx%d placeholder",
                                          trace::quote(name).c_str(), size->width, size->height));
        // Not cached, so that every later request is reported as missing too: each request
        // gets a texture of its name that shows the one placeholder of its size.
        const TexelBox whole{0, 0, size->width, size->height};
        Texture* t = Texture::createRegion(placeholderOf(*size), std::string(name),
                                           {float(size->width), float(size->height)}, whole,
                                           whole, true);
        t->gpuOpaqueBox = whole;
        return t;
    }
    Texture* t = Texture::createWithImage(std::move(*image), std::string(name));
    t->setFromFile([path] { return readPremultiplied(path); });
    if (graphics::device()) {
        const Image& px = t->pixels();
        t->gpuParts = picturePartsOf(px.rgba.data(), px.width, px.height, size_t(px.width) * 4);
    }
    graphics::uploadNow(*t);
    textures_[std::string(name)] = {t, ++clock_};
    return t;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    pages_.clear();
    placeholders_.clear();
}

void TextureCache::releaseUnused(std::size_t budgetBytes) {
    // What can go: a loose texture nothing else holds, or a page none of whose regions is in
    // use, with all its cached regions (keeping one of them keeps the whole page). The unused
    // regions of a page still in use cost nothing and stay.
    struct Unused {
        uint64_t lastUse = 0;
        std::size_t bytes = 0;
        std::vector<std::string> names;
    };
    auto bytesOf = [](const Texture& t) {
        return std::size_t(t.pixelsWide()) * std::size_t(t.pixelsHigh()) * 4;
    };
    std::vector<Unused> unused;
    std::unordered_map<Texture*, Unused> pages;
    std::unordered_map<Texture*, int> unusedRegions;
    for (auto& [name, e] : textures_) {
        if (e.texture->referenceCount() != 1) continue;
        Texture* page = e.texture->atlasPage();
        if (!page) {
            unused.push_back({e.lastUse, bytesOf(*e.texture), {name}});
            continue;
        }
        Unused& u = pages[page];
        u.lastUse = std::max(u.lastUse, e.lastUse);
        u.bytes = bytesOf(*page);
        u.names.push_back(name);
        ++unusedRegions[page];
    }
    // Every live region holds its page once; the cache holds it once more.
    for (auto& [page, u] : pages)
        if (page->referenceCount() == 1 + unusedRegions[page]) unused.push_back(std::move(u));
    std::size_t total = 0;
    for (const Unused& u : unused) total += u.bytes;
    std::sort(unused.begin(), unused.end(),
              [](const Unused& a, const Unused& b) { return a.lastUse < b.lastUse; });
    for (const Unused& u : unused) {
        if (total <= budgetBytes) break;
        for (const std::string& name : u.names) textures_.erase(name);
        total -= u.bytes;
    }
    // A page none of whose regions is left is held by this cache alone. A page that could not
    // be read is forgotten too, so that a later request tries again.
    std::erase_if(pages_, [](const auto& p) { return !p.second || p.second->referenceCount() == 1; });
    // A placeholder goes with the last missing picture that shows it, like a page.
    std::erase_if(placeholders_, [](const auto& p) { return p.second->referenceCount() == 1; });
}

}  // namespace qm
