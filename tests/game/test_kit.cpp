// The level kit's pieces on the real engine: the voice and milestones, the completion and the
// navigation table.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/main/LevelTable.h"
#include "game/app/Navigation.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/LevelBase.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Voice.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/GameFixture.h"
#include "tests/game/KitFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The first request falls due at 0.5 s. The second comes at 0.25 s and would move the praise to
// 0.75 s if it restarted the wait, so a praise heard by 0.55 s shows that it did not.
TEST_F(KitTest, TheVoiceCutsOffTheLinePlayingAndPraisesFromItsQueue) {
    level->voice.say("one.mp3");
    // Taken before the praise replaces the line, because the stop event names the line that was
    // cut off by this id.
    const unsigned first = level->voice.lineId();
    level->voice.praiseAfter(0.5f, 3);
    seconds(0.25);
    level->voice.praiseAfter(0.5f);
    seconds(0.3);
    EXPECT_THAT(played(), ElementsAre("\"one.mp3\"", "\"three.mp3\""))
        << "a pending praise keeps its time and its asked-for line";
    EXPECT_THAT(events("effect"), ::testing::Contains("stop id=" + std::to_string(first)));

    clearEvents();
    // The third line was played above when asked for by number; a hundred praises without a number
    // must not bring it up.
    for (int i = 0; i < 100; ++i) level->voice.praise();
    for (const std::string& p : played())
        EXPECT_THAT(p, ::testing::AnyOf("\"one.mp3\"", "\"two.mp3\""));
}

// Lines of known lengths: WAVs of silence in the test's own folder, before the pack.
class VoiceQueueTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (const auto& [file, seconds] : {std::pair{"one second.wav", 1.0},
                                            std::pair{"half a second.wav", 0.5},
                                            std::pair{"quarter.wav", 0.25}})
            writeSilence(file, seconds);
        // The test's folder comes first so that the short recordings are found there, with the
        // assets behind it for the files the level itself needs.
        files::setSearchPaths({dataDir_, std::string(QM_SOURCE_DIR) + "/assets"});
    }
    // 8-bit mono at 8000 Hz.
    void writeSilence(const std::string& file, double seconds) {
        // Writes the n lowest bytes of v, lowest first, as WAV headers require: 8000 is 0x1F40, so
        // four bytes come out as 40 1F 00 00.
        auto le = [](uint32_t v, int n) {
            std::string s;
            for (int i = 0; i < n; ++i) s += char(v >> (8 * i) & 0xFF);
            return s;
        };
        // One byte per sample makes the size follow straight from the length: 0.25 s is 2000
        // bytes.
        const uint32_t bytes = uint32_t(seconds * 8000);
        // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 header bytes plus the
        // samples. Eight-bit samples are unsigned, so silence is the middle value 0x80 and not 0.
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        std::ofstream(dataDir_ + "/" + file, std::ios::binary)
            << "RIFF" << le(36 + bytes, 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2)
            << le(8000, 4) << le(8000, 4) << le(1, 2) << le(8, 2) << "data" << le(bytes, 4)
            << std::string(bytes, char(0x80));
    }
    // The frame each line started in, from the first one, in order.
    std::vector<std::string> starts() const {
        std::vector<std::string> out;
        const auto timed = timedEvents("effect");
        uint64_t first = 0;
        for (const std::string& e : timed) {
            // The frame number stands before this marker and the file name after it; the marker is
            // seven characters long, hence the play + 7 below. Events without it, such as stops,
            // are passed over.
            const std::size_t play = e.find(" play \"");
            if (play == std::string::npos) continue;
            const uint64_t frame = std::stoull(e.substr(0, play));
            if (out.empty()) first = frame;
            out.push_back(std::to_string(frame - first) + " " +
                          e.substr(play + 7, e.find('"', play + 7) - play - 7));
        }
        return out;
    }
};

