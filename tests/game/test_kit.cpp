// The level kit's pieces on the real engine: the tool tray, the voice and milestones, and the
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
#include "game/helpers/ToolTray.h"
#include "game/helpers/Voice.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// A level on the kit with nothing of its own, for the pieces that need one.
class KitLevel : public LevelBase {
public:
    static KitLevel* create() { return createScreen<KitLevel>(); }
    bool init() override {
        beginLevel(kDescription);
        finishLevel();
        return true;
    }
    const char* className() const override { return "KitLevel"; }
    using LevelBase::completeLevel;
    using LevelBase::hint;
    using LevelBase::milestones;
    using LevelBase::particles;
    using LevelBase::settingPanel;
    using LevelBase::voice;

    static constexpr const char* kPraise[4] = {nullptr, "one.mp3", "two.mp3", "three.mp3"};
    static constexpr LevelDescription kDescription{
        /*level*/ 7,          /*analyticsName*/ "KitLevel", /*hintZ*/ 50,
        /*panelZ*/ 1000,      /*contentLayer*/ false,      /*contentWidth*/ 1,
        /*contentZ*/ 0,       /*snowZ*/ 100000,            /*particlesZ*/ 100,
        /*praise*/ {kPraise, 4, 2},
        /*milestoneCount*/ 3, /*completedKey*/ "kitDone",  /*backKeyDelay*/ 1.5f};
};

class KitTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        My_ScreenSize = {1024, 768};
        Director::instance().setDesignResolutionSize({1024, 768});
        level = KitLevel::create();
        Scene* scene = Scene::create();
        scene->addChild(level);
        Director::instance().runWithScene(scene);
        frames(1);
        clearEvents();
    }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const std::string& e : events("effect"))
            if (e.rfind("play ", 0) == 0) out.push_back(e.substr(5, e.find('"', 6) - 4));
        return out;
    }
    KitLevel* level = nullptr;
};

// A tool that notes what the tray asked of it.
class NoteTool : public Tool {
public:
    NoteTool(Sprite* picture, std::vector<std::string>& notes, bool staysOut = false)
        : notes_(notes), staysOut_(staysOut) {
        held = picture;
    }
    void picked(Vec2 at) override {
        held->setPosition(at);
        notes_.push_back("picked");
    }
    void moved(const ToolTouch& t) override {
        notes_.push_back("moved tip=" + std::to_string(int(t.tip.x)) + "," +
                         std::to_string(int(t.tip.y)));
    }
    void released() override { notes_.push_back("released"); }
    bool returnsToTray() const override { return !staysOut_; }

private:
    std::vector<std::string>& notes_;
    bool staysOut_;
};

class TrayTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (Vec2 at : {Vec2{200, 100}, Vec2{400, 100}}) {
            Sprite* item = Sprite::create("round-indication.png");
            item->setPosition(at);
            level->addChild(item);
            items.push_back(item);
            Sprite* picture = Sprite::create("Indication_Hand.png");
            picture->setPosition(kParked);
            level->addChild(picture);
            pictures.push_back(picture);
        }
        tray.attach(level, level->settingPanel, level->hint, [this] { notes.push_back("level"); });
        for (Sprite* item : items) tray.addItem(item);
        tray.addTool(std::make_unique<NoteTool>(pictures[0], notes));
        tray.addTool(std::make_unique<NoteTool>(pictures[1], notes, true));
        tray.setRows(kRows, std::size(kRows));
    }
    bool pick(Vec2 at, int finger = 1) { return tray.touchBegan(Touch(finger, view(at)), at, at); }

    static constexpr TrayRow kRows[] = {
        {10, 0, 0, {-100, 50}, {0, 0}, "tap button.mp3", "shower.mp3", true, {}},
        {20, 1, 1, {0, 0}, {0, 80}, "tap button.mp3", nullptr, false, {}},
    };
    ToolTray tray;
    std::vector<Sprite*> items, pictures;
    std::vector<std::string> notes;
};

