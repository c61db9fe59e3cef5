#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace qm {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawBatch::blendingNeeded() const {
    bool sourceOver = blend.dst == blend::OneMinusSrcAlpha &&
                      (blend.src == blend::One || blend.src == blend::SrcAlpha);
    return !(opaque && sourceOver);
}

void QuadBatch::add(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend,
                    QuadHints hints) {
    if (scissor_ && scissor_->empty()) return;
    bool opaque = (!texture || hints.opaqueTexture) && corners[0].color.a == 255 &&
                  corners[1].color.a == 255 && corners[2].color.a == 255 &&
                  corners[3].color.a == 255;
    bool extend = !batches_.empty() && batches_.back().texture == texture &&
                  batches_.back().blend == blend && batches_.back().scissor == scissor_ &&
                  batches_.back().quadCount < kMaxQuadsPerBatch &&
                  !(batches_.back().unblended && !opaque) &&
                  !(hints.unblended && !batches_.back().opaque);
    if (extend) {
        ++batches_.back().quadCount;
        batches_.back().opaque &= opaque;
        batches_.back().pixelExact &= hints.pixelExact;
    } else {
        batches_.push_back({texture, blend, scissor_, uint32_t(vertices_.size() / 4), 1, opaque,
                            hints.pixelExact, hints.unblended && opaque});
    }
    hints_.push_back(hints);
    for (const QuadVertex& c : corners)
        vertices_.push_back({c.pos.x, c.pos.y, c.u, c.v, c.color.r, c.color.g, c.color.b, c.color.a});
}

bool QuadBatch::references(const Texture* texture) const {
    return std::any_of(batches_.begin(), batches_.end(),
                       [texture](const DrawBatch& b) { return b.texture == texture; });
}

void QuadBatch::clear() {
    vertices_.clear();
    batches_.clear();
    hints_.clear();
}

}  // namespace qm
