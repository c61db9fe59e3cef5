#include <filesystem>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MadeTexturePages.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/PixelFixture.h"

namespace qm::test {
namespace {

constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};

Sprite* at(Sprite* s, float x, float y, float scale = 1) {
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

// A small pack with one atlas page of 64 x 32, filled with magenta wherever no region lies,
// so that any texel read from outside a region shows:
// - "quad.png", 40 x 40, of which only the middle 20 x 20 is visible (red, green, blue and
//   white quadrants from the top left), trimmed to that box and placed at (4, 4) with two
//   transparent texels around it;
// - "edge.png", 16 x 16 yellow, untrimmed, in the page's bottom-right corner with no padding
//   towards the page's edges (the other two edges repeated twice);
// - "lost.png" on a page that is not there, and its own file (blue) beside it;
// - "loose.png", 20 x 20 blue, on no page.
class AtlasTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped()) return;
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-atlas-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "atlases");
        Image page;
        page.width = 64;
        page.height = 32;
        page.rgba.resize(64 * 32 * 4);
        auto put = [&page](int x, int y, Color4B c) {
            uint8_t* p = &page.rgba[(size_t(y) * 64 + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        };
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) put(x, y, kMagenta);
        for (int y = 2; y < 26; ++y)
            for (int x = 2; x < 26; ++x) put(x, y, {0, 0, 0, 0});
        for (int y = 4; y < 24; ++y)
            for (int x = 4; x < 24; ++x)
                put(x, y, y < 14 ? (x < 14 ? kRed : kGreen) : (x < 14 ? kBlue : kWhite));
        // its left and top edges repeated into the padding, as the generator does
        for (int y = 14; y < 32; ++y)
            for (int x = 46; x < 64; ++x) put(x, y, kYellow);
        ASSERT_TRUE(png::writeFile((dir_ / "atlases" / "p-1.png").string(), page));
        // "middle.png", 80 x 80 on a page of its own: a green middle of 64 x 64 in a
        // half-transparent rim.
        Image rimmed;
        rimmed.width = rimmed.height = 80;
        rimmed.rgba.resize(80 * 80 * 4);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool middle = x >= 8 && x < 72 && y >= 8 && y < 72;
                uint8_t* p = &rimmed.rgba[(size_t(y) * 80 + size_t(x)) * 4];
                p[1] = 255, p[3] = middle ? 255 : 128;
            }
        ASSERT_TRUE(png::writeFile((dir_ / "atlases" / "m-1.png").string(), rimmed));
        std::ofstream(dir_ / "atlases" / "index") << "# test page\n"
                                                     "page\tp-1.png\t64x32\n"
                                                     "quad.png\t4 4 20 20\t10 10\t40x40\tblend\n"
                                                     "edge.png\t48 16 16 16\t0 0\t16x16\topaque\n"
                                                     "page\tmissing-1.png\t8x8\n"
                                                     "lost.png\t0 0 8 8\t0 0\t8x8\topaque\n"
                                                     "page\tm-1.png\t80x80\n"
                                                     "middle.png\t0 0 80 80\t0 0\t80x80\tblend\n";
        writeSolid("loose.png", 20, 20, kBlue);
        writeSolid("lost.png", 8, 8, kBlue);
        files::setSearchPaths({dir_.string()});
    }
    void TearDown() override {
        PixelTest::TearDown();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    void writeSolid(const char* name, int w, int h, Color4B c) {
        ASSERT_TRUE(png::writeFile((dir_ / name).string(), solidTexture(w, h, c)->pixels()));
    }
    std::filesystem::path dir_;
};

