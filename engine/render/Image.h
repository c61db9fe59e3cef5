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
// No picture of ours is larger; a header that claims more is refused before anything is
// allocated for it.
inline constexpr int kMaxDimension = 8192;
// The renderer lowers the limit to its largest texture (never above kMaxDimension).
void setMaxDimension(int pixels);

// Decodes a PNG file to 8-bit RGBA; nullopt (and a log line) for a missing, truncated, corrupt
// or oversized file.
std::optional<Image> readFile(const std::string& path);
std::optional<Image> readMemory(const void* data, std::size_t size);
// `what` names the image in the log lines.
std::optional<Image> readMemory(const void* data, std::size_t size, const std::string& what);
// Writes RGBA with alpha; false (and a log line) when the file cannot be written.
bool writeFile(const std::string& path, const Image& image);
}  // namespace png

}  // namespace qm
