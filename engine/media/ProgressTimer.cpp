/*
 * Draws a rectangular part of a sprite's image, sized by a percentage. The setters clamp their
 * input, visibleFraction turns the percentage, mid-point and change rate into a rectangle in 0..1,
 * and draw maps that rectangle to both node space and texture coordinates. The sprite serves as a
 * source of texture, colour, opacity, flips and blend, read afresh on each draw; its own position
 * and transform play no part.
 */
#include "engine/media/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qm {

namespace {

// NaN is handled apart because std::clamp would let it through.
float unitClamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// The [lo, hi] shown along one axis.
std::pair<float, float> span(float midpoint, float rate, float alpha) {
    // With mid-point 0, rate 1 and alpha 0.25 the extent is 0.25, giving -0.125..0.125, which is
    // then shifted to 0..0.25. Rate 0 gives extent 1, so that axis is fully shown at any
    // percentage.
    float extent = (1 - rate) + rate * alpha;
    float lo = midpoint - extent / 2, hi = midpoint + extent / 2;
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    // The extent is at most 1, so both shifts fit; the max absorbs rounding that would leave lo
    // just below 0.
    return {std::max(lo, 0.0f), hi};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) log::warn("progress", "progress display without a sprite shows nothing");
    sprite_ = sprite;
    // The size is taken once, here. If the sprite's size changes later, setSprite must be called
    // again for the bar to follow.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {unitClamp(midpoint.x), unitClamp(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) { rate_ = {unitClamp(rate.x), unitClamp(rate.y)}; }

Rect ProgressTimer::visibleFraction() const {
    float alpha = percentage_ / 100.0f;
    auto [x0, x1] = span(midpoint_.x, rate_.x, alpha);
    auto [y0, y1] = span(midpoint_.y, rate_.y, alpha);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!sprite_ || opacity == 0) return;
    Texture* tex = sprite_->getTexture();
    Rect r = sprite_->getTextureRect();
    Size s = getContentSize();
    Rect f = visibleFraction();
    if (!tex || f.size.width <= 0 || f.size.height <= 0 || r.size.width <= 0 ||
        r.size.height <= 0)
        return;
    float tw = float(tex->pixelsWide()), th = float(tex->pixelsHigh());
    float ul = r.minX() / tw, ur = r.maxX() / tw;
    // The image's top row (v small) is the sprite's top edge, fraction y = 1.
    float vb = r.maxY() / th, vt = r.minY() / th;
    // Flips swap the texture edges before the lambdas below use them, so the image is mirrored
    // while the bar still fills in the same direction.
    if (sprite_->isFlipX()) std::swap(ul, ur);
    if (sprite_->isFlipY()) std::swap(vb, vt);
    // Texture coordinates follow the shown fraction, so the image is uncovered rather than
    // squeezed: fraction 0.5 lands halfway between the edges.
    auto u = [&](float fx) { return ul + (ur - ul) * fx; };
    auto v = [&](float fy) { return vb + (vt - vb) * fy; };
    unsigned alpha = unsigned(opacity) * sprite_->getOpacity() / 255;
    Color3B col = sprite_->getColor();
    // Adding 127 before dividing rounds to the nearest value instead of down.
    auto premul = [alpha](uint8_t c) { return uint8_t((unsigned(c) * alpha + 127) / 255); };
    Color4B c{premul(col.r), premul(col.g), premul(col.b), uint8_t(alpha)};
    float x0 = f.minX(), x1 = f.maxX(), y0 = f.minY(), y1 = f.maxY();
    QuadVertex q[4] = {{world.apply({x0 * s.width, y0 * s.height}), u(x0), v(y0), c},
                       {world.apply({x1 * s.width, y0 * s.height}), u(x1), v(y0), c},
                       {world.apply({x0 * s.width, y1 * s.height}), u(x0), v(y1), c},
                       {world.apply({x1 * s.width, y1 * s.height}), u(x1), v(y1), c}};
    renderer.drawQuad(tex, q, sprite_->getBlendFunc());
}

}  // namespace qm
