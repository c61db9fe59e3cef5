#pragma once
#include <cstddef>

#include "engine/render/Occlusion.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qm {

// What a frame draws, decided without a GPU: each quad cropped to what shows of its texture,
// cut into its picture's parts, moved onto its atlas page, given the hints the batches and the
// occlusion need, and followed into the render target it is drawn into. The GL renderer feeds
// it quads whose textures it has uploaded and draws what collects in the batch.
class FramePlan {
public:
    // Where quads go now: how design coordinates map onto the framebuffer's pixels, the clip
    // box in those pixels, and the render target being drawn into (nullptr: the surface).
    struct Destination {
        PixelMapping map;
        PixelRect clip;
        Texture* target = nullptr;
    };

    // On by default: quads are cropped to their texture's visible texels, quads that change
    // no pixel are left out, large pictures are drawn in their parts and opaque middles are
    // drawn unblended. Off adds every quad whole.
    void setDrawOnlyWhatShows(bool on) { drawOnlyWhatShows_ = on; }
    bool drawsOnlyWhatShows() const { return drawOnlyWhatShows_; }

    // Adds a quad of `texture` (nullptr: a plain colour) to the batch.
    void add(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend,
             const Destination& to);

    QuadBatch& batch() { return batch_; }
    // The batch as it is drawn: without the quads later ones paint over when drawing only what
    // shows, the counts of those left out and cut added to `counts`.
    const QuadBatch& drawn(const PixelMapping& map, OcclusionCounts& counts);
    void clear();

    // What a frame's draw calls are kept within where batches can merge (see mergedToBudget),
    // and what is left of it after `callsSoFar`.
    static constexpr std::size_t kDrawCallBudget = 12;
    static std::size_t callsLeft(unsigned callsSoFar);

    // A picture opaque but for a rim has its opaque middle drawn without blending, in a batch
    // of its own, where the middle has at least this many pixels.
    static constexpr long kUnblendedMinPixels = 65536;

    // A render target's opaque boxes, largest first: this many are kept, so that a stroke
    // across a painting leaves the parts on both of its sides known opaque.
    static constexpr std::size_t kTargetOpaqueBoxes = 4;

private:
    void addShown(Texture* texture, const QuadVertex (&q)[4], BlendFunc blend,
                  const Destination& to, bool opaquePart);
    void submit(Texture* texture, const QuadVertex (&q)[4], BlendFunc blend, const QuadHints& hints);
    void addWithOpaqueMiddle(Texture* texture, const QuadVertex (&q)[4], BlendFunc blend,
                             const QuadHints& hints, const PixelMapping& map);
    bool keepInsideRegion(QuadVertex (&q)[4], const Texture& region) const;

    QuadBatch batch_;
    QuadBatch visible_;  // batch_ without its hidden quads, reused from flush to flush
    bool drawOnlyWhatShows_ = true;
};

// Whether a quad maps its texture's texels (`texelsWide` x `texelsHigh`) one to one onto whole
// pixels: upright along the axes, one texel a pixel from a texel's edge to a pixel's edge.
bool isPixelExact(const QuadVertex (&q)[4], int texelsWide, int texelsHigh,
                  const PixelMapping& map);

// A quad drawn into a render target: what may show of the target grows by what the quad
// reaches, and its opaque boxes follow the blend (see FramePlan.cpp).
void trackTarget(Texture& target, BlendFunc blend, const QuadHints& hints);

// A render target cleared to one premultiplied colour: blank, opaque or neither, everywhere.
void markCleared(Texture& target, Color4F premultiplied);

// A picture on an atlas page: texture coordinates as fractions of the picture turned into
// fractions of its page.
void mapIntoPage(QuadVertex (&q)[4], const Texture& region);

}  // namespace qm
