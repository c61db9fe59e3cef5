#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm {

namespace {

// More than the rasterizer's snapping of vertices to its sub-pixel grid moves an edge.
constexpr float kRounding = 1.0f / 64;
// Texture coordinates the GPU interpolates are a little off the exact ones.
constexpr float kTexelSlack = 1.0f / 256;
// Covers kept while walking a pass back to front: the largest ones seen so far.
constexpr int kCovers = 16;
// A quad along the axes is cut around a later quad that hides at least this many of its pixels
// (smaller overlaps are not worth the extra vertices), at most kMaxCuts times: into at most
// 3 * kMaxCuts + 1 rectangles.
constexpr long kSplitMinPixels = 4096;
constexpr int kMaxCuts = 8;

long area(const PixelRect& r) { return r.empty() ? 0 : long(r.w) * long(r.h); }

bool contains(const PixelRect& outer, const PixelRect& inner) {
    if (inner.empty()) return true;
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// The pixels whose centres lie inside [lo, hi] with `slack` to spare.
void centresWithin(float lo, float hi, float slack, int& first, int& end) {
    first = int(std::ceil(lo + slack - 0.5f));
    end = int(std::floor(hi - slack - 0.5f)) + 1;
}

float lerp(float a, float b, float s) {
    if (s == 0) return a;
    if (s == 1) return b;
    return a + (b - a) * s;
}

QuadVertex fromGpu(const GpuVertex& v) {
    return {{v.x, v.y}, v.u, v.v, {v.r, v.g, v.b, v.a}};
}

// Whether the quad's first edge (corner 0 to 1) runs along the x axis; along the y axis it is
// turned a quarter, as a sprite rotated by 90 degrees is.
bool firstEdgeAlongX(const QuadVertex (&q)[4]) { return q[0].pos.y == q[1].pos.y; }

// The part of quad `q`, whose edges run along the axes, between fractions s0..s1 of its first
// edge and t0..t1 of its second, showing the texels it showed there.
void partOf(const QuadVertex (&q)[4], float s0, float s1, float t0, float t1, QuadVertex (&out)[4]) {
    const bool alongX = firstEdgeAlongX(q);
    auto at = [&q, alongX](float s, float t) {
        const Vec2 pos = alongX ? Vec2{lerp(q[0].pos.x, q[1].pos.x, s), lerp(q[0].pos.y, q[2].pos.y, t)}
                                : Vec2{lerp(q[0].pos.x, q[2].pos.x, t), lerp(q[0].pos.y, q[1].pos.y, s)};
        return QuadVertex{pos, lerp(q[0].u, q[1].u, s), lerp(q[0].v, q[2].v, t), q[0].color};
    };
    out[0] = at(s0, t0);
    out[1] = at(s1, t0);
    out[2] = at(s0, t1);
    out[3] = at(s1, t1);
}

}  // namespace

int cutAround(const QuadVertex (&q)[4], const PixelRect& hidden, const PixelMapping& map,
              QuadVertex (&parts)[5][4]) {
    const Vec2 p0 = map.toPixels(q[0].pos), p1 = map.toPixels(q[1].pos), p2 = map.toPixels(q[2].pos);
    const bool alongX = firstEdgeAlongX(q);
    // The corners along x and along y, and the fractions of the first and second edge at a pixel
    // coordinate.
    const Vec2 xEnd = alongX ? p1 : p2, yEnd = alongX ? p2 : p1;
    float xlo = std::min(p0.x, xEnd.x), xhi = std::max(p0.x, xEnd.x);
    float ylo = std::min(p0.y, yEnd.y), yhi = std::max(p0.y, yEnd.y);
    float hx0 = float(hidden.x), hx1 = float(hidden.x + hidden.w);
    float hy0 = float(hidden.y), hy1 = float(hidden.y + hidden.h);
    float bandLo = std::max(ylo, hy0), bandHi = std::min(yhi, hy1);
    struct Box {
        float x0, x1, y0, y1;
    };
    Box boxes[5] = {{std::max(hx0, xlo), std::min(hx1, xhi), bandLo, bandHi},
                    {xlo, xhi, ylo, std::min(hy0, yhi)},
                    {xlo, xhi, std::max(hy1, ylo), yhi},
                    {xlo, std::min(hx0, xhi), bandLo, bandHi},
                    {std::max(hx1, xlo), xhi, bandLo, bandHi}};
    auto fx = [&](float x) { return (x - p0.x) / (xEnd.x - p0.x); };
    auto fy = [&](float y) { return (y - p0.y) / (yEnd.y - p0.y); };
    int n = 0;
    for (const Box& b : boxes) {
        if (b.x1 <= b.x0 || b.y1 <= b.y0) {
            if (n == 0) return 0;
            continue;
        }
        if (alongX) partOf(q, fx(b.x0), fx(b.x1), fy(b.y0), fy(b.y1), parts[n++]);
        else partOf(q, fy(b.y0), fy(b.y1), fx(b.x0), fx(b.x1), parts[n++]);
    }
    return n;
}

namespace {

// A quad's edges in pixels along their axes (a: the first edge, u; b: the second, v) and
// its texture coordinates in texels.
struct EdgeSpans {
    float a0, a1, b0, b1, u0, u1, v0, v1;
};

EdgeSpans spansOf(const QuadVertex (&q)[4], int tw, int th, const PixelMapping& map) {
    const bool alongX = firstEdgeAlongX(q);
    const Vec2 p0 = map.toPixels(q[0].pos), p1 = map.toPixels(q[1].pos), p2 = map.toPixels(q[2].pos);
    return {alongX ? p0.x : p0.y, alongX ? p1.x : p1.y, alongX ? p0.y : p0.x, alongX ? p2.y : p2.x,
            q[0].u * float(tw),   q[1].u * float(tw),   q[0].v * float(th), q[2].v * float(th)};
}

}  // namespace

bool cutsOnWholePixels(const QuadVertex (&q)[4], int tw, int th, const PixelMapping& map) {
    if (!isAlongAxes(q)) return false;
    const EdgeSpans e = spansOf(q, tw, th, map);
    return std::fabs(e.a1 - e.a0) >= 0.5f * std::fabs(e.u1 - e.u0) &&
           std::fabs(e.b1 - e.b0) >= 0.5f * std::fabs(e.v1 - e.v0);
}

bool partOnWholePixels(const QuadVertex (&q)[4], const TexelBox& box, int tw, int th,
                       const PixelMapping& map, QuadVertex (&part)[4]) {
    const auto [a0, a1, b0, b1, u0, u1, v0, v1] = spansOf(q, tw, th, map);
    // A texel line as a fraction of an edge, moved onto the nearest whole pixel.
    auto onPixels = [](float texel, float t0, float t1, float from, float to) {
        const float f = (texel - t0) / (t1 - t0);
        if (f <= 0) return 0.0f;
        if (f >= 1) return 1.0f;
        const float pixel = std::round(from + (to - from) * f);
        return std::clamp((pixel - from) / (to - from), 0.0f, 1.0f);
    };
    const float sa = onPixels(float(box.x0), u0, u1, a0, a1), sb = onPixels(float(box.x1), u0, u1, a0, a1);
    const float ta = onPixels(float(box.y0), v0, v1, b0, b1), tb = onPixels(float(box.y1), v0, v1, b0, b1);
    const float s0 = std::min(sa, sb), s1 = std::max(sa, sb), t0 = std::min(ta, tb), t1 = std::max(ta, tb);
    if (s1 <= s0 || t1 <= t0) return false;
    partOf(q, s0, s1, t0, t1, part);
    return true;
}

namespace {

class Covers {
public:
    bool hide(const PixelRect& reach) const {
        for (int i = 0; i < n_; ++i)
            if (contains(covers_[i], reach)) return true;
        return false;
    }
    // The cover hiding most of `reach`, cut to it.
    PixelRect largestOverlap(const PixelRect& reach) const {
        PixelRect best;
        for (int i = 0; i < n_; ++i) {
            PixelRect o = covers_[i].intersect(reach);
            if (area(o) > area(best)) best = o;
        }
        return best;
    }
    void add(const PixelRect& cover) {
        if (cover.empty()) return;
        if (n_ < kCovers) {
            covers_[n_++] = cover;
            return;
        }
        auto smallest = std::min_element(covers_, covers_ + n_, [](const PixelRect& a, const PixelRect& b) {
            return area(a) < area(b);
        });
        if (area(*smallest) < area(cover)) *smallest = cover;
    }

private:
    PixelRect covers_[kCovers];
    int n_ = 0;
};

}  // namespace

Vec2 PixelMapping::toPixels(Vec2 p) const {
    float y = (p.y - oy) * sy;
    return {(p.x - ox) * sx, flipHeight ? float(flipHeight) - y : y};
}

PixelRect reachOf(const QuadVertex (&q)[4], const PixelMapping& map, const PixelRect& clip) {
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const QuadVertex& c : q) {
        Vec2 p = map.toPixels(c.pos);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    int x0, x1, y0, y1;
    centresWithin(lo.x, hi.x, -kRounding, x0, x1);
    centresWithin(lo.y, hi.y, -kRounding, y0, y1);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}.intersect(clip);
}

