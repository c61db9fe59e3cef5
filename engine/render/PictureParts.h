#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/QuadGeometry.h"

namespace qm {

// A stretch of a large picture, in its texels: opaque throughout (drawn without blending, and
// hiding what lies below) or not. The stretches a picture is cut into leave out where it is
// empty: a window frame's panes, the sky round a roof.
struct PicturePart {
    TexelBox box;
    bool opaque = false;
};

// The picture is cut along a grid of square cells this many texels wide.
inline constexpr int kPartCell = 32;
// A cell counts as empty or opaque only with the texels this far round it, which linear
// filtering reads at its edges once a quad's cut is moved onto whole pixels, for quads that
// draw a texel at least half a pixel wide.
inline constexpr int kPartRing = 2;

// The parts of premultiplied RGBA pixels (`rowBytes` apart): every cell with a visible texel
// in exactly one part, cells of one kind next to each other in a row joined, and rows of
// equal spans joined. Empty when cutting is not worth it: a picture under 256 x 256 texels,
// one with hardly any empty cells, or one that would need too many parts.
std::vector<PicturePart> picturePartsOf(const uint8_t* rgba, int width, int height,
                                        std::size_t rowBytes);

}  // namespace qm
