/*
 * Checks png::readMemory against files made in memory, so no picture on disk is needed. encode()
 * writes well-formed files through libpng from known samples, and the decoded RGBA bytes are
 * compared with values worked out from those samples. headerOnly() builds files by hand for sizes
 * that could not be encoded in practice. Failures are judged by the absent image together with the
 * log lines caught by logWhile(). The size limit is state shared by the whole process, so the test
 * that lowers it must also put it back.
 */
#include <png.h>
#include <zlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

// A PNG written with libpng's row interface: `samples` holds every channel of every pixel at
// the file's bit depth (16-bit samples big-endian, as PNG stores them).
Bytes encode(int width, int height, int colourType, int depth, bool interlaced,
             const std::vector<uint16_t>& samples, const std::vector<png_color>& palette = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file in pieces of its own choosing, and the callback appends them to
    // the vector whose address was given as its io pointer. The vector must therefore stay in
    // place until png_write_end is done.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette chunk has to be set before png_write_info, which writes the chunks that come
    // ahead of the pixels.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    // The channel count is not passed in but follows from the sample count, so samples must hold a
    // whole number of channels for every pixel: 429 samples for 13 x 11 pixels make 3.
    const int channels = int(samples.size()) / (width * height);
    std::vector<Bytes> rows(height);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * channels; ++i) {
            uint16_t v = samples[std::size_t(y) * width * channels + i];
            // High byte first for 16-bit samples: 0x1234 becomes 0x12, 0x34.
            if (depth == 16) rows[y].push_back(uint8_t(v >> 8));
            rows[y].push_back(uint8_t(v));
        }
    }
    // Interlacing goes over the picture seven times, so libpng needs pointers to the complete set
    // of rows at once. They point into rows, which must not change until the image is written.
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());
    png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Every pixel a different colour, so a row or pass put in the wrong place shows.
std::vector<uint16_t> pattern(int width, int height, int channels, int depth) {
    std::vector<uint16_t> s;
    // The remainder keeps values inside the sample range. For the second pixel of the first row,
    // 37 * 331 = 12247 stays as it is at 16 bits and becomes 215 at 8 bits.
    const uint32_t top = depth == 16 ? 65535 : 255;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                s.push_back(uint16_t((x * 37 + y * 101 + c * 53) * 331 % (top + 1)));
    return s;
}

// Rounds to the nearest 8-bit value by adding half the divisor first; dropping the low byte would
// differ for some samples. The largest sum, 65535 * 255 + 32767, still fits 32 bits.
uint8_t to8(uint16_t v, int depth) { return depth == 16 ? uint8_t((v * 255u + 32767u) / 65535u) : uint8_t(v); }

// Collects the message texts logged while f runs and drops their level and second field. The sink
// refers to the local vector, so it has to be removed before the function returns.
std::vector<std::string> logWhile(const std::function<void()>& f) {
    std::vector<std::string> lines;
    int sink = log::addSink([&](LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
    f();
    log::removeSink(sink);
    return lines;
}

// The expected colours are not multiplied by alpha, so this also fixes that readMemory returns
// straight alpha.
TEST(PngTest, EveryColourTypeAndDepthDecodesExactlyAlsoInterlaced) {
    struct Case {
        const char* name;
        int colourType;
        int channels;
        int depth;
    } cases[] = {
        {"grey 8", PNG_COLOR_TYPE_GRAY, 1, 8},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 1, 16},
        {"grey+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 2, 16},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 3, 8},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 3, 16},
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 4, 8},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 4, 16},
    };
    const int w = 13, h = 11;  // not a multiple of the interlace passes' 8 x 8 tiles
    for (const Case& c : cases) {
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (interlaced ? " interlaced" : ""));
            auto samples = pattern(w, h, c.channels, c.depth);
            Bytes file = encode(w, h, c.colourType, c.depth, interlaced, samples);
            auto image = png::readMemory(file.data(), file.size());
            ASSERT_TRUE(image);
            ASSERT_EQ(image->width, w);
            ASSERT_EQ(image->height, h);
            for (int i = 0; i < w * h; ++i) {
                const uint16_t* px = &samples[std::size_t(i) * c.channels];
                uint8_t grey = to8(px[0], c.depth);
                // Grey is spread over the three colour channels and alpha starts opaque; the lines
                // below replace only what the colour type really stores.
                uint8_t want[4] = {grey, grey, grey, 255};
                if (c.channels >= 3) {
                    for (int k = 0; k < 3; ++k) want[k] = to8(px[k], c.depth);
                }
                if (c.channels == 2) want[3] = to8(px[1], c.depth);
                if (c.channels == 4) want[3] = to8(px[3], c.depth);
                const uint8_t* got = &image->rgba[std::size_t(i) * 4];
                ASSERT_EQ(Bytes(got, got + 4), Bytes(want, want + 4)) << "pixel " << i;
            }
        }
    }
}

