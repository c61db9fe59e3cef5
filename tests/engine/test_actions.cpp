/*
 * Actions are run on a sprite in a live scene at 60 frames per second, and their values, their
 * last frame and the order of their callbacks are checked. A test puts the sprite into a known
 * state, hands it an action, steps frames and then reads the sprite back; nothing moves before the
 * first step. Tables hold functions that build the actions, so every row gets a new one. Final
 * values are mostly compared exactly, midway values with a tolerance. The easing curves are also
 * tested alone, against their formulas.
 */
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qm::test {
namespace {

// The sprite hangs below the running root because only nodes in the running scene are stepped by
// frames(). The base SetUp has to come first, as the scene is built on what it prepares.
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::create();
        runWith(root);
        node = Sprite::create("red_100x50.png");
        root->addChild(node);
    }
    // The frame (1-based, counted from the frame after runAction) on which the action ends.
    unsigned framesUntilDone(Action* a, unsigned limit = 10000) {
        // The end is seen by the count of all running actions dropping to zero, so the node must
        // have no other action when this is called.
        node->runAction(a);
        for (unsigned f = 1; f <= limit; ++f) {
            frames(1);
            if (node->getNumberOfRunningActions() == 0) return f;
        }
        // Zero means that the limit was reached; it cannot be mistaken for a result, as the first
        // frame counts as 1.
        return 0;
    }
    Node* root = nullptr;
    Sprite* node = nullptr;
};

// The frame is the duration times 60: 0.6 s gives 36. Instant and zero-duration actions take frame
// 1. As a float 0.1f is slightly more than a tenth, yet ScaleTo must end on frame 6 and not 7, so
// rounding may not cost a frame. The checks use equality because an action has to land on its
// target, not on a sum of small steps.
TEST_F(ActionTest, EndStatesAreExactAndLandOnTheirFrame) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        unsigned frame;
        std::function<void(Node*)> check;
    };
    std::vector<Case> cases = {
        {"MoveTo 2s", [] { return MoveTo::create(2.0f, {300, 40}); }, 120,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(300, 40)); }},
        {"MoveBy 0.5s", [] { return MoveBy::create(0.5f, {10, -5}); }, 30,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 95)); }},
        {"ScaleTo xy", [] { return ScaleTo::create(0.1f, 0.95f, 2.0f); }, 6,
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.95f); EXPECT_EQ(n->getScaleY(), 2.0f); }},
        {"RotateBy 360", [] { return RotateBy::create(1.0f, 360); }, 60,
         [](Node* n) { EXPECT_EQ(n->getRotation(), 360.0f); }},
        {"JumpBy", [] { return JumpBy::create(0.6f, {30, 0}, 50, 2); }, 36,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(130, 100)); }},
        {"FadeOut", [] { return FadeOut::create(0.25f); }, 15,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo 150", [] { return FadeTo::create(0.3f, 150); }, 18,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
        {"Hide", [] { return Hide::create(); }, 1,
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Place", [] { return Place::create({7, 8}); }, 1,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 8)); }},
        {"zero-duration move", [] { return MoveTo::create(0, {1, 2}); }, 1,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 2)); }},
        {"Sequence carries leftover", [] {
             // 0.25 + 0.5 + 0.25 s is 60 frames only if time left over by one child passes to the
             // next. The two moves add up from (100, 100) to (110, 110).
             return Sequence::create(MoveBy::create(0.25f, {10, 0}), DelayTime::create(0.5f),
                                     MoveBy::create(0.25f, {0, 10}));
         }, 60, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 110)); }},
        {"Spawn ends with the longest", [] {
             // The move is finished at frame 30, but the whole runs on until the fade ends at
             // frame 60.
             return Spawn::create(MoveBy::create(0.5f, {10, 0}), FadeTo::create(1.0f, 100));
         }, 60, [](Node* n) { EXPECT_EQ(n->getPositionX(), 110); EXPECT_EQ(n->getOpacity(), 100); }},
        {"Repeat of a sequence", [] {
             // Each round turns 10 - 5 = 5 degrees in 0.5 s, so three rounds give 15 degrees in 90
             // frames. The tolerance allows for rounding in the six relative turns.
             return Repeat::create(Sequence::create(RotateBy::create(0.25f, 10),
                                                    RotateBy::create(0.25f, -5)), 3);
         }, 90, [](Node* n) { EXPECT_NEAR(n->getRotation(), 15, 1e-4); }},
        {"eased move ends exactly", [] { return EaseBackIn::create(MoveTo::create(0.5f, {5, 5})); },
         30, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping comes first, so that an action left over from a failed row can neither change
        // the state set below nor keep the running count above zero.
        node->stopAllActions();
        node->setPosition(100, 100);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setVisible(true);
        EXPECT_EQ(framesUntilDone(c.make()), c.frame);
        c.check(node);
    }
}

