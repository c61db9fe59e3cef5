#pragma once
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

namespace qm {

// The part of a texture that has any non-transparent texel, in texels (x from the left, y
// from the top row). An empty box means the whole texture is transparent.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const TexelBox&) const = default;
};

// Finds the visible box of premultiplied RGBA pixels (alpha above zero).
TexelBox visibleBox(const uint8_t* rgba, int width, int height);

// A large rectangle of premultiplied RGBA pixels with full alpha, where a quad hides
// whatever was drawn under it: the largest one, in pictures under 256 x 256 texels; in larger
// ones the largest made of whole 4 x 4 blocks. Empty when none is found.
TexelBox opaqueBox(const uint8_t* rgba, int width, int height);

// Shrinks a quad to the part of it that shows texels of `visible` (grown by one texel on
// every side, so that linear filtering at the new edges samples what it sampled before).
// Works on quads whose corners form a parallelogram and whose texture coordinates form an
// axis-aligned rectangle (every sprite, flipped or not, rotated or not); other quads are
// left as they are. Returns false when the quad shows no visible texel at all.
bool cropToVisible(QuadVertex (&q)[4], const TexelBox& visible, int texelsWide, int texelsHigh);

// Shrinks a quad to the part of it that shows texels of `box` exactly. Quads cut this way
// along the same texel line get the same new corners bit for bit, so that together they cover
// every pixel the whole quad covered, once. False when the quad shows nothing of `box`.
bool cropToTexels(QuadVertex (&q)[4], const TexelBox& box, int texelsWide, int texelsHigh);

// Whether cropToVisible and cropToTexels can crop the quad (they leave other quads whole).
bool croppable(const QuadVertex (&q)[4]);

// True where pixels `from` to `to` (along one axis, in pixels) show texel coordinates `t0`
// to `t1` (in texels) one texel a pixel, either way round, each pixel centre so close to a
// texel centre that nearest sampling gives what linear gives to within 1 of 255.
bool texelPerPixel(float from, float to, float t0, float t1);

// The area in pixels of a quad (corners bottom-left, bottom-right, top-left, top-right,
// already in pixels) inside a pixel rectangle.
double coveredPixels(const Vec2 (&corners)[4], const PixelRect& clip);

}  // namespace qm
