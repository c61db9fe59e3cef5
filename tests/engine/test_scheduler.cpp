/*
 * Pins down on which frame the engine's timers fire, how they are ordered against actions, and
 * when they stop. The fixture puts a ticking node under a running root; a test schedules callbacks
 * on it, advances whole frames, then compares what was recorded with the frames it expects. The
 * expected numbers rest on 60 frames a second, counted from the start of the test.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace qm::test {
namespace {

// A node with member callbacks, scheduled the way screens schedule theirs.
class Ticker : public Node {
public:
    static Ticker* create() { return createAutoreleased<Ticker>(); }
    void once(float) { onceAt.push_back(Director::instance().getTotalFrames()); }
    void tick(float dt) { ticks.push_back(Director::instance().getTotalFrames()); }
    std::vector<uint64_t> onceAt, ticks;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::create();
        runWith(root);
        t = Ticker::create();
        root->addChild(t);
    }
    Node* root = nullptr;
    Ticker* t = nullptr;
};

// 1.5 s at 60 frames a second is frame 90; running on to 200 shows that it does not fire again.
TEST_F(SchedulerTest, OneShotFiresOnceAtItsFrame) {
    t->scheduleOnce(&Ticker::once, 1.5f);
    frames(200);
    EXPECT_EQ(t->onceAt, (std::vector<uint64_t>{90}));
    EXPECT_FALSE(t->isScheduled(&Ticker::once));
}

TEST_F(SchedulerTest, DelayZeroFiresOnTheNextFrameNeverWithinTheCall) {
    t->scheduleOnce(&Ticker::once, 0);
    EXPECT_TRUE(t->onceAt.empty());
    frames(1);
    EXPECT_EQ(t->onceAt, (std::vector<uint64_t>{1}));
}

TEST_F(SchedulerTest, ReschedulingKeepsThePendingTimer) {
    t->scheduleOnce(&Ticker::once, 1.0f);
    frames(30);
    // Asked again with another delay: still fires once, at its first time.
    t->scheduleOnce(&Ticker::once, 5.0f);
    t->scheduleOnce(&Ticker::once, 0.1f);
    // This runs to frame 430, past both rejected times, 30 + 300 = 330 and 30 + 6 = 36, so either
    // would show up below.
    frames(400);
    EXPECT_EQ(t->onceAt, (std::vector<uint64_t>{60}));
}

TEST_F(SchedulerTest, ReschedulingAnIntervalTimerUpdatesOnlyItsInterval) {
    t->schedule(&Ticker::tick, 0.5f);
    frames(30);
    t->schedule(&Ticker::tick, 0.25f);
    frames(30);
    // The tick at 30 came from the old interval; the new one counts 15 frames from there, giving
    // 45 and 60.
    EXPECT_EQ(t->ticks, (std::vector<uint64_t>{30, 45, 60}));
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    t->schedule(&Ticker::tick, 0.1f, 2, 0.5f);  // first at 0.5 s, then twice more
    frames(300);
    // 0.5 s is 30 frames and 0.1 s is 6; a repeat count of 2 means three calls in total.
    EXPECT_EQ(t->ticks, (std::vector<uint64_t>{30, 36, 42}));
}

TEST_F(SchedulerTest, PerFrameCallbackRunsEveryFrameAfterActions) {
    std::vector<std::string> order;
    // The timer is registered before the action yet must run after it, so registration order does
    // not decide.
    t->scheduleCallback([&](float) { order.push_back("timer"); }, "f", 0, kRepeatForever, 0);
    t->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0), CallFunc::create([&] { order.push_back("action"); }))));
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "timer", "action", "timer"}));
}

TEST_F(SchedulerTest, TimersAddedDuringThePassWaitForTheNextFrame) {
    int inner = 0;
    t->scheduleOnce(
        [&](float) {
            t->scheduleOnce([&](float) { ++inner; }, 0, "inner");
        },
        0, "outer");
    frames(1);
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, UnscheduleFromInsideACallback) {
    int a = 0, b = 0;
    // Callback a removes both timers while the scheduler is still going through them; b, due in
    // the same frame, must be skipped.
    t->scheduleCallback([&](float) { ++a; t->unscheduleAllSelectors(); }, "a", 0, kRepeatForever, 0);
    t->scheduleCallback([&](float) { ++b; }, "b", 0, kRepeatForever, 0);
    frames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, ReplacedSceneStopsItsTimersAndActions) {
    int ticks = 0;
    t->scheduleCallback([&](float) { ++ticks; }, "tick", 0, kRepeatForever, 0);
    t->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(1);
    Director::instance().replaceScene(Scene::create());
    frames(10);
    EXPECT_EQ(ticks, 2);  // the old scene still has the frame that switches
    EXPECT_EQ(Director::instance().getActionManager().totalActions(), 0u);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
}

}  // namespace
}  // namespace qm::test
