/*
 * Draws an image at any size as a grid of up to nine quads, so that its corners keep their size
 * while the edges and centre stretch. init loads the texture first, then sets the centre
 * rectangle, which setCapInsets clamps to the image. On each draw, split works out the column and
 * row edges from that rectangle and the content size, and each non-empty cell becomes one quad.
 */
#include "engine/media/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace qm {

namespace {

// Three spans along one axis: fixed start, stretched middle, fixed end.
struct Spans {
    // Four edges bound the three spans, so span i runs from edge i to edge i + 1, in the image for
    // src and in the node for dst.
    float src[4];
    float dst[4];
};

// An image length of 30 with its centre at 10..20 and a target of 100 gives target edges 0, 10,
// 90, 100. If the target is only 10, the fixed ends need 20, so they are halved and the middle
// vanishes: 0, 5, 5, 10.
Spans split(float imageLength, float centreStart, float centreLength, float targetLength) {
    float head = centreStart, tail = imageLength - centreStart - centreLength;
    float fixed = head + tail;
    float squeeze = fixed > targetLength && fixed > 0 ? targetLength / fixed : 1.0f;
    float middle = std::max(0.0f, targetLength - fixed * squeeze);
    return {{0, head, head + centreLength, imageLength},
            {0, head * squeeze, head * squeeze + middle, targetLength}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(std::string_view file, const Rect& centre) {
    return createAutoreleased<Scale9Sprite>(file, &centre);
}

// The null pointer makes init choose the middle third of the image on both axes.
Scale9Sprite* Scale9Sprite::create(std::string_view file) {
    return createAutoreleased<Scale9Sprite>(file, nullptr);
}

bool Scale9Sprite::init(std::string_view file, const Rect* centre) {
    file_ = std::string(file);
    // Must precede setCapInsets, which clamps against the image size; without a texture that size
    // is empty and the centre collapses to nothing.
    texture_ = TextureCache::instance().addImage(file);
    Size original = getOriginalSize();
    setCapInsets(centre ? *centre
                        : Rect(original.width / 3, original.height / 3, original.width / 3,
                               original.height / 3));
    setContentSize(original);
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return texture_ ? texture_->contentSize() : Size();
}

void Scale9Sprite::setCapInsets(const Rect& centre) {
    Size img = getOriginalSize();
    float x0 = std::clamp(centre.minX(), 0.0f, img.width);
    float y0 = std::clamp(centre.minY(), 0.0f, img.height);
    // Using x0 as the lower bound keeps the width from going negative. In an image 30 wide, a
    // centre from 20 to 40 is cut to 20..30.
    float x1 = std::clamp(centre.maxX(), x0, img.width);
    float y1 = std::clamp(centre.maxY(), y0, img.height);
    Rect kept(x0, y0, x1 - x0, y1 - y0);
    // Without a texture the image size is empty and a real rectangle would always be cut, so the
    // warning is held back.
    if (texture_ && !(kept == centre))
        log::warn("scale9", log::format("%s: centre rectangle (%g, %g, %g, %g) cut to the image",
                                        file_.c_str(), centre.minX(), centre.minY(),
                                        centre.size.width, centre.size.height));
    centre_ = kept;
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    Size img = getOriginalSize();
    Size size = getContentSize();
    // Also protects the divisions by image size below.
    if (img.width <= 0 || img.height <= 0 || size.width <= 0 || size.height <= 0) return;
    Spans cols = split(img.width, centre_.minX(), centre_.size.width, size.width);
    // Rows count from the image's top; the node's y grows upwards.
    Spans rows = split(img.height, centre_.minY(), centre_.size.height, size.height);
    auto premul = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    Color4B c{premul(color_.r), premul(color_.g), premul(color_.b), opacity};
    for (int r = 0; r < 3; ++r) {
        // Row edges are measured from the top, so they are subtracted from the height: at height
        // 100, a first row of 0..10 covers y from 100 down to 90.
        float yTop = size.height - rows.dst[r], yBottom = size.height - rows.dst[r + 1];
        float vTop = rows.src[r] / img.height, vBottom = rows.src[r + 1] / img.height;
        // Skips rows with no height, such as the middle one when the target is too small for it.
        if (yTop <= yBottom || vTop >= vBottom) continue;
        for (int col = 0; col < 3; ++col) {
            float x0 = cols.dst[col], x1 = cols.dst[col + 1];
            float u0 = cols.src[col] / img.width, u1 = cols.src[col + 1] / img.width;
            if (x1 <= x0 || u1 <= u0) continue;
            QuadVertex q[4] = {{world.apply({x0, yBottom}), u0, vBottom, c},
                               {world.apply({x1, yBottom}), u1, vBottom, c},
                               {world.apply({x0, yTop}), u0, vTop, c},
                               {world.apply({x1, yTop}), u1, vTop, c}};
            renderer.drawQuad(texture_.get(), q, blend_);
        }
    }
}

}  // namespace qm
