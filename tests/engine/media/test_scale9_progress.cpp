/*
 * Checks the geometry of nine-part stretched sprites and of progress bars, mostly by drawing a
 * scene into a recording renderer and comparing the corners and texture coordinates of its quads.
 * A drawing test first makes a root node the running scene, hangs the item under test on it and
 * then calls drawScene, so the expected numbers are scene positions. Scene y grows upwards while
 * texture v grows downwards, which is why the bottom row of a picture has v = 1.
 */
#include "engine/media/ProgressTimer.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/media/MediaFixture.h"

namespace qm::test {
namespace {

class Scale9Test : public MediaTest {};
class ProgressTest : public MediaTest {};

// Edges of the drawn quads along one axis, sorted and without repeats.
std::vector<float> edges(const RecordingRenderer& r, bool horizontal) {
    std::vector<float> out;
    for (const auto& q : r.quads)
        for (const auto& v : q.v) out.push_back(horizontal ? v.pos.x : v.pos.y);
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring equals, so the sort has to come first. The comparison is
    // exact: adjoining quads must share the very same float, or their common edge counts twice.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST_F(Scale9Test, CornersKeepTheirSizeAndTheCentreStretches) {
    Node* root = Node::create();
    runWith(root);
    // red_100x50.png with a centre of (10, 5, 70, 30): columns 10 | 70 | 20, rows 5 | 30 | 15.
    Scale9Sprite* s = Scale9Sprite::create("red_100x50.png", Rect(10, 5, 70, 30));
    s->setAnchorPoint({0, 0});
    // The fixed columns 10 and 20 leave 270 for the centre, giving x edges 0, 10, 280, 300. The
    // rectangle's y counts from the top of the image, so the 15-pixel row lies at the bottom: 0,
    // 15, 195, 200.
    s->setPreferredSize({300, 200});
    root->addChild(s);
    RecordingRenderer r = drawScene();
    ASSERT_EQ(r.quads.size(), 9u);
    EXPECT_EQ(edges(r, true), (std::vector<float>{0, 10, 280, 300}));
    EXPECT_EQ(edges(r, false), (std::vector<float>{0, 15, 195, 200}));
    // The top-left corner shows the image's top-left 10 x 5 pixels.
    const auto& topLeft = r.quads[0];
    // Corner order in a quad: 0 bottom left, 1 bottom right, 2 top left, 3 top right.
    EXPECT_EQ(topLeft.v[2].pos, Vec2(0, 200));
    EXPECT_EQ(topLeft.v[3].pos, Vec2(10, 200));
    EXPECT_EQ(topLeft.v[0].pos, Vec2(0, 195));
    EXPECT_FLOAT_EQ(topLeft.v[2].u, 0);
    EXPECT_FLOAT_EQ(topLeft.v[2].v, 0);
    // 10 of 100 pixels across and 5 of 50 down both come to 0.1.
    EXPECT_FLOAT_EQ(topLeft.v[1].u, 0.1f);
    EXPECT_FLOAT_EQ(topLeft.v[1].v, 0.1f);
}

TEST_F(Scale9Test, SmallerThanItsCornersSqueezesThem) {
    Node* root = Node::create();
    runWith(root);
    Scale9Sprite* s = Scale9Sprite::create("red_100x50.png", Rect(10, 5, 70, 30));
    s->setAnchorPoint({0, 0});
    s->setPreferredSize({15, 50});  // corners need 30 across: both shrink to half
    root->addChild(s);
    RecordingRenderer r = drawScene();
    // 10 + 20 is halved to 5 + 10, which leaves the middle column no width. Two columns by three
    // rows make the six quads.
    EXPECT_EQ(edges(r, true), (std::vector<float>{0, 5, 15}));
    EXPECT_EQ(r.quads.size(), 6u);
}

TEST_F(Scale9Test, BadInputDrawsSafely) {
    Node* root = Node::create();
    runWith(root);
    Scale9Sprite* missing = Scale9Sprite::create("scrollbar_nowhere.png", Rect(5, 5, 1, 1));
    ASSERT_NE(missing, nullptr);
    // With a real size set, drawing nothing must come from the missing image, not from an empty
    // box.
    missing->setPreferredSize({10, 100});
    EXPECT_EQ(events_.back(), "asset missing \"scrollbar_nowhere.png\"");
    Scale9Sprite* outside = Scale9Sprite::create("blue_20x20.png", Rect(15, -5, 50, 10));
    // x 15..65 is cut to 15..20 and y -5..5 to 0..5.
    EXPECT_EQ(outside->getCapInsets(), Rect(15, 0, 5, 5));
    EXPECT_TRUE(logged("centre rectangle (15, -5, 50, 10) cut to the image"));
    outside->setPreferredSize({60, 60});
    root->addChild(missing);
    root->addChild(outside);
    RecordingRenderer r = drawScene();
    // The right column and the top row have no pixels left, so they are not drawn.
    EXPECT_EQ(r.quads.size(), 4u);
}

// The expected spans are centred on the midpoint and then shifted into 0..1: midpoint 0.1 at 60 %
// gives -0.2..0.4, which moves to 0..0.6. An axis with rate 0 stays full whatever the percentage.
TEST_F(ProgressTest, VisiblePartFollowsMidpointRateAndPercentage) {
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect expected;
    } cases[] = {
        {{0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},       // fills from the left
        {{1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},   // from the right
        {{0, 0}, {0, 1}, 33.3f, {0, 0, 1, 0.333f}},   // from the bottom upwards
        {{0, 1}, {0, 1}, 50, {0, 0.5f, 1, 0.5f}},     // from the top down
        {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{0.1f, 0}, {1, 0}, 60, {0, 0, 0.6f, 1}},     // pushed back inside
        {{0, 0}, {1, 0}, 150, {0, 0, 1, 1}},          // clamped to 100
        {{0, 0}, {1, 0}, -20, {0, 0, 0, 1}},          // clamped to 0
    };
    Sprite* sprite = Sprite::create("red_100x50.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        ProgressTimer* bar = ProgressTimer::create(sprite);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        Rect f = bar->visibleFraction();
        EXPECT_NEAR(f.minX(), c.expected.minX(), 1e-4);
        EXPECT_NEAR(f.minY(), c.expected.minY(), 1e-4);
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-4);
    }
}

TEST_F(ProgressTest, DrawsTheUncoveredPartOfTheSpriteWithMatchingTextureCoordinates) {
    Node* root = Node::create();
    runWith(root);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("red_100x50.png"));
    EXPECT_EQ(bar->getContentSize(), Size(100, 50));
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 20);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    root->addChild(bar);
    EXPECT_TRUE(drawScene().quads.empty());  // starts at 0 %
    bar->setPercentage(33.3f * 3);
    // The percentage keeps its fraction and is not rounded to a whole number.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 99.9f);
    bar->setPercentage(40);
    RecordingRenderer r = drawScene();
    ASSERT_EQ(r.quads.size(), 1u);
    const auto& q = r.quads[0];
    EXPECT_EQ(q.v[0].pos, Vec2(10, 20));
    // 40 % of the height 50 is 20, so the top edge is at 20 + 20 = 40, while the full width 100
    // ends at x = 110.
    EXPECT_EQ(q.v[3].pos, Vec2(110, 40));
    // The bottom 40 % of the picture: v from 1 (bottom row) up to 0.6.
    EXPECT_FLOAT_EQ(q.v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(q.v[2].v, 0.6f);
    EXPECT_FLOAT_EQ(q.v[1].u, 1.0f);
}

TEST_F(ProgressTest, MissingSpriteOrImageDrawsNothing) {
    Node* root = Node::create();
    runWith(root);
    ProgressTimer* none = ProgressTimer::create(nullptr);
    ProgressTimer* blank = ProgressTimer::create(Sprite::create("Phase2_nowhere.png"));
    for (ProgressTimer* bar : {none, blank}) {
        // A bar starts at 0 % and would draw nothing anyway, so it is half filled to make the
        // empty result meaningful.
        bar->setPercentage(50);
        root->addChild(bar);
    }
    EXPECT_TRUE(drawScene().quads.empty());
    EXPECT_EQ(blank->getContentSize(), Size(0, 0));
}

}  // namespace
}  // namespace qm::test
