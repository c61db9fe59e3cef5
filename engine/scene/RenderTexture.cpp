/*
 * Provides a picture that nodes can be drawn into, shown as a node itself and saved as a PNG.
 * Drawing happens between begin and end: drawing_ marks an open pair, and onGpu_ tells whether the
 * renderer accepted the texture as its target. When it did not, nodes are skipped and clear writes
 * the texture's CPU pixels instead. Colours are stored premultiplied and converted back only in
 * the copy that newImage returns.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"

namespace qm {

namespace {
// At this limit a square target's blank image takes 8192 x 8192 x 4 bytes, or 256 MiB.
constexpr int kMaxSide = 8192;

// Clamps first, then scales by alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
Color4F premultiply(float r, float g, float b, float a) {
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    a = clamp(a);
    return {clamp(r) * a, clamp(g) * a, clamp(b) * a, a};
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log::warn("render", log::format("render target of %d x %d refused (1 to %d pixels a side)",
                                        width, height, kMaxSide));
        return false;
    }
    width_ = width;
    height_ = height;
    Image blank;
    blank.width = width;
    blank.height = height;
    blank.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    Texture* texture = Texture::createWithImage(blank, "RenderTexture");
    sprite_ = Sprite::createWithTexture(texture);
    sprite_->setPosition(width / 2.0f, height / 2.0f);
    setContentSize({float(width), float(height)});
    return true;
}

RenderTexture::~RenderTexture() {
    if (drawing_) end();
}

Texture* RenderTexture::getTexture() const { return sprite_->getTexture(); }

void RenderTexture::begin() {
    if (drawing_) {
        log::warn("render", "RenderTexture::begin while already drawing into it; ignored");
        return;
    }
    Renderer* r = Director::instance().getRenderer();
    static NullRenderer nowhere;
    // The null renderer stands in when the director has none, so a non-null drawing_ can mean that
    // begin was called.
    drawing_ = r ? r : &nowhere;
    onGpu_ = drawing_->beginTarget(*getTexture());
    if (!onGpu_ && !toldNoGpu_) {
        toldNoGpu_ = true;
        log::debug("render target drawn without a GPU renderer: it keeps only what clear() puts "
                   "in it");
    }
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() {
    if (!drawing_) {
        log::warn("render", "RenderTexture::end without begin; ignored");
        return;
    }
    if (onGpu_) drawing_->endTarget();
    drawing_ = nullptr;
    onGpu_ = false;
}

// Inside an open begin and end pair it draws into that; otherwise it opens and closes its own. The
// identity transform leaves out the node's ancestors, so its own position counts from the target's
// origin.
void RenderTexture::visitInto(Node* node) {
    if (!node) return;
    bool own = !drawing_;
    if (own) begin();
    if (onGpu_) node->visit(*drawing_, Affine::identity(), 255);
    if (own) end();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Color4F c = premultiply(r, g, b, a);
    Renderer* renderer = drawing_ ? drawing_ : Director::instance().getRenderer();
    if (renderer && renderer->clearTarget(*getTexture(), c)) return;
    fillCpuPixels(c);
}

void RenderTexture::fillCpuPixels(Color4F c) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128. Inputs must lie within 0 to 1, which
    // premultiply ensures.
    auto byte = [](float v) { return uint8_t(v * 255.0f + 0.5f); };
    const uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    Image img = getTexture()->pixels();
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) img.rgba[i + k] = px[k];
    getTexture()->setPixels(std::move(img));
}

Image RenderTexture::newImage() {
    // The read-back must come before pixels() is copied, or the copy could lack what the renderer
    // drew.
    if (Renderer* r = Director::instance().getRenderer()) r->readTarget(*getTexture());
    Image img = getTexture()->pixels();
    unpremultiplyAlpha(img);
    return img;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    // Without a data folder the picture would land in whatever folder the game runs in.
    if (files::writableDirectory().empty()) {
        log::error("render", "there is no data folder; " + fileName + " is not saved");
        return false;
    }
    Image img = newImage();
    std::string path = files::writablePath(fileName);
    if (!png::writeFile(path, img)) {
        log::error("render", "could not save " + fileName + " to " + path);
        return false;
    }
    trace::emit("save", trace::quote(fileName));
    return true;
}

// sprite_ is not in the child list, so it is visited by hand here.
void RenderTexture::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    sprite_->visit(renderer, world, opacity);
}

}  // namespace qm
