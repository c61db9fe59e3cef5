/*
 * Plays the choosing of items in the makeover level: a tap on a slot stores the choice in its
 * global at once, sends a copy of the picture flying to the boy, and changes the worn part only
 * when the copy lands. The tests step time between these moments and compare globals, sprites and
 * the frames at which sounds were played. Tapping a worn item takes it off, each category has its
 * own flight, and touching all five categories leads to the completion line. Choices must differ
 * from the worn item wherever a test wants something put on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <utility>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/MakeoverFixture.h"

namespace qm::test {
namespace {

using namespace makeup;
using ::testing::Contains;
using ::testing::Not;

class MakeoverChoicesTest : public MakeoverTest {
protected:
    // Categories count from 1 and the copies are stored from 0, so kHair, the first category, is
    // entry 0.
    const Sprite* copy(int c) { return view().flyingCopies[std::size_t(c - 1)]; }
    const ItemPicker& picker() { return view().picker; }
    // For copies in flight, whose exact place depends on how far the first frame took them.
    static bool near(Vec2 a, Vec2 b, float d) { return a.distance(b) <= d; }
};

TEST_F(MakeoverChoicesTest, AChosenItemFliesOnAndThePartChangesWhenItArrives) {
    open();
    clearEvents();
    tap(slot(3));
    EXPECT_EQ(played(), std::vector<std::string>{kTapSound});
    // The global already holds the new choice while the boy still wears the old hair; the two
    // agree only after landing.
    EXPECT_EQ(SetHair, 3);
    ASSERT_NE(copy(kHair), nullptr);
    EXPECT_EQ(copy(kHair)->getParent(), level);
    EXPECT_EQ(copy(kHair)->getZOrder(), 50);
    EXPECT_EQ(copy(kHair)->getFileName(), "makeup_hair3.png");
    // The thumbnail keeps its size through the tap and vanishes with the first frame of the
    // flight, when the copy takes over.
    EXPECT_EQ(picker().picture(kHair, 3)->getScale(), 1.0f);
    frames(1);
    // One frame into the trip from slot 3.
    EXPECT_TRUE(near(copy(kHair)->getPosition(), Vec2(111, 487), 20));
    // The copy starts from almost nothing and grows on its way, so after one frame it is still
    // tiny.
    EXPECT_LT(copy(kHair)->getScale(), 0.05f);
    EXPECT_EQ(picker().picture(kHair, 3)->getScale(), 0.0f);
    EXPECT_EQ(part(Part::Hair)->getFileName(), "makeup_default_hair.png");
    EXPECT_TRUE(part(Part::HairBase)->isVisible());
    seconds(0.5);
    EXPECT_EQ(part(Part::Hair)->getFileName(), "makeup_hair3.png");
    // The base belongs to the default hair and would show behind the chosen one.
    EXPECT_FALSE(part(Part::HairBase)->isVisible());
    // After landing the copy is put away at its parking place in full size, ready for the next
    // choice.
    EXPECT_EQ(copy(kHair)->getPosition(), kParked);
    EXPECT_EQ(copy(kHair)->getScale(), 1.0f);
    EXPECT_THAT(played(), Contains("1. sparkle for hair.mp3"));
    // The burst is silent.
    EXPECT_THAT(played(), Not(Contains("PARTICLE 1.mp3")));
    seconds(0.3);
    EXPECT_EQ(picker().picture(kHair, 3)->getScale(), 1.0f);
}

TEST_F(MakeoverChoicesTest, EachCategoryPlaysItsOwnSparkle) {
    // In category order, hair to goggles. The numbers in the file names follow another order, so
    // they cannot serve as an index.
    const char* sparkles[5] = {"1. sparkle for hair.mp3", "5. sparkle for glares.mp3",
                               "3. sparkle for mustache.mp3", "4. sparkle for earring.mp3",
                               "2. sparkle for eye color.mp3"};
    open();
    for (int c = kHair; c <= kGoggles; ++c) {
        // The level opens with the hair list, so the first round needs no switch.
        if (c != kHair) switchTo(c);
        clearEvents();
        choose(2);
        EXPECT_THAT(played(), Contains(sparkles[c - 1])) << c;
    }
    EXPECT_EQ(part(Part::LeftEye)->getFileName(), "makeup_eyeball2_L.png");
    EXPECT_EQ(part(Part::RightEye)->getFileName(), "makeup_eyeball2_R.png");
    EXPECT_EQ(part(Part::Beard)->getFileName(), "makeup_beard2.png");
    EXPECT_TRUE(part(Part::Earring)->isVisible());
    EXPECT_EQ(part(Part::Earring)->getFileName(), "makeup_earring2.png");
    EXPECT_TRUE(part(Part::Goggles)->isVisible());
    EXPECT_EQ(part(Part::Goggles)->getFileName(), "makeup_goggle2.png");
    // Five categories with choice 2 each.
    EXPECT_EQ(SetHair + SetEyeBall + SetBeard + SetEaring + SetGoggles, 10);
}

TEST_F(MakeoverChoicesTest, ASecondTapWhileTheCopyFliesIsIgnored) {
    open();
    tap(slot(1));
    // The flight takes about half a second: at 0.3 the copy is still in the air, and after another
    // 0.3 it has landed and the slot answers.
    seconds(0.3);
    clearEvents();
    tap(slot(2));
    EXPECT_EQ(timesPlayed(kTapSound), 0);
    EXPECT_EQ(SetHair, 1);
    // The ignored tap must not touch the picker's own record either, or the next tap on picture 1
    // would be judged wrongly.
    EXPECT_EQ(picker().choice(kHair).currentChoice, 1);
    seconds(0.3);
    tap(slot(2));
    EXPECT_EQ(timesPlayed(kTapSound), 1);
    EXPECT_EQ(SetHair, 2);
}

TEST_F(MakeoverChoicesTest, CopiesOfDifferentCategoriesFlyAtOnce) {
    open();
    tap(slot(1));
    frames(1);
    tap(button(kEyeColour));
    // The eye pictures have swung into their slots by now, the hair copy is still on its way.
    seconds(0.3);
    tap(slot(1));
    frames(1);
    // The flight blocks its own category only. The eyes need two copies, one for each eye, and
    // both are under way.
    EXPECT_GT(copy(kHair)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(copy(kEyeColour)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(view().rightEyeCopy->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(SetHair, 1);
    EXPECT_EQ(SetEyeBall, 1);
    seconds(0.6);
    EXPECT_EQ(part(Part::Hair)->getFileName(), "makeup_hair1.png");
    EXPECT_EQ(part(Part::LeftEye)->getFileName(), "makeup_eyeball1_L.png");
    EXPECT_EQ(part(Part::RightEye)->getFileName(), "makeup_eyeball1_R.png");
}

TEST_F(MakeoverChoicesTest, TheWornEarringIsTakenOffAndPutOnAgain) {
    open();
    switchTo(kEarring);
    choose(3);
    EXPECT_TRUE(part(Part::Earring)->isVisible());
    EXPECT_EQ(SetEaring, 3);
    // Clears the sounds of putting it on, so that the exact list below covers the taking off
    // alone.
    clearEvents();
    tap(slot(3));
    EXPECT_FALSE(part(Part::Earring)->isVisible());
    EXPECT_EQ(SetEaring, 0);
    frames(1);
    // Off at once: no copy, no sparkle, no praise.
    EXPECT_EQ(copy(kEarring)->getNumberOfRunningActions(), 0u);
    seconds(2);
    EXPECT_EQ(played(), std::vector<std::string>{kTapSound});
    // The same slot puts it on again, this time with a flight, so the part shows only after half a
    // second.
    tap(slot(3));
    frames(1);
    EXPECT_GT(copy(kEarring)->getNumberOfRunningActions(), 0u);
    seconds(0.5);
    EXPECT_TRUE(part(Part::Earring)->isVisible());
    EXPECT_EQ(SetEaring, 3);
}

TEST_F(MakeoverChoicesTest, ASavedBeardTappedOffStillCountsTheCategory) {
    // Set before opening, because the level reads the saved choices when it is created.
    SetBeard = 4;
    open();
    switchTo(kBeard);
    tap(slot(4));
    EXPECT_EQ(SetBeard, 0);
    EXPECT_EQ(part(Part::Beard)->getFileName(), "makeup_default_beard.png");
    // Taking something off counts as using the category, just as putting something on does.
    EXPECT_EQ(view().usedCategories, 1);
    // Nothing is worn now, so the next tap on the same picture puts it on instead of taking it
    // off.
    EXPECT_TRUE(picker().choice(kBeard).applyNext);
}

TEST_F(MakeoverChoicesTest, FourCategoriesNeverCompleteTheFifthDoesASecondLater) {
    // A saved choice alone does not count as use: the count stays at 4 until the goggles are
    // tapped.
    SetGoggles = 2;
    open();
    for (int round = 0; round < 2; ++round)
        for (int c = kHair; c <= kEarring; ++c) {
            // The rounds pick item 1 and then item 2, since the same item twice would take it off.
            // Eight choices still give a count of 4, because a category counts once.
            switchTo(c);
            choose(round + 1);
        }
    seconds(3);
    EXPECT_EQ(view().usedCategories, 4);
    EXPECT_EQ(timesPlayed(kDoneVocal), 0);

    switchTo(kGoggles);
    tap(slot(2));  // takes the saved goggles off
    EXPECT_FALSE(part(Part::Goggles)->isVisible());
    const uint64_t at = frame();
    seconds(2);
    // The line comes 60 frames, or one second, after the tap, and the particle sound 6 frames
    // later.
    EXPECT_EQ(framesPlayed(kDoneVocal), std::vector<uint64_t>{at + 60});
    EXPECT_EQ(framesPlayed("PARTICLE.mp3"), std::vector<uint64_t>{at + 66});
    EXPECT_GT(level->pieces().settingPanel->view().nextLevelButton->getNumberOfRunningActions(), 0u);
    // Once a visit.
    choose(1);
    seconds(2);
    EXPECT_EQ(timesPlayed(kDoneVocal), 1);
}

TEST_F(MakeoverChoicesTest, APendingCheckKeepsItsTimeWhenTheLastTwoCategoriesComeClose) {
    open();
    for (int c = kHair; c <= kEyeColour; ++c) {
        switchTo(c);
        choose(1);
    }
    switchTo(kGoggles);
    choose(1);
    switchTo(kEarring);
    tap(slot(1));
    // The check is started by this tap on the fourth category. The beard follows after 5 frames
    // and 0.7 seconds, about 47 frames in, so the check finds five categories when it fires at 60.
    // Were it restarted by the fifth tap, the line would come later than expected here.
    const uint64_t fourth = frame();
    frames(5);
    tap(button(kBeard));
    // The beard's first picture has slid in.
    seconds(0.7);
    tap(slot(1));
    EXPECT_EQ(view().usedCategories, 5);
    seconds(2);
    EXPECT_EQ(framesPlayed(kDoneVocal), std::vector<uint64_t>{fourth + 60});
}

TEST_F(MakeoverChoicesTest, TheLevelsLinesStopNoSound) {
    open();
    // The goggles' praise is still speaking when the completion line is asked for half a second
    // later: the completion line waits for it, and nothing is cut off.
    for (int c = kHair; c <= kGoggles; ++c) {
        if (c != kHair) switchTo(c);
        choose(1);
    }
    seconds(4);
    ASSERT_EQ(timesPlayed(kDoneVocal), 1);
    // Five choices give only three praise lines, because some fall into the pause after an earlier
    // one.
    ASSERT_EQ(praiseLines(), 3);

    std::set<std::string> voiceIds;
    std::set<std::string> lines(std::begin(kPraise), std::end(kPraise));
    lines.insert({kStartingVocal, kDoneVocal});
    for (const std::string& e : events("effect")) {
        const std::size_t id = e.find(" id=");
        // Cuts the file name out of the event: the 6 characters of play and the opening quote are
        // skipped, up to the closing quote. The voice number is what follows " id=" up to the next
        // space.
        if (e.rfind("play \"", 0) == 0 && lines.count(e.substr(6, e.find('"', 6) - 6)))
            voiceIds.insert(e.substr(id + 4, e.find(' ', id + 4) - id - 4));
    }
    // Three praise lines, the starting line and the completion line, each with a number of its
    // own.
    EXPECT_EQ(voiceIds.size(), 5u);
    for (const std::string& e : events("effect")) {
        if (e.rfind("stop id=", 0) != 0) continue;
        // Number 0 must not be stopped, and no stopped number may belong to a spoken line.
        EXPECT_NE(e, "stop id=0");
        EXPECT_EQ(voiceIds.count(e.substr(8)), 0u) << e;
    }
}

TEST_F(MakeoverChoicesTest, ScrolledPicturesFlyFromTheSlotTheyShowIn) {
    open();
    switchTo(kEyeColour);
    tap(kDownArrow);
    // One tap on the arrow moves this list by two pictures, so slot 5 shows picture 7 and slot 1
    // shows picture 3.
    for (const auto& [picture, fromSlot] : {std::pair{7, 5}, std::pair{3, 1}}) {
        tap(slot(fromSlot));
        EXPECT_EQ(SetEyeBall, picture);
        frames(1);
        EXPECT_TRUE(near(copy(kEyeColour)->getPosition(), picker().thumbSlot(fromSlot), 20))
            << picture;
        // Lets the copy land, since a tap during the flight would be ignored.
        seconds(0.6);
    }
}

TEST_F(MakeoverChoicesTest, OnePraiseLineWithinThreeSeconds) {
    open();
    clearEvents();
    // The choice starts on the next frame, so the three seconds are counted from there.
    const uint64_t first = frame() + 1;
    choose(1);
    choose(2);
    choose(3);
    seconds(0.5);
    EXPECT_EQ(praiseLines(), 1);
    EXPECT_TRUE(view().praiseBusy);
    // 3.1 s after the first.
    while (frame() < first + 186) frames(1);
    // 186 frames are 3.1 seconds, just past the pause, so the next choice may speak again.
    EXPECT_FALSE(view().praiseBusy);
    tap(slot(4));
    seconds(0.6);
    EXPECT_EQ(praiseLines(), 2);
}

TEST_F(MakeoverChoicesTest, PraiseLinesAreDrawnFromAllThirteen) {
    std::set<std::string> heard;
    open();
    for (int i = 0; i < 120 && heard.size() < 13; ++i) {
        // Runs through 1 to 5 and back to 1, so neighbouring choices differ and no tap takes an
        // item off, which would bring no praise. The limit of 120 ends the loop if a line is never
        // drawn.
        choose(1 + i % 5);
        seconds(3.0);
        // Sounds heard before may be seen again; the set keeps each line once.
        for (const std::string& f : played())
            for (const char* line : kPraise)
                if (f == line) heard.insert(f);
    }
    EXPECT_EQ(heard.size(), 13u);
}

TEST_F(MakeoverChoicesTest, TwoFingersOnTwoListsPickAtMostOneItem) {
    open();
    // Two fingers on one list.
    touchDown(slot(1), 1);
    // The second finger lands while the first still holds a picture, and its release must not
    // choose anything.
    touchDown(slot(2), 2);
    frames(1);
    touchUp(slot(1), 1);
    touchUp(slot(2), 2);
    frames(1);
    EXPECT_EQ(SetHair, 1);
    seconds(1);

    // One finger stays on a hair picture while another switches to the eye colour and
    // touches the new list where the hair picture was.
    SetHair = 0;
    clearEvents();
    touchDown(slot(2), 1);
    frames(1);
    touchDown(button(kEyeColour), 2);
    frames(1);
    touchUp(button(kEyeColour), 2);
    // Time for the new list's second picture to slide into its slot, so that the third finger has
    // something to hit.
    seconds(0.9);
    touchDown(slot(2), 3);
    frames(1);
    // The old finger lifts where an eye picture now lies, but it went down on the hair list, so it
    // chooses from neither.
    touchUp(slot(2), 1);
    touchUp(slot(2), 3);
    frames(1);
    EXPECT_EQ(SetHair, 0);
    EXPECT_EQ(SetEyeBall, 2);
    EXPECT_EQ(timesPlayed(kTapSound), 2);  // the switch and one item
}

}  // namespace
}  // namespace qm::test
