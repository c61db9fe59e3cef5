/*
 * Plays the tailoring level with simulated touches and a clock stepped in frames, and checks what
 * is shown, sounded, saved and passed to the host. A tool is dragged from its slot to the drop
 * marker, its work runs on timers, and the phase then names the next slot, in the order 1, 2, 3,
 * 4, 7, 6, 5, with 8 for done. The fixture's playUntil(), dropTool() and useTool() bring the level
 * to the wanted phase, so they need a level that open() has put up. Sounds, saves and scene
 * changes are read back from recorded events, and clearEvents() is called just before the step
 * whose events matter. Many timings are checked from both sides, shortly before and shortly after
 * the moment something must change.
 */
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/Navigation.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/Tailor_Character.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/TailoringFixture.h"

namespace qm::test {
namespace {

using dressup::Part;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSubsetOf;
using ::testing::Not;

// The order matters as well as the names: the close-up test takes the first five as the praises
// allowed there, and the spray test rules out the tenth. Names are matched exactly, so the space
// before ".mp3" in some of them has to stay.
const std::vector<std::string> kPraise = {
    "very good .mp3",        "wonderful.mp3",          "this is beautiful .mp3",
    "superb.mp3",            "marvelous .mp3",         "it's looking awesome .mp3",
    "hmm that's nice.mp3",   "hmm that'a a great job .mp3", "hey it looks awesome .mp3",
    "great color choice .mp3"};
// Kept apart from the praises because some tools are followed by one kind only: the scissors must
// give a praise and no line from this list.
const std::vector<std::string> kAppreciation = {
    "THAT'S NICE .mp3",        "GOOD GOING .mp3",         "THAT'S SMART .mp3",
    "SO PRECIOUS .mp3",        "WOW IT LOOKS NICE NOW.mp3", "LOOKING MUCH BETTER .mp3"};

bool isOneOf(const std::string& file, const std::vector<std::string>& lines) {
    return std::find(lines.begin(), lines.end(), file) != lines.end();
}

// Keeps the order and the repeats of the input, so the size of the result is the number of plays
// and a line sounded twice is seen twice. TheGateDropsAnAppreciationLineAskedForWithinTwoSeconds
// relies on this.
std::vector<std::string> onlyOf(const std::vector<std::string>& files,
                                const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& f : files)
        if (isOneOf(f, lines)) out.push_back(f);
    return out;
}

using TailoringEntryTest = TailoringTest;

// The six seconds are checked from both sides: the hint's hand is still transparent at 5.8 s and
// fully opaque at 5.8 + 0.3 = 6.1 s. Everything in between is read at 5.8 s, when the slots must
// already stand at their homes.
TEST_F(TailoringEntryTest, OneCloudTheFirstSlotPulsingTheDoneButtonAndTheHintOnlyAfterSixSeconds) {
    open(false);
    EXPECT_EQ(whichLevel, 4);
    EXPECT_THAT(host_->callNames(), Contains("sendScreen Quillmere_Dressup_View"));
    seconds(5.8);
    EXPECT_EQ(level->pieces().hint->hand()->getOpacity(), 0);

    // Clouds are counted from 0 and slots from 1, so clouds[0] belongs to slot 1, the only tool
    // that can be used at first.
    for (int i = 0; i < dressup::kClouds; ++i) EXPECT_EQ(level->view().clouds[i]->isVisible(), i == 0);
    EXPECT_EQ(level->slot(1)->getOpacity(), 255);
    // Comparing with exactly 1 also catches a pulse that was started twice on the same slot.
    EXPECT_EQ(level->slot(1)->getNumberOfRunningActions(), 1u);
    for (int i = 2; i <= dressup::kSlots; ++i) {
        EXPECT_EQ(level->slot(i)->getOpacity(), 150) << "slot " << i;
        EXPECT_EQ(level->slot(i)->getNumberOfRunningActions(), 0u) << "slot " << i;
        EXPECT_EQ(level->slot(i)->getPosition(), level->homeOf(i)) << "slot " << i;
    }
    const Sprite* done = level->part(Part::DoneButton);
    EXPECT_TRUE(done->isVisible());
    // This is where the button stands on entry. Once it has been put away and brought back, as
    // after a drag, the other tests expect it at (50, 528) instead.
    EXPECT_EQ(done->getPosition(), Vec2(48, 540));

    seconds(0.3);
    EXPECT_EQ(level->pieces().hint->hand()->getOpacity(), 255);
    EXPECT_TRUE(level->pieces().hint->hand()->isVisible());
}

// Turns the visibility of the closed eyes into run lengths over 1800 frames, 30 s at 60 frames a
// second, and then checks the lengths. A blink of 0.3 s is 18 frames.
TEST_F(TailoringEntryTest, TheCustomerBlinksForAThirdOfASecondEveryOneToFiveSeconds) {
    open(false);
    const Sprite* eyes = level->part(Part::EyesClosed);
    // Lengths of the closed and open runs, in frames.
    std::vector<int> closedRuns, openRuns;
    bool wasClosed = eyes->isVisible();
    int run = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        frames(1);
        const bool closed = eyes->isVisible();
        // A change ends the run of the previous state, so the length goes to the list of wasClosed
        // and not of closed. The counter is set to 0 and then raised below, which makes the
        // current frame the first of the new run. The run still going when the loop ends is never
        // stored, so no cut-off length gets in at that end.
        if (closed != wasClosed) {
            (wasClosed ? closedRuns : openRuns).push_back(run);
            run = 0;
        }
        ++run;
        wasClosed = closed;
    }
    // Stops here if there are too few blinks, since the loops below would pass on empty lists
    // without having checked anything.
    ASSERT_GE(closedRuns.size(), 6u);
    // The first run started before the loop. A run read after each frame is off by one at
    // most from its time.
    for (std::size_t i = 1; i < closedRuns.size(); ++i) EXPECT_NEAR(closedRuns[i], 18, 1) << i;
    for (int pause : openRuns) {
        // Rounds to the nearest whole second, so that a pause one frame short still counts as its
        // own second: 179 frames give (179 + 30) / 60 = 3, and 179 is then within one frame of
        // 180. Plain division would give 2.
        const int seconds = (pause + 30) / 60;
        EXPECT_GE(seconds, 1);
        EXPECT_LE(seconds, 5);
        EXPECT_NEAR(pause, seconds * 60, 1);
    }
}

