#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/render/Image.h"
#include "tests/game/GameGpu.h"
#include "tests/game/HiddenFixture.h"

namespace qm::test {
namespace {

// The hidden-object level as the screen shows it, at the places that tell its state.
class HiddenPixelTest : public HiddenTest {
protected:
    void SetUp() override {
        HiddenTest::SetUp();
        if (!gpu_.start()) GTEST_SKIP() << "EGL unavailable here";
        open();
        // Falling snow would differ from one picture to the next.
        level->pieces().snow->setVisible(false);
    }
    void TearDown() override {
        gpu_.stop();
        HiddenTest::TearDown();
    }
    static Color4B at(const Image& img, Vec2 design) {
        const int x = int(design.x), row = 768 - 1 - int(design.y);
        const uint8_t* px = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
    // The clock hand is a thin red stroke: some pixel near the point is strongly red.
    static bool redNear(const Image& img, Vec2 design) {
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) {
                const Color4B c = at(img, design + Vec2{float(dx), float(dy)});
                if (c.r > 150 && c.g < 80 && c.b < 90) return true;
            }
        return false;
    }
    static bool near(Color4B a, Color4B b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    static std::string text(Color4B c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    GameGpu gpu_;
};

// Inside the popups' board, away from the tailor and the texts.
constexpr Vec2 kOnTheBoard{300, 300};
constexpr Vec2 kHandFoot{753, 706};

TEST_F(HiddenPixelTest, TheClockHandTurnsAboutItsFoot) {
    untilSecond(2);
    Image img = gpu_.shot();
    EXPECT_TRUE(redNear(img, kHandFoot + Vec2{0, 30})) << "straight up before the clock runs";
    EXPECT_FALSE(redNear(img, kHandFoot + Vec2{30, 0}));
    // A quarter of the minute after the panel came in: a quarter turn, pointing right.
    untilSecond(8.4 + 15);
    img = gpu_.shot();
    EXPECT_TRUE(redNear(img, kHandFoot + Vec2{30, 0}));
    EXPECT_FALSE(redNear(img, kHandFoot + Vec2{0, 30}));
}

TEST_F(HiddenPixelTest, EachPopupCoversTheRoomOnlyWhileItIsShown) {
    untilSecond(3);
    const Color4B room = at(gpu_.shot(), kOnTheBoard);
    untilSecond(6.5);
    const Color4B board = at(gpu_.shot(), kOnTheBoard);
    EXPECT_FALSE(near(room, board)) << text(room) << " " << text(board);
    untilSecond(10);
    EXPECT_TRUE(near(at(gpu_.shot(), kOnTheBoard), room));
    untilSecond(8.4 + 61.5);
    const Color4B timeOut = at(gpu_.shot(), kOnTheBoard);
    EXPECT_TRUE(near(timeOut, board)) << text(timeOut) << " " << text(board);
}

}  // namespace
}  // namespace qm::test
