/*
 * Packs small pictures into one shared page texture and hands out region textures that show them.
 * make() looks up a picture's hash and size among those on the current page; on a miss it pads the
 * pixels, gets a spot from place() and uploads them. place() fills shelves left to right, each as
 * high as its first picture. page_, shelves_, nextShelfY_ and placed_ all describe the same page,
 * so startNewPage() resets them together.
 */
#include "engine/render/MadeTexturePages.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/render/QuadGeometry.h"

namespace qm {

namespace {

// Texels around every picture: its edge repeated, as a texture of its own clamps to its edge,
// so that linear filtering one texel beyond its quad reads what it would read there.
constexpr int kPad = 2;

// The size is mixed in because the bytes alone cannot tell a 20 x 10 picture of one colour from a
// 10 x 20 one.
std::size_t hashOf(const Image& image) {
    std::string_view bytes(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
    return std::hash<std::string_view>{}(bytes) ^ (std::size_t(image.width) << 20) ^
           std::size_t(image.height);
}

// The picture with its padding, premultiplied.
Image padded(const Image& image) {
    Image out;
    out.width = image.width + 2 * kPad;
    out.height = image.height + 2 * kPad;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // A picture 10 texels high gets 14 rows: rows 0 to 2 read source row 0, rows 11 to 13 read
        // source row 9.
        const int sy = std::clamp(y - kPad, 0, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - kPad, 0, image.width - 1);
            const uint8_t* s = &image.rgba[(std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)) * 4];
            std::copy(s, s + 4, &out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4]);
        }
    }
    premultiplyAlpha(out);
    return out;
}

}  // namespace

MadeTexturePages& MadeTexturePages::instance() {
    static MadeTexturePages pages;
    return pages;
}

void MadeTexturePages::startNewPage() {
    page_ = {};
    shelves_.clear();
    nextShelfY_ = 0;
    // Left in place, these boxes would send a later lookup to texels of the old page.
    placed_.clear();
}

// A picture 20 high takes a shelf of up to 34 (20 + 10 + 4); a taller one is used when no new
// shelf fits below. On false, x and y are untouched.
bool MadeTexturePages::place(int w, int h, int& x, int& y) {
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.x + w <= kPageWide && (!best || s.height < best->height)) best = &s;
    // A much taller shelf would waste its height on this picture; a new one is better.
    if (best && best->height > h + h / 2 + 4 && nextShelfY_ + h <= kPageHigh) best = nullptr;
    if (!best) {
        if (nextShelfY_ + h > kPageHigh) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

Texture* MadeTexturePages::make(const Image& image, std::string name) {
    // Empty pictures leave here too, as padded() needs at least one row and column to clamp to.
    if (image.empty() || image.width > kMaxWide || image.height > kMaxHigh)
        return Texture::createWithImage(image, std::move(name));
    const std::size_t hash = hashOf(image);
    TexelBox at;
    bool found = false;
    if (page_) {
        auto [first, last] = placed_.equal_range(hash);
        for (auto it = first; it != last && !found; ++it) {
            const TexelBox& b = it->second;
            if (b.x1 - b.x0 != image.width || b.y1 - b.y0 != image.height) continue;
            found = true;
            at = b;
        }
    }
    if (!found) {
        Image block = padded(image);
        int x = 0, y = 0;
        if (!page_ || !place(block.width, block.height, x, y)) {
            startNewPage();
            Image blank;
            blank.width = kPageWide;
            blank.height = kPageHigh;
            blank.rgba.assign(std::size_t(kPageWide) * std::size_t(kPageHigh) * 4, 0);
            page_ = Texture::createWithImage(blank, "made texture page");
            // This cannot fail: the largest block is 516 x 260, and the fresh page is 1024 x 512.
            place(block.width, block.height, x, y);
        }
        page_->writePixels(x, y, block);
        // The box leaves out the padding, so a picture that shares these texels gets the bare
        // picture as well.
        at = {x + kPad, y + kPad, x + kPad + image.width, y + kPad + image.height};
        placed_.emplace(hash, at);
    }
    const TexelBox whole{0, 0, image.width, image.height};
    Texture* t = Texture::createRegion(*page_, std::move(name),
                                       {float(image.width), float(image.height)}, whole, at,
                                       false);
    t->gpuVisible = visibleBox(image.rgba.data(), image.width, image.height);
    return t;
}

}  // namespace qm