// Checks both ways in: the level numbering used by the arrows, and a real tap on the level
// selection. The second part does not use open(), so it looks at the running scene rather than at
// the fixture's level.
TEST_F(TailoringEntryTest, TheHubsFourthWindowAndTheArrowsFromLevelThreeLeadHere) {
    EXPECT_TRUE(levelExists(4));
    EXPECT_EQ(neighbourLevel(3, 1), 4);
    // Level 4 is the last one going forward, and the answer is then 0 instead of a level number.
    EXPECT_EQ(neighbourLevel(4, 1), 0);
    EXPECT_EQ(neighbourLevel(4, -1), 3);
    Director::instance().runWithScene(levelSelectionScene());
    seconds(1.6);
    tap({660, 228});
    seconds(1.2);
    const Scene* running = Director::instance().getRunningScene();
    // Has to be an ASSERT, because front() on an empty list in the next line is undefined.
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->className(), "Dressup_View");
}

using TailoringToolTest = TailoringTest;

// The first phase accepts slot 1 only. Slot 2 is dragged all the way to the marker, so both the
// pick and the use are shown to be refused, without a sound and without the slot moving.
TEST_F(TailoringToolTest, ASlotOfAnotherPhaseDoesNothing) {
    open();
    clearEvents();
    touchDown(home(2));
    frames(1);
    touchMove(kOverMarker);
    frames(1);
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(visible(Part::DropMarker));
    // heldSlot is 0 when nothing is held, which is possible because slots are numbered from 1.
    EXPECT_EQ(level->view().heldSlot, 0);
    EXPECT_EQ(level->slot(2)->getPosition(), home(2));
}

