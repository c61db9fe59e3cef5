/*
 * Presses the share button on a level of two plain colours, drawn by a real off-screen graphics
 * context, and reads the saved picture back pixel by pixel. Red above blue shows whether the
 * picture is upright, and the place of the settings button shows whether the panel was left out.
 * The graphics context must be started for the frame size in use before a level is drawn, and is
 * stopped before the game fixture is torn down.
 */
#include "tests/game/GameFixture.h"

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "game/app/GameScreen.h"
#include "game/app/Globals.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/GameGpu.h"

namespace qm::test {
namespace {

// A level of two colours, red above blue, with its settings panel.
class TwoColourLevel : public GameScreen {
public:
    static TwoColourLevel* create() { return createScreen<TwoColourLevel>(); }
    bool init() override {
        beginScreen(nullptr, true);
        auto* bottom = LayerColor::create({0, 0, 255, 255}, 1024, 384);
        auto* top = LayerColor::create({255, 0, 0, 255}, 1024, 384);
        // Positions count from the bottom, so y 384 puts red in the upper half; in the picture,
        // whose rows count from the top, it fills rows 0 to 383.
        top->setPosition(0, 384);
        addChild(bottom);
        addChild(top);
        panel = SettingPanel::create();
        addChild(panel, 1000);
        finishScreen(1.5f, true);
        return true;
    }
    SettingPanel* panel = nullptr;
};

class ShareCaptureTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // context. TearDown still runs.
        if (!gpu_.start()) FAIL() << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
        Director::instance().setFrameSize({1024, 768});
        My_ScreenSize = {1024, 768};
        whichLevel = 1;
    }
    void TearDown() override {
        gpu_.stop();
        GameTest::TearDown();
    }
    // Four bytes per pixel, row 0 at the top. Nothing checks the bounds, so x and row must lie
    // inside the picture, whose size the tests compare first.
    static Color4B at(const Image& img, int x, int row) {
        const uint8_t* p = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    GameGpu gpu_;
};

TEST_F(ShareCaptureTest, SavesTheLevelUprightWithoutThePanelAndRestoresTheScale) {
    // Squeezes the level to 0.8 of its height, about 614 rows. Colour at both row 10 and row 760
    // is then possible only if the capture was taken at full height.
    ScalePixels = 80;
    TwoColourLevel* level = TwoColourLevel::create();
    Scene* scene = Scene::create();
    scene->addChild(level);
    Director::instance().runWithScene(scene);
    frames(2);
    ASSERT_EQ(level->getScaleY(), 0.8f);
    SettingPanel* panel = level->panel;
    // No frame is stepped after this call: the file must exist when it returns.
    panel->ActionOnSettingPanel(panel->view().shareButton);

    const std::string saved = files::writablePath("Image_Save.png");
    ASSERT_TRUE(std::filesystem::exists(saved));
    auto img = png::readFile(saved);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 768);
    // Taken at full height: red reaches down to the middle, blue fills the bottom.
    EXPECT_EQ(at(*img, 600, 10), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(*img, 600, 380), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(*img, 600, 390), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(*img, 600, 760), Color4B(0, 0, 255, 255));
    // The settings button (49, 721) is not in the picture.
    EXPECT_EQ(at(*img, 49, 768 - 721), Color4B(255, 0, 0, 255));

    EXPECT_TRUE(panel->view().menu->isVisible());
    EXPECT_EQ(level->getScaleY(), 0.8f);
    // The scale is put back directly and not by an animation that would still be running here.
    EXPECT_EQ(level->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(events("save"), (std::vector<std::string>{"\"Image_Save.png\""}));
    EXPECT_EQ(host_->callNames().back(), "SaveImageAndroidJNI Image_Save.png");
}

// On a wide window the picture is still the design area, 1024 x 768, and nothing of the
// margins: the capture draws into its own target, where one design point is one pixel.
TEST_F(ShareCaptureTest, KeepsTheDesignAreaOnAWideWindow) {
    // The context from SetUp has another size, so it is stopped and started again once the new
    // frame size is set.
    gpu_.stop();
    Director::instance().setViewPolicy(ViewPolicy::KeepShape);
    // The height limits the fit: 1080 / 768 makes the design area 1440 pixels wide, which leaves
    // 960 for the margins.
    Director::instance().setFrameSize({2400, 1080});
    ASSERT_TRUE(gpu_.start(2400, 1080));
    TwoColourLevel* level = TwoColourLevel::create();
    Scene* scene = Scene::create();
    scene->addChild(level);
    Director::instance().runWithScene(scene);
    frames(2);
    level->panel->ActionOnSettingPanel(level->panel->view().shareButton);

    auto img = png::readFile(files::writablePath("Image_Save.png"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 768);
    // Columns 0 and 1023 are the outermost ones, where a strip of margin would show first.
    for (int x : {0, 600, 1023}) {
        EXPECT_EQ(at(*img, x, 10), Color4B(255, 0, 0, 255)) << x;
        EXPECT_EQ(at(*img, x, 760), Color4B(0, 0, 255, 255)) << x;
    }
}

}  // namespace
}  // namespace qm::test
