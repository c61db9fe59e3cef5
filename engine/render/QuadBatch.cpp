/*
 * Gathers quads into draw batches, letting a quad join an earlier batch when its box misses the
 * batches added since. add() stores quads in the order they come and notes each one's batch in
 * batchOfQuad_. vertices(), batches() and hints() first run order(), which groups the quads by
 * batch and fills in firstQuad. mergedToBudget() then works on such an ordered list and joins
 * neighbours to cut the number of draws.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace qm {

// Rectangles that do not meet give a width or height of 0, not a negative one: x spans 0..10 and
// 20..30 give x 20, width 0.
PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawBatch::blendingNeeded() const {
    // At source alpha 1 both source factors are 1 and the target's factor is 0, so source-over
    // just writes the source. Other blend functions may still need the target's pixels.
    bool sourceOver = blend.dst == blend::OneMinusSrcAlpha &&
                      (blend.src == blend::One || blend.src == blend::SrcAlpha);
    return !(opaque && sourceOver);
}

// Joins the cheapest pair first, where the cost is the number of its quads that need no blending:
// a pair costing 6 goes before one costing 40, and the earlier pair wins a tie. Joining neighbours
// keeps the drawing order. The result can stay above the budget when no pair may be joined.
std::vector<DrawBatch> mergedToBudget(std::vector<DrawBatch> batches, size_t budget) {
    auto mergeable = [](const DrawBatch& a, const DrawBatch& b) {
        // firstQuad must be filled in, as batches() does; the two ranges have to touch to become
        // one.
        return a.texture == b.texture && a.blend == b.blend && a.scissor == b.scissor &&
               a.firstQuad + a.quadCount == b.firstQuad &&
               a.quadCount + b.quadCount <= QuadBatch::kMaxQuadsPerBatch;
    };
    auto unblendedQuads = [](const DrawBatch& b) { return b.blendingNeeded() ? 0u : b.quadCount; };
    while (batches.size() > budget) {
        size_t best = batches.size();
        uint32_t bestLoss = 0;
        for (size_t i = 0; i + 1 < batches.size(); ++i) {
            if (!mergeable(batches[i], batches[i + 1])) continue;
            const uint32_t loss = unblendedQuads(batches[i]) + unblendedQuads(batches[i + 1]);
            if (best == batches.size() || loss < bestLoss) {
                best = i;
                bestLoss = loss;
            }
        }
        if (best == batches.size()) break;
        DrawBatch& a = batches[best];
        const DrawBatch& b = batches[best + 1];
        a.quadCount += b.quadCount;
        a.opaque = a.opaque && b.opaque;
        a.pixelExact = a.pixelExact && b.pixelExact;
        a.unblended = a.unblended && b.unblended;
        batches.erase(batches.begin() + std::ptrdiff_t(best) + 1);
    }
    return batches;
}

// Searches from the newest batch back and returns batches_.size() when the quad needs a new one.
// With batches A then B, a quad that suits A is drawn before B if it joins A, so it must miss B's
// bounds.
size_t QuadBatch::batchFor(Texture* texture, BlendFunc blend, const Bounds& box, bool opaque,
                           bool unblended) const {
    const size_t none = batches_.size();
    for (size_t back = 0; back < batches_.size() && back <= kLookBack; ++back) {
        const size_t k = batches_.size() - 1 - back;
        const DrawBatch& b = batches_[k];
        // Tested before the overlap, because a quad may cover others in the batch it joins:
        // order() keeps their order within it.
        if (b.texture == texture && b.blend == blend && b.scissor == scissor_ &&
            b.quadCount < kMaxQuadsPerBatch && !(b.unblended && !opaque) && !(unblended && !b.opaque))
            return k;
        // Any other batch, also one of the same texture that the quad may not join (drawn
        // unblended where the quad blends, or full), is passed over when the quad misses it.
        if (bounds_[k].overlaps(box)) return none;
    }
    return none;
}

void QuadBatch::add(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend,
                    QuadHints hints) {
    if (scissor_ && scissor_->empty()) return;
    // All four corners count, since a lower alpha at one of them would spread across the quad.
    bool opaque = (!texture || hints.opaqueTexture) && corners[0].color.a == 255 &&
                  corners[1].color.a == 255 && corners[2].color.a == 255 &&
                  corners[3].color.a == 255;
    Bounds box{corners[0].pos.x, corners[0].pos.y, corners[0].pos.x, corners[0].pos.y};
    for (const QuadVertex& c : corners) {
        box.x0 = std::min(box.x0, c.pos.x);
        box.y0 = std::min(box.y0, c.pos.y);
        box.x1 = std::max(box.x1, c.pos.x);
        box.y1 = std::max(box.y1, c.pos.y);
    }
    const size_t k = batchFor(texture, blend, box, opaque, hints.unblended);
    if (k < batches_.size()) {
        DrawBatch& b = batches_[k];
        ++b.quadCount;
        b.opaque &= opaque;
        b.pixelExact &= hints.pixelExact;
        // The union may span gaps between quads; a false overlap there costs an extra batch but
        // not the drawing order.
        Bounds& u = bounds_[k];
        u = {std::min(u.x0, box.x0), std::min(u.y0, box.y0), std::max(u.x1, box.x1),
             std::max(u.y1, box.y1)};
    } else {
        // firstQuad is 0 until order() sets it, and the unblended hint is dropped for a quad that
        // is not opaque.
        batches_.push_back(
            {texture, blend, scissor_, 0, 1, opaque, hints.pixelExact, hints.unblended && opaque});
        bounds_.push_back(box);
    }
    batchOfQuad_.push_back(uint32_t(k < batches_.size() ? k : batches_.size() - 1));
    addedHints_.push_back(hints);
    for (const QuadVertex& c : corners)
        added_.push_back({c.pos.x, c.pos.y, c.u, c.v, c.color.r, c.color.g, c.color.b, c.color.a});
    ordered_ = false;
}

// A counting sort, stable within each batch. Batches of 2, 1 and 2 quads start at 0, 2 and 3, so
// quads added for batches 0, 1, 0, 2, 2 land at 0, 2, 1, 3, 4. It runs from const getters, so a
// read after add() rewrites the stored results.
void QuadBatch::order() const {
    if (ordered_) return;
    uint32_t first = 0;
    std::vector<uint32_t> next(batches_.size());
    for (size_t k = 0; k < batches_.size(); ++k) {
        batches_[k].firstQuad = first;
        next[k] = first;
        first += batches_[k].quadCount;
    }
    vertices_.resize(added_.size());
    hints_.resize(addedHints_.size());
    for (size_t q = 0; q < batchOfQuad_.size(); ++q) {
        const size_t at = next[batchOfQuad_[q]]++;
        std::copy_n(&added_[q * 4], 4, &vertices_[at * 4]);
        hints_[at] = addedHints_[q];
    }
    ordered_ = true;
}

const std::vector<GpuVertex>& QuadBatch::vertices() const {
    order();
    return vertices_;
}

const std::vector<DrawBatch>& QuadBatch::batches() const {
    order();
    return batches_;
}

const std::vector<QuadHints>& QuadBatch::hints() const {
    order();
    return hints_;
}

// Needs no order(), as a batch's texture is set when the batch is made.
bool QuadBatch::references(const Texture* texture) const {
    return std::any_of(batches_.begin(), batches_.end(),
                       [texture](const DrawBatch& b) { return b.texture == texture; });
}

void QuadBatch::clear() {
    added_.clear();
    batchOfQuad_.clear();
    vertices_.clear();
    batches_.clear();
    bounds_.clear();
    addedHints_.clear();
    hints_.clear();
    // An empty list counts as ordered. The scissor is not reset here and applies to the next
    // quads.
    ordered_ = true;
}

}  // namespace qm
