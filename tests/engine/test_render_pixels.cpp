/*
 * Draws small scenes through the real renderer, reads the framebuffer back and compares regions of
 * it with expected colours. Most tests build nodes, hand the root to runWith, take an Image with
 * frame() and check it with regionIs, whose rectangles are in design units with y pointing up;
 * around() adds the check that nothing spilled over the edge. Parameterised tables cover
 * placement, orientation and colour. Later tests draw into a RenderTexture and inspect it both on
 * screen and as an image whose rows run from the top, and the last one repeats the checks on a
 * framebuffer of another shape.
 */
#include <filesystem>

#include "engine/base/Trace.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/PixelFixture.h"

namespace qm::test {
namespace {

// A thin frame of design rectangles just outside `r`, which must stay background.
std::vector<Rect> around(Rect r, float gap = 3, float thick = 10) {
    // Four strips: left, right, below, above. The gap leaves the edge pixels themselves unchecked,
    // and the corners are not covered. For {250, 375, 100, 50} the left strip spans x 237 to 247
    // and the right one x 353 to 363.
    return {{r.minX() - gap - thick, r.minY(), thick, r.size.height},
            {r.maxX() + gap, r.minY(), thick, r.size.height},
            {r.minX(), r.minY() - gap - thick, r.size.width, thick},
            {r.minX(), r.maxY() + gap, r.size.width, thick}};
}

// One sprite placement and the design rectangle it must fill. The sprite is 100 x 50 and sits at
// (300, 400) in each case, so `covered` follows from the other fields alone.
struct PlacementCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect covered;
};

class PlacementTest : public PixelTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, SpriteCoversTheRectangleItsAnchorScaleAndRotationGive) {
    const PlacementCase& c = GetParam();
    Sprite* s = Sprite::createWithTexture(solidTexture(100, 50, kRed));
    // The anchor point is what lands on this position, and scale and rotation act about it. In
    // "squeezed" the size becomes 50 x 150, so the rectangle starts at (300 - 25, 400 - 75) =
    // (275, 325).
    s->setPosition(300, 400);
    s->setAnchorPoint(c.anchor);
    s->setScale(c.scaleX, c.scaleY);
    s->setRotation(c.rotation);
    Layer* root = Layer::create();
    root->addChild(s);
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, c.covered, kRed));
    for (Rect outside : around(c.covered)) EXPECT_TRUE(regionIs(img, outside, kBlack));
}