// 0x8080 is exactly 128 * 257, so plain scaling gives 128. A decoder that took 16-bit samples for
// linear light and converted them to sRGB would give about 188.
TEST(PngTest, UntaggedSixteenBitGreyIsNotGammaConverted) {
    Bytes file = encode(2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x8080, 0x8080});
    auto image = png::readMemory(file.data(), file.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba[0], 128);
}

// An IHDR chunk with any size the header cares to claim, then an empty IDAT chunk.
Bytes headerOnly(uint32_t width, uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    Bytes ihdr = {'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(v >> s));
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods 0. The
    // header is valid apart from its size, so nothing else can cause the refusal.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    // The length counts the data alone, 4 + 4 + 5 bytes, while the checksum below also covers the
    // four letters of the type. That is why the chunk is gathered in its own vector first.
    be32(13);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    be32(uint32_t(crc32(0, ihdr.data(), uInt(ihdr.size()))));
    const uint8_t idat[] = {'I', 'D', 'A', 'T'};
    be32(0);
    out.insert(out.end(), idat, idat + 4);
    be32(uint32_t(crc32(0, idat, 4)));
    return out;
}

// The sizes cover both a huge area and a single side one past the limit. 1000000 x 1000 pixels
// would need 4,000,000,000 bytes as RGBA, so the refusal must come from the header, before memory
// is set aside.
TEST(PngTest, HeadersClaimingHugeImagesAreRefusedBeforeDecoding) {
    struct Case {
        uint32_t width, height;
    } cases[] = {{1000000, 1000}, {1000000, 1000000}, {8193, 1}, {1, 8193}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Bytes file = headerOnly(c.width, c.height);
        std::optional<Image> image;
        auto lines = logWhile([&] { image = png::readMemory(file.data(), file.size(), "big.png"); });
        EXPECT_FALSE(image);
        EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr(
                               "big.png: the image is " + std::to_string(c.width) + " x " +
                               std::to_string(c.height) + ", larger than the 8192 x 8192")));
    }
    // With the limit at 16, a width of 17 is refused. The same bytes decode once the limit is
    // restored, which shows that the limit alone was the cause; left lowered, it would also affect
    // later tests.
    png::setMaxDimension(16);
    Bytes file = encode(17, 1, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint16_t>(17, 9));
    EXPECT_FALSE(png::readMemory(file.data(), file.size()));
    png::setMaxDimension(png::kMaxDimension);
    EXPECT_TRUE(png::readMemory(file.data(), file.size()));
}

// For the truncated file only the name prefix is checked, because how decoding fails depends on
// where the data stops. The empty vector may hand over a null pointer with size 0, which must be
// handled as not being a PNG.
TEST(PngTest, BrokenFilesAreLoggedNotDecoded) {
    Bytes good = encode(4, 4, PNG_COLOR_TYPE_RGB, 8, false, pattern(4, 4, 3, 8));
    struct Case {
        const char* name;
        Bytes file;
        const char* logged;
    } cases[] = {
        {"truncated", Bytes(good.begin(), good.begin() + long(good.size() / 2)), "x.png: "},
        {"not a png", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "x.png: not a PNG file"},
        {"empty", Bytes{}, "x.png: not a PNG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Image> image;
        auto lines = logWhile([&] { image = png::readMemory(c.file.data(), c.file.size(), "x.png"); });
        EXPECT_FALSE(image);
        EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr(c.logged)));
    }
}

// A bad index does not fail the whole picture: the first two pixels keep their palette colours and
// the third becomes transparent black. The log line is matched in full here, not as a part.
TEST(PngTest, PaletteIndexOutOfRangeIsLogged) {
    std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}};
    Bytes file = encode(3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 7}, palette);
    std::optional<Image> image;
    auto lines = logWhile([&] { image = png::readMemory(file.data(), file.size(), "pal.png"); });
    EXPECT_THAT(lines, ::testing::Contains(
                           "pal.png: palette index 7 is past the 2 colours of the palette"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba, (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qm
