#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace qm {

// A scissor box in framebuffer pixels (GL window coordinates, origin bottom left).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& o) const;
};

// The vertex layout the GPU reads: design-space position, texture coordinate, premultiplied
// colour packed as RGBA bytes.
struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(GpuVertex) == 20);

// What the renderer knows about a quad beyond its corners.
struct QuadHints {
    bool opaqueTexture = false;  // every texel has full alpha
    bool pixelExact = false;
    // The pixels the quad may touch, and those it paints over whatever lies below (see
    // Occlusion.h); what lets later quads hide earlier ones.
    PixelRect reach, hides;
    // More pixels the quad paints opaque (a render target's second opaque box); carried by one
    // part only when a quad is drawn in parts, the first one.
    PixelRect alsoHides;
    // Kept out of batches of quads that need blending, so that its own batch can skip it
    // (the opaque middle of a picture with a translucent rim).
    bool unblended = false;
};

// A run of quads drawn with one draw call.
struct DrawBatch {
    Texture* texture = nullptr;
    BlendFunc blend;
    std::optional<PixelRect> scissor;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    // Every quad covers what is below it completely (opaque texture, opaque colour), so a
    // source-over blend gives the source itself and blending can be skipped.
    bool opaque = true;
    // Every quad maps texels one to one onto whole framebuffer pixels, so nearest sampling
    // gives exactly what linear would, for less work.
    bool pixelExact = true;
    // Started by a quad drawn unblended: takes no quad that needs blending.
    bool unblended = false;

    bool blendingNeeded() const;
};

// Merges neighbouring batches of one texture, blend and scissor that differ only in whether
// they skip blending, until at most `budget` are left or none can merge, merging first where
// the fewest quads lose their unblended drawing: drawn blended, an opaque quad gives the same
// pixels, and a draw call less is worth more than the blend on most phones.
std::vector<DrawBatch> mergedToBudget(std::vector<DrawBatch> batches, size_t budget);

// Collects a frame's quads into one vertex stream and cuts it into batches: a new batch
// starts only where the texture, the blend function or the scissor box changes, where a
// quad to be drawn unblended meets quads that need blending (or a batch reaches the size one
// 16-bit index buffer can address). A quad whose texture, blend and scissor match an earlier
// batch joins that batch instead when it overlaps nothing added since: drawn earlier, it still
// covers no pixel of what came between, so the picture is the same (a list of cells
// alternating between two pages draws in two calls, not two a cell). Knows nothing of GL, so
// the batching rule is tested without a GPU.
class QuadBatch {
public:
    static constexpr uint32_t kMaxQuadsPerBatch = 65536 / 4;
    // How many batches back a quad looks for one to join.
    static constexpr size_t kLookBack = 16;

    void add(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend,
             QuadHints hints = {});
    // Applies to the quads added from now on; nullopt draws unclipped.
    void setScissor(std::optional<PixelRect> scissor) { scissor_ = scissor; }

    bool empty() const { return batches_.empty(); }
    bool references(const Texture* texture) const;
    // The quads batch by batch, each batch's in the order they were added.
    const std::vector<GpuVertex>& vertices() const;
    const std::vector<DrawBatch>& batches() const;
    // One per quad, in the order of vertices().
    const std::vector<QuadHints>& hints() const;
    // Forgets the quads, keeps the scissor and the memory for the next frame.
    void clear();

private:
    // The rectangle a batch's quads lie in, in the coordinates they were given in.
    struct Bounds {
        float x0, y0, x1, y1;
        bool overlaps(const Bounds& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    size_t batchFor(Texture* texture, BlendFunc blend, const Bounds& box, bool opaque,
                    bool unblended) const;
    void order() const;

    std::vector<GpuVertex> added_;         // in the order quads were added, four a quad
    std::vector<uint32_t> batchOfQuad_;
    std::vector<QuadHints> addedHints_;
    mutable std::vector<QuadHints> hints_;
    mutable std::vector<GpuVertex> vertices_;
    mutable std::vector<DrawBatch> batches_;
    mutable bool ordered_ = true;
    std::vector<Bounds> bounds_;
    std::optional<PixelRect> scissor_;
};

}  // namespace qm
