/*
 * Writes a small picture atlas into a temporary directory and checks that a page stored as several
 * PNG bands loads as the same pixels as a page stored in one file. The fixture puts known pixels,
 * an index and a plain blue fallback picture on disk, then points the asset search at them. The
 * tests load pictures by name through the texture cache, and a null atlas page together with blue
 * pixels shows that the fallback was taken. The parameterised tests damage a band or the index
 * after the fixture's setup and before the first load. The last test parses index text without any
 * files.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {
namespace {

// 40 is not a multiple of 16, so the last band is short and that edge is tested with the rest.
constexpr int kWide = 64, kHigh = 40, kBandRows = 16;

// Every texel different, with transparent, translucent and opaque alpha, so that a band out of
// place, a row lost or a band premultiplied twice changes the page.
Image pagePixels() {
    Image page;
    page.width = kWide;
    page.height = kHigh;
    page.rgba.resize(std::size_t(kWide) * kHigh * 4);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            uint8_t* p = &page.rgba[(std::size_t(y) * kWide + std::size_t(x)) * 4];
            // Red and green together identify the texel: within 64 by 40 they reach 252 and 234,
            // so neither wraps. Blue does wrap, as x * y goes up to 2457. A larger page would make
            // red or green repeat.
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 6), p[2] = uint8_t(x * y);
            p[3] = uint8_t((x + y) % 3 == 0 ? 255 : (x + y) % 3 == 1 ? 0 : 40 + 5 * x);
        }
    return page;
}

// Copies whole rows, so the width stays that of the source. Nothing is clamped: top + count must
// not exceed the height of the source.
Image rows(const Image& from, int top, int count) {
    Image out;
    out.width = from.width;
    out.height = count;
    const auto begin = from.rgba.begin() + std::ptrdiff_t(top) * from.width * 4;
    out.rgba.assign(begin, begin + std::ptrdiff_t(count) * from.width * 4);
    return out;
}

// The same page twice: "whole-1.png" in one file and "banded-1.png" in bands of 16 rows
// (16, 16 and 8), one picture covering each; "banded.png" has its own file (blue) too.
class AtlasBandsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The name of a parameterised test holds a '/', which would split the directory name in
        // two. The process id keeps test processes running side by side out of each other's files.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-bands-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::create_directories(dir_ / "atlases");
        const Image page = pagePixels();
        ASSERT_TRUE(png::writeFile(path("atlases/whole-1.png"), page));
        // Bands start at rows 0, 16 and 32, and the last takes min(16, 40 - 32) = 8 rows. File
        // names count from 1, so band 0 is written as banded-1-band1.png.
        for (int band = 0; band * kBandRows < kHigh; ++band)
            ASSERT_TRUE(png::writeFile(path("atlases/banded-1-band" + std::to_string(band + 1) + ".png"),
                                       rows(page, band * kBandRows,
                                            std::min(kBandRows, kHigh - band * kBandRows))));
        // The stream is a temporary, closed at the end of this statement, so the index is complete
        // on disk before a test loads anything.
        std::ofstream(dir_ / "atlases" / "index") << "page\twhole-1.png\t64x40\n"
                                                     "whole.png\t0 0 64 40\t0 0\t64x40\tblend\n"
                                                     "page\tbanded-1.png\t64x40\tbands 16\n"
                                                     "banded.png\t0 0 64 40\t0 0\t64x40\tblend\n";
        Image blue;
        blue.width = kWide;
        blue.height = kHigh;
        blue.rgba.assign(std::size_t(kWide) * kHigh * 4, 0);
        // Opaque blue differs from the page at the very first texel, where the page's blue is 0 *
        // 0 = 0. Looking at rgba[2] is therefore enough to tell which source a picture came from.
        for (std::size_t i = 0; i < blue.rgba.size(); i += 4) blue.rgba[i + 2] = blue.rgba[i + 3] = 255;
        ASSERT_TRUE(png::writeFile(path("banded.png"), blue));
        files::setSearchPaths({dir_.string()});
        // The cache is shared by the whole process, and the tests reuse the same picture names, so
        // textures from an earlier test must go first.
        TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        // Textures go before the directory, since a page may read its files again when its pixels
        // are asked for.
        TextureCache::instance().removeAllTextures();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(AtlasBandsTest, ABandedPageHasThePixelsOfThePageReadWholeAndReadsThemAgain) {
    Texture* whole = TextureCache::instance().addImage("whole.png");
    Texture* banded = TextureCache::instance().addImage("banded.png");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(banded, nullptr);
    ASSERT_NE(banded->atlasPage(), nullptr);
    // Were both pictures on one page, the comparisons below would hold without a band being read.
    ASSERT_NE(whole->atlasPage(), banded->atlasPage());
    Image expected = pagePixels();
    // Pages hold premultiplied pixels, while the files were written from the plain ones.
    premultiplyAlpha(expected);
    EXPECT_EQ(whole->atlasPage()->pixels().rgba, expected.rgba);
    EXPECT_EQ(banded->atlasPage()->pixels().rgba, expected.rgba);
    // As after an upload: a lost context reads the bands again.
    banded->atlasPage()->dropPixelsIfReloadable();
    // Zero bytes proves that the pixels were let go, so the next call has to go back to the band
    // files.
    EXPECT_EQ(banded->atlasPage()->cpuBytes(), 0u);
    EXPECT_EQ(banded->atlasPage()->pixels().rgba, expected.rgba);
    EXPECT_EQ(banded->pixels().rgba, expected.rgba) << "the picture as its own file has it";
}

// Reads the whole file before opening it for writing, because opening truncates it. The file must
// exist, as the result of the read is dereferenced unchecked. A plain function pointer is taken,
// so a lambda passed here cannot capture.
void rewrite(const std::string& file, void (*change)(std::string&)) {
    std::string bytes = *files::readAll(file, files::FileKind::Picture);
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The band is a path relative to the test directory and is also the text expected in the log; make
// receives the full path.
struct BadBand {
    const char* fault;
    const char* band;
    void (*make)(const std::string& file);
};

// The last case is a valid PNG of 15 rows where the index calls for 16, so only a check of its
// size can find the fault.
const BadBand kBadBands[] = {
    {"missing", "atlases/banded-1-band2.png", [](const std::string& f) { std::filesystem::remove(f); }},
    {"truncated", "atlases/banded-1-band3.png",
     [](const std::string& f) { rewrite(f, [](std::string& b) { b.resize(b.size() / 2); }); }},
    // a byte of the compressed rows: the chunk's CRC no longer matches
    {"corrupted", "atlases/banded-1-band2.png",
     [](const std::string& f) { rewrite(f, [](std::string& b) { b[b.find("IDAT") + 10] ^= 0x55; }); }},
    {"a row short", "atlases/banded-1-band2.png",
     [](const std::string& f) { ASSERT_TRUE(png::writeFile(f, rows(pagePixels(), 16, 15))); }},
};

class AtlasBadBandTest : public AtlasBandsTest, public ::testing::WithParamInterface<BadBand> {};

// The damage is done before the first load. The closing check on whole.png shows that one broken
// page leaves the other page usable.
TEST_P(AtlasBadBandTest, MakesABrokenPageWhosePicturesComeFromTheirOwnFiles) {
    GetParam().make(path(GetParam().band));
    Texture* banded = TextureCache::instance().addImage("banded.png");
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(banded->atlasPage(), nullptr);
    EXPECT_EQ(banded->pixels().rgba[2], 255) << "blue, from its own file";
    EXPECT_TRUE(logged(GetParam().band));
    EXPECT_TRUE(logged("atlas page atlases/banded-1.png cannot be read"));
    EXPECT_NE(TextureCache::instance().addImage("whole.png")->atlasPage(), nullptr);
}

// Test names may not contain spaces, so "a row short" becomes "arowshort".
INSTANTIATE_TEST_SUITE_P(Faults, AtlasBadBandTest, ::testing::ValuesIn(kBadBands),
                         [](const auto& info) {
                             std::string name = info.param.fault;
                             std::erase(name, ' ');
                             return name;
                         });

struct OversizedPage {
    const char* what;
    const char* pageLine;
    const char* logLine;
};

// The first three cases break the limit on a side. The last has an allowed size and fails only
// because 41 rows a band is more than the page's 40.
const OversizedPage kOversizedPages[] = {
    {"60000 a side", "page\tbanded-1.png\t60000x60000\tbands 60000",
     "atlas page atlases/banded-1.png is 60000x60000, not 1 to 4096 pixels a side"},
    {"as large as an int", "page\tbanded-1.png\t2147483647x2147483647\tbands 16",
     "atlas page atlases/banded-1.png is 2147483647x2147483647, not 1 to 4096 pixels a side"},
    {"8192 a side", "page\tbanded-1.png\t8192x8192\tbands 16",
     "atlas page atlases/banded-1.png is 8192x8192, not 1 to 4096 pixels a side"},
    {"bands of more rows than it has", "page\tbanded-1.png\t64x40\tbands 41",
     "atlas page atlases/banded-1.png is 40 rows high, fewer than its bands of 41"},
};

class AtlasOversizedPageTest : public AtlasBandsTest,
                               public ::testing::WithParamInterface<OversizedPage> {};

// Refused from the index alone: a page of 60000 x 60000 would be 14 GB before its files
// were found not to match it.
TEST_P(AtlasOversizedPageTest, IsABrokenPageRefusedBeforeAnythingIsAllocated) {
    // Replaces the index from the setup, changing only the banded page's line; its picture still
    // claims 64x40.
    std::ofstream(dir_ / "atlases" / "index", std::ios::trunc)
        << "page\twhole-1.png\t64x40\n"
           "whole.png\t0 0 64 40\t0 0\t64x40\tblend\n"
        << GetParam().pageLine << "\nbanded.png\t0 0 64 40\t0 0\t64x40\tblend\n";
    Texture* banded = TextureCache::instance().addImage("banded.png");
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(banded->atlasPage(), nullptr);
    EXPECT_EQ(banded->pixels().rgba[2], 255) << "blue, from its own file";
    EXPECT_TRUE(logged(std::string("textures: ") + GetParam().logLine));
    EXPECT_TRUE(logged("atlas page atlases/banded-1.png cannot be read"));
    // A band that fails to read is logged by name, as the bad band test expects, so silence here
    // shows that the size check came first.
    EXPECT_FALSE(logged("banded-1-band")) << "none of its files is opened";
    EXPECT_NE(TextureCache::instance().addImage("whole.png")->atlasPage(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Limits, AtlasOversizedPageTest, ::testing::ValuesIn(kOversizedPages),
                         [](const auto& info) {
                             // Each character that is not a letter or digit is dropped: "60000 a
                             // side" becomes "60000aside".
                             std::string name = info.param.what;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

// The renderer lowers the limit to its largest texture. Here it takes the pictures' own files
// too, which are as large as the pages.
TEST_F(AtlasBandsTest, APageLargerThanTheRenderersTexturesIsBroken) {
    // 48 lies below the width of 64, so both the page and the blue file are refused and no texture
    // is left to return.
    png::setMaxDimension(48);
    EXPECT_EQ(TextureCache::instance().addImage("banded.png"), nullptr);
    // The limit holds for the whole process, so it is put back at once. The check above is an
    // EXPECT, which does not leave the test early.
    png::setMaxDimension(png::kMaxDimension);
    EXPECT_TRUE(logged("textures: atlas page atlases/banded-1.png is 64x40, not 1 to 48 pixels "
                       "a side"));
    EXPECT_TRUE(logged("atlas page atlases/banded-1.png cannot be read"));
    // The refused page is remembered until a release, so without this call the restored limit
    // would not bring it back.
    TextureCache::instance().releaseUnused(0);
    Texture* again = TextureCache::instance().addImage("banded.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->atlasPage(), nullptr) << "a page refused once is tried again after a release";
}

TEST(AtlasIndexBands, APageLineMayNameItsBandsAndAnOldOneIsOneFile) {
    const atlas::Index index = atlas::parse("page\told-1.png\t8x20\n"
                                            "a.png\t0 0 8 8\t0 0\t8x8\topaque\n"
                                            "page\tnew-1.png\t8x20\tbands 8\n"
                                            "b.png\t0 0 8 8\t0 0\t8x8\topaque\n"
                                            "page\tbad-1.png\t8x20\tbands 0\n"
                                            "c.png\t0 0 8 8\t0 0\t8x8\topaque\n"
                                            "page\tbad-2.png\t8x20\tstripes 8\n"
                                            "d.png\t0 0 8 8\t0 0\t8x8\topaque\n",
                                            "test");
    ASSERT_TRUE(index.count("a.png") && index.count("b.png"));
    // A band height of 0 or an unknown word in the third field rejects the page line, and the
    // picture listed under it goes too.
    EXPECT_FALSE(index.count("c.png") || index.count("d.png")) << "a page line not understood";
    const auto old = atlas::pageFiles(index.at("a.png"));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].name, "atlases/old-1.png");
    EXPECT_EQ(old[0].rows, 20);
    const auto bands = atlas::pageFiles(index.at("b.png"));
    // 20 rows in bands of 8 make 8, 8 and 4: the bands start at rows 0, 8 and 16, and the last
    // keeps the 20 - 16 = 4 rows left.
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].name, "atlases/new-1-band1.png");
    EXPECT_EQ(bands[2].name, "atlases/new-1-band3.png");
    EXPECT_EQ(bands[1].firstRow, 8);
    EXPECT_EQ(bands[2].firstRow, 16);
    EXPECT_EQ(bands[2].rows, 4);
}

}  // namespace
}  // namespace qm::test
