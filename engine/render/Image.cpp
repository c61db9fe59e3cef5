#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace qm {

void premultiplyAlpha(Image& image) { premultiplyAlpha(image.rgba.data(), image.rgba.size() / 4); }

void premultiplyAlpha(uint8_t* px, std::size_t texels) {
    for (size_t i = 0; i < texels * 4; i += 4) {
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

int& dimensionLimit() {
    static int limit = kMaxDimension;
    return limit;
}

// Where the decoded rows go: into `image`, sized from the header, or into `rows` of a larger
// picture, which the file must fit exactly (`wide` x `high`).
struct Target {
    Image* image = nullptr;
    uint8_t* rows = nullptr;
    int wide = 0, high = 0;
};

// A libpng error unwinds through longjmp; the message is kept for the log line. Warnings are
// kept too and logged by the caller, so that a picture can be decoded off the game thread.
struct ReadState {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::string error;
    std::vector<std::string> warnings;
    // Kept out of decode(): a longjmp out of libpng must not skip a destructor.
    std::vector<png_bytep> rows;
    std::vector<uint8_t> indices;
};

void onError(png_structp png, png_const_charp message) {
    static_cast<ReadState*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    static_cast<ReadState*>(png_get_error_ptr(png))->warnings.push_back(message);
}

void onRead(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > state->size - state->at) png_error(png, "the file is truncated");
    std::memcpy(out, state->data + state->at, length);
    state->at += length;
}

// Palette pictures are mapped here rather than by libpng, so that an index past the palette is
// seen and logged; such a pixel stays transparent.
bool decodePalette(png_structp png, png_infop info, ReadState& state, uint8_t* out,
                   std::size_t width, std::size_t height) {
    png_colorp palette = nullptr;
    int colours = 0;
    png_get_PLTE(png, info, &palette, &colours);
    png_bytep alpha = nullptr;
    int alphas = 0;
    png_get_tRNS(png, info, &alpha, &alphas, nullptr);
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width) {
        state.error = "unexpected palette row layout";
        return false;
    }
    state.indices.assign(width * height, 0);
    state.rows.resize(height);
    for (std::size_t y = 0; y < height; ++y) state.rows[y] = &state.indices[y * width];
    png_read_image(png, state.rows.data());
    int outOfRange = -1;
    for (std::size_t i = 0; i < state.indices.size(); ++i) {
        const int index = state.indices[i];
        if (index >= colours) {
            outOfRange = index;
            continue;
        }
        uint8_t* px = &out[i * 4];
        px[0] = palette[index].red;
        px[1] = palette[index].green;
        px[2] = palette[index].blue;
        px[3] = index < alphas ? alpha[index] : 255;
    }
    if (outOfRange >= 0)
        state.warnings.push_back("palette index " + std::to_string(outOfRange) + " is past the " +
                                 std::to_string(colours) + " colours of the palette");
    return true;
}

// Decodes with libpng's row interface: every colour type, bit depth and interlacing to 8-bit
// RGBA, with no gamma conversion (the pack's pictures are drawn for the screen as they are).
// The size in the header is checked before a single row is allocated.
bool decode(png_structp png, png_infop info, ReadState& state, const Target& target) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &state, onRead);
    // The header is judged by the limit below, with a log line that says the size.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > png_uint_32(dimensionLimit()) ||
        height > png_uint_32(dimensionLimit())) {
        state.error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                      ", larger than the " + std::to_string(dimensionLimit()) + " x " +
                      std::to_string(dimensionLimit()) + " a texture can hold";
        return false;
    }
    uint8_t* out = target.rows;
    if (target.image) {
        target.image->width = int(width);
        target.image->height = int(height);
        target.image->rgba.assign(std::size_t(width) * height * 4, 0);
        out = target.image->rgba.data();
    } else if (width != png_uint_32(target.wide) || height != png_uint_32(target.high)) {
        state.error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                      ", not the " + std::to_string(target.wide) + " x " +
                      std::to_string(target.high) + " its place holds";
        return false;
    }
    const int colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) return decodePalette(png, info, state, out, width, height);
    png_set_expand(png);
    png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
        state.error = "unexpected row layout after conversion";
        return false;
    }
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) state.rows[y] = &out[std::size_t(y) * width * 4];
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

void setMaxDimension(int pixels) { dimensionLimit() = std::clamp(pixels, 1, kMaxDimension); }
int maxDimension() { return dimensionLimit(); }

namespace {

Decoded decodeTo(const void* data, std::size_t size, const std::string& what, const Target& target) {
    Decoded result;
    if (size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
        result.messages.push_back(what + ": not a PNG file");
        return result;
    }
    ReadState state;
    state.data = static_cast<const uint8_t*>(data);
    state.size = size;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        result.messages.push_back(what + ": out of memory");
        return result;
    }
    result.ok = decode(png, info, state, target);
    png_destroy_read_struct(&png, &info, nullptr);
    for (const std::string& w : state.warnings) result.messages.push_back(what + ": " + w);
    if (!result.ok) result.messages.push_back(what + ": " + state.error);
    return result;
}

}  // namespace

std::optional<Image> readMemory(const void* data, std::size_t size, const std::string& what) {
    Image out;
    Decoded result = decodeTo(data, size, what, {&out});
    for (const std::string& m : result.messages) log::warn("png", m);
    if (!result.ok) return std::nullopt;
    return out;
}

Decoded readMemoryInto(const void* data, std::size_t size, const std::string& what, int wide,
                       int high, uint8_t* rows) {
    return decodeTo(data, size, what, {nullptr, rows, wide, high});
}

std::optional<Image> readMemory(const void* data, std::size_t size) {
    return readMemory(data, size, "memory image");
}

std::optional<Image> readFile(const std::string& path) {
    auto bytes = files::readAll(path, files::FileKind::Picture);
    if (!bytes) {
        log::warn("png", "cannot read " + path);
        return std::nullopt;
    }
    return readMemory(bytes->data(), bytes->size(), path);
}

bool writeFile(const std::string& path, const Image& image, files::FileOps& ops) {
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
    // Encoded in memory first, so that the file is replaced whole or not at all.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&img, encoded.data(), &size, 0, image.rgba.data(), 0,
                                   nullptr)) {
        log::warn("png", "cannot encode " + path + ": " + img.message);
        png_image_free(&img);
        return false;
    }
    return files::writeAtomically(
        path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size), ops);
}

}  // namespace qm::png