TEST_F(ActionTest, RunActionChangesNothingUntilTheNextFrame) {
    node->setPosition(0, 0);
    // Even a duration of 0 does not take effect inside runAction, so code that starts an action
    // can still read or set the old state in the same frame.
    node->runAction(MoveTo::create(0, {50, 50}));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
}

TEST_F(ActionTest, MidwayValuesCountEachFramesTime) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // 15 of 60 frames are a quarter of the second, and a quarter of 60 is 15.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    // The reverse of a relative move negates its offset, so starting from (60, 30) it must end
    // exactly at the origin.
    auto* r = MoveBy::create(1.0f, {60, 30})->reverse();
    node->stopAllActions();
    node->setPosition(60, 30);
    node->runAction(r);
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, EasedActionsOvershootBeforeTheyLand) {
    const double s = 1.70158;
    // The back-out curve at t = 0.5, written with t - 1 = -0.5; it comes to about 1.0877. The move
    // from 100 to 185 is then near 192.45 at the halfway frame.
    const double back = 0.25 * ((s + 1) * -0.5 + s) + 1;
    // With a period of 1 this is 1.03125, so a move from 100 down to 0 stands at -3.125 halfway.
    const double elastic = easing::elasticOut(0.5, 1.0);
    // The factors must exceed 1, or the midway values would not show whether an action lets its
    // progress go past the target or clamps it.
    ASSERT_GT(back, 1);
    ASSERT_GT(elastic, 1);
    struct Case {
        const char* name;
        std::function<Action*()> make;
        unsigned halfway;
        std::function<float(Node*)> value;
        double mid, end;
    };
    std::vector<Case> cases = {
        {"back-out move", [] { return EaseBackOut::create(MoveTo::create(1.0f, {185, 100})); },
         30, [](Node* n) { return n->getPositionX(); }, 100 + 85 * back, 185},
        {"back-out scale", [] { return EaseBackOut::create(ScaleTo::create(1.0f, 2.0f)); },
         30, [](Node* n) { return n->getScaleX(); }, 1 + back, 2},
        {"back-out rotation", [] { return EaseBackOut::create(RotateBy::create(1.0f, 90)); },
         30, [](Node* n) { return n->getRotation(); }, 90 * back, 90},
        {"elastic-out move", [] {
             return EaseElasticOut::create(MoveTo::create(1.0f, {100, 0}), 1.0f);
         }, 30, [](Node* n) { return n->getPositionY(); }, 100 - 100 * elastic, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        node->setPosition(100, 100);
        node->setScale(1);
        node->setRotation(0);
        node->runAction(c.make());
        frames(c.halfway);
        EXPECT_NEAR(c.value(node), c.mid, 1e-3);
        // The action ends 30 frames into this, and the other 30 make sure that the value stays. It
        // has to equal the target exactly, however far the curve had gone past it.
        frames(60);
        EXPECT_EQ(c.value(node), float(c.end));
    }
}

TEST_F(ActionTest, RotateToTakesTheShorterWay) {
    // From 350 to 10 the way is +20, so the midpoint is 360 and not 180. The -720 start is first
    // brought within one turn, to 0, which puts the midpoint at 5. A difference of exactly 180
    // keeps its sign: 10 to -170 runs downwards through -80.
    struct Case { float from, to, mid; };
    // mid: the angle halfway through.
    for (auto c : {Case{0, 90, 45}, Case{350, 10, 360}, Case{-720, 10, 5}, Case{10, -170, -80},
                   Case{170, -170, 180}}) {
        node->stopAllActions();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.mid, 1e-3) << c.from << " -> " << c.to;
        frames(30);
        // The end may differ from the target by whole turns: going from 350 to 10 finishes at 370,
        // and 370 - 10 leaves a remainder of 0.
        float end = std::fmod(node->getRotation() - c.to, 360.0f);
        EXPECT_NEAR(end, 0, 1e-3) << c.from << " -> " << c.to;
    }
}

