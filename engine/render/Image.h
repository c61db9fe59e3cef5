#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Files.h"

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
void premultiplyAlpha(uint8_t* rgba, std::size_t texels);
void unpremultiplyAlpha(Image& image);

namespace png {
// No picture of ours is larger; a header that claims more is refused before anything is
// allocated for it.
inline constexpr int kMaxDimension = 8192;
// The renderer lowers the limit to its largest texture (never above kMaxDimension).
void setMaxDimension(int pixels);
int maxDimension();

// Decodes a PNG file to 8-bit RGBA; nullopt (and a log line) for a missing, truncated, corrupt
// or oversized file.
std::optional<Image> readFile(const std::string& path);
std::optional<Image> readMemory(const void* data, std::size_t size);
// `what` names the image in the log lines.
std::optional<Image> readMemory(const void* data, std::size_t size, const std::string& what);
// What decoding a file into rows of a larger picture gave: `messages` are the log lines it
// did not write (a warning, or why it failed), each naming the file.
struct Decoded {
    bool ok = false;
    std::vector<std::string> messages;
};
// Decodes a PNG that must be exactly `wide` x `high` into `rows` (`wide` texels of RGBA a row,
// straight alpha). It logs nothing, so that parts of one picture can be decoded on several
// threads at once.
Decoded readMemoryInto(const void* data, std::size_t size, const std::string& what, int wide,
                       int high, uint8_t* rows);
// Writes RGBA with alpha, encoded in memory and then replacing the file atomically
// (files::writeAtomically): after a failure or a kill at any moment the file is the old
// picture or the new one, whole. False (and a log line) when it cannot be written.
bool writeFile(const std::string& path, const Image& image,
               files::FileOps& ops = files::systemFileOps());
}  // namespace png

}  // namespace qm
