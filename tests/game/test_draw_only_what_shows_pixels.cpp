#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <ostream>

#include "engine/render/Image.h"
#include "engine/runtime/Director.h"
#include "game/app/Globals.h"
#include "game/levels/spa/Spa_View.h"
#include "game/menus/Screens.h"
#include "tests/game/GameFixture.h"
#include "tests/game/GameGpu.h"

namespace qm::test {
namespace {

// Where the renderer crops quads to their visible texels and leaves out quads that change
// nothing, every screen must look as it does with every quad drawn whole.
struct ScreenCase {
    const char* name;
    qm::Scene* (*make)();
    unsigned frames;
    // Then the title's language button, or the spa's brush dragged across the face.
    enum { Nothing, OpenLanguagePopup, Paint } then = Nothing;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

qm::Scene* spa() { return Spa_View::scene(); }

class DrawOnlyWhatShowsTest : public GameTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!gpu_.start()) FAIL() << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
        Director::instance().setFrameSize({1024, 768});
        My_ScreenSize = {1024, 768};
    }
    void TearDown() override {
        gpu_.stop();
        GameTest::TearDown();
    }
    void stage(const ScreenCase& c) {
        Director::instance().runWithScene(c.make());
        frames(c.frames);
        if (c.then == ScreenCase::OpenLanguagePopup) {
            tap({777.5f, 725.4f});
            frames(60);
        } else if (c.then == ScreenCase::Paint) {
            touchDown({306, 134});
            frames(1);
            for (int i = 0; i <= 20; ++i) {
                touchMove({370.0f + 10.0f * float(i), 235});
                frames(1);
            }
        }
    }
    GameGpu gpu_;
};

TEST_P(DrawOnlyWhatShowsTest, GivesThePictureOfEveryQuadDrawnWhole) {
    stage(GetParam());
    Image cropped = gpu_.shot();
    const unsigned submitted = gpu_.renderer().lastFrame().quads;
    ASSERT_GT(submitted, 0u);
    gpu_.renderer().setDrawOnlyWhatShows(false);
    Image whole = gpu_.shot();
    ASSERT_EQ(cropped.rgba.size(), whole.rgba.size());
    int largest = 0, differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(cropped.rgba[i + k]) - int(whole.rgba[i + k])));
        largest = std::max(largest, d);
        differing += d > 0;
    }
    EXPECT_LE(largest, 2) << differing << " pixels differ";
    EXPECT_LE(submitted, gpu_.renderer().lastFrame().quads);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DrawOnlyWhatShowsTest,
    ::testing::Values(ScreenCase{"title", titleScene, 240},
                      ScreenCase{"hub", levelSelectionScene, 240},
                      ScreenCase{"language_popup", titleScene, 120, ScreenCase::OpenLanguagePopup},
                      ScreenCase{"spa_start", spa, 210},
                      ScreenCase{"spa_painting", spa, 210, ScreenCase::Paint}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::test