AxisTurn axisTurnOf(const QuadVertex (&q)[4]) {
    const bool upright = q[0].pos.y == q[1].pos.y && q[2].pos.y == q[3].pos.y &&
                         q[0].pos.x == q[2].pos.x && q[1].pos.x == q[3].pos.x &&
                         q[0].pos.x != q[1].pos.x && q[0].pos.y != q[2].pos.y;
    const bool quarterTurned = q[0].pos.x == q[1].pos.x && q[2].pos.x == q[3].pos.x &&
                               q[0].pos.y == q[2].pos.y && q[1].pos.y == q[3].pos.y &&
                               q[0].pos.y != q[1].pos.y && q[0].pos.x != q[2].pos.x;
    const bool textureAlongEdges = q[0].u == q[2].u && q[1].u == q[3].u && q[0].v == q[1].v &&
                                   q[2].v == q[3].v;
    const bool oneColour =
        q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
    if (!textureAlongEdges || !oneColour) return AxisTurn::None;
    return upright ? AxisTurn::Upright : quarterTurned ? AxisTurn::QuarterTurned : AxisTurn::None;
}

PixelRect hiddenUnder(const QuadVertex (&q)[4], const TexelBox* opaque, int tw, int th,
                      BlendFunc blend, const PixelMapping& map, const PixelRect& clip) {
    bool sourceOver = blend.dst == blend::OneMinusSrcAlpha &&
                      (blend.src == blend::One || blend.src == blend::SrcAlpha);
    if (!sourceOver || q[0].color.a != 255 || !isAlongAxes(q)) return {};
    if (opaque && opaque->empty()) return {};
    // Along each axis, the span of the quad whose samples read opaque texels only: half a
    // texel in from the opaque box's edges for linear filtering, except at the texture's
    // own edges, past which sampling repeats the edge texel.
    auto span = [](float from, float to, float c0, float c1, int boxLo, int boxHi, int texels,
                   float& lo, float& hi) {
        lo = std::min(from, to);
        hi = std::max(from, to);
        if (texels == 0) return;
        float a = boxLo == 0 ? -1e30f : float(boxLo) + 0.5f + kTexelSlack;
        float b = boxHi == texels ? 1e30f : float(boxHi) - 0.5f - kTexelSlack;
        float t0 = c0 * float(texels), t1 = c1 * float(texels);
        if (t0 == t1) {
            if (t0 < a || t0 > b) hi = lo;
            return;
        }
        // Where along from..to the texel coordinate reaches a and b.
        float fa = from + (to - from) * std::clamp((a - t0) / (t1 - t0), -1e6f, 1e6f);
        float fb = from + (to - from) * std::clamp((b - t0) / (t1 - t0), -1e6f, 1e6f);
        lo = std::max(lo, std::min(fa, fb));
        hi = std::min(hi, std::max(fa, fb));
    };
    // The texture's u runs along the first edge and v along the second, turned or not.
    float slo, shi, tlo, thi;
    const bool alongX = firstEdgeAlongX(q);
    const EdgeSpans e = spansOf(q, tw, th, map);
    if (opaque) {
        span(e.a0, e.a1, q[0].u, q[1].u, opaque->x0, opaque->x1, tw, slo, shi);
        span(e.b0, e.b1, q[0].v, q[2].v, opaque->y0, opaque->y1, th, tlo, thi);
    } else {
        span(e.a0, e.a1, 0, 0, 0, 0, 0, slo, shi);
        span(e.b0, e.b1, 0, 0, 0, 0, 0, tlo, thi);
    }
    const float xlo = alongX ? slo : tlo, xhi = alongX ? shi : thi;
    const float ylo = alongX ? tlo : slo, yhi = alongX ? thi : shi;
    int x0, x1, y0, y1;
    centresWithin(xlo, xhi, kRounding, x0, x1);
    centresWithin(ylo, yhi, kRounding, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersect(clip);
}

OcclusionCounts dropHidden(const QuadBatch& in, QuadBatch& out, const PixelMapping& map) {
    struct Kept {
        uint32_t run;
        QuadVertex q[4];
        QuadHints hints;
    };
    OcclusionCounts counts;
    std::vector<Kept> kept;
    kept.reserve(in.hints().size() + 8);
    // The quad, then the parts it is cut into, each cut around the cover hiding most of it,
    // until no cover hides enough or the quad was cut often enough.
    std::vector<Kept> work;
    work.reserve(1 + 3 * kMaxCuts);
    Covers covers;
    const auto& runs = in.batches();
    const auto& vertices = in.vertices();
    for (uint32_t r = uint32_t(runs.size()); r-- > 0;) {
        const DrawBatch& run = runs[r];
        for (uint32_t i = run.firstQuad + run.quadCount; i-- > run.firstQuad;) {
            const QuadHints& hints = in.hints()[i];
            if (covers.hide(hints.reach)) {
                ++counts.dropped;
                continue;
            }
            int cuts = 0;
            work.clear();
            work.push_back({r, {}, hints});
            for (int c = 0; c < 4; ++c) work[0].q[c] = fromGpu(vertices[size_t(i) * 4 + size_t(c)]);
            const bool alongAxes = isAlongAxes(work[0].q);
            while (!work.empty()) {
                Kept k = work.back();
                work.pop_back();
                PixelRect overlap = covers.largestOverlap(k.hints.reach);
                if (!alongAxes || cuts == kMaxCuts || area(overlap) < kSplitMinPixels) {
                    kept.push_back(k);
                    continue;
                }
                ++cuts;
                QuadVertex parts[5][4];
                int n = cutAround(k.q, overlap, map, parts);
                for (int p = 1; p < n; ++p) {
                    Kept part{r, {parts[p][0], parts[p][1], parts[p][2], parts[p][3]}, hints};
                    part.hints.reach = reachOf(part.q, map, k.hints.reach);
                    part.hints.hides = {};
                    part.hints.alsoHides = {};
                    if (!covers.hide(part.hints.reach)) work.push_back(part);
                }
            }
            counts.split += cuts > 0;
            covers.add(hints.hides);
            covers.add(hints.alsoHides);
        }
    }
    out.clear();
    for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
        const DrawBatch& run = runs[k->run];
        out.setScissor(run.scissor);
        out.add(run.texture, k->q, run.blend, k->hints);
    }
    return counts;
}

}  // namespace qm