TEST_F(TrayTest, APickUpHoldsTheToolAndLocksTheTrayUntilHalfASecondAfterTheRelease) {
    EXPECT_FALSE(pick({700, 700}));
    EXPECT_FALSE(tray.isLocked());

    ASSERT_TRUE(pick({200, 100}));
    EXPECT_EQ(tray.heldId(-1), 10);
    EXPECT_EQ(items[0]->getScale(), 0);
    EXPECT_THAT(played(), ElementsAre("\"tap button.mp3\"", "\"shower.mp3\""));
    EXPECT_FALSE(pick({400, 100})) << "one finger at a time";

    tray.release();
    EXPECT_EQ(tray.heldId(-1), -1);
    EXPECT_EQ(pictures[0]->getPosition(), kParked);
    EXPECT_EQ(items[0]->getScale(), unitY());
    EXPECT_THAT(notes, ElementsAre("picked", "released", "released", "level"));
    seconds(0.45);
    EXPECT_FALSE(pick({400, 100}));
    seconds(0.1);
    EXPECT_TRUE(pick({400, 100}));
}

TEST_F(TrayTest, MovingPutsThePictureOffTheFingerAndTheTipWhereTheToolWorks) {
    pick({200, 100});
    const Touch touch(1, view({300, 300}));
    tray.touchMoved({300, 300}, touch);
    EXPECT_EQ(pictures[0]->getPosition(), Vec2(300, 300));
    EXPECT_EQ(notes.back(), "moved tip=200,350");
    EXPECT_FALSE(level->settingPanel->view().settingsButton->isVisible());
    tray.release();
    EXPECT_TRUE(level->settingPanel->view().settingsButton->isVisible());
}

TEST_F(TrayTest, TheHeldToolBelongsToTheFingerThatTookIt) {
    Touch first(1, view({200, 100})), second(2, view({600, 600}));
    EXPECT_TRUE(tray.endsHold({&second})) << "nothing held: any end releases, as always";
    ASSERT_TRUE(pick({200, 100}, 1));
    EXPECT_EQ(tray.holderIn({&second}), nullptr);
    EXPECT_EQ(tray.holderIn({&second, &first}), &first);
    EXPECT_FALSE(tray.endsHold({&second}));
    EXPECT_TRUE(tray.endsHold({&second, &first}));
    tray.release();
    EXPECT_EQ(tray.holderIn({&first}), nullptr);
}

TEST_F(TrayTest, AToolLeftWhereItWasDroppedKeepsItsItemEmpty) {
    pick({400, 100});
    pictures[1]->setPosition(500, 500);
    tray.release();
    EXPECT_EQ(items[1]->getScale(), 0);
    EXPECT_EQ(pictures[1]->getPosition(), Vec2(500, 500));
}

TEST_F(TrayTest, DimmedItemsGiveNothing) {
    items[0]->setOpacity(kDimmed);
    EXPECT_FALSE(pick({200, 100}));
    EXPECT_FALSE(tray.isLocked());
    EXPECT_TRUE(played().empty());
}

TEST_F(TrayTest, TheReleaseStopsTheToolsSoundsAndCancelsItsTimers) {
    pick({200, 100});
    tray.playThrottled("towel.mp3", 0.8f);
    tray.playThrottled("towel.mp3", 0.8f);
    EXPECT_EQ(played().size(), 3u) << "a throttled sound plays once while it lasts";
    tray.releaseAfter(2.0f);
    const unsigned tool = tray.toolSoundId(), loop = tray.loopSoundId();
    clearEvents();
    tray.release();
    EXPECT_THAT(events("effect"), ElementsAre("stop id=" + std::to_string(tool),
                                              "stop id=" + std::to_string(tool),
                                              "stop id=" + std::to_string(loop)));
    seconds(0.6);
    pick({200, 100});
    notes.clear();
    seconds(2.0);
    EXPECT_TRUE(notes.empty()) << "the hand-over asked for before the release is gone";
    tray.playThrottled("towel.mp3", 0.8f);
    EXPECT_TRUE(tray.isToolSoundPlaying()) << "the release lifted the throttle";
}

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
