/*
 * Cuts a large picture into rectangles that leave out its transparent stretches. The first pass
 * sorts grid cells into empty, opaque and mixed by their lowest and highest alpha. The second
 * joins equal neighbours in a row into runs, and a run extends the part above it when span and
 * kind match. An empty list comes back when cutting does not pay, and also when no texel is
 * visible.
 */
#include "engine/render/PictureParts.h"

#include <algorithm>

namespace qm {

namespace {

// Compared with the area, so a 128 x 512 picture is large enough.
constexpr long kMinTexels = 256 * 256;
// Below this share of empty cells the extra quads gain too little: a picture without empty
// stretches hides more as one quad with its opaque box than as parts.
constexpr int kMinSharePercent = 10;
constexpr std::size_t kMaxParts = 32;

enum class Kind : uint8_t { Empty, Mixed, Opaque };

}  // namespace

std::vector<PicturePart> picturePartsOf(const uint8_t* rgba, int width, int height,
                                        std::size_t rowBytes) {
    if (long(width) * long(height) < kMinTexels) return {};
    // Rounded up: 300 texels give 10 columns, the last one 12 texels wide.
    const int cols = (width + kPartCell - 1) / kPartCell, rows = (height + kPartCell - 1) / kPartCell;
    std::vector<Kind> kinds(std::size_t(cols) * std::size_t(rows));
    int empty = 0;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            // Cell 1 looks at texels 30 to 65, so a visible texel just outside a cell keeps it
            // from counting as empty.
            const int x0 = std::max(0, cx * kPartCell - kPartRing);
            const int x1 = std::min(width, (cx + 1) * kPartCell + kPartRing);
            const int y0 = std::max(0, cy * kPartCell - kPartRing);
            const int y1 = std::min(height, (cy + 1) * kPartCell + kPartRing);
            uint8_t lo = 255, hi = 0;
            for (int y = y0; y < y1; ++y) {
                const uint8_t* row = rgba + std::size_t(y) * rowBytes;
                for (int x = x0; x < x1; ++x) {
                    const uint8_t a = row[std::size_t(x) * 4 + 3];
                    lo = std::min(lo, a);
                    hi = std::max(hi, a);
                }
            }
            const Kind k = hi == 0 ? Kind::Empty : lo == 255 ? Kind::Opaque : Kind::Mixed;
            kinds[std::size_t(cy) * std::size_t(cols) + std::size_t(cx)] = k;
            empty += k == Kind::Empty;
        }
    }
    // Of 100 cells, 9 empty ones are too few and 10 are enough.
    if (empty * 100 < kMinSharePercent * cols * rows) return {};

    struct Run {
        int x0, x1;
        Kind kind;
    };
    std::vector<PicturePart> parts;
    // The parts still growing downwards, with the span and kind they grow by.
    std::vector<std::pair<std::size_t, Run>> open;
    for (int cy = 0; cy < rows; ++cy) {
        std::vector<Run> runs;
        for (int cx = 0; cx < cols;) {
            const Kind k = kinds[std::size_t(cy) * std::size_t(cols) + std::size_t(cx)];
            int end = cx + 1;
            while (end < cols && kinds[std::size_t(cy) * std::size_t(cols) + std::size_t(end)] == k) ++end;
            if (k != Kind::Empty) runs.push_back({cx, end, k});
            cx = end;
        }
        // Holds the parts this row touched. A part without a matching run drops out and stops
        // growing, which keeps it a rectangle.
        std::vector<std::pair<std::size_t, Run>> next;
        const int y1 = std::min(height, (cy + 1) * kPartCell);
        for (const Run& r : runs) {
            auto same = std::find_if(open.begin(), open.end(), [&r](const auto& o) {
                return o.second.x0 == r.x0 && o.second.x1 == r.x1 && o.second.kind == r.kind;
            });
            if (same != open.end()) {
                parts[same->first].box.y1 = y1;
                next.push_back(*same);
                continue;
            }
            parts.push_back({{r.x0 * kPartCell, cy * kPartCell, std::min(width, r.x1 * kPartCell), y1},
                             r.kind == Kind::Opaque});
            // An index rather than a pointer, since parts may move its elements as it grows.
            next.push_back({parts.size() - 1, r});
        }
        open = std::move(next);
        if (parts.size() > kMaxParts) return {};
    }
    return parts;
}

}  // namespace qm
