// The level kit's pieces on the real engine: the voice and milestones, the completion and the
// navigation table.
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Touch.h"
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

using ::testing::ElementsAre;

TEST_F(KitTest, TheVoiceCutsOffOrPlaysOverTheLinePlayingAndPraisesFromItsQueue) {
    level->voice.say("one.mp3");
    const unsigned first = level->voice.lineId();
    level->voice.praiseAfter(0.5f, 3);
    seconds(0.25);
    level->voice.praiseAfter(0.5f);
    seconds(0.3);
    EXPECT_THAT(played(), ElementsAre("\"one.mp3\"", "\"three.mp3\""))
        << "a pending praise keeps its time and its asked-for line";
    EXPECT_THAT(events("effect"), ::testing::Contains("stop id=" + std::to_string(first)));

    clearEvents();
    for (int i = 0; i < 100; ++i) level->voice.praise();
    for (const std::string& p : played())
        EXPECT_THAT(p, ::testing::AnyOf("\"one.mp3\"", "\"two.mp3\""));

    // A line played goes over the one playing.
    clearEvents();
    level->voice.play("two.mp3");
    level->voice.play("three.mp3");
    EXPECT_THAT(events("effect"), ElementsAre(::testing::StartsWith("play \"two.mp3\""),
                                              ::testing::StartsWith("play \"three.mp3\"")));
    EXPECT_THAT(events("effect").back(),
                ::testing::HasSubstr("id=" + std::to_string(level->voice.lineId())));
}

TEST_F(KitTest, AGateLetsOneLineThroughWithinItsSeconds) {
    EXPECT_TRUE(level->voice.passGate("items", 3.0f));
    seconds(2.9);
    EXPECT_FALSE(level->voice.passGate("items", 3.0f));
    EXPECT_TRUE(level->voice.passGate("other", 3.0f));
    seconds(0.2);
    EXPECT_TRUE(level->voice.passGate("items", 3.0f));
}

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
    EXPECT_THAT(events("settings"), ElementsAre("set kitDone 1", "flush"));
    EXPECT_EQ(Settings::instance().getInt("kitDone"), 1);
    EXPECT_EQ(whichLevel, 7);
}

TEST_F(KitTest, OneShotBurstsLeaveTheTreeWhenTheyFinish) {
    level->toolCompleteBurst({100, 100}, 0);
    frames(2);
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
        if (i > 0) EXPECT_LT(game.levels[i - 1].level, row.level) << "rows in level order";
        inTable.push_back(row.level);
    }
    for (int level = 0; level <= 5; ++level) {
        const bool listed = std::find(inTable.begin(), inTable.end(), level) != inTable.end();
        EXPECT_EQ(levelExists(level), listed) << "level " << level;
    }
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
        EXPECT_STREQ(scene->getChildren().front()->className(), game.levels[i].screen);
    }
    EXPECT_EQ(levelScene(5), nullptr);
    EXPECT_TRUE(logged("is not in the game yet"));
}

}  // namespace
}  // namespace qm::test