// A slot passes through two raised depths: 21 when it is picked and 30 once it is moved. While it
// is held, the settings button is hidden and the done button is parked far off the screen, so
// neither can be hit during a drag.
TEST_F(TailoringToolTest, PickingRaisesTheSlotShowsTheMarkerAndStopsTheHighlight) {
    open();
    clearEvents();
    touchDown(home(1));
    frames(1);
    EXPECT_THAT(played(), ElementsAre("tap button.mp3"));
    EXPECT_EQ(level->slot(1)->getZOrder(), 21);
    EXPECT_EQ(level->view().heldSlot, 1);
    EXPECT_TRUE(visible(Part::DropMarker));
    EXPECT_FALSE(level->view().toolHighlight->isActive());
    EXPECT_FALSE(level->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_EQ(level->part(Part::DoneButton)->getPosition(), Vec2(10000, 10000));
    touchMove({800, 600});
    frames(1);
    // A held tool rides 70 points above the finger, so a finger at (800, 600) puts the slot at
    // (800, 670). Tests that aim at the marker have to allow for this offset.
    EXPECT_EQ(level->slot(1)->getPosition(), Vec2(800, 670));
    EXPECT_EQ(level->slot(1)->getZOrder(), 30);
}

// Moves the finger in twenty equal steps and notes the first one at which the slot is no longer
// held. The finger is never lifted, so the use can only come from the contact itself.
TEST_F(TailoringToolTest, AToolIsUsedAtFirstContactWithTheMarkerWhileTheFingerMovesOn) {
    open();
    touchDown(home(1));
    frames(1);
    const Vec2 from = home(1), to{700, 300};
    int usedAt = -1;
    for (int i = 1; i <= 20; ++i) {
        const Vec2 p = from + (to - from) * (float(i) / 20);
        touchMove(p);
        // Read straight after the move and before the next frame, so the tool must be used inside
        // the handling of the touch and not by a later update. The usedAt < 0 test keeps the first
        // step and ignores the rest of the path.
        if (usedAt < 0 && level->view().heldSlot == 0) {
            usedAt = i;
            // The slot touched the marker here, and had not before.
            const Sprite* marker = level->part(Part::DropMarker);
            EXPECT_FALSE(marker->isVisible());
        }
        frames(1);
    }
    // Contact must fall strictly inside the path. At step 1 the slot would have been touching the
    // marker almost from home, and at step 20 the test could not show that the finger moved on
    // afterwards.
    ASSERT_GT(usedAt, 1);
    EXPECT_LT(usedAt, 20);
    EXPECT_EQ(timesPlayed("tailor tape.mp3"), 1);
    EXPECT_FALSE(level->slot(1)->isVisible());
    // The slot is hidden and already back home although the finger went on to the end of the path,
    // so the later moves no longer carried it.
    EXPECT_EQ(level->slot(1)->getPosition(), home(1));
    EXPECT_FALSE(level->view().tailor->isVisible());
    EXPECT_FALSE(level->isTouchEnabled());
}

// Follows the release along its timeline: the slot is still gliding at 0.25 s, home at 0.52 s, and
// touch is back by 0.62 s. The highlight returns with the arrival and not with the release.
TEST_F(TailoringToolTest, ReleasedShortOfTheMarkerTheToolGlidesHomeAndTheLevelWaits) {
    open();
    touchDown(home(1));
    frames(1);
    touchMove({850, 600});
    frames(1);
    touchUp({850, 600});
    // These checks come before any frame is run, so the release itself must switch touch off,
    // bring the buttons back and hide the marker. With touch off, no second drag can begin while
    // the slot is on its way.
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_TRUE(level->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_EQ(level->part(Part::DoneButton)->getPosition(), Vec2(50, 528));
    EXPECT_FALSE(visible(Part::DropMarker));
    EXPECT_EQ(level->view().heldSlot, 0);

    seconds(0.25);
    EXPECT_NE(level->slot(1)->getPosition(), home(1));
    EXPECT_FALSE(level->view().toolHighlight->isActive());
    seconds(0.27);
    EXPECT_EQ(level->slot(1)->getPosition(), home(1));
    EXPECT_TRUE(level->view().toolHighlight->isActive());
    EXPECT_EQ(level->slot(1)->getZOrder(), 20);
    // Arriving home is not enough: touch stays off for about another tenth of a second.
    EXPECT_FALSE(level->isTouchEnabled());
    seconds(0.1);
    EXPECT_TRUE(level->isTouchEnabled());
    // The hint starts again from the first slot.
    seconds(0.2);
    EXPECT_EQ(level->pieces().hint->hand()->getOpacity(), 255);
}

// Slot 7 is the exception to the settling depth: after a release it rests at 21, where the other
// slots go back to 20. Only using the tool brings it down to 20.
TEST_F(TailoringToolTest, AfterAReleaseOfSlotSevenItStaysRaised) {
    open();
    playUntil(7);
    touchDown(home(7));
    frames(1);
    touchMove({850, 250});
    frames(1);
    EXPECT_EQ(level->slot(7)->getZOrder(), 30);
    touchUp({850, 250});
    seconds(0.6);
    EXPECT_EQ(level->slot(7)->getZOrder(), 21);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(level->slot(i)->getZOrder(), 20) << "slot " << i;
    // Back to where it waited: the next drag still uses it.
    useTool(7);
    EXPECT_EQ(level->view().phase, 6);
    EXPECT_EQ(level->slot(7)->getZOrder(), 20);
}

// What each tool leaves on the customer and in the panel, in the order of use.
struct PhaseCase {
    // The slot to use, which is also the number of the phase in which it can be used.
    int slot;
    // The phase after the use. It is not always slot + 1: 4 leads to 7, then 6, then 5, and 5
    // leads to 8.
    int next;
    // Only parts the tool is expected to change or leave in place are listed. A part named in
    // neither list is not checked for that row.
    std::vector<Part> shown;
    std::vector<Part> hidden;
};

TEST_F(TailoringToolTest, EachToolChangesTheCustomerAndLeadsToTheNextPhase) {
    // The rows run on one level without a reset, so each starts from the customer the previous row
    // left behind. They can't be reordered or tested singly without first playing the earlier
    // tools.
    const PhaseCase cases[] = {
        {1, 2, {Part::PlainDress, Part::Moustache, Part::Cap}, {Part::Trousers, Part::Shirt}},
        {2, 3, {Part::Trousers, Part::Shirt}, {Part::PlainDress, Part::Seam}},
        {3, 4, {Part::Seam}, {Part::GoldenTrim, Part::ShoulderPiece}},
        {4, 7, {Part::GoldenTrim, Part::UpperGoldenTrim, Part::ShoulderPiece}, {Part::ShavingDust}},
        {7, 6, {Part::Cap}, {Part::Moustache, Part::ShavingDust}},
        {6, 5, {Part::BackHair, Part::FrontHair}, {Part::Cap, Part::StarShine1}},
        {5, 8, {Part::StarShine1, Part::StarShine2}, {}},
    };
    open();
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        // An ASSERT, because once the phase is wrong the slot can't be used and every later row
        // would only repeat the failure.
        ASSERT_EQ(level->view().phase, c.slot);
        useTool(c.slot);
        EXPECT_EQ(level->view().phase, c.next);
        for (Part p : c.shown) EXPECT_TRUE(visible(p)) << int(p);
        for (Part p : c.hidden) EXPECT_FALSE(visible(p)) << int(p);

        const Sprite* used = level->slot(c.slot);
        EXPECT_TRUE(used->isVisible());
        EXPECT_EQ(used->getOpacity(), 150);
        EXPECT_EQ(used->getPosition(), home(c.slot));
        // Ticks are counted from 0 and slots from 1, so slot 7 has ticks[6].
        EXPECT_TRUE(level->view().ticks[c.slot - 1]->isVisible());
        EXPECT_TRUE(level->view().tailor->isVisible());
        EXPECT_TRUE(level->isTouchEnabled());
        // After slot 5 the next phase is 8, and there is no slot 8 to pulse or to put the
        // highlight on.
        if (c.next != dressup::kDonePhase) {
            EXPECT_EQ(level->slot(c.next)->getOpacity(), 255);
            EXPECT_EQ(level->slot(c.next)->getNumberOfRunningActions(), 1u);
            EXPECT_EQ(level->view().toolHighlight->getPosition(), home(c.next));
        }
        // The cloud of the next tool, except the spray's, which the close-up shows.
        for (int i = 1; i <= dressup::kClouds; ++i)
            EXPECT_EQ(level->view().clouds[i - 1]->isVisible(), i == c.next || (c.slot == 3 && i == 4))
                << "cloud " << i;
    }
    // The comb's hair-work hand stays where the trimmer left it, behind the tailor's back.
    const Sprite* leftHand = level->part(Part::HairHandLeft);
    EXPECT_EQ(leftHand->getPosition(), Vec2(493, 607));
    EXPECT_EQ(leftHand->getZOrder(), 9);
}

// Samples the tailor every half second from 0 to 4 s, nine times, and then once at 4.7 s, just
// after the tape's work ends. A tailor who came back early and went away again would be caught by
// the samples in between.
TEST_F(TailoringToolTest, TheTailorIsHiddenForTheWholeWorkAndComesBackHappy) {
    open();
    dropTool(1);
    for (double t = 0; t < 4.5; t += 0.5) {
        EXPECT_FALSE(level->view().tailor->isVisible()) << t;
        seconds(0.5);
    }
    seconds(0.2);
    EXPECT_TRUE(level->view().tailor->isVisible());
    EXPECT_TRUE(level->view().tailor->parts().happyHand->isVisible());
    EXPECT_FALSE(visible(Part::BackView));
    EXPECT_FALSE(visible(Part::WorkHand));
}

// How the tailor looks at work, one second into each tool's work.
struct WorkCase {
    int slot;
    std::vector<Part> shown;
    std::vector<Part> hidden;
    // Compared exactly: the tape, scissors and spray put the back view at one place, the trimmer
    // and comb at another, and the glitter wand at a third.
    Vec2 backView;
    // Holds noHand for the tools that are worked with the two hair hands, whose rows list WorkHand
    // as hidden instead.
    Vec2 workHand;
};

TEST_F(TailoringToolTest, EachToolsWorkShowsTheTailorAtWorkUntilItsTime) {
    const Vec2 noHand{0, 0};
    // Slot 3 has no row, because its work is the close-up, which lasts as long as the player takes
    // to sew. playUntil(4) plays it on the way from the scissors to the spray.
    const WorkCase cases[] = {
        {1, {Part::BackView, Part::WorkHand}, {Part::StageScissors}, {478, 340}, {480, 553}},
        {2, {Part::BackView, Part::WorkHand, Part::StageScissors}, {Part::StageSpray},
         {478, 340}, {510, 513}},
        {4, {Part::BackView, Part::WorkHand, Part::StageSpray}, {Part::StageScissors},
         {478, 340}, {501, 516}},
        {7, {Part::BackView, Part::HairHandLeft, Part::HairHandRight},
         {Part::WorkHand, Part::StageSpray}, {569, 339}, noHand},
        {6, {Part::BackView, Part::HairHandLeft, Part::HairHandRight, Part::BackHair},
         {Part::WorkHand}, {569, 339}, noHand},
        {5, {Part::BackView, Part::WorkHand, Part::StageGlitter}, {Part::HairHandLeft},
         {476, 339}, {501, 516}},
    };
    open();
    for (const WorkCase& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        playUntil(c.slot);
        dropTool(c.slot);
        seconds(1.0);
        EXPECT_FALSE(level->view().tailor->isVisible());
        EXPECT_FALSE(level->isTouchEnabled());
        for (Part p : c.shown) EXPECT_TRUE(visible(p)) << int(p);
        for (Part p : c.hidden) EXPECT_FALSE(visible(p)) << int(p);
        EXPECT_EQ(level->part(Part::BackView)->getPosition(), c.backView);
        if (c.workHand != noHand) {
            EXPECT_EQ(level->part(Part::WorkHand)->getPosition(), c.workHand);
        }

        // The work ends at 4.6 s for the tape, 2.2 s for the others; touches wait 2 s more
        // (0.5 s after the last tool).
        const double work = c.slot == 1 ? 4.6 : 2.2;
        const double touchOn = c.slot == 5 ? 0.5 : 2.0;
        // One second has already passed, so for the scissors this stops at 1.0 + 1.15 = 2.15 s,
        // and the next step at 2.25 s, on either side of 2.2 s. Touch is then read at 4.15 s,
        // still off, and at 4.25 s, on. For slot 5 the last two readings are at 2.65 s and 2.75 s.
        seconds(work - 1.0 - 0.05);
        EXPECT_FALSE(level->view().tailor->isVisible());
        seconds(0.1);
        EXPECT_TRUE(level->view().tailor->isVisible());
        EXPECT_FALSE(visible(Part::BackView));
        seconds(touchOn - 0.1);
        EXPECT_FALSE(level->isTouchEnabled());
        seconds(0.1);
        EXPECT_TRUE(level->isTouchEnabled());
    }
    // The comb moved the back hair 7 points right before it was made anew at its place.
    EXPECT_EQ(level->part(Part::BackHair)->getPosition(), Vec2(459, 664));
}

// Each moment lies between two turns, so a row checks one stable view. Every row also lists the
// parts of the view before or after it as hidden, which shows that the views replace each other
// and never overlap.
TEST_F(TailoringToolTest, TheMeasuringTurnsTheTailorRightThenLeftThenBack) {
    struct Moment {
        double at;
        std::vector<Part> shown;
        std::vector<Part> hidden;
    };
    const Moment moments[] = {
        {1.5, {Part::BackView, Part::WorkHand}, {Part::FrontViewRight, Part::TapeHandRight}},
        {2.2, {Part::FrontViewRight, Part::TapeHandRight}, {Part::BackView, Part::WorkHand}},
        {2.9, {Part::FrontViewLeft, Part::TapeHandLeft}, {Part::FrontViewRight, Part::TapeHandRight}},
        {3.6, {Part::BackView, Part::WorkHand}, {Part::FrontViewLeft, Part::TapeHandLeft}},
    };
    open();
    dropTool(1);
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // The times in the table count from the drop, while seconds() moves on from the present.
        // Subtracting gives steps of 1.5, 0.7, 0.7 and 0.7 s.
        seconds(m.at - now);
        now = m.at;
        for (Part p : m.shown) EXPECT_TRUE(visible(p)) << int(p);
        for (Part p : m.hidden) EXPECT_FALSE(visible(p)) << int(p);
    }
    EXPECT_FLOAT_EQ(level->part(Part::WorkHand)->getScaleX(), 0.95f);
    EXPECT_EQ(timesPlayed("after any activity.mp3"), 0);
}

