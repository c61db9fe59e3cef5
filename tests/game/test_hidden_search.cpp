/*
 * Plays the level from the search for seven objects through the sweeping of the floor to its end
 * or the time-out. The fixtures stack up: the first brings the level to the search and clears the
 * event log, the next also finds all the objects so that the broom can be used, and the clock
 * tests start from there. Tests act through taps and drags, let frames pass and then check nodes,
 * sounds and the clock. The phases depend on each other: the broom stays inert until the seventh
 * find, and a sweep begun in time cancels the time-out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/HiddenFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Where the broom starts and where it must return to after a failed drag.
constexpr Vec2 kBroomHome{278.373657f, 440.825836f};
// A point at which the dragged broom overlaps its target, so a move to here starts the sweep.
constexpr Vec2 kDustTarget{520, 515};

class HiddenSearchTest : public HiddenTest {
protected:
    void SetUp() override {
        HiddenTest::SetUp();
        open();
        toSearch();
        // Drops the sounds of the opening, so that counts and exact lists in the tests begin with
        // the search.
        clearEvents();
    }
    bool sweeping() const { return levelView().broom.sweepingDust()->isVisible(); }
    bool happyHandShown() const { return levelView().tailor->parts().happyHand->isVisible(); }
};

TEST_F(HiddenSearchTest, ObjectsOneToSixSpinAwayAndSevenVanishesEachLightingItsIcon) {
    tapObject(1);
    const Sprite* one = levelView().search.found().object(1);
    EXPECT_THAT(played(), ElementsAre("object tap sparkle.mp3"));
    EXPECT_GT(one->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(levelView().search.found().icon(1)->getFileName(), "Phase3_panel_tool1_on.png");
    EXPECT_TRUE(levelView().search.found().tick(1)->isVisible());
    EXPECT_FALSE(levelView().search.found().tick(2)->isVisible());
    // The silent sparkle at the object, a frame later.
    frames(1);
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_FALSE(level->pieces().particles->getChildren().empty());
    EXPECT_EQ(level->pieces().particles->getChildren().back()->getPosition(), Vec2(44.747307f, 205.253952f));
    seconds(2.05);
    // The spin lasts a little over two seconds: still running about 2.07 s after the tap, finished
    // by 2.17 s.
    EXPECT_GT(one->getNumberOfRunningActions(), 0u);
    seconds(0.1);
    EXPECT_EQ(one->getNumberOfRunningActions(), 0u);
    // The object is shrunk to nothing but stays a child of the level, so pointers to it remain
    // usable after the find. It has also risen by 50 and turned by 675 degrees.
    EXPECT_EQ(one->getScale(), 0);
    EXPECT_NEAR(one->getPositionY(), 205.253952f + 50, 1e-3);
    EXPECT_EQ(one->getRotation(), 675);
    EXPECT_EQ(one->getParent(), level);

    tapObject(7);
    EXPECT_FALSE(levelView().search.found().object(7)->isVisible());
    // Object 7 is hidden at once, with no animation, unlike the six before it.
    EXPECT_EQ(levelView().search.found().object(7)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(levelView().search.found().icon(7)->getFileName(), "Phase3_panel_tool7_on.png");
    // The tests let a moment pass between a tap and reading the count.
    seconds(0.1);
    EXPECT_EQ(levelView().search.found().foundCount(), 2);
}

// Overlapping objects are the search's own test (test_hidden_tools.cpp); here the level's
// objects at their places.
TEST_F(HiddenSearchTest, ASecondTapOnAnObjectStillSpinningOrAlreadyGoneFindsNothing) {
    tapObject(2);
    tapObject(7);
    // After five frames object 2 is still in its two-second spin and object 7 is already hidden,
    // which covers both cases of the test's name. Four taps must give two sounds.
    frames(5);
    tapObject(2);
    tapObject(7);
    EXPECT_EQ(timesPlayed("object tap sparkle.mp3"), 2);
    seconds(0.1);
    EXPECT_EQ(levelView().search.found().foundCount(), 2);
}

TEST_F(HiddenSearchTest, FindsWithinOneAndAHalfSecondsMakeTheTailorHappyOnceButAllCount) {
    // From one frame apart (two taps back to back) to just inside the 1.5 s.
    for (int gapFrames : {0, 30, 85}) {
        SCOPED_TRACE(gapFrames);
        // Each gap needs an untouched level, as the objects found and the sounds counted would
        // otherwise carry over.
        TearDown();
        SetUp();
        tapObject(1);
        frames(unsigned(gapFrames));
        tapObject(2);
        seconds(0.1);
        EXPECT_EQ(levelView().search.found().foundCount(), 2);
        EXPECT_EQ(timesPlayed("after any activity.mp3"), 1);
    }
    // Once the 1.5 s are over the next find makes the tailor happy again.
    seconds(1.5);
    EXPECT_FALSE(happyHandShown());
    tapObject(3);
    seconds(0.1);
    EXPECT_EQ(timesPlayed("after any activity.mp3"), 2);
    EXPECT_TRUE(happyHandShown());
    EXPECT_EQ(levelView().search.found().foundCount(), 3);
}

// The values and the gate are the search's own test (test_hidden_tools.cpp); here the level's
// voice keeps the gate.
TEST_F(HiddenSearchTest, AFindsPraisePickShutsTheVoicesGateForOneAndAHalfSeconds) {
    EXPECT_TRUE(levelView().search.isPraiseGateOpen());
    tapObject(1);
    seconds(0.1);
    EXPECT_FALSE(levelView().search.isPraiseGateOpen());
    seconds(1.3);
    // About 1.4 s after the tap the gate is still shut; the next 0.2 s take it past 1.5 s and it
    // opens.
    EXPECT_FALSE(levelView().search.isPraiseGateOpen());
    seconds(0.2);
    EXPECT_TRUE(levelView().search.isPraiseGateOpen());
}

TEST_F(HiddenSearchTest, TheSeventhFindIsNotPraisedAndBringsTheSweepingPhase) {
    for (int k = 1; k <= 6; ++k) {
        tapObject(k);
        seconds(0.5);
    }
    // Waits until the gate shut by an earlier find has opened again. Without this, the check after
    // the seventh find could not tell a new praise from an old one.
    seconds(1.6);
    clearEvents();
    tapObject(7);
    seconds(0.1);
    // A praise would have shut the gate for 1.5 s, so finding it open 0.1 s after the tap shows
    // that this find got none.
    EXPECT_TRUE(levelView().search.isPraiseGateOpen());
    EXPECT_THAT(played(), Contains("GREAT YOU FOUND ALL THE RELATED THINGS OF THE CHRISTMAS .mp3"));
    EXPECT_GT(levelView().broom.sprite()->getNumberOfRunningActions(), 0u);
    // The guiding hand glides from 20 left of the broom, offset 50 right, to the dust.
    EXPECT_EQ(level->pieces().hint->hand()->getPosition(), Vec2(258.373657f + 50, 440.825836f));
    seconds(0.5);
    // The panel is no longer needed and is parked far off the screen.
    EXPECT_EQ(levelView().search.panel()->getPosition(), Vec2(1000000, 446));
    seconds(3.0);
    EXPECT_THAT(played(), Contains("TIME TO SWIP THE FLOOR .mp3"));
}

TEST_F(HiddenSearchTest, TheBroomDoesNothingBeforeAllSevenAreFound) {
    // Leaves just object 7 unfound, the closest state to the one in which the broom works.
    for (int k = 1; k <= 6; ++k) {
        tapObject(k);
        seconds(0.3);
    }
    seconds(0.5);
    clearEvents();
    dragBroom(kDustTarget);
    touchUp(kDustTarget);
    frames(1);
    EXPECT_FALSE(levelView().broom.isHeld());
    EXPECT_FALSE(sweeping());
    EXPECT_EQ(levelView().broom.sprite()->getPosition(), kBroomHome);
    // Other sounds may still follow from the finds, so just the broom's own sound is ruled out.
    EXPECT_THAT(played(), Not(Contains("tap button.mp3")));
}

class HiddenSweepTest : public HiddenSearchTest {
protected:
    void SetUp() override {
        HiddenSearchTest::SetUp();
        findAll();
    }
};

TEST_F(HiddenSweepTest, ReleasingShortOfTheDustSendsTheBroomHomeAndRestartsTheHint) {
    // This point is on the way to the dust but does not bring the broom's box to the target's, so
    // no sweep starts.
    dragBroom({350, 460});
    EXPECT_TRUE(levelView().broom.isHeld());
    EXPECT_EQ(levelView().broom.sprite()->getZOrder(), 6);
    EXPECT_TRUE(levelView().broom.target()->isVisible());
    EXPECT_FALSE(level->pieces().settingPanel->view().settingsButton->isVisible());
    // While the broom is held, the hint hand and the settings button are out of the way; the
    // release below brings both back.
    EXPECT_EQ(level->pieces().hint->hand()->getOpacity(), 0);
    EXPECT_THAT(played(), Contains("tap button.mp3"));

    touchUp({350, 460});
    frames(1);
    EXPECT_FALSE(levelView().broom.isHeld());
    EXPECT_EQ(levelView().broom.sprite()->getPosition(), kBroomHome);
    EXPECT_EQ(levelView().broom.sprite()->getZOrder(), 6);
    EXPECT_GT(levelView().broom.sprite()->getNumberOfRunningActions(), 0u) << "it keeps its pulse";
    EXPECT_FALSE(levelView().broom.target()->isVisible());
    EXPECT_TRUE(level->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_GT(level->pieces().hint->hand()->getNumberOfRunningActions(), 0u);

    // The next drag starts from home and sweeps.
    dragBroom(kDustTarget);
    EXPECT_TRUE(sweeping());
}

TEST_F(HiddenSweepTest, AnyOverlapOfTheBoxesStartsTheSweepWithoutARelease) {
    const Vec2 from = levelView().broom.sprite()->getPosition();
    touchDown(from);
    frames(1);
    bool started = false;
    // Moves the broom to the dust in up to 200 small steps, about 1.2 across and 0.4 up each, and
    // stops at the first one that starts the sweep.
    for (int i = 1; i <= 200 && !started; ++i) {
        const Vec2 to = from + (kDustTarget - from) * (float(i) / 200);
        Rect box = levelView().broom.sprite()->boundingBox();
        // Works out where the broom's box will be after this move by shifting the present box by
        // the distance still to go. It has to be done before touchMove, because the start of a
        // sweep sends the target far away.
        box.origin = box.origin + (to - levelView().broom.sprite()->getPosition());
        const bool touches = box.intersectsRect(levelView().broom.target()->boundingBox());
        touchMove(to);
        // Checked on each step, so a sweep that starts too early fails as surely as one that
        // starts too late.
        EXPECT_EQ(sweeping(), touches) << "move " << i;
        started = sweeping();
        frames(1);
    }
    ASSERT_TRUE(started);

    const Tailor_Character* tailor = levelView().tailor;
    // From here the sweep runs by itself: input is off, the broom is let go and hidden, and the
    // sweeping dust and the tailor's working hand take over.
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_FALSE(levelView().broom.isHeld());
    EXPECT_FALSE(levelView().broom.sprite()->isVisible());
    EXPECT_EQ(levelView().broom.sprite()->getZOrder(), 30);
    EXPECT_FALSE(levelView().broom.target()->isVisible());
    EXPECT_EQ(levelView().broom.target()->getPosition(), Vec2(4444444, 0));
    EXPECT_TRUE(level->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_EQ(tailor->parts().happyHand->getPosition(), Vec2(1100000, 0));
    EXPECT_EQ(tailor->parts().normalHand->getPosition(), Vec2(1100000, 0));
    EXPECT_TRUE(tailor->parts().workingHand->isVisible());
    EXPECT_EQ(tailor->parts().leftEyeball->getPosition(), Vec2(494, 605.5f));
    EXPECT_THAT(looping(), ElementsAre("broom1.m4a"));
    // The clock hand may go on turning, but reaching the end no longer counts as a time-out.
    EXPECT_FALSE(levelView().clock.isChecking());
    EXPECT_FALSE(levelView().sweepLineDue);

    // Lifting the finger late must not disturb the sweep, which ends between 3.5 s and 3.7 s after
    // this.
    touchUp(kDustTarget);
    seconds(3.5);
    EXPECT_TRUE(sweeping());
    clearEvents();
    seconds(0.2);
    EXPECT_FALSE(sweeping());
    EXPECT_FALSE(levelView().broom.dust()->isVisible());
    EXPECT_THAT(looping(), IsEmpty());
    EXPECT_THAT(played(), Contains("VERY GOOD .mp3"));
    EXPECT_EQ(tailor->parts().leftEyeball->getPosition(), Vec2(494, 607));
    EXPECT_EQ(tailor->parts().rightEyeball->getPosition(), Vec2(530, 608.5f));
    EXPECT_EQ(tailor->parts().lips->getFileName(), "char1_lips_17.png");
    // The hand is stopped when the sweep ends, not when it begins.
    EXPECT_EQ(levelView().clock.hand()->getNumberOfRunningActions(), 0u);
    EXPECT_GT(level->pieces().settingPanel->view().nextLevelButton->getNumberOfRunningActions(), 0u);
    clearEvents();
    seconds(1.0);
    EXPECT_THAT(played(), Contains("PARTICLE.mp3"));
}

// Adds nothing to the sweep fixture; it gives the clock tests a group name of their own, with all
// objects found and the broom ready.
class HiddenClockTest : public HiddenSweepTest {};

TEST_F(HiddenClockTest, ASweepAtFiftyNineSecondsPreventsTheTimeOutAndStopsTheTick) {
    untilSecond(8.4 + 45.1);
    EXPECT_THAT(looping(), ElementsAre("Time clock.mp3"));
    EXPECT_EQ(levelView().clock.face()->getNumberOfRunningActions(), 2u);
    // One frame early, because the touch needs a frame before the move; the move then falls on
    // second 59.
    untilSecond(8.4 + 59 - 1.0 / 60);
    touchDown(levelView().broom.sprite()->getPosition());
    frames(1);
    touchMove(kDustTarget);
    ASSERT_TRUE(sweeping());
    EXPECT_NEAR(elapsed(), 8.4 + 59, 0.05);
    seconds(3.55);
    // The warning tick goes on beside the broom's sound during the sweep, and both loops stop when
    // it ends, about 3.6 s after its start.
    EXPECT_THAT(looping(), ElementsAre("Time clock.mp3", "broom1.m4a"));
    seconds(0.1);
    EXPECT_THAT(looping(), IsEmpty());
    seconds(3);
    // The hand finished its turn during the sweep, and nothing came of it.
    EXPECT_EQ(levelView().clock.hand()->getRotation(), 360);
    EXPECT_FALSE(timeOutPopupShown());
    EXPECT_EQ(timesPlayed("open window pop up.mp3"), 0);
}

TEST_F(HiddenClockTest, TheClockRunningOutWhileSweepingBringsTheTimeOutPopup) {
    // The broom is held short of the dust, so no sweep has begun and the clock can still run out.
    dragBroom({350, 460});
    untilSecond(8.4 + 60 + 0.05);
    EXPECT_EQ(levelView().clock.hand()->getRotation(), 360);
    EXPECT_THAT(looping(), IsEmpty());
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_FALSE(level->pieces().settingPanel->view().menu->isVisible());
    EXPECT_FALSE(level->pieces().settingPanel->view().menu->isEnabled());
    EXPECT_EQ(levelView().clock.face()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->pieces().hint->hand()->getOpacity(), 0);
    // The room goes quiet and the input is locked as soon as the minute is over. The popup follows
    // later: its sound comes within the next 0.7 s, and it is fully shown about 1.1 s after the
    // end.
    EXPECT_EQ(timesPlayed("open window pop up.mp3"), 0);
    seconds(0.7);
    EXPECT_EQ(timesPlayed("open window pop up.mp3"), 1);
    seconds(0.35);
    EXPECT_TRUE(timeOutPopupShown());
    // The finger still held the broom; it no longer moves anything.
    touchMove(kDustTarget);
    frames(1);
    EXPECT_FALSE(sweeping());
}

}  // namespace
}  // namespace qm::test
