/*
 * Drives the face tools of pages 3 to 5, counted from zero, with simulated touches and checks what
 * they leave behind on the face. A test opens the level, turns to the page, presses a tool with
 * down() and drags it with moveTo(). Frames run along with the moves, so timing can be checked by
 * frame number at 60 frames a second. Results are read back from the sprites, from state() and
 * pieces(), and from the log of sounds. The gestures act on the level that open() builds, so
 * open() has to come first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Not;

class SpaFaceToolsTest : public SpaTest {
protected:
    // The pluck and pimple bursts go straight onto the level layer.
    int burstsOnLevel() const {
        // Only direct children of the level are counted. The snow and the standing particles hang
        // under the content layer, so they do not add to the number.
        int n = 0;
        for (Node* child : spa->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }
    // Removed dirt stays in the scene with a scale of exactly 0, so that is the test for it rather
    // than visibility or a missing node.
    static bool gone(const Sprite* s) { return s->getScale() == 0; }
};

TEST_F(SpaFaceToolsTest, EachPageThreeToolFinishesItsDirtWithItsLine) {
    struct Case {
        const char* name;
        std::function<void()> play;
        Spa_View::Milestone milestone;
        const char* line;
        std::function<bool()> clean;
    };
    // The lambdas capture the fixture and look up hairs, pimples and circles when called. That
    // matters because the level is opened anew for each case, after this table has been built.
    const Case cases[] = {
        {"tweezers", [this] { pluckEyebrows(); }, Spa_View::browsPlucked,
         "THE EYE BROWS ARE TRIMMED NOW .mp3",
         [this] {
             for (int k = 0; k < Spa_View::kHairs; ++k)
                 if (!gone(eyebrowHair(k))) return false;
             return true;
         }},
        {"pimple remover", [this] { removePimples(); }, Spa_View::pimplesRemoved,
         "HEY NO MORE PIMPLES ON YOUR FACE .mp3",
         [this] {
             // A removed pimple has to be shrunk and also parked far off the screen; a scale of 0
             // alone does not pass.
             for (const Sprite* p : pimples())
                 if (!gone(p) || p->getPosition() != Vec2(10000, 10000)) return false;
             return true;
         }},
        {"under-eye remover", [this] { removeDarkCircles(); }, Spa_View::darkCirclesRemoved,
         "ALL THE DARK CIRCLES ARE GONE .mp3",
         [this] {
             return gone(darkCircle(0)) && gone(darkCircle(1)) && darkCircle(0)->getOpacity() == 0;
         }},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp() once before the body and runs TearDown() once after it, so
        // with the calls in this loop both must stand being run twice in a row.
        SetUp();
        open();
        goToPage(3);
        c.play();
        EXPECT_TRUE(spa->pieces().milestones[c.milestone]) << c.name;
        EXPECT_TRUE(c.clean()) << c.name;
        // Exactly one play is wanted. A failed ASSERT leaves the whole test, so later cases do not
        // run and the closing TearDown() is left to gtest.
        ASSERT_EQ(framesPlayed(c.line).size(), 1u) << c.name;
        EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool) << c.name;
        ASSERT_EQ(indicators().size(), 9u);
        for (const Sprite* ring : indicators()) EXPECT_FALSE(ring->isVisible()) << c.name;
        TearDown();
    }
}

TEST_F(SpaFaceToolsTest, TheToolIsDroppedAsSoonAsItsJobIsDoneAndItsLineFollows) {
    open();
    goToPage(3);
    down(kTweezers);
    frames(1);
    Vec2 from = kTweezers;
    uint64_t doneAt = 0;
    // The finger is kept 170 to the right of and 40 below the pluck point, because the tweezers
    // work at a spot away from the finger.
    for (Vec2 p : pluckPoints()) {
        const Vec2 to = p + Vec2(170, -40);
        // Four equal steps lead to each point, so the finishing pluck can be pinned to a single
        // move.
        for (int i = 1; i <= 4; ++i) {
            moveTo(from + (to - from) * (float(i) / 4));
            // Zero stands for "not done yet", so just the first sighting is kept. The move has
            // already used up its frame when this runs, hence the minus one.
            if (!doneAt && spa->pieces().milestones[Spa_View::browsPlucked]) doneAt = frame() - 1;
        }
        from = to;
    }
    // The finger is still down here, so it is the finished job that drops the tool and parks it
    // off the screen, not a release.
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_EQ(tweezers()->getPosition(), Vec2(10000, 10000));
    // 0.6 s is 36 frames, enough to take in the line that is due 30 frames, or half a second,
    // after the last pluck.
    seconds(0.6);
    EXPECT_THAT(framesPlayed("THE EYE BROWS ARE TRIMMED NOW .mp3"), ElementsAre(doneAt + 30));
    // The later real release changes nothing more.
    up(from);
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::browsPlucked]);
}

TEST_F(SpaFaceToolsTest, OneMoveOverTwoPluckPointsPlucksBothHairs) {
    open();
    goToPage(3);
    down(kTweezers);
    frames(1);
    EXPECT_TRUE(eyebrowIndicator(0)->isVisible());
    EXPECT_TRUE(eyebrowIndicator(1)->isVisible());
    // Within ten points of pluck points 1 and 4.
    clearEvents();
    // The first two values are the spot where the tweezers work, the added pair is the finger's
    // offset from it. Pluck points 1 and 4 count from one and belong to hairs 0 and 3.
    moveTo(Vec2(625, 573) + Vec2(170, -40));
    EXPECT_TRUE(gone(eyebrowHair(0)));
    EXPECT_TRUE(gone(eyebrowHair(3)));
    // The neighbouring hair must stay, which shows that the reach is limited and that the move
    // does not clear the whole brow.
    EXPECT_FALSE(gone(eyebrowHair(1)));
    EXPECT_EQ(timesPlayed("plucker.mp3"), 2);
    // The two plucks play under consecutive ids, so the earlier one is one below the id looked up
    // here. The second pluck is expected to cut the first sound off.
    const auto first = idOf("plucker.mp3") - 1;
    EXPECT_THAT(events("effect"), Contains("stop id=" + std::to_string(first)));
    EXPECT_EQ(burstsOnLevel(), 2);
    // Two plucked hairs are enough to hide ring 0, even with hair 1 still in place; ring 1 is not
    // touched.
    EXPECT_FALSE(eyebrowIndicator(0)->isVisible());
    EXPECT_TRUE(eyebrowIndicator(1)->isVisible());
}

TEST_F(SpaFaceToolsTest, TheHurtLineComesAtMostOncePerVisit) {
    int said = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SetUp();
        // Seeding comes before open(), so whatever the level draws at random from then on is
        // repeatable for the given seed.
        random::seed(seed);
        open();
        goToPage(3);
        pluckEyebrows();
        const int n = timesPlayed("A AW IT HURTS .mp3");
        EXPECT_LE(n, 1) << seed;
        // The flag must agree with the sound log in both directions: set when the line was heard,
        // clear when it was not.
        EXPECT_EQ(state().hurtLineSaid, n == 1) << seed;
        said += n;
        TearDown();
    }
    // Without this the test would also pass if the line never came at all. At least one of the six
    // seeds has to produce it.
    EXPECT_GT(said, 0);
}

TEST_F(SpaFaceToolsTest, TweezersOverAPluckedBrowKeepTheEyesBlinkingAndShowNoRing) {
    open();
    goToPage(3);
    pluckEyebrows();
    down(kTweezers);
    frames(1);
    // The single running action on the content layer is the blink. With a brow left to pluck there
    // would be work near the eyes; here there is none, so the tool must not stop it.
    EXPECT_EQ(spa->pieces().contentLayer->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(eyebrowIndicator(0)->isVisible());
    EXPECT_FALSE(eyebrowIndicator(1)->isVisible());
}

TEST_F(SpaFaceToolsTest, ADarkCircleFadesOverFortyTwoRubs) {
    open();
    goToPage(3);
    down(kUnderEyeRemover);
    frames(1);
    // The under-eye remover works at a spot 125 to the left of and 170 above the finger, so the
    // finger is placed that far off the circle.
    const Vec2 at = darkCircleIndicator(0)->getPosition() + Vec2(125, -170);
    moveTo(at);
    // The move above was rub 1 and these are rubs 2 to 41. They swing two points to either side,
    // so the finger really moves each time yet stays on the circle.
    for (int i = 1; i < 41; ++i) moveTo(at + Vec2(i % 2 ? 2.0f : -2.0f, 0));
    // Each rub takes 5 off the opacity: 255 - 205 leaves 50 after 41 rubs. Rub 42 does not leave
    // 45 but removes the circle outright.
    EXPECT_EQ(darkCircle(0)->getOpacity(), 255 - 41 * 5);
    EXPECT_FALSE(gone(darkCircle(0)));
    const unsigned before = unsigned(framesPlayed("PARTICLE 1.mp3").size());
    moveTo(at);
    EXPECT_TRUE(gone(darkCircle(0)));
    EXPECT_EQ(darkCircle(0)->getOpacity(), 0);
    // The milestone needs both circles gone, and the second one has not been rubbed.
    EXPECT_FALSE(spa->pieces().milestones[Spa_View::darkCirclesRemoved]);
    // The sparkle sound follows the removal after a short delay, so it is counted a quarter of a
    // second later.
    seconds(0.25);
    EXPECT_EQ(framesPlayed("PARTICLE 1.mp3").size(), before + 1);
    // The rubbing sound plays once a second at most.
    EXPECT_EQ(timesPlayed("dark circle Remove.mp3"), 1);
}

TEST_F(SpaFaceToolsTest, ASecondCucumberOnAnOccupiedEyeGoesBackToThePlate) {
    open();
    goToPage(4);
    seconds(1);
    down(kCucumber1);
    frames(1);
    moveAlong(kCucumber1, {{850, 300}, {700, 485}}, 6);
    up({700, 485});
    unlock();
    // This is the starting point for the rest: cucumber 0 lies on eye 0, the one around (700,
    // 485).
    ASSERT_THAT(state().work.cucumberOnEye, ElementsAre(true, false));

    down(kCucumber2);
    frames(1);
    moveAlong(kCucumber2, {{850, 300}, {700, 485}}, 6);
    // A free eye takes a cucumber during the move. This eye is taken, so the second cucumber stays
    // in the hand until the release sends it back.
    EXPECT_EQ(spa->selectedTool(), Spa_View::kCucumber2);
    EXPECT_FALSE(state().work.cucumberPlaced[1]);
    up({700, 485});
    EXPECT_EQ(panelCucumber(1)->getScale(), 1.0f);
    EXPECT_EQ(faceCucumber(1)->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(faceCucumber(0)->getPosition(), Vec2(665.7f, 522.67f));
    // One eye still holds a cucumber, so the eyes stay shut.
    EXPECT_EQ(spa->pieces().contentLayer->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(state().work.areCucumbersOn);
}

TEST_F(SpaFaceToolsTest, ACucumberDroppedWhereTheEyesMeetLiesOnOneEyeOnly) {
    open();
    goToPage(4);
    seconds(1);
    down(kCucumber1);
    frames(1);
    // One quick move straight into the strip that both eye rectangles cover.
    moveTo({590, 470});
    // The cucumber settles without a release. Where both rectangles match, the first eye wins and
    // the second stays free, so one cucumber cannot count as a full pair.
    EXPECT_THAT(state().work.cucumberOnEye, ElementsAre(true, false));
    EXPECT_EQ(faceCucumber(0)->getPosition(), Vec2(665.7f, 522.67f));
    EXPECT_FALSE(state().work.areCucumbersOn);
    EXPECT_EQ(timesPlayed("MASK FOR YOUR EYES .mp3"), 0);
}

TEST_F(SpaFaceToolsTest, CucumbersOnBothEyesPraiseOnceWashOffAndTheTowelFinishesThePage) {
    open();
    goToPage(4);
    seconds(1);
    placeCucumbers();
    EXPECT_TRUE(state().work.areCucumbersOn);
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::cucumbersOn]);
    EXPECT_EQ(timesPlayed("MASK FOR YOUR EYES .mp3"), 1);
    EXPECT_EQ(faceCucumber(1)->getPosition(), Vec2(515.89f, 500.7f));

    // Sound counts start afresh here, so the praise counted further down covers just the second
    // round of cucumbers.
    clearEvents();
    down(kShower);
    frames(1);
    moveAlong(kShower, {{600, 380}}, 4);
    const uint64_t washed = frame() - 1;
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::cucumbersWashed]);
    EXPECT_TRUE(gone(eyePuffiness(0)));
    EXPECT_TRUE(gone(eyePuffiness(1)));
    EXPECT_EQ(panelItem(14)->getOpacity(), 255);
    seconds(2.1);
    // The shower is put down by the level itself; the finger is lifted only afterwards.
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    // The line is due 60 frames, one second, after the frame in which the cucumbers were washed
    // off.
    EXPECT_THAT(framesPlayed("VERY REFRESHING .mp3"), ElementsAre(washed + 60));
    up({600, 380});
    unlock();

    // On again and off again: no second praise.
    placeCucumbers();
    washCucumbersOff();
    EXPECT_EQ(timesPlayed("MASK FOR YOUR EYES .mp3"), 0);

    // Washing the cucumbers off and showering the eyes are separate steps. The towel comes last
    // and sets the milestone that ends the page.
    showerEyes();
    EXPECT_TRUE(state().work.isShowerDone);
    dryFace(kTowel);
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::cucumberFaceDried]);
}

TEST_F(SpaFaceToolsTest, TheSteamerNeedsAFullSecondOverTheFace) {
    struct Case {
        double held;
        bool done;
    };
    // The two cases sit on either side of the limit: 0.9 s must leave the job undone, 1.0 s must
    // finish it.
    for (Case c : {Case{0.9, false}, Case{1.0, true}}) {
        SetUp();
        open();
        goToPage(5);
        steamFace(c.held);
        EXPECT_EQ(spa->pieces().milestones[Spa_View::steamDone], c.done) << c.held;
        EXPECT_EQ(timesPlayed("HOPE YOU LOVE THE STEAM .mp3"), c.done ? 1 : 0) << c.held;
        // 255 marks a lit panel item and 150 a dimmed one, so item 16 lights up only when the
        // steaming is complete.
        EXPECT_EQ(panelItem(16)->getOpacity(), c.done ? 255 : 150) << c.held;
        EXPECT_FALSE(state().isSteaming);
        // One more second without the steamer must not change the outcome, so a hold that was cut
        // short cannot be completed later by a timer still running.
        seconds(1);
        EXPECT_EQ(spa->pieces().milestones[Spa_View::steamDone], c.done) << c.held;
        TearDown();
    }
}

}  // namespace
}  // namespace qm::test
