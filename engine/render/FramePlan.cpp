#include "engine/render/FramePlan.h"

#include <algorithm>
#include <vector>

#include "engine/render/QuadGeometry.h"

namespace qm {

namespace {

// A quad of colour (0, 0, 0, 0) adds nothing to the source side of the blend, so it changes
// no pixel whenever the destination factor keeps the destination as it is.
bool changesNothing(const QuadVertex (&q)[4], BlendFunc blend) {
    for (const QuadVertex& c : q)
        if (c.color.r || c.color.g || c.color.b || c.color.a) return false;
    return blend.dst == blend::One || blend.dst == blend::OneMinusSrcAlpha ||
           blend.dst == blend::OneMinusSrcColor;
}

double coveredPixels(const QuadVertex (&q)[4], const PixelMapping& map, const PixelRect& clip) {
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = map.toPixels(q[i].pos);
    return qm::coveredPixels(pixels, clip);
}

long area(const PixelRect& r) { return r.empty() ? 0 : long(r.w) * long(r.h); }

TexelBox wholeOf(const Texture& t) { return {0, 0, t.pixelsWide(), t.pixelsHigh()}; }

long boxArea(const TexelBox& b) { return b.empty() ? 0 : long(b.x1 - b.x0) * long(b.y1 - b.y0); }

// The four strips of `box` beside, below and above `r` (the box itself when they miss).
std::vector<TexelBox> stripsOutside(const TexelBox& box, const PixelRect& r) {
    TexelBox cut{r.x, r.y, r.x + r.w, r.y + r.h};
    if (box.empty() || r.empty() || cut.x1 <= box.x0 || cut.x0 >= box.x1 || cut.y1 <= box.y0 ||
        cut.y0 >= box.y1)
        return {box};
    return {{box.x0, box.y0, cut.x0, box.y1},
            {cut.x1, box.y0, box.x1, box.y1},
            {box.x0, box.y0, box.x1, cut.y0},
            {box.x0, cut.y1, box.x1, box.y1}};
}

TexelBox unite(const TexelBox& a, const PixelRect& r) {
    if (r.empty()) return a;
    TexelBox b{r.x, r.y, r.x + r.w, r.y + r.h};
    if (a.empty()) return b;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void FramePlan::add(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend,
                    const Destination& to) {
    QuadVertex q[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (drawOnlyWhatShows_) {
        if (changesNothing(q, blend)) return;
        if (texture &&
            !cropToVisible(q, texture->gpuVisible, texture->pixelsWide(), texture->pixelsHigh()))
            return;
    }
    if (texture && texture->atlasPage() && !keepInsideRegion(q, *texture)) return;
    if (drawOnlyWhatShows_ && texture && !texture->gpuParts.empty() &&
        cutsOnWholePixels(q, texture->pixelsWide(), texture->pixelsHigh(), to.map)) {
        // Cut along whole pixels, the parts cover exactly the pixels the quad covered, but
        // for the picture's empty stretches.
        QuadVertex part[4];
        for (const PicturePart& p : texture->gpuParts)
            if (partOnWholePixels(q, p.box, texture->pixelsWide(), texture->pixelsHigh(), to.map,
                                  part))
                addShown(texture, part, blend, to, p.opaque);
        return;
    }
    addShown(texture, q, blend, to, false);
}

// Works out what is known of a quad already cropped (a part of a picture, or all of it) and
// adds it to the batch.
void FramePlan::addShown(Texture* texture, const QuadVertex (&q)[4], BlendFunc blend,
                         const Destination& to, bool opaquePart) {
    const PixelMapping& map = to.map;
    const PixelRect& clip = to.clip;
    if (drawOnlyWhatShows_ && coveredPixels(q, map, clip) <= 0) return;
    QuadHints hints;
    hints.reach = reachOf(q, map, clip);
    if (texture) {
        hints.opaqueTexture = texture->gpuOpaque || opaquePart;
        hints.pixelExact = isPixelExact(q, texture->pixelsWide(), texture->pixelsHigh(), map);
        hints.hides = opaquePart ? hiddenUnder(q, nullptr, 0, 0, blend, map, clip)
                                 : hiddenUnder(q, &texture->gpuOpaqueBox, texture->pixelsWide(),
                                               texture->pixelsHigh(), blend, map, clip);
        if (!opaquePart && !texture->gpuMoreOpaqueBoxes.empty())
            hints.alsoHides = hiddenUnder(q, &texture->gpuMoreOpaqueBoxes.front(),
                                          texture->pixelsWide(), texture->pixelsHigh(), blend, map, clip);
        hints.unblended = opaquePart && area(hints.reach) >= kUnblendedMinPixels;
    } else {
        hints.hides = hiddenUnder(q, nullptr, 0, 0, blend, map, clip);
    }
    if (to.target) trackTarget(*to.target, blend, hints);
    if (drawOnlyWhatShows_ && texture && !hints.opaqueTexture)
        addWithOpaqueMiddle(texture, q, blend, hints, map);
    else
        submit(texture, q, blend, hints);
}

// A picture on an atlas page is drawn from the page: its texture coordinates are moved there.
void FramePlan::submit(Texture* texture, const QuadVertex (&q)[4], BlendFunc blend,
                       const QuadHints& hints) {
    Texture* page = texture ? texture->atlasPage() : nullptr;
    if (!page) {
        batch_.add(texture, q, blend, hints);
        return;
    }
    QuadVertex onPage[4] = {q[0], q[1], q[2], q[3]};
    mapIntoPage(onPage, *texture);
    batch_.add(page, onPage, blend, hints);
}

bool FramePlan::keepInsideRegion(QuadVertex (&q)[4], const Texture& region) const {
    const TexelBox& trim = region.regionTrim();
    const float w = float(region.pixelsWide()), h = float(region.pixelsHigh());
    // Beyond its trimmed box the picture's texels are transparent, but on the page they are
    // its neighbours': a quad is cut to the box (drawn whole or not), and one that cannot be
    // cut keeps its texture coordinates within the box and the one texel of padding that
    // linear filtering reads.
    if (!drawOnlyWhatShows_ && !cropToVisible(q, trim, region.pixelsWide(), region.pixelsHigh()))
        return false;
    for (QuadVertex& c : q) {
        c.u = std::clamp(c.u, float(trim.x0 - 1) / w, float(trim.x1 + 1) / w);
        c.v = std::clamp(c.v, float(trim.y0 - 1) / h, float(trim.y1 + 1) / h);
    }
    return true;
}

void FramePlan::addWithOpaqueMiddle(Texture* texture, const QuadVertex (&q)[4], BlendFunc blend,
                                    const QuadHints& hints, const PixelMapping& map) {
    QuadVertex parts[5][4];
    int n = area(hints.hides) >= kUnblendedMinPixels ? cutAround(q, hints.hides, map, parts) : 0;
    if (n == 0) {
        submit(texture, q, blend, hints);
        return;
    }
    for (int i = 1; i < n; ++i) {
        QuadHints rim = hints;
        rim.reach = reachOf(parts[i], map, hints.reach);
        rim.hides = {};
        // Drawn first, the first rim may stand for the whole picture's other opaque box.
        if (i > 1) rim.alsoHides = {};
        submit(texture, parts[i], blend, rim);
    }
    QuadHints inside = hints;
    inside.alsoHides = {};
    inside.opaqueTexture = true;
    inside.unblended = true;
    inside.reach = hints.hides;
    submit(texture, parts[0], blend, inside);
}

const QuadBatch& FramePlan::drawn(const PixelMapping& map, OcclusionCounts& counts) {
    if (!drawOnlyWhatShows_) return batch_;
    OcclusionCounts c = dropHidden(batch_, visible_, map);
    counts.dropped += c.dropped;
    counts.split += c.split;
    return visible_;
}

void FramePlan::clear() {
    batch_.clear();
    visible_.clear();
}

std::size_t FramePlan::callsLeft(unsigned callsSoFar) {
    return callsSoFar < kDrawCallBudget ? kDrawCallBudget - callsSoFar : 0;
}

bool isPixelExact(const QuadVertex (&c)[4], int texelsWide, int texelsHigh,
                  const PixelMapping& map) {
    if (axisTurnOf(c) != AxisTurn::Upright) return false;
    Vec2 p0 = map.toPixels(c[0].pos), p1 = map.toPixels(c[1].pos), p2 = map.toPixels(c[2].pos);
    float tw = float(texelsWide), th = float(texelsHigh);
    return texelPerPixel(p0.x, p1.x, c[0].u * tw, c[1].u * tw) &&
           texelPerPixel(p0.y, p2.y, c[0].v * th, c[2].v * th);
}

// A target's texels are its pixels, rows from the top like the framebuffer's. What is drawn
// into it grows the part that may show; its opaque box stays opaque under blends that keep
// an opaque destination opaque, gains what a quad paints opaque where that is larger, and
// otherwise keeps the largest part the quad does not touch.
void trackTarget(Texture& target, BlendFunc blend, const QuadHints& hints) {
    target.gpuVisible = unite(target.gpuVisible, hints.reach);
    bool keepsOpaque = blend.dst == blend::One ||
                       (blend.dst == blend::OneMinusSrcAlpha && blend.src == blend::One);
    std::vector<TexelBox> boxes;
    auto keep = [&boxes](const TexelBox& b) {
        if (!b.empty()) boxes.push_back(b);
    };
    for (const TexelBox& b : target.gpuOpaqueBoxes()) {
        if (keepsOpaque) keep(b);
        else for (const TexelBox& strip : stripsOutside(b, hints.reach)) keep(strip);
    }
    keep({hints.hides.x, hints.hides.y, hints.hides.x + hints.hides.w, hints.hides.y + hints.hides.h});
    // Largest first; a box inside another one adds nothing.
    std::sort(boxes.begin(), boxes.end(),
              [](const TexelBox& a, const TexelBox& b) { return boxArea(a) > boxArea(b); });
    std::vector<TexelBox> kept;
    for (const TexelBox& b : boxes) {
        const bool inside = std::any_of(kept.begin(), kept.end(), [&b](const TexelBox& k) {
            return b.x0 >= k.x0 && b.y0 >= k.y0 && b.x1 <= k.x1 && b.y1 <= k.y1;
        });
        if (!inside && kept.size() < FramePlan::kTargetOpaqueBoxes) kept.push_back(b);
    }
    target.gpuOpaqueBox = kept.empty() ? TexelBox{} : kept.front();
    target.gpuMoreOpaqueBoxes.assign(kept.size() > 1 ? kept.begin() + 1 : kept.end(), kept.end());
}

void markCleared(Texture& target, Color4F c) {
    bool blank = c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
    target.gpuOpaque = c.a >= 1;
    target.gpuVisible = blank ? TexelBox{} : wholeOf(target);
    target.gpuOpaqueBox = target.gpuOpaque ? wholeOf(target) : TexelBox{};
    target.gpuMoreOpaqueBoxes.clear();
}

void mapIntoPage(QuadVertex (&q)[4], const Texture& region) {
    const Texture& page = *region.atlasPage();
    const TexelBox& trim = region.regionTrim();
    const TexelBox& at = region.regionInPage();
    const float w = float(region.pixelsWide()), h = float(region.pixelsHigh());
    const float pw = float(page.pixelsWide()), ph = float(page.pixelsHigh());
    for (QuadVertex& c : q) {
        c.u = (c.u * w - float(trim.x0) + float(at.x0)) / pw;
        c.v = (c.v * h - float(trim.y0) + float(at.y0)) / ph;
    }
}

}  // namespace qm
