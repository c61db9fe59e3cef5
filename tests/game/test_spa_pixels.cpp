#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/game/GameGpu.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

// The reveal as the screen shows it: the painting texture holds the dirty face, the brush
// erases it, and the mask lying below shows through only where the brush went.
class SpaPixelTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        if (!gpu_.start()) FAIL() << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
        open();
        // Falling snow would differ from one picture to the next.
        spa->pieces().snow->setVisible(false);
    }
    void TearDown() override {
        gpu_.stop();
        SpaTest::TearDown();
    }
    Image shot() { return gpu_.shot(); }
    // A content-layer point as the screen shows it.
    Color4B at(const Image& img, Vec2 content) const {
        const Vec2 p = spa->pieces().contentLayer->convertToWorldSpace(content);
        const int x = int(p.x), row = 768 - 1 - int(p.y);
        const uint8_t* px = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
    static bool near(Color4B a, Color4B b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    static std::string text(Color4B c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    // Paints with brush 1 so that its spot runs from `from` to `to` (content points).
    void stroke(Vec2 from, Vec2 to) {
        down(kBrush);
        frames(1);
        moveTo(fingerForPaint(0, from));
        for (int i = 1; i <= 30; ++i) moveTo(fingerForPaint(0, from + (to - from) * (float(i) / 30)));
    }

    GameGpu gpu_;
};

TEST_F(SpaPixelTest, APartialStrokeShowsTheMaskOnlyWhereTheBrushWent) {
    const Image before = shot();
    stroke({460, 400}, {660, 400});
    up(fingerForPaint(0, {660, 400}));
    const Image after = shot();
    maskOverlay(0)->setZOrder(31);
    const Image masked = shot();

    int differs = 0;
    for (float x = 480; x <= 640; x += 20) {
        const Vec2 onStroke{x, 400};
        EXPECT_TRUE(near(at(after, onStroke), at(masked, onStroke)))
            << x << ": " << text(at(after, onStroke)) << " vs mask " << text(at(masked, onStroke));
        differs += !near(at(before, onStroke), at(masked, onStroke));
        for (float y : {300.0f, 500.0f}) {
            const Vec2 away{x, y};
            EXPECT_TRUE(near(at(after, away), at(before, away)))
                << x << "," << y << ": " << text(at(after, away)) << " vs " << text(at(before, away));
        }
    }
    // The mask looks different from the dirty face along most of the stroke.
    EXPECT_GE(differs, 6);
}

TEST_F(SpaPixelTest, AFinishedMaskLiesOnTheWholeFaceAndTheTextureIsEmpty) {
    maskOverlay(0)->setZOrder(31);
    const Image masked = shot();
    maskOverlay(0)->setZOrder(-10);
    down(kBrush);
    frames(1);
    for (Vec2 p : strokeOverCheckpoints(0)) {
        if (state().work.isMaskApplied) break;
        moveTo(p);
    }
    ASSERT_TRUE(state().work.isMaskApplied);
    const Image painted = shot();
    for (Vec2 p : {Vec2{500, 300}, Vec2{600, 380}, Vec2{540, 460}, Vec2{650, 420}})
        EXPECT_TRUE(near(at(painted, p), at(masked, p))) << p.x << "," << p.y;

    const Image texture = paintingTexture()->newImage();
    int opaque = 0;
    for (size_t i = 3; i < texture.rgba.size(); i += 4) opaque += texture.rgba[i] != 0;
    EXPECT_EQ(opaque, 0);
}

}  // namespace
}  // namespace qm::test
