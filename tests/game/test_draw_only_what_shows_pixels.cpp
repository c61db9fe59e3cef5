#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <ostream>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "game/app/Globals.h"
#include "game/levels/hidden/HiddenObject_View.h"
#include "game/levels/makeover/Makeup_View.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/app/Navigation.h"
#include "tests/game/GameFixture.h"
#include "tests/game/GameGpu.h"

namespace qm::test {
namespace {

// Where the renderer crops quads to their visible texels, leaves out quads that change
// nothing or that later opaque quads paint over, and cuts quads partly under those, every
// screen must look as it does with every quad drawn whole.
struct ScreenCase {
    const char* name;
    qm::Scene* (*make)();
    unsigned frames;
    // Then the title's language button, the spa's brush dragged across the face, the
    // makeover's hair list opened or the tailoring tape carried from its slot.
    enum { Nothing, OpenLanguagePopup, Paint, OpenHairList, CarryTape } then = Nothing;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

qm::Scene* spa() { return Spa_View::scene(); }
qm::Scene* makeover() { return Makeup_View::scene(); }
qm::Scene* hidden() { return HiddenObject_View::scene(); }
qm::Scene* tailoring() { return Dressup_View::scene(); }

class DrawOnlyWhatShowsTest : public GameTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!gpu_.start()) FAIL() << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
        Director::instance().setFrameSize({1024, 768});
        My_ScreenSize = {1024, 768};
    }
    void TearDown() override {
        TextureCache::instance().setUseAtlases(true);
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
        } else if (c.then == ScreenCase::OpenHairList) {
            tap({111, 395});
            frames(36);
        } else if (c.then == ScreenCase::CarryTape) {
            touchDown({923, 664});
            frames(1);
            for (int i = 1; i <= 10; ++i) {
                touchMove({923.0f - 12.3f * float(i), 664.0f - 16.4f * float(i)});
                frames(1);
            }
        }
    }
    GameGpu gpu_;
};

// Fails the test where two pictures differ by more than 2 in a channel.
void expectAlike(const Image& a, const Image& b) {
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int largest = 0, differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        largest = std::max(largest, d);
        differing += d > 0;
    }
    EXPECT_LE(largest, 2) << differing << " pixels differ";
}

TEST_P(DrawOnlyWhatShowsTest, GivesThePictureOfEveryQuadDrawnWhole) {
    stage(GetParam());
    Image cropped = gpu_.shot();
    // Cut quads may outnumber the whole ones; what they fill may not.
    const double filled = gpu_.renderer().lastFrame().fill;
    ASSERT_GT(gpu_.renderer().lastFrame().quads, 0u);
    gpu_.renderer().setDrawOnlyWhatShows(false);
    expectAlike(cropped, gpu_.shot());
    EXPECT_LE(filled, gpu_.renderer().lastFrame().fill);
}

// Pictures drawn from their atlas pages look as they do from their own files, cropped or
// drawn whole.
TEST_P(DrawOnlyWhatShowsTest, GivesThePictureOfTheLooseFiles) {
    stage(GetParam());
    Image fromPages = gpu_.shot();
    const unsigned callsFromPages = gpu_.renderer().lastFrame().drawCalls;
    gpu_.renderer().setDrawOnlyWhatShows(false);
    Image wholeFromPages = gpu_.shot();

    TearDown();
    TextureCache::instance().setUseAtlases(false);
    SetUp();
    stage(GetParam());
    Image fromFiles = gpu_.shot();
    TextureCache::instance().setUseAtlases(true);
    expectAlike(fromPages, fromFiles);
    expectAlike(wholeFromPages, fromFiles);
    EXPECT_LT(callsFromPages, gpu_.renderer().lastFrame().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DrawOnlyWhatShowsTest,
    ::testing::Values(ScreenCase{"title", titleScene, 240},
                      ScreenCase{"hub", levelSelectionScene, 240},
                      ScreenCase{"language_popup", titleScene, 120, ScreenCase::OpenLanguagePopup},
                      ScreenCase{"spa_start", spa, 210},
                      ScreenCase{"spa_painting", spa, 210, ScreenCase::Paint},
                      ScreenCase{"makeover", makeover, 330, ScreenCase::OpenHairList},
                      ScreenCase{"hidden", hidden, 600},
                      ScreenCase{"tailoring", tailoring, 390, ScreenCase::CarryTape}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::test