TEST_F(AtlasTest, RegionsDrawAsTheirPicturesFromOnePageCroppedOrWhole) {
    Texture* quad = TextureCache::instance().addImage("quad.png");
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(quad->atlasPage(), nullptr);
    EXPECT_EQ(quad->contentSize(), (Size{40, 40})) << "the picture's size, not the trimmed one";
    Layer* root = LayerColor::create(kBlack);
    // 40 x 40 at scale 8 about (300, 300): the visible middle spans 220 to 380.
    root->addChild(at(Sprite::create("quad.png"), 300, 300, 8));
    root->addChild(at(Sprite::create("edge.png"), 600, 300, 6));
    root->addChild(at(Sprite::create("loose.png"), 800, 300));
    runWith(root);
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "drawn whole" : "cropped");
        renderer_->setDrawOnlyWhatShows(!whole);
        Image img = frame();
        EXPECT_TRUE(regionIs(img, {228, 308, 64, 64}, kRed));
        EXPECT_TRUE(regionIs(img, {308, 308, 64, 64}, kGreen));
        EXPECT_TRUE(regionIs(img, {228, 228, 64, 64}, kBlue));
        EXPECT_TRUE(regionIs(img, {308, 228, 64, 64}, kWhite));
        for (Rect border : {Rect{142, 142, 70, 316}, Rect{388, 142, 70, 316},
                            Rect{222, 142, 156, 70}, Rect{222, 388, 156, 70}})
            EXPECT_TRUE(regionIs(img, border, kBlack)) << "trimmed border shows no neighbour";
        EXPECT_TRUE(regionIs(img, {552, 252, 96, 96}, kYellow, 0)) << "no bleed at the page edge";
        EXPECT_TRUE(regionIs(img, {790, 290, 20, 20}, kBlue));
        EXPECT_EQ(renderer_->drawCallsLastFrame(), 3u) << "colour layer, the page, the loose file";
    }
}

// A picture's opaque middle on its page hides what lies under it, as the picture's own file
// would: the quad below is left out and the picture stays the same.
TEST_F(AtlasTest, APictureOnAPageHidesWhatItsOpaqueMiddleCovers) {
    Texture* middle = TextureCache::instance().addImage("middle.png");
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(middle->atlasPage(), nullptr);
    EXPECT_EQ(middle->gpuOpaqueBox, (TexelBox{8, 8, 72, 72}));
    EXPECT_EQ(TextureCache::instance().addImage("edge.png")->gpuOpaqueBox, (TexelBox{0, 0, 16, 16}));
    Layer* root = LayerColor::create(kBlack);
    root->addChild(at(Sprite::create("loose.png"), 300, 300));
    root->addChild(at(Sprite::create("middle.png"), 300, 300));
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {276, 276, 48, 48}, kGreen));
    EXPECT_GE(renderer_->lastFrame().hiddenQuads, 1u) << "the blue picture under the middle";
}

TEST_F(AtlasTest, TextureRectanglesInsideATrimmedRegionShowTheirPart) {
    Layer* root = LayerColor::create(kBlack);
    // the green quadrant alone, and a rectangle half in the trimmed border
    root->addChild(at(Sprite::create("quad.png", {20, 10, 10, 10}), 200, 300, 8));
    root->addChild(at(Sprite::create("quad.png", {0, 0, 20, 20}), 600, 300, 8));
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {168, 268, 64, 64}, kGreen));
    EXPECT_TRUE(regionIs(img, {608, 228, 64, 64}, kRed)) << "its bottom-right quarter";
    EXPECT_TRUE(regionIs(img, {522, 310, 156, 68}, kBlack));
    EXPECT_TRUE(regionIs(img, {522, 222, 68, 68}, kBlack));
}

TEST_F(AtlasTest, APageIsUploadedOnceAndAgainAfterTheContextIsLost) {
    Layer* root = LayerColor::create(kBlack);
    root->addChild(at(Sprite::create("quad.png"), 300, 300, 8));
    root->addChild(at(Sprite::create("edge.png"), 600, 300, 6));
    runWith(root);
    Image before = frame();
    EXPECT_EQ(renderer_->textureUploads(), 1u);
    EXPECT_EQ(TextureCache::instance().addImage("quad.png")->atlasPage()->cpuBytes(), 0u)
        << "the page is read from its file again when needed";
    ASSERT_TRUE(context_->recreate());
    graphics::invalidateStateCache();
    graphics::reloadDefaultShaders();
    graphics::reinitPrimitives();
    Director::instance().setGLDefaultValues();
    renderer_->setSurface(context_->framebuffer(), width_, height_);
    Image after = frame();
    EXPECT_EQ(renderer_->textureUploads(), 2u);
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST_F(AtlasTest, APictureWhosePageIsMissingIsReadFromItsOwnFile) {
    Texture* lost = TextureCache::instance().addImage("lost.png");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->atlasPage(), nullptr);
    EXPECT_TRUE(logged("missing-1.png"));
    Layer* root = LayerColor::create(kBlack);
    root->addChild(at(Sprite::createWithTexture(lost), 300, 300, 4));
    runWith(root);
    EXPECT_TRUE(regionIs(frame(), {286, 286, 28, 28}, kBlue));
}

