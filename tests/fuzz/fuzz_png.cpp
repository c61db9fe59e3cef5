#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

using namespace qm;

// Any file decodes to a picture whose pixels match its size, or to nothing; a decoded picture
// written out and read back is the same picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    auto image = png::readMemory(data, size, "fuzz.png");
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 || image->width > png::kMaxDimension ||
        image->height > png::kMaxDimension ||
        image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4)
        __builtin_trap();
    static const std::string file = std::string(QM_BUILD_ROOT) + "/fuzz_png_roundtrip.png";
    if (!png::writeFile(file, *image)) __builtin_trap();
    auto again = png::readFile(file);
    if (!again || again->width != image->width || again->height != image->height ||
        again->rgba != image->rgba)
        __builtin_trap();
    return 0;
}