// Rotation is in degrees, clockwise. In "turned_about_corner" the lower-left corner stays at (300,
// 400), the 100-wide side swings down to y 300 and the 50-high side points right, which gives
// {300, 300, 50, 100}. The lambda turns `name` into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sprites, PlacementTest,
    ::testing::Values(PlacementCase{"centre", {0.5f, 0.5f}, 1, 1, 0, {250, 375, 100, 50}},
                      PlacementCase{"lower_left", {0, 0}, 1, 1, 0, {300, 400, 100, 50}},
                      PlacementCase{"upper_right", {1, 1}, 1, 1, 0, {200, 350, 100, 50}},
                      PlacementCase{"scaled", {0.5f, 0.5f}, 2, 2, 0, {200, 350, 200, 100}},
                      PlacementCase{"squeezed", {0.5f, 0.5f}, 0.5f, 3, 0, {275, 325, 50, 150}},
                      PlacementCase{"turned", {0.5f, 0.5f}, 1, 1, 90, {275, 350, 50, 100}},
                      PlacementCase{"turned_about_corner", {0, 0}, 1, 1, 90, {300, 300, 50, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The four colours are those expected in each corner on screen after the turn or flip, not those
// of the texture.
struct OrientationCase {
    const char* name;
    float rotation;
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class OrientationTest : public PixelTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, ImageTopRowIsDrawnAtTheTopAndTurnsClockwise) {
    const OrientationCase& c = GetParam();
    Sprite* s = Sprite::createWithTexture(quadrants(64));
    s->setPosition(512, 384);
    // Doubling 64 texels gives a 128-unit square, x 448 to 576 and y 320 to 448. The regions
    // checked below stay 2 units inside its outer edge and 6 away from the centre lines, where
    // filtering may mix neighbouring quadrants.
    s->setScale(2);
    s->setRotation(c.rotation);
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    Layer* root = Layer::create();
    root->addChild(s);
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {450, 390, 56, 56}, c.topLeft)) << "top left";
    EXPECT_TRUE(regionIs(img, {518, 390, 56, 56}, c.topRight)) << "top right";
    EXPECT_TRUE(regionIs(img, {450, 322, 56, 56}, c.bottomLeft)) << "bottom left";
    EXPECT_TRUE(regionIs(img, {518, 322, 56, 56}, c.bottomRight)) << "bottom right";
}

// The "upright" row gives the texture's own layout. A clockwise quarter turn moves the bottom left
// corner to the top left, so blue comes first, then red, white and green.
INSTANTIATE_TEST_SUITE_P(
    Sprites, OrientationTest,
    ::testing::Values(OrientationCase{"upright", 0, false, false, kRed, kGreen, kBlue, kWhite},
                      OrientationCase{"quarter_turn", 90, false, false, kBlue, kRed, kWhite, kGreen},
                      OrientationCase{"flip_x", 0, true, false, kGreen, kRed, kWhite, kBlue},
                      OrientationCase{"flip_y", 0, false, true, kBlue, kWhite, kRed, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

// One texel colour drawn with a tint and an opacity over a solid background, and the resulting
// framebuffer colour.
struct ColourCase {
    const char* name;
    Color4B texel;  // straight alpha, as a PNG holds it
    Color3B tint;
    uint8_t opacity;
    Color4B background;
    Color4B expected;
};

class ColourTest : public PixelTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, OpacityAndTintBlendPremultiplied) {
    const ColourCase& c = GetParam();
    // The background is an opaque colour layer and also the sprite's parent, so the blend has a
    // known destination under the whole sprite.
    Layer* root = LayerColor::create(c.background);
    Sprite* s = Sprite::createWithTexture(solidTexture(100, 100, c.texel));
    s->setPosition(512, 384);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    root->addChild(s);
    runWith(root);
    EXPECT_TRUE(regionIs(frame(), {462, 334, 100, 100}, c.expected));
}

// A result channel is source * alpha + background * (1 - alpha). For
// "tint_and_opacity_over_colour" the tint leaves (0, 255, 0); at opacity 128 that adds 128 of
// green, and the blue behind keeps 255 * 127 / 255 = 127. "transparent_texel" has red stored under
// zero alpha: if colour were not multiplied by alpha, that red would be added to the green.
INSTANTIATE_TEST_SUITE_P(
    Sprites, ColourTest,
    ::testing::Values(
        ColourCase{"opaque", kRed, Color3B::white(), 255, kBlack, kRed},
        ColourCase{"half_opacity", kRed, Color3B::white(), 128, kBlack, {128, 0, 0, 255}},
        ColourCase{"tint", kWhite, {255, 128, 0}, 255, kBlack, {255, 128, 0, 255}},
        ColourCase{"tint_and_opacity_over_colour", kWhite, {0, 255, 0}, 128, kBlue, {0, 128, 127, 255}},
        ColourCase{"half_transparent_texel", {255, 255, 255, 128}, Color3B::white(), 255, kBlue,
                   {128, 128, 255, 255}},
        ColourCase{"transparent_texel", {255, 0, 0, 0}, Color3B::white(), 255, kGreen, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelTest, ColourLayerOpacityBlendsOverWhatIsBelow) {
    Layer* root = LayerColor::create(kBlue);
    // Half-opaque red gives 128 and leaves 127 of the blue. The layer starts at the origin, so the
    // second region, from x 210, sees just the root.
    root->addChild(LayerColor::create({255, 0, 0, 128}, 200, 100));
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {0, 0, 200, 100}, {128, 0, 127, 255}));
    EXPECT_TRUE(regionIs(img, {210, 0, 100, 100}, kBlue));
}

TEST_F(PixelTest, ZOrderThenArrivalDecidesWhatIsOnTop) {
    Layer* root = Layer::create();
    Sprite* high = Sprite::createWithTexture(solidTexture(100, 100, kRed));      // 150-250, 150-250
    Sprite* low = Sprite::createWithTexture(solidTexture(100, 100, kGreen));     // 200-300, 150-250
    Sprite* laterSameZ = Sprite::createWithTexture(solidTexture(100, 100, kBlue));  // 180-280, 210-310
    high->setPosition(200, 200);
    low->setPosition(250, 200);
    laterSameZ->setPosition(230, 260);
    // `low` is added after `high` but has the smaller z, so arrival order alone would put it on
    // top; `laterSameZ` ties with `high` and wins by arrival.
    root->addChild(high, 1);
    root->addChild(low, 0);
    root->addChild(laterSameZ, 1);
    Sprite* below = Sprite::createWithTexture(solidTexture(40, 40, kWhite));
    // Child positions count from the parent's lower-left corner, here (180, 210), so this sprite
    // is centred at (230, 260), wholly behind its parent. The z of -1 orders it against the
    // parent's own picture; white showing there would mean it was drawn after it.
    below->setPosition(50, 50);
    laterSameZ->addChild(below, -1);
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {205, 160, 40, 45}, kRed)) << "higher z over the child added later";
    EXPECT_TRUE(regionIs(img, {255, 160, 40, 45}, kGreen));
    EXPECT_TRUE(regionIs(img, {185, 215, 60, 30}, kBlue)) << "equal z: added later on top";
    EXPECT_TRUE(regionIs(img, {215, 245, 30, 30}, kBlue)) << "negative z goes below its parent";
}

TEST_F(PixelTest, ClippingNodesCutTheirChildrenAndNestedClipsIntersect) {
    Layer* root = Layer::create();
    Node* outer = Node::create();
    outer->setAnchorPoint({0, 0});
    outer->setPosition(100, 100);
    outer->setContentSize({200, 200});
    outer->setClipsChildren(true);
    root->addChild(outer);
    // Both large sprites are centred on their clip node's origin and reach well beyond the clip
    // boxes, so the visible edges come from clipping alone. Red would cover (-200, -200) to (400,
    // 400), yet shows only inside the outer box.
    Sprite* red = Sprite::createWithTexture(solidTexture(600, 600, kRed));
    outer->addChild(red);
    Node* inner = Node::create();
    inner->setAnchorPoint({0, 0});
    inner->setPosition(150, 150);  // world (250, 250), 200 x 200, half outside `outer`
    inner->setContentSize({200, 200});
    inner->setClipsChildren(true);
    outer->addChild(inner);
    Sprite* green = Sprite::createWithTexture(solidTexture(600, 600, kGreen));
    inner->addChild(green);
    Sprite* after = Sprite::createWithTexture(solidTexture(50, 50, kBlue));
    after->setPosition(600, 600);
    root->addChild(after);
    runWith(root);
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {100, 100, 150, 150}, kRed));
    EXPECT_TRUE(regionIs(img, {250, 250, 50, 50}, kGreen));
    for (Rect outside : around({100, 100, 200, 200})) EXPECT_TRUE(regionIs(img, outside, kBlack));
    EXPECT_TRUE(regionIs(img, {575, 575, 50, 50}, kBlue)) << "a later sibling is not clipped";
    // Red, green and blue differ in both texture and clip, so each takes one draw call; the plain
    // layer and the clip nodes draw nothing themselves.
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 3u);
}