TEST_F(AtlasTest, ThePageGoesWhenNoneOfItsRegionsIsUsed) {
    Director::instance().stepFrames(1);
    const std::size_t before = Texture::liveCount();
    runWith(at(Sprite::create("quad.png"), 300, 300, 8));
    TextureCache::instance().addImage("edge.png");
    Director::instance().stepFrames(1);
    EXPECT_EQ(Texture::liveCount(), before + 3) << "two regions and their page";
    TextureCache::instance().releaseUnused(0);
    EXPECT_EQ(Texture::liveCount(), before + 3)
        << "the page stays for the region in use, and its unused region costs nothing more";
    EXPECT_TRUE(regionIs(frame(), {308, 308, 64, 64}, kGreen));
    Director::instance().reset();
    TextureCache::instance().releaseUnused(64 * 32 * 4);
    EXPECT_EQ(Texture::liveCount(), before + 3) << "an unused page within the budget stays";
    TextureCache::instance().releaseUnused(64 * 32 * 4 - 1);
    EXPECT_EQ(Texture::liveCount(), before) << "the page goes with all its regions";
}

// Made textures (the labels' text) come from a shared page: identical pictures share texels,
// all of them draw in one call, and each looks as it does as a texture of its own.
TEST_F(PixelTest, MadeTexturesShareAPageAndLookAsTexturesOfTheirOwn) {
    MadeTexturePages::instance().startNewPage();
    const Image pictures[] = {quadrants(16)->pixels(), quadrants(16)->pixels(),
                              solidTexture(8, 12, kGreen)->pixels()};
    Layer* root = Layer::create();
    Texture* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = MadeTexturePages::instance().make(pictures[i], "made");
        root->addChild(at(Sprite::createWithTexture(made[i]), 100.0f + 200 * i, 150, 5.5f));
        root->addChild(at(Sprite::createWithTexture(Texture::createWithImage(pictures[i], "own")),
                          100.0f + 200 * i, 500, 5.5f));
    }
    ASSERT_NE(made[0]->atlasPage(), nullptr);
    EXPECT_EQ(made[1]->atlasPage(), made[0]->atlasPage());
    EXPECT_EQ(made[1]->regionInPage(), made[0]->regionInPage()) << "the same picture once";
    EXPECT_NE(made[2]->regionInPage(), made[0]->regionInPage());
    runWith(root);
    Image img = frame();
    int largest = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 700; ++x)
            for (int k = 0; k < 3; ++k) {
                auto channel = [&](int row) {
                    return int(img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4 + size_t(k)]);
                };
                // design y 150 and 500 about their centres: rows 618 and 268
                largest = std::max(largest, std::abs(channel(518 + y) - channel(168 + y)));
            }
    EXPECT_LE(largest, 1);
    EXPECT_TRUE(regionIs(img, {480, 120, 40, 60}, kGreen));
}

TEST_F(PixelTest, AFullMadeTexturePageMakesWayForAFreshOne) {
    MadeTexturePages::instance().startNewPage();
    using Pages = MadeTexturePages;
    // the largest pictures a page takes, two texels of padding around each
    const int perPage = (Pages::kPageWide / (Pages::kMaxWide + 4)) * (Pages::kPageHigh / (Pages::kMaxHigh + 4));
    ASSERT_GE(perPage, 1);
    std::vector<RefPtr<Texture>> made;
    for (int i = 0; i <= perPage; ++i) {
        Image big = solidTexture(Pages::kMaxWide, Pages::kMaxHigh, i < perPage ? kRed : kBlue)->pixels();
        big.rgba[size_t(i) * 4] = 7;  // all different pictures
        made.push_back(Pages::instance().make(big, "big"));
    }
    EXPECT_EQ(made[size_t(perPage) - 1]->atlasPage(), made[0]->atlasPage());
    EXPECT_NE(made[size_t(perPage)]->atlasPage(), made[0]->atlasPage());
    Layer* root = Layer::create();
    root->addChild(at(Sprite::createWithTexture(made[0].get()), 300, 400, 0.5f));
    root->addChild(at(Sprite::createWithTexture(made.back().get()), 700, 400, 0.5f));
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {240, 380, 120, 40}, kRed));
    EXPECT_TRUE(regionIs(img, {640, 380, 120, 40}, kBlue));
    EXPECT_EQ(MadeTexturePages::instance().make(solidTexture(600, 10, kRed)->pixels(), "wide")->atlasPage(),
              nullptr)
        << "wider than a shared page takes";
}

}  // namespace
}  // namespace qm::test