// At 60 frames a second the first line ends at 60 and the next starts at 60 + 9 = 69; that one
// lasts 30 frames, so the third starts at 69 + 30 + 9 = 108.
TEST_F(VoiceQueueTest, ALineAskedForDuringAnotherStartsAsItEndsInTheOrderAsked) {
    level->voice.play("one second.wav");
    frames(6);
    level->voice.play("half a second.wav");
    level->voice.play("quarter.wav");
    // Only the lines still to come are counted, not the one being played.
    EXPECT_EQ(level->pieces().voice.waiting(), 2u);
    seconds(3);
    // Each a breath (9 frames) after the one before ends.
    EXPECT_THAT(starts(), ElementsAre("0 one second.wav", "69 half a second.wav", "108 quarter.wav"));
    EXPECT_THAT(events("effect"), Not(Contains(::testing::StartsWith("stop"))));

    // Once the voice is silent a line starts at once.
    clearEvents();
    level->voice.play("quarter.wav");
    EXPECT_THAT(starts(), ElementsAre("0 quarter.wav"));
}

TEST_F(VoiceQueueTest, ALinePlayedAlongGoesOverTheLineBeforeItOrWaitsWithIt) {
    // The spray's pair: the praise, and 0.02 s later its appreciation over it; the next line
    // waits for the longer of the two.
    level->voice.play("half a second.wav");
    frames(1);
    level->voice.playAlong("one second.wav");
    level->voice.play("quarter.wav");
    seconds(2);
    // The longer line starts at frame 1 and ends at 61, so the next comes at 61 + 9 = 70. Counting
    // from the shorter one would give 39.
    EXPECT_THAT(starts(), ElementsAre("0 half a second.wav", "1 one second.wav", "70 quarter.wav"));

    // Asked for while lines wait, the pair starts together when their turn comes.
    clearEvents();
    level->voice.play("one second.wav");
    level->voice.play("half a second.wav");
    // Joins the line asked for last, which is itself still waiting, and not the one being heard.
    level->voice.playAlong("quarter.wav");
    level->voice.play("quarter.wav");
    seconds(3);
    EXPECT_THAT(starts(), ElementsAre("0 one second.wav", "69 half a second.wav",
                                      "69 quarter.wav", "108 quarter.wav"));
}

TEST_F(VoiceQueueTest, ALineSaidCutsOffTheLinePlayingAndTheWaitingOnes) {
    level->voice.play("one second.wav");
    const unsigned first = level->voice.lineId();
    level->voice.play("half a second.wav");
    frames(6);
    level->voice.say("quarter.wav");
    // Long enough to catch a line wrongly kept: the waiting one would have started at frame 69, a
    // little over a second in.
    seconds(2);
    EXPECT_THAT(starts(), ElementsAre("0 one second.wav", "6 quarter.wav"));
    EXPECT_THAT(events("effect"), Contains("stop id=" + std::to_string(first)));
}

// The level keeps running under the fade out; its waiting lines must not start over the next
// screen. The level a fade brings in keeps its own.
TEST_F(VoiceQueueTest, ALevelThatLeavesDropsItsWaitingLines) {
    KitLevel* next = KitLevel::create();
    Scene* nextScene = Scene::create();
    nextScene->addChild(next);
    // The second of these lines would be due at 30 + 9 = 39 frames, well inside the second of fade
    // watched below, so its absence from the list shows that it was dropped. The new level's own
    // pair does play, at 1 and at 1 + 15 + 9 = 25.
    level->voice.play("half a second.wav");
    level->voice.play("quarter.wav");
    Director::instance().replaceScene(TransitionFade::create(2.0f, nextScene));
    frames(1);
    ASSERT_TRUE(Director::instance().isInTransition());
    next->voice.play("quarter.wav");
    next->voice.play("half a second.wav");
    seconds(1);
    ASSERT_TRUE(Director::instance().isInTransition());
    EXPECT_THAT(starts(), ElementsAre("0 half a second.wav", "1 quarter.wav",
                                      "25 half a second.wav"));
    EXPECT_EQ(level->pieces().voice.waiting(), 0u);
}