using TailoringVoiceTest = TailoringTest;

// Nothing may sound by 0.95 s, and the first line must be there at 1.05 s. The second is looked
// for at 1.05 + 2.5 = 3.55 s.
TEST_F(TailoringVoiceTest, TheOpeningLinesComeAtOneAndThreeAndAHalfSeconds) {
    open(false);
    seconds(0.95);
    EXPECT_TRUE(played().empty());
    seconds(0.1);
    EXPECT_THAT(played(), ElementsAre("TIME TO MAKE BEAUTIFUL COSTUME.mp3"));
    seconds(2.5);
    EXPECT_THAT(played(),
                Contains("LET'S MAKE A NEW DREE FOR YOU BEFORE THE CHRISTMAS PARTY.mp3"));
}

TEST_F(TailoringVoiceTest, AfterTheSprayAPraiseAndAnAppreciationLinePlayTogether) {
    open();
    playUntil(4);
    seconds(2.1);  // the close-up's own appreciation gate is open again
    clearEvents();
    useTool(4);
    const auto praise = onlyOf(played(), kPraise);
    const auto thanks = onlyOf(played(), kAppreciation);
    // Exactly one line of each kind is required, and the ASSERTs also protect the [0] below.
    ASSERT_EQ(praise.size(), 1u);
    ASSERT_EQ(thanks.size(), 1u);
    EXPECT_NE(praise[0], "great color choice .mp3");  // the spray picks from 1 to 9
    const auto times = timedEvents("effect");
    // Gives the frame at which a file started, read by stoi from the number at the front of the
    // timed event. The quotes are part of the search, so a file name that is only the end of a
    // longer one does not match.
    auto frameOf = [&](const std::string& file) {
        for (const auto& e : times)
            if (e.find("play \"" + file + "\"") != std::string::npos) return std::stoi(e);
        return -1;
    };
    // The two lines start two frames apart, a thirtieth of a second, so the appreciation did not
    // wait for the praise to end.
    EXPECT_EQ(frameOf(thanks[0]) - frameOf(praise[0]), 2);
    // Neither cuts the other off.
    for (const auto& e : events("effect")) EXPECT_EQ(e.rfind("stopall", 0), std::string::npos);
}

// The tape is used first so that its own lines are cleared away and only those of the scissors are
// counted.
TEST_F(TailoringVoiceTest, AfterTheScissorsTheDressLineAndAPraiseButNoAppreciation) {
    open();
    useTool(1);
    clearEvents();
    useTool(2);
    seconds(3);  // the praise waits for the dress line
    EXPECT_EQ(timesPlayed("WOW THIS DRESS IS PERFECT FOR THE CHRISTMAS .mp3"), 1);
    EXPECT_EQ(onlyOf(played(), kPraise).size(), 1u);
    EXPECT_TRUE(onlyOf(played(), kAppreciation).empty());
}

// The seams' appreciation line shuts the gate; the same line asked for again within 2 s is
// dropped, and after 2 s it plays.
TEST_F(TailoringVoiceTest, TheGateDropsAnAppreciationLineAskedForWithinTwoSeconds) {
    // With the line asked for at about 2.22 s after the left seam, the gate stays shut until about
    // 4.22 s. The first call by hand comes at 2.3 + 1.8 = 4.1 s and is dropped, and the second at
    // 4.3 s gets through.
    open();
    playUntil(3);
    dropTool(3);
    sewSeams();
    clearEvents();
    // The close-up closes 2.2 s after the left seam and asks for its line 0.02 s later; the line
    // waits for the seams' praise.
    seconds(2.2 + 0.1);
    seconds(1.8);
    ASSERT_THAT(onlyOf(played(), kAppreciation), ElementsAre("THAT'S NICE .mp3"));
    level->appreciation_sound();
    // An empty queue shows that the line was dropped and not put off. A queued line would sound
    // later and make the final count three.
    EXPECT_EQ(level->pieces().voice.waiting(), 0u);
    seconds(0.2);
    level->appreciation_sound();
    seconds(2);
    EXPECT_THAT(onlyOf(played(), kAppreciation),
                ElementsAre("THAT'S NICE .mp3", "THAT'S NICE .mp3"));
}