TEST(Easing, CurvesMatchTheirFormulas) {
    // The constant that sets how far the back curves overshoot; the in-out form multiplies it by
    // 1.525. In the last elastic row 0.075 is a quarter of the period 0.3, and 2 to the power -3
    // comes from -10 * 0.3.
    const double s = 1.70158;
    struct Case { const char* name; double got, want; };
    for (auto c : {
             Case{"backIn 0.5", easing::backIn(0.5), 0.25 * ((s + 1) * 0.5 - s)},
             Case{"backIn 1", easing::backIn(1), 1},
             Case{"backOut 0", easing::backOut(0), 0},
             Case{"backOut 0.5", easing::backOut(0.5), 0.25 * ((s + 1) * -0.5 + s) + 1},
             Case{"backInOut 0.25", easing::backInOut(0.25),
                  0.25 * ((s * 1.525 + 1) * 0.5 - s * 1.525) / 2},
             Case{"backInOut 0.5", easing::backInOut(0.5), 0.5},
             Case{"elasticOut 0", easing::elasticOut(0, 0.3), 0},
             Case{"elasticOut 1", easing::elasticOut(1, 0.3), 1},
             Case{"elasticOut 0.3", easing::elasticOut(0.3, 0.3),
                  std::pow(2, -3) * std::sin((0.3 - 0.075) * 2 * M_PI / 0.3) + 1},
         }) {
        EXPECT_NEAR(c.got, c.want, 1e-9) << c.name;
    }
    EXPECT_GT(easing::backOut(0.5), 1.0);  // the overshoot
    // At 0.2 the curve is about -0.046, so an action using it first moves slightly away from its
    // target.
    EXPECT_LT(easing::backIn(0.2), 0.0);   // the pull back
}

TEST_F(ActionTest, EasedActionsFollowTheirOvershootAndStillEndExactly) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        // Takes only the time, so the elastic curve is wrapped in a lambda that fixes its period
        // to the 0.3 the action uses.
        std::function<double(double)> curve;
        unsigned frame;  // one where the curve is past its end value
        std::function<float()> read;
        float from, to;
    };
    for (const Case& c : {
             Case{"rotate, back in-out",
                  [] { return EaseBackInOut::create(RotateBy::create(1, -720)); },
                  easing::backInOut, 50, [this] { return node->getRotation(); }, 0, -720},
             Case{"move, back out", [] { return EaseBackOut::create(MoveTo::create(1, {100, 0})); },
                  easing::backOut, 50, [this] { return node->getPositionX(); }, 0, 100},
             Case{"scale, elastic out",
                  [] { return EaseElasticOut::create(ScaleTo::create(1, 2), 0.3f); },
                  [](double t) { return easing::elasticOut(t, 0.3); }, 6,
                  [this] { return node->getScaleX(); }, 1, 2},
         }) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        // These must agree with the from column, since the expected value is worked out from it.
        node->setRotation(0);
        node->setPosition(0, 0);
        node->setScale(1);
        node->runAction(c.make());
        frames(c.frame);
        // Frame 6 is t = 0.1, where the elastic curve with period 0.3 gives 0.5 * sin(30 degrees)
        // + 1 = 1.25. The scale from 1 to 2 therefore reads 2.25 there.
        const double eased = c.curve(c.frame / 60.0);
        // A row whose frame does not lie in the overshoot would prove nothing about it, so it
        // stops the test.
        ASSERT_GT(eased, 1.0);
        EXPECT_NEAR(c.read(), c.from + (c.to - c.from) * eased, 1e-3);
        frames(60);
        EXPECT_EQ(c.read(), c.to);
    }
}

TEST_F(ActionTest, NestedCompositesKeepTheirOrder) {
    std::vector<std::string> order;
    // The name is captured by value because the callback runs long after mark() has returned; the
    // list is captured by reference and must outlive the frames stepped here.
    auto mark = [&](std::string s) { return CallFunc::create([&order, s] { order.push_back(s); }); };
    node->runAction(Sequence::create(
        mark("a"),
        Spawn::create(Sequence::create(DelayTime::create(0.1f), mark("b")),
                      Repeat::create(Sequence::create(DelayTime::create(0.05f), mark("r")), 3)),
        mark("c")));
    // 3 frames are 0.05 s: "a" runs at once and the first "r" is due.
    frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "r"}));
    // At 0.1 s both "b" and the second "r" are due in the same frame; Spawn steps its children in
    // the order given, so "b" comes first.
    frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "r", "b", "r"}));
    // The third "r" at 0.15 s ends the Repeat and with it the Spawn, and "c" runs in that same
    // frame.
    frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "r", "b", "r", "r", "c"}));
}