TEST_F(PixelTest, AClippingRectangleInTheNodesOwnSpaceFollowsItsTransform) {
    // A layer sits by its lower-left corner, yet a view centred on its position clips around
    // that centre; scaled by its parent, the rectangle scales with it.
    Layer* root = Layer::create();
    Layer* parent = Layer::create();
    parent->setScale(0.5f);
    root->addChild(parent);
    Layer* view = Layer::create();
    view->setPosition(512, 384);
    view->setContentSize({300, 200});
    view->setClippingRect({-150, -100, 300, 200});
    view->setClipsChildren(true);
    parent->addChild(view);
    // At the parent's scale of 0.5 this sprite still spans 500 units around (512, 384), more than
    // the 150 x 100 clip, so each edge seen is the clip's.
    view->addChild(Sprite::createWithTexture(solidTexture(1000, 1000, kRed)));
    runWith(root);
    Image img = frame();
    // The parent shrinks towards the window centre, so the view's centre stays at (512, 384).
    const Rect clipped{512 - 75, 384 - 50, 150, 100};
    EXPECT_TRUE(regionIs(img, clipped, kRed));
    for (Rect outside : around(clipped)) EXPECT_TRUE(regionIs(img, outside, kBlack));
    // Drawing applies the transform without altering the stored rectangle, which stays in the
    // node's own units.
    EXPECT_EQ(view->getClippingRect(), (Rect{-150, -100, 300, 200}));
}

