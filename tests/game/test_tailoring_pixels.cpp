#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Menu.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/GameGpu.h"
#include "tests/game/TailoringFixture.h"

namespace qm::test {
namespace {

class TailoringPixelTest : public TailoringTest {
protected:
    void SetUp() override {
        TailoringTest::SetUp();
        if (!gpu_.start()) FAIL() << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
    }
    void TearDown() override {
        gpu_.stop();
        TailoringTest::TearDown();
    }
    // The largest channel difference of the two pictures at a design point.
    static int difference(const Image& a, const Image& b, Vec2 at) {
        const std::size_t i = (std::size_t(768 - int(at.y)) * 1024 + std::size_t(at.x)) * 4;
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        return most;
    }
    GameGpu gpu_;
};

TEST_F(TailoringPixelTest, TheSharedPictureIsTheScreenWithoutTheMenuShareAndPreviousButtons) {
    open();
    tap(kDone);
    seconds(1.2);
    const Image screen = gpu_.shot();
    // The share acts on the touch itself, before another frame changes the screen.
    touchDown(kShare);
    auto saved = png::readFile(files::writablePath("Image_Save.png"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 1024);
    ASSERT_EQ(saved->height, 768);

    for (Vec2 button : {kMenu, kShare, Vec2(49, 630)})
        EXPECT_GT(difference(*saved, screen, button), 40) << button.x << "," << button.y;
    // The customer, the room and the decorations are as on the screen.
    for (Vec2 same : {Vec2(459, 450), Vec2(300, 300), Vec2(700, 150), Vec2(137, 600)})
        EXPECT_LE(difference(*saved, screen, same), 8) << same.x << "," << same.y;
}

// The settings panel's share in this level leaves the level's done button out of the picture,
// as it does the panel itself, and both are back right after.
TEST_F(TailoringPixelTest, ThePanelsSharedPictureHasNeitherThePanelNorTheDoneButton) {
    open();
    const Image screen = gpu_.shot();
    SettingPanel* panel = level->pieces().settingPanel;
    panel->ActionOnSettingPanel(panel->view().shareButton);
    auto saved = png::readFile(files::writablePath("Image_Save.png"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 1024);
    ASSERT_EQ(saved->height, 768);

    // The done button's middle and the settings button.
    for (Vec2 gone : {Vec2(48, 528), Vec2(49, 721)})
        EXPECT_GT(difference(*saved, screen, gone), 40) << gone.x << "," << gone.y;
    for (Vec2 same : {Vec2(459, 450), Vec2(300, 300), Vec2(700, 150)})
        EXPECT_LE(difference(*saved, screen, same), 8) << same.x << "," << same.y;
    EXPECT_TRUE(level->part(dressup::Part::DoneButton)->isVisible());
    EXPECT_TRUE(panel->view().menu->isVisible());
}

}  // namespace
}  // namespace qm::test
