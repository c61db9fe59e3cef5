/*
 * Plays the spa level through the shared fixture and checks when it counts as complete, what
 * completing it does, and how the spoken lines follow one another. Completion needs two things at
 * once: the milestones earned and the face clean. The fixture's gestures drive the level, and the
 * assertions read the level's state and a log of sounds and settings writes. A test opens the
 * level first, then often clears the log so that later assertions see just the events of the step
 * under test. Time is counted in frames, 60 to the second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Settings.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class SpaProgressTest : public SpaTest {
protected:
    // The event just before the first start of `file`.
    std::string effectBefore(const std::string& file) const {
        // The log is in order of occurrence, so the entry at i - 1 is what happened just before
        // the start.
        const auto all = events("effect");
        // Starts at 1 because the first event has nothing before it. A start is matched by its
        // prefix, so whatever follows the file name in the entry does not matter.
        for (std::size_t i = 1; i < all.size(); ++i)
            if (all[i].rfind("play \"" + file + "\"", 0) == 0) return all[i - 1];
        // Empty both when the file never started and when its start was the very first event.
        return {};
    }
};

TEST_F(SpaProgressTest, EveryStepButTheLastTowelLeavesTheLevelIncomplete) {
    open();
    playAllButLastTowel();
    // Milestones are compared one by one, so a failure names the index. Only steamFaceDried may
    // still be unset here.
    for (int m = 0; m < Spa_View::kMilestoneCount; ++m)
        EXPECT_EQ(spa->pieces().milestones[m], m != Spa_View::steamFaceDried) << "milestone " << m;
    for (const Sprite* s : {dustLayer(), dotsLayer(), spotsLayer()})
        EXPECT_EQ(s->getScale(), 0);
    // Longer than the two-second delay of a completion, so one scheduled by mistake would have
    // been heard by now.
    seconds(3);
    EXPECT_FALSE(state().isAllDoneScheduled);
    EXPECT_THAT(played(), Not(Contains("HEY YOUR FACE IS GLOWING NOW .mp3")));

    // The towel after the steam completes the level two seconds after it is put down.
    clearEvents();
    down(kSteamTowel);
    frames(1);
    Vec2 from = kSteamTowel;
    // Zero means the towel is still held; it also stops the inner loop from moving on once the
    // frame is known.
    uint64_t released = 0;
    for (const Sprite* drop : waterDrops()) {
        const Vec2 to = drop->getPosition() + Vec2(0, -120);
        // The finger reaches a point 120 below each drop in three equal steps, starting where the
        // last stroke ended, so the path across the face has no jumps.
        for (int i = 1; i <= 3 && !released; ++i) {
            moveTo(from + (to - from) * (float(i) / 3));
            // A move is followed by one frame, so the towel was let go in the frame before the one
            // now counted.
            if (spa->selectedTool() == Spa_View::kNoTool) released = frame() - 1;
        }
        from = to;
    }
    ASSERT_NE(released, 0u);
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::steamFaceDried]);
    EXPECT_TRUE(state().isAllDoneScheduled);
    // 2.1 seconds are 126 frames, enough to pass the completion at frame 120 and the particle
    // sound at 121. The finger is still down throughout.
    seconds(2.1);
    up(from);
    EXPECT_THAT(framesPlayed("HEY YOUR FACE IS GLOWING NOW .mp3"), ElementsAre(released + 120));
    EXPECT_EQ(effectBefore("HEY YOUR FACE IS GLOWING NOW .mp3"), "stopall");
    EXPECT_THAT(timedEvents("settings"),
                ElementsAre(std::to_string(released + 120) + " set Completlevel 1",
                            std::to_string(released + 120) + " flush"));
    EXPECT_THAT(framesPlayed("PARTICLE.mp3"), ElementsAre(released + 121));
    EXPECT_TRUE(spa->pieces().settingPanel->view().nextLevelButton->isVisible());
    EXPECT_GT(spa->pieces().settingPanel->view().nextLevelButton->getNumberOfRunningActions(), 0u);
}

TEST_F(SpaProgressTest, CompletionIsWrittenDownOnlyTheFirstTime) {
    struct Case {
        int stored;
        bool written;
    };
    // The framework runs SetUp() once per test, so the loop calls it again to give both cases a
    // level of their own. The stored value goes in before open() and the log is cleared before the
    // last towel.
    for (Case c : {Case{0, true}, Case{1, false}}) {
        SetUp();
        if (c.stored) Settings::instance().setInt("Completlevel", c.stored);
        open();
        playAllButLastTowel();
        clearEvents();
        dryFace(kSteamTowel);
        seconds(2);
        EXPECT_THAT(played(), Contains("HEY YOUR FACE IS GLOWING NOW .mp3")) << c.stored;
        // With 1 already stored, neither the set nor the flush may appear, though the closing line
        // still plays.
        EXPECT_EQ(events("settings").empty(), !c.written) << c.stored;
        EXPECT_EQ(Settings::instance().getInt("Completlevel"), 1);
        // Completion happens once; later releases schedule nothing more.
        clearEvents();
        tap({900, 600});
        seconds(3);
        EXPECT_THAT(played(), Not(Contains("HEY YOUR FACE IS GLOWING NOW .mp3")));
        TearDown();
    }
}

TEST_F(SpaProgressTest, DirtLeftOnTheFaceKeepsTheLevelOpenDespiteTheMilestones) {
    open();
    playAllButLastTowel();
    // A pimple put back on the face in the scene (no play can do it): every milestone gets
    // earned, the face is not clean.
    pimples()[3]->setScale(1);
    dryFace(kSteamTowel);
    seconds(3);
    // The milestones alone do not finish the level; the pimple at scale 1 is enough to hold it
    // back.
    EXPECT_TRUE(spa->pieces().milestones.all());
    EXPECT_FALSE(state().isAllDoneScheduled);
    EXPECT_THAT(played(), Not(Contains("HEY YOUR FACE IS GLOWING NOW .mp3")));
}

TEST_F(SpaProgressTest, RandomPraiseIsOneOfTheFirstFiveLines) {
    open();
    clearEvents();
    // A voice of the spa's own praise lines, as its description hands them to the kit.
    Voice praise;
    praise.attach(spa, spa->description().praise);
    // With five lines drawn evenly, the chance that 200 draws miss one is about 5 * 0.8^200, or 2
    // in 10^19. Comparing whole sets also catches a line that does not belong.
    for (int i = 0; i < 200; ++i) praise.praise();
    const auto lines = played();
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()),
              (std::set<std::string>{"YOU WILL LOVE IT .mp3", "VERY REFRESHING .mp3",
                                     "SO REFRESHING .mp3", "THAT'S BETTER .mp3",
                                     "HOPE YOU LOVED IT .mp3"}));
}

TEST_F(SpaProgressTest, EveryLineCutsOffTheOnePlaying) {
    open();
    // The stop is sent even before the opening line, when there is no earlier line to cut off; its
    // id is then 0.
    EXPECT_EQ(effectBefore("YOU SHOULD TAKE UP THE SPA TREATMENT BEFORE THE CHRISTMAS PARTY.mp3"),
              "stop id=0");
    paintMask(0);
    const unsigned maskLine = idOf("THIS MASK IS VERY NICE .mp3");
    washMask();
    EXPECT_EQ(effectBefore("VERY REFRESHING .mp3"), "stop id=" + std::to_string(maskLine));
    EXPECT_EQ(spa->pieces().voice.lineId(), idOf("VERY REFRESHING .mp3"));
}

TEST_F(SpaProgressTest, TheOpeningLineHandsTouchBackThreeSecondsLater) {
    open(false);
    spa->TouchOff();
    // The two waits bracket the moment: touch is still off at 3.85 seconds and on again by 3.95.
    seconds(3.85);
    EXPECT_FALSE(spa->isTouchEnabled());
    seconds(0.1);
    EXPECT_TRUE(spa->isTouchEnabled());
}

}  // namespace
}  // namespace qm::test