// Sprites next to each other in drawing order share a draw call while texture and blend function
// stay the same. Sprites 0-9 use `a`, 10-14 use `b`, and 15-19 use `b` with additive blending, so
// the second break comes from blending alone.
TEST_F(PixelTest, DrawCallsFollowTextureAndBlendChangesInDrawingOrder) {
    Layer* root = LayerColor::create(kBlack);
    Texture* a = solidTexture(8, 8, kRed);
    Texture* b = solidTexture(8, 8, kGreen);
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::createWithTexture(i < 10 ? a : b);
        s->setPosition(20.0f + 30 * i, 100);
        if (i >= 15) s->setBlendFunc(BlendFunc::additive());
        root->addChild(s);
    }
    runWith(root);
    frame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 4u) << "colour layer, a, b, b additive";
}

TEST_F(PixelTest, ChangedPixelsAreUploadedAgain) {
    Texture* t = solidTexture(50, 50, kRed);
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(100, 100);
    Layer* root = Layer::create();
    root->addChild(s);
    runWith(root);
    EXPECT_TRUE(regionIs(frame(), {75, 75, 50, 50}, kRed));
    // Read after the first frame, so the initial upload is already included and an unchanged
    // second frame must leave the number equal.
    uint64_t uploads = renderer_->textureUploads();
    frame();
    EXPECT_EQ(renderer_->textureUploads(), uploads) << "unchanged pixels stay on the GPU";
    Image green = solidTexture(50, 50, kGreen)->pixels();
    // The sprite goes on holding the same Texture object; the new colour can only show if the
    // changed pixels reach the GPU.
    t->setPixels(green);
    EXPECT_TRUE(regionIs(frame(), {75, 75, 50, 50}, kGreen));
}

// Builds an opaque one-texel checkerboard in which a texel is white when column plus row is odd,
// so the top-left texel is black. Neighbours differ by the full range, which makes the slightest
// interpolation visible.
Texture* checker(int side) {
    Image img;
    img.width = img.height = side;
    img.rgba.resize(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t v = (x + y) % 2 ? 255 : 0;
            uint8_t* p = &img.rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return Texture::createWithImage(img, "checker");
}

TEST_F(PixelTest, TexelsLandOnPixelsOnlyWhereTheyLineUp) {
    Texture* t = checker(32);
    Sprite* aligned = Sprite::createWithTexture(t);
    aligned->setPosition(116, 116);  // (100, 100) to (132, 132)
    Sprite* halfOff = Sprite::createWithTexture(t);
    // From x 200.5 to 232.5: each pixel centre falls on the border of two texels, so linear
    // filtering averages 0 and 255 to about 128.
    halfOff->setPosition(216.5f, 116);
    // Within the tolerance: sampled nearest, so it shows the checker exactly, within 1 of
    // what linear filtering would give. Its own texture keeps it out of the batch above,
    // which one quad off the grid makes interpolate.
    Sprite* hairOff = Sprite::createWithTexture(checker(32));
    hairOff->setPosition(316.003f, 116.002f);
    Layer* root = Layer::create();
    root->addChild(aligned);
    root->addChild(halfOff);
    root->addChild(hairOff);
    runWith(root);
    Image img = frame();
    // Takes coordinates counted from the bottom left and flips y, because image rows start at the
    // top; 1024 x 768 is the framebuffer size here. The red byte is enough, since the checker is
    // grey.
    auto grey = [&](int x, int y) { return int(img.rgba[(size_t(767 - y) * 1024 + size_t(x)) * 4]); };
    for (int y = 104; y < 128; ++y)
        for (int x = 104; x < 128; ++x) {
            // The column is x - 100, which has the same parity as x, and the row from the top is
            // 131 - y. At (104, 104) that is column 4, row 27: the sum is odd, so white. The loops
            // skip a 4-pixel border.
            ASSERT_EQ(grey(x, y), (x + (131 - y)) % 2 ? 255 : 0) << x << "," << y;
            ASSERT_EQ(grey(x + 200, y), (x + (131 - y)) % 2 ? 255 : 0) << x + 200 << "," << y;
        }
    for (int x = 205; x < 228; ++x) EXPECT_NEAR(grey(x, 116), 128, 3) << "half a pixel off blends";
}

// Adds a writable directory of its own and a recording trace sink to the pixel fixture, for tests
// that draw into render targets or save them.
class RenderTargetTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one must stop
        // by itself.
        if (IsSkipped()) return;
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-rt-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        files::setWritableDirectory(dir_.string());
        trace::setSink([this](std::string_view kind, std::string_view details) {
            events_.push_back(std::string(kind) + " " + std::string(details));
        });
    }
    void TearDown() override {
        files::setWritableDirectory("");
        // TearDown also runs for a skipped test, in which case `dir_` was not set and there is
        // nothing to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        PixelTest::TearDown();
    }
    // Reads one pixel with `row` counted from the top, unlike the rectangles given to regionIs. A
    // target's y maps to row height - 1 - y.
    static Color4B at(const Image& img, int x, int row) {
        const uint8_t* p = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    std::filesystem::path dir_;
    std::vector<std::string> events_;
};

