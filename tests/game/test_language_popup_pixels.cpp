#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "game/app/Globals.h"
#include "game/menus/LanguageSelection.h"
#include "game/menus/VEScrollView.h"
#include "tests/game/GameFixture.h"
#include "tests/game/GameGpu.h"

namespace qm::test {
namespace {

class LanguagePopupPixelTest : public GameTest {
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
    // Pixels of a design rectangle in the cells' tint (the white box times (27, 181, 247)).
    static int tinted(const Image& img, Rect r) {
        int n = 0;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x) {
                const uint8_t* p = &img.rgba[(size_t(767 - y) * size_t(img.width) + size_t(x)) * 4];
                if (p[0] < 60 && p[1] > 140 && p[1] < 200 && p[2] > 200) ++n;
            }
        return n;
    }
    // Most of the rectangle: the box's rim and highlight strip are in other shades.
    static bool mostlyTinted(const Image& img, Rect r) {
        return tinted(img, r) > 0.85f * r.size.width * r.size.height;
    }
    GameGpu gpu_;
};

TEST_F(LanguagePopupPixelTest, CellsOutsideTheListAreCutAtItsEdges) {
    Director::instance().runWithScene(LanguageSelection::scene());
    frames(40);
    auto* popup = static_cast<LanguageSelection*>(Director::instance().getRunningScene()->getChildren().front());
    VEScrollView* list = popup->scrollView;

    // The list spans y 100 to 668. Cell 5 (y 68 to 168) crosses the bottom edge; the right end
    // of a box carries no flag or text.
    const Rect cell5In{620, 110, 160, 40}, cell5Out{620, 72, 160, 24};
    Image img = gpu_.shot();
    EXPECT_TRUE(mostlyTinted(img, cell5In));
    EXPECT_EQ(tinted(img, cell5Out), 0);

    // Moved up 50 points, the first cell (y 618 to 718) crosses the top edge.
    list->setContentOffset({0, 50});
    const Rect cell0In{620, 630, 160, 30}, cell0Out{620, 674, 160, 30};
    img = gpu_.shot();
    EXPECT_TRUE(mostlyTinted(img, cell0In));
    EXPECT_EQ(tinted(img, cell0Out), 0);

    list->setClipsChildren(false);
    img = gpu_.shot();
    EXPECT_TRUE(mostlyTinted(img, cell0Out)) << "unclipped, the cell shows there";
}

}  // namespace
}  // namespace qm::test
