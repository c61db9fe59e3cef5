/*
 * Builds a square icon in steps: gameIcon loads the pictures, compose stacks them on a transparent
 * canvas, and resample scales that canvas to the requested size. Pixels are four bytes each,
 * stored row by row. They stay premultiplied from compose until the end of resample, so the two
 * have to be used together.
 */
#include "platform/desktop/Icon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace qm {

namespace {

Image compose(const std::vector<Image>& layers) {
    int side = 0;
    for (const Image& layer : layers) side = std::max({side, layer.width, layer.height});
    Image canvas{side, side, std::vector<uint8_t>(std::size_t(side) * side * 4, 0)};
    // Taken by value because premultiplying changes the pixels, and the caller's layers are const.
    for (Image layer : layers) {
        premultiplyAlpha(layer);
        int ox = (side - layer.width) / 2;
        int oy = (side - layer.height) / 2;
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                const uint8_t* s = &layer.rgba[(std::size_t(y) * layer.width + x) * 4];
                uint8_t* d = &canvas.rgba[(std::size_t(y + oy) * side + x + ox) * 4];
                // Source-over for premultiplied pixels, alpha included: a source value of 100 with
                // alpha 128 over 200 gives 100 + 200 * 127 / 255 = 199.
                for (int c = 0; c < 4; ++c) d[c] = uint8_t(s[c] + d[c] * (255 - s[3]) / 255);
            }
        }
    }
    return canvas;
}

// Area-weighted resampling on premultiplied pixels, so transparent edges do not darken.
Image resample(const Image& src, int size) {
    Image out{size, size, std::vector<uint8_t>(std::size_t(size) * size * 4, 0)};
    // One scale serves both axes because compose returns a square. Going from 96 to 64 it is 1.5,
    // so output column 1 covers source 1.5 to 3: half of column 1 and all of column 2.
    const double scale = double(src.width) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
            double sum[4] = {0, 0, 0, 0}, area = 0;
            // The min keeps a y1 that rounding pushed past the last row from reading outside the
            // picture.
            for (int sy = int(y0); sy < std::min(src.height, int(std::ceil(y1))); ++sy) {
                double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
                for (int sx = int(x0); sx < std::min(src.width, int(std::ceil(x1))); ++sx) {
                    double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
                    const uint8_t* p = &src.rgba[(std::size_t(sy) * src.width + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                    area += w;
                }
            }
            uint8_t* d = &out.rgba[(std::size_t(y) * size + x) * 4];
            for (int c = 0; c < 4; ++c) d[c] = uint8_t(std::lround(area > 0 ? sum[c] / area : 0));
        }
    }
    unpremultiplyAlpha(out);
    return out;
}


}  // namespace

std::optional<Image> gameIcon(int size) {
    std::vector<Image> layers;
    for (const char* name : kIconPictures) {
        auto image = png::readFile(files::fullPathFor(name));
        // One unreadable or empty picture means no icon at all, not a partial stack.
        if (!image || image->empty()) {
            log::warn("desktop", std::string("no icon: the pack has no ") + name);
            return std::nullopt;
        }
        layers.push_back(std::move(*image));
    }
    return resample(compose(layers), size);
}

}  // namespace qm