// Each name has a time of its own, so "other" passes while "items" is closed. The refusal at 2.9 s
// does not start the three seconds again, or the last request at 3.1 s would be refused as well.
TEST_F(KitTest, AGateLetsOneLineThroughWithinItsSeconds) {
    EXPECT_TRUE(level->voice.passGate("items", 3.0f));
    seconds(2.9);
    EXPECT_FALSE(level->voice.passGate("items", 3.0f));
    EXPECT_TRUE(level->voice.passGate("other", 3.0f));
    seconds(0.2);
    EXPECT_TRUE(level->voice.passGate("items", 3.0f));
}

// The second call returns false and adds no sound. The final number picks the praise, counted from
// 1, so 2 gives the second line. There are three milestones, 0 to 2, and all() holds only once the
// other two are earned.
TEST_F(KitTest, AMilestoneIsEarnedOnceWithOneBurstAndOnePraise) {
    EXPECT_TRUE(level->earnOnce(1, {100, 100}, 0.2f, 0.6f, 2));
    EXPECT_FALSE(level->earnOnce(1, {100, 100}, 0.2f, 0.6f, 2));
    seconds(1);
    EXPECT_THAT(played(), ElementsAre("\"PARTICLE 1.mp3\"", "\"two.mp3\""));
    EXPECT_FALSE(level->milestones.all());
    level->milestones.earnOnce(0);
    level->milestones.earnOnce(2);
    EXPECT_TRUE(level->milestones.all());
}

TEST_F(KitTest, TheCompletionFlagIsWrittenOnTheFirstCompletionOnly) {
    level->completeLevel();
    level->completeLevel();
    // The second completion adds neither another write nor another flush.
    EXPECT_THAT(events("settings"), ElementsAre("set kitDone 1", "flush"));
    EXPECT_EQ(Settings::instance().getInt("kitDone"), 1);
    EXPECT_EQ(whichLevel, 7);
}

TEST_F(KitTest, OneShotBurstsLeaveTheTreeWhenTheyFinish) {
    level->toolCompleteBurst({100, 100}, 0);
    frames(2);
    // Shows that the burst was really there, so that the empty list later means it was removed and
    // not that it was never added.
    ASSERT_EQ(level->particles->getChildren().size(), 1u);
    seconds(10);
    EXPECT_TRUE(level->particles->getChildren().empty());
}

class NavigationTest : public GameTest {};

TEST_F(NavigationTest, TheLevelsThatExistAndTheArrowsFollowTheTable) {
    const NavigationTable& game = gameNavigation();
    // Levels join the table one by one, so there may be gaps between the rows.
    std::vector<int> inTable;
    for (std::size_t i = 0; i < game.levelCount; ++i) {
        const LevelRow& row = game.levels[i];
        // The comparison is strict, so a level listed twice fails here as well as one out of
        // order.
        if (i > 0) EXPECT_LT(game.levels[i - 1].level, row.level) << "rows in level order";
        inTable.push_back(row.level);
    }
    for (int level = 0; level <= 5; ++level) {
        const bool listed = std::find(inTable.begin(), inTable.end(), level) != inTable.end();
        EXPECT_EQ(levelExists(level), listed) << "level " << level;
    }
    // Zero means that there is no neighbour: below level 1 and above level 4 the arrows have
    // nowhere to go.
    EXPECT_EQ(neighbourLevel(1, -1), 0);
    EXPECT_EQ(neighbourLevel(4, 1), 0);
    EXPECT_EQ(neighbourLevel(2, 1), 3);
}

TEST_F(NavigationTest, EachLevelRowMakesItsNamedScreen) {
    My_ScreenSize = {1024, 768};
    const NavigationTable& game = gameNavigation();
    for (std::size_t i = 0; i < game.levelCount; ++i) {
        Scene* scene = levelScene(game.levels[i].level);
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        // Compares the text of the names, not their pointers. The checks before it end the test
        // early, since a null scene or one without children could not be read here.
        EXPECT_STREQ(scene->getChildren().front()->className(), game.levels[i].screen);
    }
    // A level that is not listed yields a null scene and a log entry, so a caller has to be ready
    // for null.
    EXPECT_EQ(levelScene(5), nullptr);
    EXPECT_TRUE(logged("is not in the game yet"));
}

}  // namespace
}  // namespace qm::test
