/*
 * Keeps a texture, the part of it on show and the node's content size in step, and turns them into
 * one quad per draw. The file and texture factories go through the two setTexture overloads, which
 * reset the rectangle to the whole image, so a part of an image has to be chosen after its texture
 * is set. draw() then turns that rectangle into texture coordinates for the renderer.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

namespace qm {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(std::string_view file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::create(std::string_view file, const Rect& rect) {
    Sprite* s = create(file);
    // Without a texture the empty rectangle stays, which keeps the sprite at size 0.
    if (s->texture_) s->setTextureRect(rect);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* s = createWithTexture(texture);
    if (texture) s->setTextureRect(rect);
    return s;
}

bool Sprite::init() { return true; }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool wholeImage) {
    setTexture(texture);
    if (!wholeImage) setTextureRect(rect);
    return true;
}

void Sprite::setTexture(std::string_view file) {
    file_ = std::string(file);
    Texture* t = TextureCache::instance().addImage(file);
    texture_ = t;
    rect_ = t ? Rect(0, 0, t->contentSize().width, t->contentSize().height) : Rect();
    setContentSize(rect_.size);
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    file_ = texture ? texture->name() : std::string();
    rect_ = texture ? Rect(0, 0, texture->contentSize().width, texture->contentSize().height)
                    : Rect();
    setContentSize(rect_.size);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_ || opacity == 0 || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Size s = getContentSize();
    float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
    // Texture coordinates are fractions of the pixel size: x from 32 to 64 in a texture 128 pixels
    // wide gives u from 0.25 to 0.5.
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float v0 = rect_.minY() / th, v1 = rect_.maxY() / th;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    // Colours are multiplied by opacity to suit the default premultiplied blend, with 127 added
    // for rounding: 200 at opacity 128 gives 25727 / 255 = 100.
    auto premul = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    Color4B c{premul(color_.r), premul(color_.g), premul(color_.b), opacity};
    // v0 is the image's top row, drawn at the sprite's top edge.
    QuadVertex q[4] = {{world.apply({0, 0}), u0, v1, c},
                       {world.apply({s.width, 0}), u1, v1, c},
                       {world.apply({0, s.height}), u0, v0, c},
                       {world.apply({s.width, s.height}), u1, v0, c}};
    renderer.drawQuad(texture_.get(), q, blend_);
}

}  // namespace qm