TEST_F(RenderTargetTest, NodesKeepTheirPlacementInsideTheTargetAndItShowsAsASprite) {
    RenderTexture* rt = RenderTexture::create(200, 100);
    rt->setPosition(512, 384);  // covers (412, 334) to (612, 434)
    Layer* root = LayerColor::create(kBlue);
    root->addChild(rt);
    runWith(root);
    Sprite* s = Sprite::createWithTexture(solidTexture(50, 50, kRed));
    // Inside the target, coordinates start at its own lower-left corner, so the sprite fills (0,
    // 0) to (50, 50) there and shows at (412, 334) to (462, 384) in the window. It is not part of
    // the scene; only visitInto draws it.
    s->setPosition(25, 25);
    rt->beginWithClear(0, 1, 0, 1);
    rt->visitInto(s);
    rt->end();
    Image img = frame();
    EXPECT_TRUE(regionIs(img, {412, 334, 50, 50}, kRed));
    EXPECT_TRUE(regionIs(img, {470, 334, 140, 100}, kGreen));
    EXPECT_TRUE(regionIs(img, {412, 390, 50, 44}, kGreen));
    for (Rect outside : around({412, 334, 200, 100})) EXPECT_TRUE(regionIs(img, outside, kBlue));

    Image picture = rt->newImage();
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 100);
    // Row 90 of 100 is y 9, inside the sprite; row 10 is y 89, above it.
    EXPECT_EQ(at(picture, 10, 90), kRed) << "rows top to bottom: the sprite is at the bottom";
    EXPECT_EQ(at(picture, 10, 10), kGreen);
}

TEST_F(RenderTargetTest, EraserSpriteClearsTheTargetWhereItIsOpaque) {
    RenderTexture* rt = RenderTexture::create(1024, 768);
    rt->setPosition(512, 384);
    Layer* root = LayerColor::create(kGreen);
    root->addChild(rt);
    runWith(root);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    Sprite* eraser = Sprite::createWithTexture(solidTexture(40, 40, kWhite));
    // Nothing of the source colour is added; the target keeps 1 - source alpha of its colour and
    // its alpha. An opaque texel therefore leaves 0, and the `soft` one with alpha 128 leaves 127
    // of 255.
    eraser->setBlendFunc({blend::Zero, blend::OneMinusSrcAlpha});
    eraser->setScale(2);
    Sprite* soft = Sprite::createWithTexture(solidTexture(40, 40, {255, 255, 255, 128}));
    soft->setBlendFunc({blend::Zero, blend::OneMinusSrcAlpha});
    soft->setPosition(700, 200);
    // Unlike beginWithClear, begin keeps the red already in the target, which the eraser needs to
    // work on.
    rt->begin();
    // Eleven stamps of an 80-unit square, 20 apart, erase x 160 to 440 and y 460 to 540. Overlaps
    // do no harm because erasing to zero twice is still zero; `soft` is drawn once, as a second
    // pass would halve the rest again.
    for (float x = 200; x <= 400; x += 20) {
        eraser->setPosition(x, 500);
        rt->visitInto(eraser);
    }
    rt->visitInto(soft);
    rt->end();

    Image img = frame();
    EXPECT_TRUE(regionIs(img, {165, 465, 270, 70}, kGreen)) << "erased along the stroke";
    EXPECT_TRUE(regionIs(img, {100, 100, 400, 300}, kRed)) << "untouched elsewhere";
    // The remaining red of 127 is drawn over the green layer, of which 128 shows through.
    EXPECT_TRUE(regionIs(img, {685, 185, 30, 30}, {127, 128, 0, 255})) << "half erased";
    Image picture = rt->newImage();
    EXPECT_EQ(at(picture, 300, 768 - 500).a, 0);
    EXPECT_EQ(at(picture, 700, 768 - 200).a, 127);
    EXPECT_EQ(at(picture, 100, 100), kRed);
}

