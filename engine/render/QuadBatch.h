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

// Collects a frame's quads into one vertex stream and cuts it into batches: a new batch
// starts only where the texture, the blend function or the scissor box changes, where a
// quad to be drawn unblended meets quads that need blending (or a batch reaches the size one
// 16-bit index buffer can address). Knows nothing of GL, so the
// batching rule is tested without a GPU.
class QuadBatch {
public:
    static constexpr uint32_t kMaxQuadsPerBatch = 65536 / 4;

    void add(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend,
             QuadHints hints = {});
    // Applies to the quads added from now on; nullopt draws unclipped.
    void setScissor(std::optional<PixelRect> scissor) { scissor_ = scissor; }

    bool empty() const { return batches_.empty(); }
    bool references(const Texture* texture) const;
    const std::vector<GpuVertex>& vertices() const { return vertices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    // One per quad, in drawing order.
    const std::vector<QuadHints>& hints() const { return hints_; }
    // Forgets the quads, keeps the scissor and the memory for the next frame.
    void clear();

private:
    std::vector<GpuVertex> vertices_;
    std::vector<DrawBatch> batches_;
    std::vector<QuadHints> hints_;
    std::optional<PixelRect> scissor_;
};

}  // namespace qm
