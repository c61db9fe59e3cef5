#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// 8-bit RGBA pixels, rows top to bottom, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Straight alpha to premultiplied and back, in place (textures and framebuffers keep
// premultiplied pixels, PNG files straight ones).
void premultiplyAlpha(Image& image);
void unpremultiplyAlpha(Image& image);

namespace png {
// Decodes a PNG file; nullopt (and a log line) for a missing, truncated or corrupt file.
std::optional<Image> readFile(const std::string& path);
std::optional<Image> readMemory(const void* data, std::size_t size);
// Writes RGBA with alpha; false (and a log line) when the file cannot be written.
bool writeFile(const std::string& path, const Image& image);
}  // namespace png

}  // namespace qm