TEST_F(RenderTargetTest, ClipsInsideATargetUseItsPixels) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    Node* clip = Node::create();
    clip->setAnchorPoint({0, 0});
    clip->setPosition(10, 60);
    clip->setContentSize({30, 30});
    clip->setClipsChildren(true);
    // Centred on the clip's corner, this sprite would cover the whole target, so the transparent
    // pixels checked below prove the clip. Row 25 is y 74, inside the box; row 75 is y 24, under
    // it; x 50 is to its right.
    clip->addChild(Sprite::createWithTexture(solidTexture(200, 200, kRed)));
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitInto(clip);
    rt->end();
    Image picture = rt->newImage();
    EXPECT_EQ(at(picture, 25, 25), kRed) << "the box (10, 60)-(40, 90) is near the top";
    EXPECT_EQ(at(picture, 25, 75).a, 0);
    EXPECT_EQ(at(picture, 50, 25).a, 0);
}

TEST_F(RenderTargetTest, SavedPictureIsUprightWithAlphaAndReported) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    Layer* content = Layer::create();
    content->addChild(LayerColor::create(kRed, 64, 16));
    // Half-opaque blue lies over transparent pixels in the upper half. Premultiplied, it would be
    // stored as blue 128 with alpha 128; the saved file has to divide that back to blue 255 with
    // alpha 128.
    LayerColor* top = LayerColor::create({0, 0, 255, 128}, 64, 16);
    top->setPosition(0, 16);
    content->addChild(top);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitInto(content);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    // The whole list is compared, so drawing into the target must not report anything to the sink,
    // and the save must report once.
    EXPECT_EQ(events_, std::vector<std::string>{"save \"Image_Save.png\""});

    auto saved = png::readFile((dir_ / "Image_Save.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 64);
    EXPECT_EQ(saved->height, 32);
    // Row 2 is near the top and row 29 near the bottom of 32 rows, so swapped colours here would
    // mean an upside-down file.
    Color4B first = at(*saved, 5, 2), last = at(*saved, 5, 29);
    EXPECT_EQ(first.b, 255) << "the blue half was drawn on top";
    EXPECT_NEAR(first.a, 128, 1) << "straight alpha kept";
    EXPECT_EQ(last, kRed);

    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    EXPECT_EQ(events_.size(), 2u) << "saving again overwrites and reports again";
}

TEST_F(RenderTargetTest, DrawingIntoATargetMidFrameKeepsTheFrameInOrder) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    rt->setPosition(700, 384);
    Layer* root = Layer::create();
    root->addChild(rt);
    runWith(root);
    Sprite* red = Sprite::createWithTexture(solidTexture(100, 100, kRed));
    red->setPosition(200, 384);
    // The frame is driven by hand so that the target can be drawn between two parts of it. Red,
    // drawn before the switch, has to end up in the window and not in the target, and clearing the
    // target must leave the window's pixels alone. The root comes last because it shows the
    // finished target.
    renderer_->beginFrame();
    red->visit(*renderer_, Affine::identity(), 255);
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    root->visit(*renderer_, Affine::identity(), 255);
    renderer_->endFrame();
    Image img = context_->readPixels();
    EXPECT_TRUE(regionIs(img, {150, 334, 100, 100}, kRed));
    EXPECT_TRUE(regionIs(img, {650, 334, 100, 100}, kGreen));
}