// The wand's work ends at 2.2 s, so at 2.3 s the praise has sounded but the button is still at
// rest. The pulse starts 1.5 s after the work, at 3.7 s, and is looked for at 2.3 + 1.45 = 3.75 s.
TEST_F(TailoringVoiceTest, AfterTheGlitterWandVeryGoodThenReadyThenTheDoneButtonPulses) {
    open();
    playUntil(5);
    clearEvents();
    dropTool(5);
    seconds(2.3);
    EXPECT_THAT(onlyOf(played(), kPraise), ElementsAre("very good .mp3"));
    const Sprite* done = level->part(Part::DoneButton);
    EXPECT_EQ(done->getNumberOfRunningActions(), 0u);
    seconds(1.45);
    // The ready line has waited for the praise.
    EXPECT_THAT(played(), Contains("HEY YOU ARE READY .mp3"));
    EXPECT_EQ(done->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(done->getPosition(), Vec2(50, 528));
    EXPECT_EQ(level->view().phase, 8);
    // No slot can be picked any more.
    clearEvents();
    for (int i = 1; i <= 7; ++i) tap(home(i));
    // Looks only for the pick sound rather than for silence, because a spoken line may still start
    // while the seven slots are tapped.
    EXPECT_THAT(played(), Not(Contains("tap button.mp3")));
}

// The random source is the game's one: a number drawn for nothing would change every later
// random choice.
TEST_F(TailoringVoiceTest, TheGlitterWandsPraiseTakesNoRandomNumber) {
    // The same seed gives the same sequence. The first number after seed 7 is noted, the generator
    // is seeded again, and Random_vocal() runs in between. If it drew even one number, next()
    // would return the second of the sequence and the comparison would fail.
    open();
    playUntil(5);
    ASSERT_EQ(level->view().phase, 5);
    seconds(3);  // the comb's lines are over: the praise plays at once
    random::seed(7);
    const uint32_t first = random::next();
    random::seed(7);
    clearEvents();
    level->Random_vocal();
    EXPECT_THAT(played(), ElementsAre("very good .mp3"));
    EXPECT_EQ(random::next(), first);
}

// Plays the whole level from entry to finish and looks at every sound that was stopped. A stop
// event carries only an id, so the ids are first tied to file names by the play events.
TEST_F(TailoringVoiceTest, NoLineIsCutOffOnlyToolLoopsAndEntrySoundsStop) {
    open(false);
    seconds(4);
    playUntil(dressup::kDonePhase);
    seconds(2);
    tap(kDone);
    seconds(2);
    // The files that may be stopped: the entry sound and the loops of six tools. The needle has
    // none here, as its work is the close-up with a separate sound for each stitch.
    const std::vector<std::string> stoppable = {
        "entry effect.mp3", "tailor tape.mp3", "scissor cut.mp3", "spray.mp3",
        "hair trimmer.mp3", "comb.mp3", "magic tool L-hand.mp3"};
    std::map<std::string, std::string> fileOf;
    int stops = 0;
    for (const std::string& e : events("effect")) {
        const auto id = e.find("id=");
        if (id == std::string::npos) continue;
        // Takes the text between "id=" and the next space. If the id ends the event, find()
        // returns npos, the length becomes huge, and substr() simply takes the rest.
        const std::string number = e.substr(id + 3, e.find(' ', id) - id - 3);
        if (e.rfind("play \"", 0) == 0) {
            // The file name starts after the six characters of play, space and quote, and runs to
            // the closing quote.
            fileOf[number] = e.substr(6, e.find('"', 6) - 6);
        } else if (e.rfind("stop ", 0) == 0) {
            // The space in "stop " keeps a stopall event out of this count; those are looked for
            // on their own below. An id that was never played gives an empty name, which is not in
            // the list, so it fails the check.
            ++stops;
            EXPECT_TRUE(isOneOf(fileOf[number], stoppable)) << fileOf[number];
        }
    }
    // Two entry sounds and six tool loops.
    EXPECT_EQ(stops, 8);
    // rfind() with position 0 can match only at the very start, so this is a test for a prefix.
    for (const auto& e : events("effect")) EXPECT_EQ(e.rfind("stopall", 0), std::string::npos);
}

class TailoringCloseUpTest : public TailoringTest {
protected:
    // Clears the events last, so that played() begins with the first stitch and not with the
    // sounds of the tools before it.
    void openCloseUp() {
        open();
        playUntil(3);
        dropTool(3);
        clearEvents();
    }
    // Looks the sprite up in the current level on each call, so it may be used only after the
    // level has been opened.
    const Sprite* right() const { return level->part(Part::NeedleHandRight); }
    const Sprite* left() const { return level->part(Part::NeedleHandLeft); }
};

// Unlike the other tools, the needle leaves touch on, since the player has to sew. The customer
// and the tailor are moved far to the right instead of being hidden, so their positions are
// checked here and not their visibility.
TEST_F(TailoringCloseUpTest, TheNeedleOpensTheCloseUpWithTouchStillOn) {
    openCloseUp();
    EXPECT_TRUE(level->view().stitchMode);
    EXPECT_TRUE(level->isTouchEnabled());
    EXPECT_EQ(level->view().closeUpLayer->getPosition(), Vec2(0, 14));
    EXPECT_EQ(level->view().customerLayer->getPosition(), Vec2(10000000, 0));
    EXPECT_EQ(level->view().tailor->getPosition(), Vec2(10000000, 0));
    EXPECT_EQ(level->part(Part::DoneButton)->getPosition(), Vec2(10000, 10000));
    for (const Sprite* s : level->view().slots) EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(level->pieces().settingPanel->view().settingsButton->isVisible());
}

// The stitch count starts at 2, so five taps bring it to 7 and end the seam. The seam's fill goes
// from 33.3 after the first tap to 99.9 after the fifth, three steps of 33.3, and is compared with
// a tolerance because floats are added up.
TEST_F(TailoringCloseUpTest, TheFirstTapIsAnUpwardStitchAndTheFifthEndsTheSeam) {
    openCloseUp();
    const Vec2 start = right()->getPosition();
    tap(kNeedle);
    EXPECT_THAT(played(), ElementsAre("needle up.mp3"));
    EXPECT_EQ(right()->getFileName(), "rightHand_2.png");
    EXPECT_EQ(right()->getPosition(), start + Vec2(3, 60));
    EXPECT_FLOAT_EQ(level->view().rightSeam, 33.3f);
    // The pointing hand goes away with each stitch and is back about half a second later, to ask
    // for the next one.
    EXPECT_FALSE(level->part(Part::PointingHand)->isVisible());
    seconds(0.55);
    EXPECT_TRUE(level->part(Part::PointingHand)->isVisible());

    tap(kNeedle);
    EXPECT_EQ(played().back(), "needle down.mp3");
    EXPECT_EQ(right()->getFileName(), "rightHand_1.png");
    for (int i = 0; i < 3; ++i) tap(kNeedle);
    EXPECT_EQ(level->view().rightStitches, 7);
    EXPECT_NEAR(level->view().rightSeam, 99.9f, 0.01f);
    // The hands change places in the same tap: the right one is sent far away and the left one
    // comes from x = 1000000 to 655 at the same height.
    EXPECT_EQ(right()->getPosition(), Vec2(10000000, 100000000));
    EXPECT_EQ(left()->getPosition(), Vec2(655, -156));
    EXPECT_EQ(level->view().leftStitches, 2);
}

// Four taps leave the right seam one stitch short, at 6 of 7, which is the last state in which the
// left hand must still be away.
TEST_F(TailoringCloseUpTest, TheLeftHandIsOutOfReachUntilTheRightSeamIsDone) {
    openCloseUp();
    for (int i = 0; i < 4; ++i) tap(kNeedle);
    EXPECT_EQ(left()->getPosition(), Vec2(1000000, -156));
    EXPECT_EQ(level->view().leftStitches, 2);
    // Where the left hand will stand, a tap off the right hand's box does nothing.
    tap({530, 100});
    EXPECT_EQ(level->view().leftStitches, 2);
    EXPECT_EQ(level->view().rightStitches, 6);
}

// The closing is timed from the last stitch: the close-up is still up at 2.1 s and gone at 2.25 s.
// What the opening put away must then be back, with the phase moved on to the spray.
TEST_F(TailoringCloseUpTest, TheCloseUpClosesTwoSecondsAfterTheLeftSeam) {
    openCloseUp();
    sewSeams();
    EXPECT_EQ(level->view().leftStitches, 7);
    EXPECT_NEAR(level->view().leftSeam, 99.9f, 0.01f);
    EXPECT_TRUE(visible(Part::Seam));
    EXPECT_FALSE(level->part(Part::PointingHand)->isVisible());
    // With no action left on it, the hand can't fade or blink back in after the last stitch.
    EXPECT_EQ(level->part(Part::PointingHand)->getNumberOfRunningActions(), 0u);
    // A tap after the last stitch sews nothing (a praise still waiting for its turn may start
    // meanwhile).
    auto stitches = [&] { return timesPlayed("needle down.mp3") + timesPlayed("needle up.mp3"); };
    const int stitchedBefore = stitches();
    tap(kNeedle);
    EXPECT_EQ(stitches(), stitchedBefore);

    seconds(2.1);
    EXPECT_TRUE(level->view().stitchMode);
    seconds(0.15);
    EXPECT_FALSE(level->view().stitchMode);
    EXPECT_EQ(level->view().closeUpLayer->getPosition(), Vec2(10000000, 0));
    EXPECT_EQ(level->view().customerLayer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(level->view().tailor->getPosition(), Vec2(189, -20));
    // clouds[3] is the one of slot 4, the spray, which is the next tool.
    EXPECT_TRUE(level->view().clouds[3]->isVisible());
    EXPECT_EQ(level->view().phase, 4);
    EXPECT_EQ(level->part(Part::DoneButton)->getPosition(), Vec2(50, 528));
    for (const Sprite* s : level->view().slots) EXPECT_TRUE(s->isVisible());
    EXPECT_THAT(onlyOf(played(), kPraise), IsSubsetOf(std::vector<std::string>(
                                                kPraise.begin(), kPraise.begin() + 5)));
    seconds(2);  // the appreciation line waits for the praise
    EXPECT_THAT(played(), Contains("THAT'S NICE .mp3"));
}

using TailoringFinishTest = TailoringTest;

// At 3.8 s the tap has no effect, and at about 4 s the same tap finishes the level, even though no
// tool has been used yet. The finish therefore does not need the phases to be played through.
TEST_F(TailoringFinishTest, TheDoneButtonWaitsForSlotSevenToSlideInAndToBeUsed) {
    open(false);
    seconds(3.8);
    tap(kDone);
    EXPECT_TRUE(visible(Part::DoneButton));
    // A tap that was refused must not leave the done line in the queue either, or it would be
    // spoken later without a finish.
    EXPECT_EQ(level->pieces().voice.waiting(), 0u);
    seconds(0.2);
    tap(kDone);
    seconds(0.2);
    // The customer as the tools left him: plain dress, cap and moustache.
    EXPECT_TRUE(visible(Part::PlainDress));
    EXPECT_TRUE(visible(Part::Cap));
    EXPECT_TRUE(visible(Part::Moustache));
    EXPECT_EQ(level->part(Part::MenuButton)->getPosition(), Vec2(50, 716));
    EXPECT_TRUE(visible(Part::MenuButton));
    EXPECT_EQ(level->part(Part::ShareButton)->getPosition(), Vec2(137, 717));
    EXPECT_FALSE(visible(Part::DoneButton));
    // The finish clears the screen by moving things far to the right, so the tailor, the panel and
    // the slots are checked by position, while the clouds are really hidden.
    EXPECT_EQ(level->view().tailor->getPosition(), Vec2(1000000, 0));
    EXPECT_EQ(level->part(Part::ToolPanel)->getPosition(), Vec2(92800, 446));
    for (const Sprite* s : level->view().slots) EXPECT_EQ(s->getPosition(), Vec2(92300, 673));
    for (const Sprite* c : level->view().clouds) EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(level->pieces().settingPanel->view().settingsButton->isVisible());
    EXPECT_TRUE(level->pieces().settingPanel->view().prevLevelButton->isVisible());
    // The done line waits for the line before the first tool.
    seconds(4);
    EXPECT_THAT(played(), Contains("WOW YOU LOOK TOO GOOD FOR THE CHRISTMAS .mp3"));
}

// The button is still on the screen while phase 7 waits for its tool, but a tap gives neither a
// sound nor the finish. In phase 1, by contrast, the test above gets through.
TEST_F(TailoringFinishTest, TheDoneButtonIgnoresTapsWhileTheTrimmerIsAwaited) {
    open();
    playUntil(7);
    clearEvents();
    tap(kDone);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(visible(Part::DoneButton));
}

// The pulse comes 1.5 s after the last tool; a done tap before it has already finished.
TEST_F(TailoringFinishTest, OnceTheFinishHasRunNothingBringsTheDoneButtonBack) {
    open();
    playUntil(5);
    dropTool(5);
    while (!level->isTouchEnabled()) frames(1);
    const Sprite* done = level->part(Part::DoneButton);
    // Touch comes back 0.5 s after the wand's work and the pulse starts 1.5 s after it, so the tap
    // below has to land in the second between them. The ASSERT makes sure it does.
    ASSERT_EQ(done->getNumberOfRunningActions(), 0u) << "tapped before the pulse starts";
    tap(kDone);
    seconds(4);  // the done line waits for the glitter wand's lines
    ASSERT_EQ(timesPlayed(dressup::kDoneLine), 1);
    // The 4 s above go well past the moment of the pulse. If its timer still acted after the
    // finish, the button would be back at its place with an action running.
    EXPECT_EQ(done->getPosition(), dressup::kDoneParked);
    EXPECT_EQ(done->getNumberOfRunningActions(), 0u);
    clearEvents();
    tap(kDone);
    seconds(1);
    EXPECT_THAT(played(), IsEmpty());
}

// Runs at a vertical scale of 0.8, so that a capture which left the level at full size or with
// another anchor would be noticed. Taps have to go through onScreen(), because points of the level
// and of the screen no longer agree.
TEST_F(TailoringFinishTest, ShareSavesThePictureHandsItToTheHostAndKeepsTheScale) {
    ScalePixels = 80;
    open();
    // The level shows at 0.8 high from the top: its points are lower on the screen.
    auto onScreen = [&](Vec2 p) { return level->convertToWorldSpace(p); };
    tap(onScreen(kDone));
    seconds(1.2);
    clearEvents();
    tap(onScreen(kShare));
    EXPECT_THAT(events("save"), ElementsAre("\"Image_Save.png\""));
    EXPECT_THAT(host_->callNames(), Contains("SaveImageAndroidJNI Image_Save.png"));
    EXPECT_TRUE(logged("Image Captured Successfully"));
    // Scale and anchor are read right after the tap, so the share must have put them back by the
    // time the touch has been handled.
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.8f);
    EXPECT_EQ(level->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_TRUE(visible(Part::MenuButton));
    EXPECT_TRUE(visible(Part::ShareButton));
    EXPECT_TRUE(level->pieces().settingPanel->view().prevLevelButton->isVisible());
    // A second tap while the squash runs is ignored; later ones overwrite the picture.
    tap(onScreen(kShare));
    EXPECT_EQ(events("save").size(), 1u);
    // The squash is over after 1.1 s, and the button then takes a tap again. The count of saves
    // goes from 1 to 2 because the events were cleared before the first share.
    seconds(1.1);
    tap(onScreen(kShare));
    EXPECT_EQ(events("save").size(), 2u);
}

// The folder does not exist, so the save fails at once. The buttons hidden for the picture must
// come back on this path too, or the player would be left without a way out of the finish.
TEST_F(TailoringFinishTest, AShareIntoAnUnwritableFolderLogsAndCallsNoHost) {
    open();
    tap(kDone);
    seconds(1.2);
    files::setWritableDirectory(dataDir_ + "/no/such/folder");
    clearEvents();
    // The names of earlier calls are still in the list, so the number before the tap is compared
    // with the number after it.
    const auto callsBefore = host_->callNames().size();
    tap(kShare);
    EXPECT_TRUE(events("save").empty());
    EXPECT_EQ(host_->callNames().size(), callsBefore);
    EXPECT_TRUE(logged("the picture could not be saved"));
    EXPECT_FALSE(logged("Image Captured Successfully"));
    EXPECT_TRUE(visible(Part::MenuButton));
    EXPECT_TRUE(visible(Part::ShareButton));
    EXPECT_TRUE(level->pieces().settingPanel->view().prevLevelButton->isVisible());
}

// The settings panel has a share of its own, and it is called here directly with its button,
// without opening the panel. The level is not finished, so the done button is what must be visible
// again afterwards.
TEST_F(TailoringFinishTest, ThePanelsShareIntoAnUnwritableFolderCallsNoHostEither) {
    open();
    files::setWritableDirectory(dataDir_ + "/no/such/folder");
    clearEvents();
    const auto callsBefore = host_->callNames().size();
    SettingPanel* panel = level->pieces().settingPanel;
    panel->ActionOnSettingPanel(panel->view().shareButton);
    EXPECT_TRUE(events("save").empty());
    EXPECT_EQ(host_->callNames().size(), callsBefore);
    EXPECT_TRUE(logged("the picture could not be saved"));
    EXPECT_TRUE(panel->view().menu->isVisible());
    EXPECT_TRUE(visible(Part::DoneButton));
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);
}

// A data folder that fills up after the first picture: root mounts a small tmpfs and fills it;
// anyone else gets the folder made read-only, which fails the save the same way.
class FullDataFolder {
public:
    explicit FullDataFolder(std::string dir) : dir_(std::move(dir)) {
        std::filesystem::create_directories(dir_);
        // mount() returns 0 on success and fails without the needed rights, which then selects the
        // read-only way. The 4 MB limit is large enough for the first picture and small enough to
        // fill quickly.
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    // Unmounts first, so that the permissions are given back to the folder itself and not to the
    // root of the mounted file system. Without write permission on it, the folder's contents could
    // not be removed later by an ordinary user.
    ~FullDataFolder() {
        if (mounted_) ::umount(dir_.c_str());
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    }
    void fill() {
        // With read and execute left, the earlier picture can still be opened and read, but
        // nothing can be created or renamed in the folder.
        if (!mounted_) {
            std::filesystem::permissions(dir_, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
            return;
        }
        std::ofstream out(dir_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed, so that a full disk shows up at the block that no longer fits and
        // not in a buffer later. The loop ends after at most 1024 blocks of 4096 bytes, and the
        // file stays behind to keep the space taken.
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {}
    }
    // The system's message for the failure that fill() arranges, as it must appear at the end of
    // the logged line.
    const char* reason() const { return mounted_ ? "No space left on device" : "Permission denied"; }

private:
    std::string dir_;
    bool mounted_ = false;
};

// The first share has to succeed before the folder is filled, because the test is about what
// happens to a picture that is already there. Both ways of sharing then fail, and each must log
// under its own name.
TEST_F(TailoringFinishTest, SharesOnAFullDiskKeepTheEarlierPictureAndCallNoHost) {
    open();
    tap(kDone);
    seconds(1.2);
    FullDataFolder folder(dataDir_ + "/full");
    files::setWritableDirectory(dataDir_ + "/full");
    const std::string picture = dataDir_ + "/full/Image_Save.png";
    tap(kShare);
    const auto earlier = files::readAll(picture, files::FileKind::Picture);
    ASSERT_TRUE(earlier && !earlier->empty());
    folder.fill();
    // Lets the button's squash finish. A tap during it is ignored, and no second save would even
    // be tried.
    seconds(1.1);
    clearEvents();
    const auto callsBefore = host_->callNames().size();

    // The finish's share and the settings panel's share, one after the other.
    tap(kShare);
    SettingPanel* panel = level->pieces().settingPanel;
    panel->ActionOnSettingPanel(panel->view().shareButton);

    EXPECT_TRUE(events("save").empty());
    EXPECT_EQ(host_->callNames().size(), callsBefore);
    // A full disk may refuse the new file or only its contents, so either step is accepted in the
    // message, but the reason must be the real one.
    EXPECT_TRUE(logged(std::string("cannot save ") + picture + " (create): " + folder.reason()) ||
                logged(std::string("cannot save ") + picture + " (write): " + folder.reason()));
    EXPECT_TRUE(logged("Dressup_View: the picture could not be saved"));
    EXPECT_TRUE(logged("SettingPanel: the picture could not be saved"));
    EXPECT_FALSE(logged("Image Captured Successfully"));
    EXPECT_TRUE(visible(Part::MenuButton));
    EXPECT_TRUE(visible(Part::ShareButton));
    EXPECT_TRUE(panel->view().menu->isVisible());
    EXPECT_TRUE(level->pieces().settingPanel->view().prevLevelButton->isVisible());
    // Compares the whole contents, so a picture that was cut short or emptied by the failed saves
    // would be found.
    EXPECT_EQ(files::readAll(picture, files::FileKind::Picture), earlier) << "the earlier picture is kept";
}

TEST_F(TailoringFinishTest, TheMenuButtonLeadsToTheLevelSelection) {
    open();
    tap(kDone);
    seconds(1.2);
    clearEvents();
    tap(kMenu);
    // Touch and the back key are both off right after the tap, so nothing can start a second scene
    // change while the first is under way.
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_FALSE(level->isKeypadEnabled());
    EXPECT_THAT(played(), ElementsAre("Other button.mp3"));
    seconds(1.2);
    EXPECT_THAT(events("scene"), Contains("LevelScreen"));
}

using TailoringBadInputTest = TailoringTest;

// Every touch event is read at the first touch of its set, whichever finger it is.
TEST_F(TailoringBadInputTest, ASecondFingerWhileAToolIsHeldCarriesItAndLetsItGo) {
    open();
    touchDown(home(1), 1);
    frames(1);
    touchDown({300, 300}, 2);
    frames(1);
    EXPECT_EQ(level->view().heldSlot, 1);
    touchMove({850, 500}, 2);
    frames(1);
    // The tool follows the second finger, again 70 points above it: (850, 500) gives (850, 570).
    // The first finger has not moved.
    EXPECT_EQ(level->slot(1)->getPosition(), Vec2(850, 570));
    touchUp({850, 500}, 2);
    frames(1);
    EXPECT_EQ(level->view().heldSlot, 0);
    EXPECT_FALSE(level->isTouchEnabled());
    // Longer than the 0.6 s that the glide home and the wait for touch take together, so the moves
    // below are not refused merely because touch is off.
    seconds(0.7);
    // The first finger, still down, no longer holds anything.
    touchMove(kOverMarker, 1);
    frames(1);
    touchUp(kOverMarker, 1);
    frames(1);
    EXPECT_EQ(level->slot(1)->getPosition(), home(1));
    EXPECT_EQ(timesPlayed("tailor tape.mp3"), 0);
    EXPECT_EQ(level->view().phase, 1);
    // The mix of fingers must not leave the level stuck: an ordinary drag still uses the tool, and
    // its sound is heard exactly once.
    dropTool(1);
    EXPECT_EQ(timesPlayed("tailor tape.mp3"), 1);
}

TEST_F(TailoringBadInputTest, AfterACancelledTouchTheNextTouchLetsTheToolGo) {
    open();
    touchDown(home(1), 1);
    frames(1);
    touchMove({850, 600}, 1);
    frames(1);
    Director::instance().getTouchDispatcher().touchesCancelled({{1, view({850, 600})}});
    frames(1);
    // A cancelled touch does not release the tool. It stays held until some later touch ends, here
    // a tap well away from the slot.
    EXPECT_EQ(level->view().heldSlot, 1);
    tap({300, 300});
    EXPECT_EQ(level->view().heldSlot, 0);
    seconds(0.7);
    EXPECT_EQ(level->slot(1)->getPosition(), home(1));
    dropTool(1);
    EXPECT_EQ(timesPlayed("tailor tape.mp3"), 1);
}

// Both cases go through the same steps after the key: touch is off at once, later moves and taps
// change nothing, and the level selection comes up within 1.2 s.
TEST_F(TailoringBadInputTest, TheBackKeyMidDragOrDuringTheCloseUpLeavesForTheLevelSelection) {
    for (bool closeUp : {false, true}) {
        SCOPED_TRACE(closeUp ? "close-up" : "drag");
        open();
        if (closeUp) {
            playUntil(3);
            dropTool(3);
            tap(kNeedle);
        } else {
            touchDown(home(1));
            frames(1);
            touchMove({800, 600});
            frames(1);
        }
        clearEvents();
        Director::instance().getTouchDispatcher().backKey();
        frames(1);
        // Leaving by the back key is where a stopall is expected; the tests of the lines forbid it
        // during play.
        EXPECT_THAT(events("effect"), Contains("stopall"));
        EXPECT_FALSE(level->isTouchEnabled());
        touchMove(kOverMarker);
        touchUp(kOverMarker);
        tap(kNeedle);
        // The count starts at 2. In the close-up, the one tap before the key made it 3, and the
        // tap after the key must not raise it.
        EXPECT_EQ(level->view().rightStitches, closeUp ? 3 : 2);
        seconds(1.2);
        EXPECT_THAT(events("scene"), Contains("LevelScreen"));
        // Clears the director so that the second case opens its level from a fresh start and not
        // on top of the level selection.
        Director::instance().reset();
    }
}

}  // namespace
}  // namespace qm::test
