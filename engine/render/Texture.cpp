#include "engine/render/Texture.h"

#include <unordered_set>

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
    premultiplyAlpha(t->image_);
    return t;
}

void Texture::setPixels(Image premultiplied) {
    image_ = std::move(premultiplied);
    ++version_;
}

}  // namespace qm
