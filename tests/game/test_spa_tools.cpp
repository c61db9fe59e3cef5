/*
 * Drives the spa's tools with simulated fingers and checks what each hold does to the face, the
 * tray and the sounds. A hold runs from a touch on a tray item through moves to a lift, a cancel
 * or the tool finishing its work, and the tray then stays locked for half a second. Washing lights
 * the towel and wets the drops, and wiping the last wet drop finishes the towel. Milestones are
 * earned only if the mask was painted first, so tests call paintMask(), washMask() and the towel
 * strokes in that order. Several tests also check that a timer left by one tool cannot touch the
 * next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/helpers/HintAnimation.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::Not;

class SpaToolsTest : public SpaTest {
protected:
    // A drop counts as wet while it has an action running, so a dried drop is one whose actions
    // have stopped.
    bool anyDropWet() const {
        for (const Sprite* d : waterDrops())
            if (d->getNumberOfRunningActions() > 0) return true;
        return false;
    }
    // True as soon as one milestone is set; used to show that work without a mask earns nothing.
    bool milestoneSet() const {
        for (int m = 0; m < Spa_View::kMilestoneCount; ++m)
            if (spa->pieces().milestones[m]) return true;
        return false;
    }
};

TEST_F(SpaToolsTest, ShoweringBeforeAnyMaskRunsTheWashToItsEndButEarnsNothing) {
    open();
    down(kShower);
    frames(1);
    moveTo(kShowerOverFace);
    scrub(kShowerOverFace + Vec2(-10, 0), kShowerOverFace + Vec2(10, 0), 1.5);
    // Halfway through the three seconds the overlay has started to fade but the wash is not over,
    // so the check after the second scrub sees the real end.
    EXPECT_LT(maskOverlay(0)->getOpacity(), 255);
    scrub(kShowerOverFace + Vec2(-10, 0), kShowerOverFace + Vec2(10, 0), 1.5);
    EXPECT_TRUE(state().work.isShowerDone);
    // Ending the wash puts the overlays back to full opacity and behind at z -10, rather than
    // leaving them faded.
    for (const Sprite* overlay : maskOverlays()) {
        EXPECT_EQ(overlay->getOpacity(), 255);
        EXPECT_EQ(overlay->getZOrder(), -10);
    }
    EXPECT_TRUE(anyDropWet());
    // The towel's item is lit and the drops are wet even though no mask was there, so the towel
    // can be picked up after this wash.
    EXPECT_EQ(panelItem(2)->getOpacity(), 255);
    EXPECT_FALSE(milestoneSet());
    EXPECT_GT(dustLayer()->getScale(), 0);
    seconds(1);
    EXPECT_THAT(played(), Not(Contains("VERY REFRESHING .mp3")));
    EXPECT_THAT(played(), Not(Contains("PARTICLE 1.mp3")));
}

TEST_F(SpaToolsTest, ScrubbingWashesFasterThanHoldingTheShowerStill) {
    open();
    down(kShower);
    frames(1);
    moveTo(kShowerOverFace);
    seconds(2);
    // One wash timer, started by the one move: two ticks of 2.
    EXPECT_EQ(maskOverlay(0)->getOpacity(), 251);
    EXPECT_EQ(maskOverlay(1)->getOpacity(), 249);
    up(kShowerOverFace);
    // Lifting the finger keeps what was washed; the next shower carries on from there.
    unlock();
    // The partly washed value must survive the release, because the comparison below starts from
    // it.
    EXPECT_EQ(maskOverlay(0)->getOpacity(), 251);
    down(kShower);
    frames(1);
    moveTo(kShowerOverFace);
    scrub(kShowerOverFace + Vec2(-10, 0), kShowerOverFace + Vec2(10, 0), 2);
    // Two seconds of holding still took 4 off; two seconds of scrubbing must take more than 100.
    EXPECT_LT(maskOverlay(0)->getOpacity(), 251 - 100);
}

TEST_F(SpaToolsTest, WashingAPaintedMaskTakesItsDirtAwayOnceAndPraises) {
    struct Case {
        int mask;
        Spa_View::Milestone washed;
        const char* praise;
    };
    // The masks differ in the milestone they earn and in the praise that follows, so each row
    // names its own.
    for (Case c : {Case{0, Spa_View::mask1Washed, "VERY REFRESHING .mp3"},
                   Case{1, Spa_View::mask2Washed, "THAT'S BETTER .mp3"},
                   Case{2, Spa_View::mask3Washed, "SO REFRESHING .mp3"}}) {
        SetUp();
        open();
        goToPage(c.mask);
        paintMask(c.mask);
        down(kShower);
        frames(1);
        moveTo(kShowerOverFace);
        uint64_t washedAt = 0;
        // At most 400 moves of one frame each, so a wash that never ends fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 400 && !washedAt; ++i) {
            // Swings 10 to either side of the face, since the shower washes faster while it moves.
            moveTo(kShowerOverFace + Vec2(i % 2 ? 10.0f : -10.0f, 0));
            if (state().work.isShowerDone) washedAt = frame();
        }
        ASSERT_NE(washedAt, 0u) << c.mask;
        EXPECT_EQ(dirtOf(c.mask)->getScale(), 0) << c.mask;
        EXPECT_TRUE(spa->pieces().milestones[c.washed]) << c.mask;
        EXPECT_EQ(panelItem(spa::kTowels[c.mask])->getOpacity(), 255) << c.mask;
        EXPECT_TRUE(anyDropWet()) << c.mask;
        // The shower is put down half a second later, even with the finger still on it.
        seconds(0.45);
        // 0.45 seconds after the wash the shower is still held, and at 0.55 it is gone. The finger
        // is not lifted until the end of the case, so the drop is the level's own doing.
        EXPECT_EQ(spa->selectedTool(), spa::kShowers[c.mask]) << c.mask;
        seconds(0.1);
        EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool) << c.mask;
        seconds(0.5);
        // 36 frames are 0.6 seconds and the 12 below are 0.2. By now more than a second has passed
        // since the wash, so both sounds are in the log.
        EXPECT_THAT(framesPlayed(c.praise), Contains(washedAt + 36)) << c.mask;
        EXPECT_THAT(framesPlayed("PARTICLE 1.mp3"), Contains(washedAt + 12)) << c.mask;
        up(kShowerOverFace);
        TearDown();
    }
}

TEST_F(SpaToolsTest, TheTowelDriesTheFaceOnlyWhenTheLastDropIsWiped) {
    struct Case {
        int mask;
        Spa_View::Milestone dried;
    };
    for (Case c : {Case{0, Spa_View::mask1Dried}, Case{1, Spa_View::mask2Dried},
                   Case{2, Spa_View::mask3Dried}}) {
        SetUp();
        open();
        goToPage(c.mask);
        paintMask(c.mask);
        // Washing is what wets the drops and lights the towel, so it has to come before the towel
        // is picked up. The log is cleared afterwards to keep the wash's praise out of the lines
        // checked below.
        washMask();
        clearEvents();
        down(kTowel);
        frames(1);
        Vec2 from = kTowel;
        uint64_t dried = 0;
        for (const Sprite* drop : waterDrops()) {
            const Vec2 to = drop->getPosition() + Vec2(0, -120);
            // Three steps per drop, skipped once the towel is done, because a later move would no
            // longer have a tool in hand.
            for (int i = 1; i <= 3 && !dried; ++i) {
                moveTo(from + (to - from) * (float(i) / 3));
                // Checked after each move, not just at the end: the milestone must be missing
                // while one drop is wet and present as soon as none is.
                EXPECT_EQ(spa->pieces().milestones[c.dried], !anyDropWet()) << c.mask;
                // The towel finished in the move, before the frame that followed it.
                if (spa->pieces().milestones[c.dried]) dried = frame() - 1;
            }
            from = to;
        }
        ASSERT_NE(dried, 0u) << c.mask;
        EXPECT_EQ(dirtOf(c.mask)->getScale(), 0) << c.mask;
        // A finished towel dims its item to 150, the same opacity that keeps it from being picked
        // up before a wash.
        EXPECT_EQ(panelItem(spa::kTowels[c.mask])->getOpacity(), 150) << c.mask;
        EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool) << c.mask;
        seconds(1);
        const auto lines = played();
        ASSERT_FALSE(lines.empty());
        // The third mask has a fixed line, 36 frames after the drying. The other two draw at
        // random, so any of the five praise lines is accepted.
        if (c.mask == 2) {
            EXPECT_THAT(framesPlayed("GOOD .mp3"), Contains(dried + 36));
        } else {
            EXPECT_THAT(lines.back(), AnyOf("YOU WILL LOVE IT .mp3", "VERY REFRESHING .mp3",
                                            "SO REFRESHING .mp3", "THAT'S BETTER .mp3",
                                            "HOPE YOU LOVED IT .mp3"));
        }
        up(from);
        TearDown();
    }
}

TEST_F(SpaToolsTest, ADimmedTowelCannotBePickedUp) {
    open();
    // The towel starts dimmed, and no shower has run to light it. This asserts the precondition of
    // the whole test.
    ASSERT_EQ(panelItem(2)->getOpacity(), 150);
    clearEvents();
    down(kTowel);
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_FALSE(state().isTrayLocked);
    EXPECT_EQ(panelItem(2)->getScale(), 1.0f);
    moveTo(kTowel + Vec2(0, 200));
    // The held picture is still parked far off screen, so the move did not drag a tool nobody
    // holds.
    EXPECT_EQ(towel()->getPosition(), Vec2(10000, 10000));
    EXPECT_THAT(played(), Not(Contains("tap button.mp3")));
    up(kTowel + Vec2(0, 200));
    // Nothing was locked, so the next touch works at once.
    down(kShower);
    // Taken without waiting out the half-second lock, which a refused pick-up must not start.
    EXPECT_EQ(spa->selectedTool(), 1);
}

// The tray takes the first item under the finger; only the plate cucumbers' grips overlap, so
// no other touch could have taken two tools at once.
TEST_F(SpaToolsTest, NoTwoWaysToTakeAToolOverlapButThePlateCucumbers) {
    open();
    // The area a finger can take a tool by: the item's own bounding box, or, where the row has a
    // grip with a width, a rectangle offset from the item's position.
    auto area = [&](const TrayRow& row) {
        const Sprite* item = panelItem(row.item);
        if (row.grip.size.width <= 0) return item->boundingBox();
        const Vec2 c = item->getPosition();
        return Rect(c.x + row.grip.origin.x, c.y + row.grip.origin.y, row.grip.size.width,
                    row.grip.size.height);
    };
    for (const TrayRow& a : spa::kTray)
        for (const TrayRow& b : spa::kTray) {
            // Both rows lie in the same array, so comparing addresses compares positions. Each
            // pair is tested once and no row against itself.
            if (&a >= &b) continue;
            // Overlap is expected exactly when both rows have a grip of their own. An overlap
            // anywhere else fails, and so does a cucumber pair that stops overlapping.
            const bool cucumbers = a.grip.size.width > 0 && b.grip.size.width > 0;
            EXPECT_EQ(area(a).intersectsRect(area(b)), cucumbers) << a.id << " and " << b.id;
        }
}

TEST_F(SpaToolsTest, ATowelWithNoWetDropFinishesAtTheFirstMove) {
    open();
    // Washing with no mask painted still lights the towel and wets the drops, which is all that is
    // needed to pick it up.
    washMask();
    down(kTowel);
    frames(1);
    EXPECT_EQ(spa->selectedTool(), 2);
    // A second finger turns the page, which takes every drop off the face; the towel stays held.
    touchDown(onScreen(nextButton()), 2);
    touchUp(onScreen(nextButton()), 2);
    frames(1);
    ASSERT_EQ(spa->selectedTool(), 2);
    // Confirms that the page turn left nothing wet while the towel stayed in hand, the state this
    // test is about.
    for (const Sprite* drop : waterDrops()) ASSERT_EQ(drop->getNumberOfRunningActions(), 0u);
    moveTo(kTowel + Vec2(0, 5));
    // The towel checks for wet drops on each move and finds none, so a move of 5 units is enough
    // to end the hold. The item is dimmed, yet no milestone is earned.
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_EQ(panelItem(2)->getOpacity(), 150);
    EXPECT_FALSE(spa->pieces().milestones[Spa_View::mask1Dried]);
}

TEST_F(SpaToolsTest, TouchesWithinHalfASecondOfAReleaseDoNothing) {
    open();
    goToPage(3);
    down(kTweezers);
    // A second finger while a tool is held is ignored too.
    touchDown(kPimpleRemover, 2);
    // Still 9, the tweezers; the second finger landed on tool 10 and was ignored.
    EXPECT_EQ(spa->selectedTool(), 9);
    frames(1);
    up(kTweezers);
    // The lock is probed at 0.45 seconds and again after another 0.1. The refused touch in between
    // does not start the half second over, or the second probe would still find the tray locked.
    seconds(0.45);
    clearEvents();
    down(kPimpleRemover);
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_THAT(played(), Not(Contains("tap button.mp3")));
    up(kPimpleRemover);
    seconds(0.1);
    EXPECT_FALSE(state().isTrayLocked);
    down(kPimpleRemover);
    EXPECT_EQ(spa->selectedTool(), 10);
    EXPECT_THAT(played(), Contains("tap button.mp3"));
}

// Another finger, at any moment of a stroke, neither moves the brush nor drops it; the brush's
// own finger paints on and the mask is applied.
TEST_F(SpaToolsTest, ASecondFingerMidStrokeNeitherTakesNorDropsTheBrush) {
    open();
    // The points are worked out once, before the loop sets the level up again, and the same stroke
    // is replayed with the interruption at a different place.
    const auto stroke = strokeOverCheckpoints(0);
    for (std::size_t at : {std::size_t(1), stroke.size() / 2, stroke.size() * 3 / 4}) {
        SCOPED_TRACE(at);
        SetUp();
        open();
        down(kBrush);
        frames(1);
        // Holds the first `at` points. Since `at` is at least 1 it is not empty, and before.back()
        // below has a point to resume from.
        const std::vector<Vec2> before(stroke.begin(), stroke.begin() + long(at));
        moveAlong(kBrush, before, 2);
        ASSERT_EQ(spa->selectedTool(), 0);
        const Sprite* brush = heldBrush(0);
        // The position is remembered so that the other finger's move can be shown to leave the
        // brush exactly where it was.
        const Vec2 brushAt = brush->getPosition();
        touchDown({900, 600}, 2);
        frames(1);
        touchMove({880, 560}, 2);
        frames(1);
        EXPECT_EQ(brush->getPosition(), brushAt) << "the other finger's move";
        touchUp({880, 560}, 2);
        frames(1);
        EXPECT_EQ(spa->selectedTool(), 0) << "still held after the other finger's lift";
        const std::vector<Vec2> after(stroke.begin() + long(at), stroke.end());
        // Resumes from the last point before the interruption, so the path has no gap and each
        // checkpoint can still be covered.
        moveAlong(before.back(), after, 2);
        EXPECT_TRUE(state().work.isMaskApplied);
        up(stroke.back());
        unlock();
    }
}

// Only the tool's own finger may end its hold, so the system taking that finger away does.
TEST_F(SpaToolsTest, ACancelledTouchOfTheToolsFingerLetsTheToolGo) {
    open();
    down(kShower);
    frames(1);
    moveTo(kShowerOverFace);
    // Finger 2 never took the tool, so its cancel changes nothing. The same call for finger 1,
    // which did, drops the shower at once.
    Director::instance().getTouchDispatcher().touchesCancelled({{2, view(kShowerOverFace)}});
    EXPECT_EQ(spa->selectedTool(), 1) << "another finger's cancel";
    Director::instance().getTouchDispatcher().touchesCancelled({{1, view(kShowerOverFace)}});
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    unlock();
    down(kShower);
    EXPECT_EQ(spa->selectedTool(), 1) << "taken again";
}

TEST_F(SpaToolsTest, ReleasingAToolPutsEverythingBack) {
    open();
    down(kShower);
    frames(1);
    moveAlong(kShower, {kShowerOverFace}, 5);
    // Moving a tool hides the settings button and the hint's hand, and the picked item shrinks to
    // nothing while its picture is out. The release has to undo all of it.
    EXPECT_FALSE(spa->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_EQ(spa->pieces().hint->hand()->getOpacity(), 0);
    EXPECT_EQ(panelItem(1)->getScale(), 0);
    EXPECT_EQ(shower()->getPosition(), kShowerOverFace);
    EXPECT_GT(showerHitBox()->getNumberOfRunningActions(), 0u);
    const unsigned loop = idOf("shower.mp3");
    clearEvents();
    up(kShowerOverFace);
    EXPECT_THAT(events("effect"), Contains("stop id=" + std::to_string(loop)));
    EXPECT_TRUE(spa->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_EQ(panelItem(1)->getScale(), 1.0f);
    EXPECT_EQ(shower()->getPosition(), Vec2(10000, 10000));
    // The hit box's actions must end with the hold, or the washing they stand for would go on with
    // no shower in hand.
    EXPECT_EQ(showerHitBox()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_FALSE(showerSpray()->isActive());
    // Back to the first page's hint, half a second later.
    seconds(0.6);
    EXPECT_EQ(spa->pieces().hint->hand()->getOpacity(), 255);
}

TEST_F(SpaToolsTest, APendingSoundThrottleDiesWithItsTool) {
    open();
    goToPage(3);
    down(kUnderEyeRemover);
    frames(1);
    // An offset that brings the remover onto the first dark circle, which starts its throttled
    // sound; the assertion below makes sure that it did.
    moveTo(darkCircleIndicator(0)->getPosition() + Vec2(125, -170));
    ASSERT_TRUE(state().isToolSoundPlaying);
    up(kUnderEyeRemover);
    frames(1);
    // Two pages on and the steamer in hand while the remover's one-second throttle would
    // still be running.
    tap(onScreen(nextButton()));
    seconds(0.5);
    tap(onScreen(nextButton()));
    // Two page turns, from 3 to 5, with a wait between them.
    ASSERT_EQ(state().pageIndex, 5);
    down(kSteamer);
    frames(1);
    const unsigned loop = idOf("steam machine.mp3");
    clearEvents();
    touchMove({560, 440});
    // With the half second between the taps this runs past the remover's one second. Had its
    // throttle survived the release, it would come due here, with the steamer in hand.
    seconds(0.9);
    EXPECT_THAT(events("effect"), Not(Contains("stop id=" + std::to_string(loop))));
    // The steamer's own release does stop the loop, which shows that the check above was watching
    // the right sound.
    up({560, 440});
    EXPECT_THAT(events("effect"), Contains("stop id=" + std::to_string(loop)));
}

TEST_F(SpaToolsTest, APendingHandOverDoesNotDropTheNextTool) {
    open();
    goToPage(4);
    // Showering the eyes hands the shower back two seconds later; the finger lifts at once.
    showerEyes();
    ASSERT_TRUE(state().work.isShowerDone);
    down(kTowel);
    frames(1);
    ASSERT_EQ(spa->selectedTool(), 14);
    const Vec2 dry{950, 150};
    // 120 moves of one frame each are two seconds, long enough for the shower's hand-over to come
    // due. The loop leaves early if the towel is dropped, and the check after it then fails.
    for (int i = 0; i < 120 && spa->selectedTool() == 14; ++i) moveTo(dry + Vec2(float(i % 2), 0));
    EXPECT_EQ(spa->selectedTool(), 14);
    // The last move had i = 119, an odd number, so the towel ends one unit to the right: it
    // followed the finger to the end.
    EXPECT_EQ(towel()->getPosition(), dry + Vec2(1, 0));
}

}  // namespace
}  // namespace qm::test
