#include "engine/render/Texture.h"

namespace qm {

Texture* Texture::createWithImage(const Image& image, std::string name) {
    auto* t = new Texture();
    t->name_ = std::move(name);
    t->image_ = image;
    auto& px = t->image_.rgba;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        px[i] = uint8_t((px[i] * a + 127) / 255);
        px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
        px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
    }
    t->autorelease();
    return t;
}

void Texture::setPixels(Image premultiplied) {
    image_ = std::move(premultiplied);
    ++version_;
}

}  // namespace qm
