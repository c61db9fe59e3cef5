#pragma once
#include "engine/render/QuadBatch.h"
#include "engine/render/QuadGeometry.h"

namespace qm {

// How the vertex coordinates of one framebuffer map onto its pixels (GL window coordinates):
// x and y scaled, and y counted down from `flipHeight` for render targets, which are drawn
// upside down.
struct PixelMapping {
    float sx = 1, sy = 1;
    int flipHeight = 0;  // 0: not flipped
    // The design point drawn at the framebuffer's corner (the view's origin; 0 when the view
    // is the design area).
    float ox = 0, oy = 0;

    Vec2 toPixels(Vec2 p) const;
};

// The pixels whose centres a quad may cover: the box around its corners, grown for the
// rasterizer's rounding, cut to `clip`.
PixelRect reachOf(const QuadVertex (&q)[4], const PixelMapping& map, const PixelRect& clip);

// The pixels a quad paints over whatever lies below it: the ones whose samples (linear or
// nearest) read only the texture's `opaque` texels (nullptr: a plain colour, opaque
// everywhere), of a quad along the axes at full alpha drawn source-over. Empty for other quads.
PixelRect hiddenUnder(const QuadVertex (&q)[4], const TexelBox* opaque, int texelsWide,
                      int texelsHigh, BlendFunc blend, const PixelMapping& map,
                      const PixelRect& clip);

// How a quad's edges run along the pixel axes, with its texture rectangle along its edges and
// one colour: upright, turned a quarter, or not so (None).
enum class AxisTurn { None, Upright, QuarterTurned };
AxisTurn axisTurnOf(const QuadVertex (&q)[4]);

// True for a quad along the axes either way round: it can be cut into smaller such quads
// along whole pixels without changing a pixel.
inline bool isAlongAxes(const QuadVertex (&q)[4]) { return axisTurnOf(q) != AxisTurn::None; }

// Cuts a quad along the axes along whole pixels (no pixel centre falls on a new edge) into the
// part over `inside` and the rectangles around it: at most five quads, the inside first.
// Returns 0, cutting nothing, when the quad does not overlap `inside`.
int cutAround(const QuadVertex (&q)[4], const PixelRect& inside, const PixelMapping& map,
              QuadVertex (&parts)[5][4]);

// Whether a quad can be cut into parts of its texture (`texelsWide` x `texelsHigh`) with
// partOnWholePixels: it runs along the axes and draws each texel at least half a pixel wide
// (narrower, the parts' texel rings would no longer cover what filtering reads).
bool cutsOnWholePixels(const QuadVertex (&q)[4], int texelsWide, int texelsHigh,
                       const PixelMapping& map);

// The part of such a quad that shows texels `box`, its new edges moved onto the nearest whole
// pixels: parts cut from one quad along the same texel line meet on the same pixel line, and
// no pixel centre lies on it. False when nothing of the quad is left.
bool partOnWholePixels(const QuadVertex (&q)[4], const TexelBox& box, int texelsWide,
                       int texelsHigh, const PixelMapping& map, QuadVertex (&part)[4]);

struct OcclusionCounts {
    unsigned dropped = 0;  // quads left out whole
    unsigned split = 0;    // quads cut to the part that stays visible
};

// Copies `in` into `out` without the quads that later quads of the same framebuffer paint
// over completely, and with quads along the axes that a later quad hides in large part cut to the
// rectangles around it. Every pixel ends up as it would with `in` drawn as it is.
OcclusionCounts dropHidden(const QuadBatch& in, QuadBatch& out, const PixelMapping& map);

}  // namespace qm
