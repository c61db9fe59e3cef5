#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/media/Font.h"

#include <unistd.h>

using namespace qm;

// Input: a byte choosing the font, the text. Byte 0 lays the text out in the pack's font; any
// other byte takes the rest up to a NUL as a font file of its own. The picture matches its size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    if (size < 2) return 0;
    std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string path = std::string(QM_SOURCE_ASSET_DIR) + "/QuillmereSans-Regular.ttf";
    std::string_view text = in;
    // Parallel workers each write their own font file: one rewriting a file that another has
    // mapped would bring that one down.
    static const std::string ownFont =
        std::string(QM_BUILD_ROOT) + "/fuzz_label_font." + std::to_string(getpid()) + ".ttf";
    if (data[0] != 0) {
        const std::size_t split = in.find('\0');
        if (split == std::string_view::npos) return 0;
        path = ownFont;
        std::ofstream(path, std::ios::binary).write(in.data(), std::streamsize(split));
        text = in.substr(split + 1);
    }
    FontLibrary& fonts = FontLibrary::instance();
    const float sizes[] = {1, 24, 97.5f};
    const Image image = fonts.render({path}, sizes[data[0] % 3], text,
                                     TextAlignment(data[0] % 3));
    // The faces and glyphs the input loaded go with it, so that the leak check after each
    // input finds nothing held and stays cheap.
    fonts.clear();
    if (data[0] != 0) std::remove(ownFont.c_str());
    if (image.rgba.size() != std::size_t(image.width > 0 ? image.width : 0) *
                                 std::size_t(image.height > 0 ? image.height : 0) * 4)
        __builtin_trap();
    return 0;
}
