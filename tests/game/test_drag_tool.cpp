// The kit's drag-to-target tool on the real engine: the item follows the finger that took it,
// is used where its box meets the target's, and goes back home when let go short of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/helpers/DragTool.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

// The item (100 x 100) starts at its home; the target (200 x 200) stands far from it.
constexpr Vec2 kHome{100, 100};
constexpr Vec2 kTargetAt{600, 400};
constexpr Vec2 kAboveFinger{0, 70};
constexpr float kGlide = 0.5f;

class DragToolTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Director::instance().setDesignResolutionSize({1024, 768});
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        item = Sprite::create("round-indication.png");
        item->setPosition(kHome);
        layer->addChild(item);
        target = Sprite::create("Indication.png");
        target->setPosition(kTargetAt);
        layer->addChild(target);
        Director::instance().runWithScene(scene);
        frames(1);
    }

    Layer* layer = nullptr;
    Sprite* item = nullptr;
    Sprite* target = nullptr;
    DragTool tool;
};

enum class Op { Take, Move, LetGo };
struct Step {
    Op op;
    int finger;
    Vec2 at;       // for a move
    int expected;  // take/letGo: 1 or 0; move: the DragTool::Move as an int
};
constexpr int kNotHeld = int(DragTool::Move::NotHeld);
constexpr int kMoved = int(DragTool::Move::Moved);
constexpr int kOnTarget = int(DragTool::Move::OnTarget);
// A finger point that puts the item 70 above it onto the target's middle.
constexpr Vec2 kOverTarget{600, 330};

struct Case {
    const char* name;
    DragTool::Fingers fingers;
    float glide;
    std::vector<Step> steps;
    bool heldAfter;
    Vec2 endsAt;  // once every glide is over
};

TEST_F(DragToolTest, FollowsItsFingerAndGoesHomeOrOntoTheTarget) {
    const std::vector<Case> cases = {
        {"let go short of the target, glides home", DragTool::Fingers::Holder, kGlide,
         {{Op::Take, 1, {}, 1}, {Op::Move, 1, {300, 200}, kMoved}, {Op::LetGo, 1, {}, 1}},
         false, kHome},
        {"let go short of the target with no glide, home at once", DragTool::Fingers::Holder, 0,
         {{Op::Take, 1, {}, 1}, {Op::Move, 1, {300, 200}, kMoved}, {Op::LetGo, 1, {}, 1}},
         false, kHome},
        {"on the target the hold ends and the item stays", DragTool::Fingers::Holder, kGlide,
         {{Op::Take, 1, {}, 1},
          {Op::Move, 1, kOverTarget, kOnTarget},
          {Op::Move, 1, {300, 200}, kNotHeld},
          {Op::LetGo, 1, {}, 0}},
         false, kOverTarget + kAboveFinger},
        {"another finger neither takes, moves nor lets go", DragTool::Fingers::Holder, kGlide,
         {{Op::Take, 1, {}, 1},
          {Op::Move, 1, {300, 200}, kMoved},
          {Op::Take, 2, {}, 0},
          {Op::Move, 2, kOverTarget, kNotHeld},
          {Op::LetGo, 2, {}, 0}},
         true, Vec2{300, 200} + kAboveFinger},
        {"the holder carries on after another finger", DragTool::Fingers::Holder, kGlide,
         {{Op::Take, 3, {}, 1},
          {Op::LetGo, 2, {}, 0},
          {Op::Move, 3, kOverTarget, kOnTarget}},
         false, kOverTarget + kAboveFinger},
        {"any finger: a second finger takes it again, moves it and lets it go",
         DragTool::Fingers::Any, kGlide,
         {{Op::Take, 1, {}, 1},
          {Op::Take, 2, {}, 1},
          {Op::Move, 2, {300, 200}, kMoved},
          {Op::LetGo, 2, {}, 1},
          {Op::LetGo, 1, {}, 0}},
         false, kHome},
        {"taken again after a glide home", DragTool::Fingers::Holder, kGlide,
         {{Op::Take, 1, {}, 1},
          {Op::LetGo, 1, {}, 1},
          {Op::Take, 2, {}, 1},
          {Op::Move, 1, {300, 200}, kNotHeld},
          {Op::Move, 2, {300, 200}, kMoved}},
         true, Vec2{300, 200} + kAboveFinger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->stopAllActions();
        item->setPosition(kHome);
        tool.attach(item, target, kHome, kAboveFinger, c.glide, c.fingers);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            switch (s.op) {
                case Op::Take: EXPECT_EQ(int(tool.take(s.finger)), s.expected); break;
                case Op::Move: EXPECT_EQ(int(tool.moveTo(s.finger, s.at)), s.expected); break;
                case Op::LetGo: EXPECT_EQ(int(tool.letGo(s.finger)), s.expected); break;
            }
        }
        EXPECT_EQ(tool.isHeld(), c.heldAfter);
        seconds(kGlide + 0.1);
        EXPECT_EQ(item->getPosition(), c.endsAt);
    }
}

TEST_F(DragToolTest, GlidesHomeOverItsTimeNotAtOnce) {
    tool.attach(item, target, kHome, kAboveFinger, kGlide);
    ASSERT_TRUE(tool.take(1));
    tool.moveTo(1, {300, 200});
    ASSERT_TRUE(tool.letGo(1));
    // Not there yet, and on the way.
    EXPECT_EQ(item->getPosition(), Vec2(300, 270));
    seconds(kGlide / 2);
    EXPECT_GT(item->getPosition().x, kHome.x);
    EXPECT_LT(item->getPosition().x, 300);
    seconds(kGlide);
    EXPECT_EQ(item->getPosition(), kHome);
}

TEST_F(DragToolTest, HitsTheItemWhereverItStands) {
    tool.attach(item, target, kHome, kAboveFinger, kGlide);
    EXPECT_TRUE(tool.hits(kHome));
    EXPECT_TRUE(tool.hits({140, 140}));
    EXPECT_FALSE(tool.hits({160, 100}));
    tool.take(1);
    tool.moveTo(1, {300, 200});
    EXPECT_FALSE(tool.hits(kHome));
    EXPECT_TRUE(tool.hits({300, 270}));
}

// The target is tested box against box: the first contact counts, a near miss does not.
TEST_F(DragToolTest, UsedAtTheFirstContactOfTheBoxes) {
    struct Edge {
        Vec2 itemAt;  // where the item's middle comes
        DragTool::Move expected;
    };
    // The item's half is 50, the target's 100: the boxes meet 150 from the target's middle.
    const Edge edges[] = {
        {{600 - 149, 400}, DragTool::Move::OnTarget},
        {{600 - 151, 400}, DragTool::Move::Moved},
        {{600, 400 + 149}, DragTool::Move::OnTarget},
        {{600, 400 + 151}, DragTool::Move::Moved},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(std::to_string(e.itemAt.x) + "," + std::to_string(e.itemAt.y));
        tool.attach(item, target, kHome, kAboveFinger, kGlide);
        tool.take(1);
        EXPECT_EQ(tool.moveTo(1, e.itemAt - kAboveFinger), e.expected);
        tool.drop();
    }
}

}  // namespace
}  // namespace qm::test
