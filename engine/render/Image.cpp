#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace qm {

void premultiplyAlpha(Image& image) {
    auto& px = image.rgba;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        // Most texels of a picture are fully opaque (unchanged) or fully transparent.
        if (a == 255) continue;
        if (a == 0) {
            px[i] = px[i + 1] = px[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) px[i + k] = uint8_t((px[i + k] * a + 127) / 255);
    }
}

void unpremultiplyAlpha(Image& image) {
    auto& px = image.rgba;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) px[i + k] = uint8_t(std::min(255u, (px[i + k] * 255u + a / 2) / a));
    }
}

}  // namespace qm

namespace qm::png {

namespace {
std::optional<Image> finishRead(png_image& img, const std::string& what) {
    if (PNG_IMAGE_FAILED(img)) {
        log::warn("png", what + ": " + img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        log::warn("png", what + ": " + img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}
}  // namespace

std::optional<Image> readMemory(const void* data, std::size_t size) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&img, data, size);
    return finishRead(img, "memory image");
}

std::optional<Image> readFile(const std::string& path) {
    auto bytes = files::readAll(path);
    if (!bytes) {
        log::warn("png", "cannot read " + path);
        return std::nullopt;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&img, bytes->data(), bytes->size());
    return finishRead(img, path);
}

bool writeFile(const std::string& path, const Image& image) {
    if (image.empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        log::warn("png", "refusing to write an empty image to " + path);
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        log::warn("png", "cannot write " + path + ": " + img.message);
        png_image_free(&img);
        return false;
    }
    return true;
}

}  // namespace qm::png