TEST_F(ActionTest, RepeatCountIsUnsignedAndRepeatForeverNeverEnds) {
    // The largest 32-bit unsigned count; read as signed it would be -1. Times 0.5 s it makes about
    // 2.147e9 s, which the duration must hold without overflowing.
    auto* rep = Repeat::create(RotateBy::create(0.5f, 10), 4294967295u);
    EXPECT_GT(rep->durationExact(), 2e9);
    node->setRotation(0);
    node->runAction(rep);
    frames(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 600 frames are 10 s, or 20 rounds of 10 degrees.
    EXPECT_NEAR(node->getRotation(), 200, 1e-2);
    node->stopAllActions();
    node->setRotation(0);
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 1)));
    frames(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 10 s hold 100 rounds of 0.1 s, each adding 1 degree to where the last one ended.
    EXPECT_NEAR(node->getRotation(), 100, 1e-2);
}

TEST_F(ActionTest, StoppingAnActionFromItsOwnCallbackEndsIt) {
    int after = 0;
    Action* seq = nullptr;
    // seq is captured by reference: it is still null while the sequence is being built and has its
    // value by the time the callback runs. The second callback is next in the same frame and must
    // not run, because its sequence was stopped while being stepped.
    seq = Sequence::create(CallFunc::create([&] { node->stopAction(seq); }),
                           CallFunc::create([&] { ++after; }));
    node->runAction(seq);
    // The same from inside a nested, endless action: its first callback comes after 6 frames, so
    // in 20 frames it would fire three times if the stop did not hold.
    Action* forever = RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); })));
    node->runAction(forever);
    frames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsStartedInsideAFrameWaitForTheNext) {
    node->setPosition(0, 0);
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(0, {5, 0})); }));
    // This frame runs only the callback. The move it starts has no duration, yet it is applied one
    // frame later, so the actions stepped in a frame are those present when it began.
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 5);
}

TEST_F(ActionTest, AnimateShowsFrameKFromKTimesDelay) {
    auto* anim = Animation::create({"blue_20x20.png", "green_40x30.png", "red_100x50.png"}, 0.1f);
    anim->setRestoreOriginalFrame(true);
    node->setTexture("red_100x50.png");
    node->runAction(Animate::create(anim));
    std::vector<std::string> shown;
    for (int f = 0; f < 20; ++f) {
        frames(1);
        // Entry i is recorded after i + 1 frames, so the change at 0.1 s, which is 6 frames, first
        // shows in shown[5], and the one at 0.2 s in shown[11].
        shown.push_back(node->getFileName());
    }
    EXPECT_EQ(shown[0], "blue_20x20.png");   // at once
    EXPECT_EQ(shown[4], "blue_20x20.png");   // 0.083 s
    EXPECT_EQ(shown[5], "green_40x30.png");  // 0.1 s
    EXPECT_EQ(shown[11], "red_100x50.png");  // 0.2 s
    // The two earlier pictures are 20 x 20 and 40 x 30, so the content size has to follow the
    // picture on each change.
    EXPECT_EQ(node->getContentSize(), Size(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // 0.3 s, restored
    EXPECT_EQ(shown[19], "red_100x50.png");
}

TEST_F(ActionTest, StopAllActionsStopsEveryOneOfThem) {
    node->setPosition(100, 0);
    // Several equal actions, because removing entries from a list while walking it can easily skip
    // the neighbours. One left running would move the node off 100 in the frames below.
    for (int i = 0; i < 5; ++i) node->runAction(MoveBy::create(1, {1, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 5u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, ActionsByTag) {
    auto* a = MoveBy::create(1, {1, 1});
    a->setTag(7);
    node->runAction(a);
    // The lookup gives back the very action that was started, not a copy; once stopped, the tag
    // finds null.
    EXPECT_EQ(node->getActionByTag(7), a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace qm::test
