/*
 * Drives a scroll view in a running scene with simulated touches and stepped frames, then reads
 * back its offset, the cells tapped and the state of its bar. Most tests build the list through
 * makeView, which records the tag of each tapped cell in a vector. Many then set the content
 * offset directly, to start from a known place, and step frames to let the view ease, coast or
 * move its bar. Which end the bar hangs from is a static flag shared by all views, so the fixture
 * resets it before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/Scale9Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/app/Globals.h"
#include "game/menus/VEScrollView.h"
#include "engine/runtime/Director.h"
#include "tests/engine/media/MediaFixture.h"
#include "tests/game/MenusFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The language list's shape: a 600 x 568 view at the window centre, cells 580 x 100, so cell i
// stands at y 234 - 100 i of the view (window y 618 - 100 i) while the list is at rest.
class ScrollViewTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The flag is static and outlives the view: a test that scrolls past halfway leaves it
        // false, and the next one would start with the bar anchored at its other end.
        VEScrollView::barAtLeadingEnd = true;
    }

    // Builds the list inside a popup layer and runs the scene. A type of 0 stands for a view with
    // no scroll direction. The view pointer and the tapped list belong to the fixture, so a test
    // can look at both after its touches.
    VEScrollView* makeView(int cells, int type = VEScrollView::kVertical, Size cell = {580, 100}) {
        Scene* scene = Scene::create();
        Layer* popup = Layer::create();
        scene->addChild(popup);
        view = VEScrollView::create();
        view->setPosition(512, 384);
        view->scrollType = type;
        view->setViewSize({600, 568});
        // The tag equals the order of adding, so the tapped list reads as cell indices.
        view->tapCallback = [this](Node* c) { tapped.push_back(c->getTag()); };
        for (int i = 0; i < cells; ++i) {
            Node* c = Node::create();
            c->setContentSize(cell);
            c->setTag(i);
            view->addCell(c);
        }
        popup->addChild(view);
        run(scene);
        return view;
    }
    float offsetY() const { return view->getContentOffset().y; }

    VEScrollView* view = nullptr;
    std::vector<int> tapped;
};

// One touch: where it begins, how far it moves upwards before the release, and the tapped cells
// and list offset expected right after it.
struct TouchCase {
    const char* name;
    Vec2 from;
    float drag;
    std::vector<int> tapped;
    float offset;
};

class ScrollViewTouchTest : public ScrollViewTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ScrollViewTouchTest, AShortTouchSelectsItsCellAndALongerOneOnlyScrolls) {
    const TouchCase& c = GetParam();
    makeView(55);
    touchDown(c.from);
    // A frame passes between press and move, but none after the release, so the offset compared is
    // the drag alone, without any momentum added.
    frames(1);
    const Vec2 to{c.from.x, c.from.y + c.drag};
    if (c.drag != 0) touchMove(to);
    touchUp(to);
    EXPECT_EQ(tapped, c.tapped);
    EXPECT_FLOAT_EQ(offsetY(), c.offset);
}

// Window y 518 is the centre of cell 1 (618 - 100). The limit between tap and drag lies at ten
// points: nine still select the cell although the list has moved by nine. The view covers window y
// 100 to 668, so a touch at y 60 begins below it. Its cells cover x 222 to 802 of the view's 212
// to 812, so x 807 is in the view but on no cell.
INSTANTIATE_TEST_SUITE_P(
    Touches, ScrollViewTouchTest,
    ::testing::Values(TouchCase{"still", {512, 518}, 0, {1}, 0},
                      TouchCase{"nine_points", {512, 518}, 9, {1}, 9},
                      TouchCase{"ten_points", {512, 518}, 10, {}, 10},
                      TouchCase{"drag", {512, 518}, 60, {}, 60},
                      TouchCase{"begun_outside_the_view", {512, 60}, 60, {}, 0},
                      TouchCase{"beside_the_cells", {807, 518}, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, ATapLogsTheCellAndTheCheckFindsCellsWithoutACallbackToo) {
    makeView(55);
    // With the list moved up by 800, cell 10 stands at window y 618 - 1000 + 800 = 418 and cell 11
    // at 318, the two points used below.
    view->setContentOffset({0, 800});
    tap(Vec2{512, 418});
    EXPECT_THAT(tapped, ElementsAre(10));
    EXPECT_TRUE(logged("click node 10 10\n")) << "the index and the cell's tag";
    view->tapCallback = nullptr;
    Node* cell = view->touchCheck({512, 318});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTag(), 11);
    EXPECT_EQ(view->touchCheck({100, 418}), nullptr) << "beside the list";
}

TEST_F(ScrollViewTest, DraggingPastTheTopSlowsToHalfAtAQuarterStopsAtHalfAndEasesBack) {
    makeView(55);
    touchDown({512, 400});
    // 142 is a quarter of the view height of 568. The ten point move that follows counts for five,
    // which gives -147.
    view->setContentOffset({0, -142});
    touchMove({512, 390});
    EXPECT_FLOAT_EQ(offsetY(), -147) << "a quarter of the view height past the edge: half speed";
    view->setContentOffset({0, -284});
    touchMove({512, 380});
    EXPECT_FLOAT_EQ(offsetY(), -284) << "half the view height past the edge: no movement";
    touchUp({512, 380});
    EXPECT_TRUE(tapped.empty());

    frames(1);
    EXPECT_FLOAT_EQ(offsetY(), -284 * 0.8f) << "a fifth of the way back each frame";
    EXPECT_EQ(view->speed, 0.0f) << "no momentum past an edge";
    // The snap matters for the exact comparison: a fifth off per frame would still leave about
    // 0.0004 of the 284 points after sixty frames.
    frames(60);
    EXPECT_EQ(offsetY(), 0.0f) << "snapped to the edge, not creeping towards it";
}

TEST_F(ScrollViewTest, DraggingPastTheEndPullsBackToTheLastScreenful) {
    makeView(55);
    // The content is 55 cells of 100, and the last screenful starts one view height before its
    // end, at 4932. Of the 100 points beyond that, one frame takes back 20.
    const float end = 5500 - 568;
    view->setContentOffset({0, end + 100});
    frames(1);
    EXPECT_FLOAT_EQ(offsetY(), end + 80);
    frames(60);
    EXPECT_EQ(offsetY(), end);
}

// Cells out of the view are not walked: the cells drawn are exactly those meeting it, before
// and after scrolling.
TEST_F(ScrollViewTest, OnlyTheCellsMeetingTheViewAreDrawn) {
    makeView(20);
    for (Node* cell : view->getAllCells()) {
        // The red channel carries the cell's tag, so a recorded quad tells which cell drew it.
        // This holds for tags up to 255.
        LayerColor* face = LayerColor::create({uint8_t(cell->getTag()), 0, 0, 255}, 580, 100);
        cell->addChild(face);
    }
    auto drawnCells = [&] {
        RecordingRenderer renderer;
        Director::instance().getRunningScene()->visit(renderer, Affine::identity(), 255);
        std::vector<int> tags;
        // The coloured faces are drawn without a texture, which separates them from textured quads
        // such as pictures.
        for (const auto& q : renderer.quads)
            if (!q.texture) tags.push_back(q.v[0].color.r);
        return tags;
    };
    // Cell i spans y 184 - 100 i to 284 - 100 i of the view, which shows -284 to 284.
    EXPECT_THAT(drawnCells(), ElementsAre(0, 1, 2, 3, 4, 5));
    // At 1010 cell 9 starts at y 294, just above the view's top edge of 284, and cell 16 ends at
    // -306, below its bottom edge of -284. At 1060 cell 16 ends at -256 and comes into view while
    // cell 10 still shows its lower part, so seven cells are drawn.
    view->setContentOffset({0, 1010});
    EXPECT_THAT(drawnCells(), ElementsAre(10, 11, 12, 13, 14, 15));
    view->setContentOffset({0, 1060});
    EXPECT_THAT(drawnCells(), ElementsAre(10, 11, 12, 13, 14, 15, 16));
}

TEST_F(ScrollViewTest, AFlickKeepsMovingOnePointLessEveryFrame) {
    makeView(55);
    touchDown({512, 300});
    touchMove({512, 320});
    // This last move of 12 points sets the speed at release, not the 20 before it or the 32 in
    // total. The first frame after the release therefore moves 11.
    touchMove({512, 332});
    touchUp({512, 332});
    std::vector<float> steps;
    for (int i = 0; i < 13; ++i) {
        const float before = offsetY();
        frames(1);
        steps.push_back(offsetY() - before);
    }
    EXPECT_THAT(steps, ElementsAreArray<float>({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));

    touchDown({512, 332});
    touchMove({512, 317});
    touchUp({512, 317});
    frames(2);
    // The first drag gave 32 points and its coasting 66, the sum of 11 down to 1. The second drag
    // takes back 15, and its two frames 14 and 13.
    EXPECT_FLOAT_EQ(offsetY(), 32 + 66 - 15 - 14 - 13) << "a downward flick runs down";
}

// A bar's expected length, and the distance it travels for each point the list scrolls.
struct BarCase {
    const char* name;
    int cells;
    float length;
    float travel;
};

class ScrollBarTest : public ScrollViewTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ScrollBarTest, TheBarTakesTheViewsShareOfTheContentButNeverLessThanThirty) {
    const BarCase& c = GetParam();
    makeView(c.cells);
    touchDown({512, 384});
    ASSERT_NE(view->scrollBar, nullptr);
    EXPECT_FLOAT_EQ(view->scrollBar->getPreferredSize().height, c.length);
    EXPECT_FLOAT_EQ(view->scrollBar->getPreferredSize().width, 11) << "the picture's own width";
    EXPECT_FLOAT_EQ(view->barRatio, c.travel);
    EXPECT_TRUE(view->scrollBar->isVisible());
    EXPECT_EQ(view->scrollBar->getFileName(), "scrollbar_vertical.png");
    EXPECT_EQ(view->scrollBar->getCapInsets(), (Rect{5, 5, 1, 1}));
}

// The length is the view height squared over the content height, cut to a whole number: 568 * 568
// / 5500 gives 58. For 200 cells it would be 16, so the minimum of 30 applies and the travel
// shrinks by the extra 14 points. Over the full scroll of 19432 points the bar then moves about
// 538, which is 568 - 30, and so ends at the view's bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Bars, ScrollBarTest,
    ::testing::Values(BarCase{"languages", 55, 58, 568.0f / 5500},
                      BarCase{"a little more than fits", 6, 537, 568.0f / 600},
                      BarCase{"long list", 200, 30, 568.0f / 20000 - (30.0f - 16) / 20000}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names in gtest may hold letters, digits and underscores, so the spaces are
        // replaced.
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(ScrollViewTest, NoBarWhileEverythingFitsAndAnOldBarHides) {
    // Five cells take 500 of the 568 points, so there is nothing to scroll and no bar is made.
    makeView(5);
    touchDown({512, 384});
    touchUp({512, 384});
    EXPECT_EQ(view->scrollBar, nullptr);

    for (int i = 0; i < 50; ++i) {
        Node* c = Node::create();
        c->setContentSize({580, 100});
        view->addCell(c);
    }
    touchDown({512, 384});
    touchUp({512, 384});
    ASSERT_NE(view->scrollBar, nullptr);
    view->removeAllCells();
    Node* only = Node::create();
    only->setContentSize({580, 100});
    view->addCell(only);
    touchDown({512, 384});
    // The bar made for the 55 cells is kept and hidden, so code holding it must check its
    // visibility and not just its pointer.
    EXPECT_FALSE(view->scrollBar->isVisible());
}

TEST_F(ScrollViewTest, TheBarFollowsTheListFlipsItsAnchorPastHalfwaySquashesAtEdgesAndFades) {
    makeView(55);
    const float ratio = 568.0f / 5500, end = 5500 - 568;
    touchDown({512, 384});
    frames(1);
    Scale9Sprite* bar = view->scrollBar;
    EXPECT_EQ(bar->getAnchorPoint(), (Vec2{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(bar->getPositionX(), 294);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 284) << "hanging from the view's top";

    view->setContentOffset({0, end * 0.75f});
    frames(1);
    EXPECT_FALSE(VEScrollView::barAtLeadingEnd);
    EXPECT_EQ(bar->getAnchorPoint(), (Vec2{0.5f, 0.0f}));
    // Anchored at its lower end, the bar's position is its bottom edge: the top at 284, less the
    // distance travelled, less its own length of 58.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 284 - end * 0.75f * ratio - 58);

    view->setContentOffset({0, end + 142});
    frames(1);
    // The scale is one less the overshoot's share of the view: 1 - 142 / 568 is 0.75. The anchor
    // is at the near end, so the bar shrinks towards that edge.
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.75f) << "a quarter view past the end";
    EXPECT_FLOAT_EQ(bar->getPositionY(), 284 - end * ratio - 58) << "held at the end";

    view->setContentOffset({0, 100});
    frames(1);
    EXPECT_TRUE(VEScrollView::barAtLeadingEnd);
    EXPECT_EQ(bar->getAnchorPoint(), (Vec2{0.5f, 1.0f}));
    view->setContentOffset({0, -284});
    frames(1);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.5f) << "half a view past the top";

    touchUp({512, 384});
    seconds(1.0);
    EXPECT_EQ(bar->getOpacity(), 0) << "faded a second after the release";
    touchDown({512, 384});
    EXPECT_EQ(bar->getOpacity(), 255) << "a new touch shows it at once";
}

TEST_F(ScrollViewTest, AHorizontalBarRunsAlongTheBottomAndFlipsToItsRightEnd) {
    makeView(10, VEScrollView::kHorizontal, {100, 100});
    touchDown({512, 384});
    frames(1);
    Scale9Sprite* bar = view->scrollBar;
    EXPECT_EQ(bar->getAnchorPoint(), (Vec2{0.0f, 0.5f}));
    EXPECT_EQ(bar->getPosition(), (Vec2{-300, -278}));
    EXPECT_FLOAT_EQ(bar->getPreferredSize().height, 11);

    // The content is 1000 wide, so the list can scroll 400 and -300 is past halfway. The bar is
    // 600 * 600 / 1000 = 360 long and travels 0.6 for each point. Its position is now its right
    // end, hence the added 360.
    view->setContentOffset({-300, 0});
    frames(1);
    EXPECT_FALSE(VEScrollView::barAtLeadingEnd);
    EXPECT_EQ(bar->getAnchorPoint(), (Vec2{1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(bar->getPositionX(), -300 + 300 * 0.6f + 360);

    view->setContentOffset({60, 0});
    frames(1);
    EXPECT_TRUE(VEScrollView::barAtLeadingEnd);
    EXPECT_FLOAT_EQ(bar->getPositionX(), -300);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.9f);
}

// A window size and scroll direction, with the centres of three cells and the content size they
// must lead to.
struct ArrangeCase {
    const char* name;
    int type;
    Size window;
    std::vector<Vec2> positions;
    Size content;
};

class ScrollViewArrangeTest : public ScrollViewTest,
                              public ::testing::WithParamInterface<ArrangeCase> {};

TEST_P(ScrollViewArrangeTest, CellsStackFromTheLeadingEdgeAtTheirWindowScaledSize) {
    const ArrangeCase& c = GetParam();
    // Set before the view is built, because the cells' size depends on the window.
    My_ScreenSize = c.window;
    makeView(3, c.type, {100, 50.5f});
    std::vector<Vec2> at;
    for (Node* cell : view->getAllCells()) {
        at.push_back(cell->getPosition());
        EXPECT_EQ(cell->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    }
    EXPECT_EQ(at, c.positions);
    EXPECT_EQ(view->contentSize, c.content);
    // The logged size is the cell's own, before scaling: it is the same for the window twice as
    // large.
    EXPECT_TRUE(logged("node width 100.000000 node height 50.500000"));
}

// The first centre lies half a cell from the leading edge: 284 - 25.25 = 258.75, then 50.5 less
// for each further cell. The content height of 151.5 is cut to 151. In the doubled window the
// cells are 101 high, so the first stands at 233.5 and the total is 303. The portrait window gives
// the same result as the design size.
INSTANTIATE_TEST_SUITE_P(
    Axes, ScrollViewArrangeTest,
    ::testing::Values(
        ArrangeCase{"vertical", VEScrollView::kVertical, {1024, 768},
                    {{0, 258.75f}, {0, 208.25f}, {0, 157.75f}}, {600, 151}},
        ArrangeCase{"horizontal", VEScrollView::kHorizontal, {1024, 768},
                    {{-250, 0}, {-150, 0}, {-50, 0}}, {300, 568}},
        ArrangeCase{"twice_the_design_size", VEScrollView::kVertical, {2048, 1536},
                    {{0, 233.5f}, {0, 132.5f}, {0, 31.5f}}, {600, 303}},
        ArrangeCase{"portrait", VEScrollView::kHorizontal, {768, 1024},
                    {{-250, 0}, {-150, 0}, {-50, 0}}, {300, 568}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, AHorizontalListBandsAtItsLeftEdgeAndEasesBack) {
    makeView(10, VEScrollView::kHorizontal, {100, 100});
    touchDown({512, 384});
    // A quarter of the 600 point width past the left edge, so a ten point move counts for five, as
    // it does vertically.
    view->setContentOffset({150, 0});
    touchMove({522, 384});
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 155);
    touchUp({522, 384});
    frames(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 155 * 0.8f);
    EXPECT_EQ(view->scrollBar->getFileName(), "scrollbar_horizontal.png");
    EXPECT_FLOAT_EQ(view->scrollBar->getPreferredSize().width, 360);
}

TEST_F(ScrollViewTest, WithoutAScrollTypeItLogsAndStopsUpdating) {
    makeView(2, 0);
    EXPECT_TRUE(logged("wrong scroll type"));
    frames(1);
    // The update runs in the first frame and takes itself off the schedule, so the check needs
    // that frame before it.
    EXPECT_FALSE(view->isCallbackScheduled("update"));
    touchDown({512, 384});
    touchMove({512, 484});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, SwitchedOffItTakesNoTouchesAndStandsStill) {
    makeView(55);
    view->setContentOffset({0, -100});
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->active);
    frames(5);
    // The overshoot of 100 is not eased back while the view is switched off. It waits, and the
    // first frame after switching on takes a fifth of it.
    EXPECT_EQ(offsetY(), -100.0f);
    tap(Vec2{512, 518});
    EXPECT_TRUE(tapped.empty());
    view->setTouchEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(offsetY(), -80);
}

TEST_F(ScrollViewTest, ItsBoxIsCentredOnItsPosition) {
    makeView(1);
    // The box is in the parent's coordinates, 512 - 300 and 384 - 284, while the clipping
    // rectangle is in the view's own, where the centre is the origin.
    EXPECT_EQ(view->boundingBox(), (Rect{212, 100, 600, 568}));
    EXPECT_EQ(view->getContentSize(), (Size{600, 568}));
    EXPECT_EQ(view->getClippingRect(), (Rect{-300, -284, 600, 568}));
}

}  // namespace
}  // namespace qm::test