TEST_F(RenderTargetTest, EverythingDrawsAgainAfterTheContextIsLost) {
    Sprite* cached = Sprite::create("red_100x50.png");
    cached->setPosition(200, 200);
    Sprite* owned = Sprite::createWithTexture(solidTexture(60, 60, kGreen));
    owned->setPosition(400, 200);
    RenderTexture* rt = RenderTexture::create(100, 100);
    rt->setPosition(600, 200);
    Layer* root = Layer::create();
    root->addChild(cached);
    root->addChild(owned);
    root->addChild(rt);
    runWith(root);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    Image before = frame();
    EXPECT_TRUE(regionIs(before, {150, 175, 100, 50}, kRed));
    // Only what cannot be read from a file again keeps a CPU copy beside the GPU's.
    EXPECT_EQ(cached->getTexture()->cpuBytes(), 0u);
    EXPECT_EQ(owned->getTexture()->cpuBytes(), 60u * 60u * 4u);

    // Has to come before the context is recreated: the target's picture exists only on the GPU
    // until this call copies its 40000 bytes to the CPU.
    renderer_->preserveRenderTargets();
    EXPECT_EQ(rt->getSprite()->getTexture()->cpuBytes(), 100u * 100u * 4u);
    ASSERT_TRUE(context_->recreate());
    // GL objects and state do not survive their context, so cached state, shaders, primitives and
    // default values are set up anew before anything is drawn. Finally the renderer is given the
    // new context's framebuffer, as the old one is gone.
    graphics::invalidateStateCache();
    graphics::reloadDefaultShaders();
    graphics::reinitPrimitives();
    Director::instance().setGLDefaultValues();
    renderer_->setSurface(context_->framebuffer(), width_, height_);

    Image after = frame();
    EXPECT_TRUE(regionIs(after, {150, 175, 100, 50}, kRed)) << "cached texture";
    EXPECT_TRUE(regionIs(after, {370, 170, 60, 60}, kGreen)) << "texture held only by a sprite";
    EXPECT_TRUE(regionIs(after, {550, 150, 100, 100}, kBlue)) << "render target kept its picture";
    EXPECT_GT(renderer_->drawCallsLastFrame(), 0u);

    // Restoring the old picture is not enough; this checks that the target can also be drawn into
    // again.
    rt->beginWithClear(1, 1, 1, 1);
    rt->end();
    EXPECT_TRUE(regionIs(frame(), {550, 150, 100, 100}, kWhite)) << "targets work in the new context";
}

// Runs on a 512 x 600 framebuffer while the design space stays 1024 x 768, so x and y scale
// differently.
class ExactFitTest : public PixelTest {
protected:
    ExactFitTest() : PixelTest(512, 600) {}
};

TEST_F(ExactFitTest, DesignSpaceStretchesWithIndependentFactors) {
    Layer* root = Layer::create();
    Sprite* s = Sprite::createWithTexture(solidTexture(200, 100, kRed));
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 200);
    root->addChild(s);
    Node* clip = Node::create();
    clip->setAnchorPoint({0, 0});
    clip->setPosition(600, 400);
    clip->setContentSize({200, 200});
    clip->setClipsChildren(true);
    // The clip box (600, 400)-(800, 600) has to shrink by the same two factors, to x 300-400 and y
    // 312.5-468.75. This sprite would also cover the red one if the clip failed.
    clip->addChild(Sprite::createWithTexture(solidTexture(1000, 1000, kGreen)));
    root->addChild(clip);
    runWith(root);
    Image img = frame();
    ASSERT_EQ(img.width, 512);
    // Design (100, 200)-(300, 300) is framebuffer x 50-150, y 156-234 (factors 0.5, 0.78).
    EXPECT_TRUE(regionIs(img, {100, 200, 200, 100}, kRed));
    // The gap of 4 design units is 2 pixels across and about 3 up and down at these factors,
    // enough to step over edges that fall between pixels.
    for (Rect outside : around({100, 200, 200, 100}, 4)) EXPECT_TRUE(regionIs(img, outside, kBlack));
    EXPECT_TRUE(regionIs(img, {600, 400, 200, 200}, kGreen));
    for (Rect outside : around({600, 400, 200, 200}, 4)) EXPECT_TRUE(regionIs(img, outside, kBlack));
}

}  // namespace
}  // namespace qm::test
