#include "engine/render/Texture.h"

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace qm {

namespace {
std::unordered_set<Texture*>& live() {
    static std::unordered_set<Texture*> set;
    return set;
}
}  // namespace

Texture::Texture() { live().insert(this); }

Texture::~Texture() {
    live().erase(this);
    if (gpuHandle)
        if (GraphicsDevice* d = graphics::device()) d->textureDestroyed(*this);
}

void Texture::forEachLive(const std::function<void(Texture&)>& f) {
    for (Texture* t : live()) f(*t);
}

std::size_t Texture::liveCount() { return live().size(); }

Texture* Texture::createWithImage(const Image& image, std::string name) {
    auto* t = createAutoreleased<Texture>();
    t->name_ = std::move(name);
    t->image_ = image;
    t->width_ = image.width;
    t->height_ = image.height;
    premultiplyAlpha(t->image_);
    return t;
}

void Texture::setPixels(Image premultiplied) {
    image_ = std::move(premultiplied);
    width_ = image_.width;
    height_ = image_.height;
    path_.clear();
    ++version_;
}

const Image& Texture::pixels() const {
    if (!image_.rgba.empty() || path_.empty()) return image_;
    auto again = png::readFile(path_);
    if (!again || again->width != width_ || again->height != height_) {
        log::error("render", "cannot read " + name_ + " again from " + path_);
        return image_;
    }
    premultiplyAlpha(*again);
    image_ = std::move(*again);
    return image_;
}

void Texture::dropPixelsIfReloadable() {
    if (path_.empty()) return;
    image_.rgba.clear();
    image_.rgba.shrink_to_fit();
}

}  // namespace qm
