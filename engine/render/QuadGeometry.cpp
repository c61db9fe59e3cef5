#include "engine/render/QuadGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm {

TexelBox visibleBox(const uint8_t* rgba, int width, int height) {
    TexelBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (row[size_t(x) * 4 + 3]) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        box.x0 = std::min(box.x0, first);
        box.x1 = std::max(box.x1, last + 1);
        box.y0 = std::min(box.y0, y);
        box.y1 = y + 1;
    }
    if (box.empty()) return {};
    return box;
}

namespace {

// Pictures of at least this many texels have their opaque box searched in blocks.
constexpr size_t kOpaqueBlocksFrom = 256 * 256;

}  // namespace

TexelBox opaqueBox(const uint8_t* rgba, int width, int height) {
    // Large pictures are searched in blocks of 4 x 4 texels, a block counting as opaque when
    // all of its texels are: a 1024 x 768 picture then costs a pass over its alpha and a
    // search of 256 x 192 cells, and the box found loses at most 3 texels on a side.
    const int block = size_t(width) * size_t(height) >= kOpaqueBlocksFrom ? 4 : 1;
    const int cols = width / block, rows = height / block;
    // Row by row, how many opaque cells stand in an unbroken column ending at this row; the
    // largest rectangle under that skyline, found with a stack of rising heights, ends here.
    std::vector<int> run(size_t(cols) + 1, 0);
    std::vector<uint8_t> solid(static_cast<size_t>(cols));
    std::vector<int> stack;
    stack.reserve(size_t(cols) + 1);
    TexelBox best;
    long bestArea = 0;
    for (int r = 0; r < rows; ++r) {
        std::fill(solid.begin(), solid.end(), uint8_t(1));
        for (int y = r * block; y < (r + 1) * block; ++y) {
            const uint8_t* row = rgba + size_t(y) * size_t(width) * 4 + 3;
            for (int c = 0; c < cols; ++c)
                for (int x = c * block; x < (c + 1) * block; ++x) solid[size_t(c)] &= row[size_t(x) * 4] == 255;
        }
        for (int c = 0; c < cols; ++c) run[size_t(c)] = solid[size_t(c)] ? run[size_t(c)] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= cols; ++c) {
            while (!stack.empty() && run[size_t(stack.back())] >= run[size_t(c)]) {
                int h = run[size_t(stack.back())];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                long area = long(h) * long(c - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left * block, (r + 1 - h) * block, c * block, (r + 1) * block};
                }
            }
            stack.push_back(c);
        }
    }
    return best;
}

namespace {

// Nearest sampling gives what linear gives, within 1 of 255, where every pixel centre along
// an axis lands within this many texels of a texel's centre.
constexpr float kNearestSlack = 1.0f / 256;

bool near(float a, float b) { return std::fabs(a - b) <= 1e-3f * (1 + std::fabs(a) + std::fabs(b)); }

}  // namespace

bool croppable(const QuadVertex (&q)[4]) {
    bool rectangleUV = q[0].u == q[2].u && q[1].u == q[3].u && q[0].v == q[1].v &&
                       q[2].v == q[3].v && q[0].u != q[1].u && q[0].v != q[2].v;
    Vec2 across = q[1].pos - q[0].pos, up = q[2].pos - q[0].pos;
    Vec2 opposite = q[0].pos + across + up;
    if (!rectangleUV || !near(opposite.x, q[3].pos.x) || !near(opposite.y, q[3].pos.y))
        return false;
    return q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
}

bool cropToVisible(QuadVertex (&q)[4], const TexelBox& visible, int tw, int th) {
    if (visible.empty()) return false;
    return cropToTexels(q, {std::max(0, visible.x0 - 1), std::max(0, visible.y0 - 1),
                            std::min(tw, visible.x1 + 1), std::min(th, visible.y1 + 1)},
                        tw, th);
}

bool cropToTexels(QuadVertex (&q)[4], const TexelBox& box, int tw, int th) {
    if (box.empty()) return false;
    if (!croppable(q)) return true;
    Vec2 across = q[1].pos - q[0].pos, up = q[2].pos - q[0].pos;
    float u0 = q[0].u, u1 = q[1].u, v0 = q[0].v, v1 = q[2].v;
    float vu0 = float(box.x0) / float(tw), vu1 = float(box.x1) / float(tw);
    float vv0 = float(box.y0) / float(th), vv1 = float(box.y1) / float(th);
    // The quad's texture range, low to high, cut to the box's range.
    float lu = std::max(std::min(u0, u1), vu0), hu = std::min(std::max(u0, u1), vu1);
    float lv = std::max(std::min(v0, v1), vv0), hv = std::min(std::max(v0, v1), vv1);
    if (lu >= hu || lv >= hv) return false;
    // Each new edge as a fraction of the way from corner 0 along `across` and `up`.
    float nu0 = u0 < u1 ? lu : hu, nu1 = u0 < u1 ? hu : lu;
    float nv0 = v0 < v1 ? lv : hv, nv1 = v0 < v1 ? hv : lv;
    float s0 = (nu0 - u0) / (u1 - u0), s1 = (nu1 - u0) / (u1 - u0);
    float t0 = (nv0 - v0) / (v1 - v0), t1 = (nv1 - v0) / (v1 - v0);
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) return true;
    Vec2 origin = q[0].pos;
    auto at = [&](float s, float t) { return origin + across * s + up * t; };
    q[0].pos = at(s0, t0);
    q[1].pos = at(s1, t0);
    q[2].pos = at(s0, t1);
    q[3].pos = at(s1, t1);
    q[0].u = q[2].u = nu0;
    q[1].u = q[3].u = nu1;
    q[0].v = q[1].v = nv0;
    q[2].v = q[3].v = nv1;
    return true;
}

bool texelPerPixel(float from, float to, float t0, float t1) {
    float slope = (t1 - t0) / (to - from);
    float lo = std::min(from, to), hi = std::max(from, to);
    float first = std::ceil(lo - 0.5f) + 0.5f, last = std::ceil(hi - 0.5f) - 0.5f;
    if (last < first) return false;
    if ((std::fabs(std::fabs(slope) - 1) * (last - first + 1)) >= 0.5f) return false;
    auto offCentre = [&](float x) {
        float t = t0 + (x - from) * slope - 0.5f;
        return std::fabs(t - std::round(t));
    };
    return offCentre(first) <= kNearestSlack && offCentre(last) <= kNearestSlack;
}

double coveredPixels(const Vec2 (&c)[4], const PixelRect& clip) {
    // A quad cut by four edges has at most eight corners.
    Vec2 poly[8] = {c[0], c[1], c[3], c[2]}, out[8];
    int n = 4;
    auto cut = [&](bool vertical, float limit, bool keepBelow) {
        auto value = [vertical](Vec2 p) { return vertical ? p.x : p.y; };
        auto inside = [&](Vec2 p) { return keepBelow ? value(p) <= limit : value(p) >= limit; };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % n];
            bool ia = inside(a), ib = inside(b);
            if (ia) out[m++] = a;
            if (ia != ib) {
                float t = (limit - value(a)) / (value(b) - value(a));
                out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        std::copy(out, out + m, poly);
        n = m;
    };
    cut(true, float(clip.x), false);
    cut(true, float(clip.x + clip.w), true);
    cut(false, float(clip.y), false);
    cut(false, float(clip.y + clip.h), true);
    double area = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(area) / 2;
}

}  // namespace qm
