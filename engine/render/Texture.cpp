/*
 * Creates pictures, keeps their premultiplied CPU pixels and registers each one from construction
 * to destruction, so that a walk over the registry reaches them all. The pixels come from an image
 * handed over, from a rectangle of an atlas page, or from a reader that can supply them again.
 * pixels() fills the CPU copy for the last two only when it is asked for. Replacing or writing
 * pixels raises the version and gives up the reader.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace qm {

namespace {
// Never destroyed: textures held by other statics (the caches, the label pages) go at exit
// after every function-local static made before them, and each erases itself from this set
// then. A set destroyed first would be written after its end. The pointer keeps it reachable,
// so the leak checker does not count it.
std::unordered_set<Texture*>& live() {
    static auto* set = new std::unordered_set<Texture*>;
    return *set;
}
}  // namespace

Texture::Texture() { live().insert(this); }

Texture::~Texture() {
    // Leaves the set first, so that a walk over the live textures no longer meets this one; the
    // device is told only when there is a GPU handle.
    live().erase(this);
    if (gpuHandle)
        if (GraphicsDevice* d = graphics::device()) d->textureDestroyed(*this);
}

// `f` must not create or destroy textures: either changes the set while it is being walked.
void Texture::forEachLive(const std::function<void(Texture&)>& f) {
    for (Texture* t : live()) f(*t);
}

std::size_t Texture::liveCount() { return live().size(); }

Texture* Texture::createWithImage(const Image& image, std::string name) {
    return createWithImage(Image(image), std::move(name));
}

Texture* Texture::createWithImage(Image&& image, std::string name) {
    auto* t = createAutoreleased<Texture>();
    t->name_ = std::move(name);
    t->image_ = std::move(image);
    t->width_ = t->image_.width;
    t->height_ = t->image_.height;
    premultiplyAlpha(t->image_);
    return t;
}

Texture* Texture::createPremultiplied(Image&& premultiplied, std::string name) {
    auto* t = createAutoreleased<Texture>();
    t->name_ = std::move(name);
    t->image_ = std::move(premultiplied);
    t->width_ = t->image_.width;
    t->height_ = t->image_.height;
    return t;
}

Texture* Texture::createRegion(Texture& page, std::string name, Size logical, TexelBox trim,
                               TexelBox inPage, bool opaque) {
    auto* t = createAutoreleased<Texture>();
    t->name_ = std::move(name);
    t->width_ = int(logical.width);
    t->height_ = int(logical.height);
    t->page_ = &page;
    t->trim_ = trim;
    t->inPage_ = inPage;
    t->gpuOpaque = opaque;
    t->gpuVisible = trim;
    return t;
}

void Texture::setPixels(Image premultiplied) {
    image_ = std::move(premultiplied);
    // Without its page the texture no longer counts as a region, and pixels() cannot rebuild the
    // old picture from there.
    page_ = {};
    width_ = image_.width;
    height_ = image_.height;
    readAgain_ = {};
    ++version_;
}

void Texture::writePixels(int x, int y, const Image& block) {
    // Called for its effect too: it fills image_ from the page or the reader before the block is
    // copied in.
    const Image& own = pixels();
    // A block that sticks out on any side is dropped whole, and the version stays.
    if (x < 0 || y < 0 || x + block.width > own.width || y + block.height > own.height) return;
    const std::size_t row = std::size_t(block.width) * 4;
    for (int r = 0; r < block.height; ++r)
        std::copy(&block.rgba[std::size_t(r) * row], &block.rgba[std::size_t(r) * row] + row,
                  &image_.rgba[(std::size_t(y + r) * std::size_t(width_) + std::size_t(x)) * 4]);
    // With the reader kept, dropPixelsIfReloadable() could free the written pixels and the next
    // read would bring back the old picture.
    readAgain_ = {};
    ++version_;
}

const Image& Texture::pixels() const {
    if (page_ && image_.rgba.empty()) {
        // The picture as its own file has it: the trimmed texels in their place, transparent
        // around them.
        const Image& from = page_->pixels();
        image_.width = width_;
        image_.height = height_;
        image_.rgba.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
        if (from.empty()) return image_;
        const std::size_t row = std::size_t(trim_.x1 - trim_.x0) * 4;
        for (int y = trim_.y0; y < trim_.y1; ++y) {
            // With trim_ from (2, 3) and inPage_ from (100, 50), row 4 is read at column 100 of
            // page row 51 and lands at column 2.
            const uint8_t* src = &from.rgba[(std::size_t(inPage_.y0 + y - trim_.y0) * std::size_t(from.width) +
                                             std::size_t(inPage_.x0)) * 4];
            std::copy(src, src + row, &image_.rgba[(std::size_t(y) * std::size_t(width_) + std::size_t(trim_.x0)) * 4]);
        }
        return image_;
    }
    if (!image_.rgba.empty() || !readAgain_) return image_;
    auto again = readAgain_();
    if (!again || again->width != width_ || again->height != height_) {
        log::error("render", "cannot read " + name_ + " again from the pack");
        return image_;
    }
    image_ = std::move(*again);
    return image_;
}

void Texture::dropPixelsIfReloadable() {
    if (!readAgain_) return;
    image_.rgba.clear();
    // clear() alone keeps the capacity, so the memory would stay taken.
    image_.rgba.shrink_to_fit();
}

std::vector<TexelBox> Texture::gpuOpaqueBoxes() const {
    std::vector<TexelBox> boxes;
    if (!gpuOpaqueBox.empty()) boxes.push_back(gpuOpaqueBox);
    boxes.insert(boxes.end(), gpuMoreOpaqueBoxes.begin(), gpuMoreOpaqueBoxes.end());
    return boxes;
}

}  // namespace qm
