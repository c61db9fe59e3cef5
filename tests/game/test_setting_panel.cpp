#include "tests/game/GameFixture.h"

#include "engine/runtime/Transition.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/GameScreen.h"
#include "game/app/Globals.h"
#include "game/main/LevelTable.h"
#include "game/app/Navigation.h"
#include "game/ui/SettingPanel.h"

namespace qm::test {
namespace {

// The least a level needs to hold the panel: it begins and finishes its screen as a GameScreen and
// adds nothing else, so that the effects counted below come from the panel.
class LevelStandIn : public GameScreen {
public:
    static LevelStandIn* create() { return createScreen<LevelStandIn>(); }
    bool init() override {
        beginScreen(nullptr, true);
        panel = SettingPanel::create();
        addChild(panel, 1000);
        finishScreen(1.5f, true);
        return true;
    }
    SettingPanel* panel = nullptr;
};

class SettingPanelTest : public GameTest {
protected:
    // Window size and level number are globals, set before the level and its panel are created
    // because the arrows' places depend on the level. The one frame at the end lets the scene
    // start before a test taps.
    void start(int level) {
        My_ScreenSize = {1024, 768};
        whichLevel = level;
        level_ = LevelStandIn::create();
        Scene* s = Scene::create();
        s->addChild(level_);
        Director::instance().runWithScene(s);
        panel = level_->panel;
        frames(1);
    }
    void TearDown() override {
        // The replacement scene maker of the arrow test holds references to that test's local
        // variables, so it must be removed before they go out of scope.
        setLevelScenesForTesting(nullptr);
        GameTest::TearDown();
    }
    // Gives a button's position in window points, so a result can be compared with a layout or
    // passed straight to tap.
    static Vec2 world(Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    // Null unless the running scene is a fade, so it also tells whether a change of scene has
    // begun.
    static TransitionFade* fade() {
        return dynamic_cast<TransitionFade*>(Director::instance().getRunningScene());
    }
    LevelStandIn* level_ = nullptr;
    SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, ItemsSitWhereEachLevelWantsThem) {
    struct Case { int level; Vec2 next, prev; };
    // An arrow without a level to lead to is parked far outside the 1024 x 768 window, at (9850,
    // 10010): the previous one on level 1 and the next one on level 4.
    for (auto c : {Case{1, {974, 721}, {10000 - 150, 10010}}, Case{3, {974, 721}, {49, 630}},
                   Case{4, {10000 - 150, 10010}, {49, 630}}}) {
        // The fixture is set up once per test, not per case, so each round calls SetUp and
        // TearDown itself.
        SetUp();
        start(c.level);
        EXPECT_EQ(world(panel->view().settingsButton), Vec2(49, 721));
        EXPECT_EQ(world(panel->view().nextLevelButton), c.next) << c.level;
        EXPECT_EQ(world(panel->view().prevLevelButton), c.prev) << c.level;
        TearDown();
    }
    start(2);
    // The side takes effect on the layout through ReAlignPanel, so the two calls go together.
    panel->setRightSide(true);
    panel->ReAlignPanel();
    EXPECT_EQ(world(panel->view().settingsButton), Vec2(979, 721));
    EXPECT_EQ(world(panel->view().nextLevelButton), Vec2(979, 630));
    EXPECT_EQ(world(panel->view().prevLevelButton), Vec2(236, 721));
}

TEST_F(SettingPanelTest, FanOpensEnablesAfterASecondAndIgnoresADoubleTap) {
    start(1);
    EXPECT_FALSE(panel->view().menuButton->isEnabled());
    tap({49, 721});
    frames(5);
    tap({49, 721});  // during the squash: ignored
    EXPECT_EQ(panel->view().open, 1);
    // Stops just short of the second after which the buttons are enabled; the two frames after it
    // cross that line.
    frames(52);
    EXPECT_FALSE(panel->view().musicButton->isEnabled());
    frames(2);
    EXPECT_TRUE(panel->view().musicButton->isEnabled());
    const float w = panel->view().menuButton->boundingBox().size.width;
    // Open buttons stand one scaled width plus five points apart, counted from the settings button
    // at x 49: the menu button takes the first place and the share button the fourth.
    EXPECT_NEAR(world(panel->view().menuButton).x, 49 + (w + 5), 1e-3);
    EXPECT_NEAR(world(panel->view().shareButton).x, 49 + 4 * (w + 5), 1e-3);
    tap({49, 721});
    EXPECT_EQ(panel->view().open, 0);
    // Closing disables the buttons at once, while they still travel back for about a second.
    EXPECT_FALSE(panel->view().menuButton->isEnabled());
    frames(61);
    EXPECT_EQ(world(panel->view().shareButton), Vec2(49, 721));
}

TEST_F(SettingPanelTest, ClosingMidMotionTravelsBackAndStaysDisabled) {
    start(1);
    panel->ActionOnSettingPanel(panel->view().settingsButton);
    frames(30);
    const float halfway = world(panel->view().musicButton).x;
    EXPECT_GT(halfway, 49);
    // A press is ignored while the settings button is being squashed. Its actions are stopped here
    // so that the second call counts as a press.
    panel->view().settingsButton->stopAllActions();
    panel->ActionOnSettingPanel(panel->view().settingsButton);
    frames(1);
    EXPECT_LT(world(panel->view().musicButton).x, halfway);
    // Long enough for the enabling that the opening had set for the end of its second to have come
    // due. The last check shows that closing cancels it.
    frames(90);
    EXPECT_EQ(world(panel->view().musicButton), Vec2(49, 721));
    EXPECT_FALSE(panel->view().musicButton->isEnabled());
}

TEST_F(SettingPanelTest, MusicAndEffectsSwitches) {
    start(1);
    tap({49, 721});
    // The fan needs a second to open and enable its buttons, so the switch is located and tapped
    // after 70 frames.
    frames(70);
    const Vec2 musicAt = world(panel->view().musicButton);
    tap(musicAt);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(Audio::instance().musicVolume(), 0.0f);
    EXPECT_EQ(panel->view().musicButton->getNormalImage()->getFileName(), "Setting_sound-off.png");
    // A finger held on the switch shows the state it is in, not the one the panel began with.
    EXPECT_EQ(panel->view().musicButton->getSelectedImage()->getFileName(), "Setting_sound-off.png");
    // The second switch is tapped after another wait, so the press on the first has run its
    // course.
    frames(70);
    tap(world(panel->view().effectsButton));
    EXPECT_EQ(sfx, 0);
    EXPECT_EQ(Audio::instance().effectsVolume(), 0.0f);
    EXPECT_EQ(panel->view().effectsButton->getNormalImage()->getFileName(),
              "Setting_sound-off_SFX.png");
    EXPECT_EQ(panel->view().effectsButton->getSelectedImage()->getFileName(),
              "Setting_sound-off_SFX.png");
    // A new panel (another level) shows the same state.
    SettingPanel* other = SettingPanel::create();
    EXPECT_EQ(other->view().musicButton->getNormalImage()->getFileName(), "Setting_sound-off.png");
}

TEST_F(SettingPanelTest, ClickSoundsNeverOverlap) {
    start(1);
    tap({49, 721});
    frames(70);
    tap({49, 721});
    // The first click stops the empty slot (id 0, harmless), later ones the previous click.
    auto fx = events("effect");
    // Two clicks, one to open and one to close, each giving a stop followed by a play.
    ASSERT_EQ(fx.size(), 4u);
    EXPECT_EQ(fx[0], "stop id=0");
    EXPECT_EQ(fx[1].substr(0, 25), "play \"Other button.mp3\" i");
    // Cuts the sound's id out of the play event, from after "id=" to the next space, to show that
    // the second click stops exactly the sound the first one started.
    const auto idAt = fx[1].find("id=") + 3;
    const std::string id = fx[1].substr(idAt, fx[1].find(' ', idAt) - idAt);
    EXPECT_EQ(fx[2], "stop id=" + id);
}

TEST_F(SettingPanelTest, ArrowsLeadToTheNeighbouringLevelAfterAFifthOfASecond) {
    struct Case { int level; bool next; int to; };
    for (auto c : {Case{1, true, 2}, Case{2, true, 3}, Case{3, true, 4}, Case{4, false, 3},
                   Case{3, false, 2}, Case{2, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.next ? " next" : " previous"));
        SetUp();
        clearEvents();
        std::vector<int> made;
        Scene* standIn = nullptr;
        // Replaces the making of level scenes: the number asked for is noted, and an empty scene
        // is kept to compare with the one the fade leads in.
        setLevelScenesForTesting([&](int n) {
            made.push_back(n);
            return standIn = Scene::create();
        });
        start(c.level);
        if (c.level == 2) {
            panel->setRightSide(true);
            panel->ReAlignPanel();
        }
        tap(world(c.next ? panel->view().nextLevelButton : panel->view().prevLevelButton));
        // Everything that could start a second change of scene is locked in the same moment as the
        // tap, well before the fade begins.
        EXPECT_FALSE(panel->view().menu->isEnabled());
        EXPECT_FALSE(level_->isTouchEnabled());
        EXPECT_FALSE(level_->isKeypadEnabled());
        EXPECT_EQ(panel->view().direction, c.next ? 1 : 0);
        const auto fx = events("effect");
        ASSERT_EQ(fx.size(), 3u);
        EXPECT_EQ(fx[0], "stopall");
        EXPECT_EQ(fx[1], "stop id=0");
        EXPECT_EQ(fx[2].substr(0, 24), "play \"Other button.mp3\" ");
        // A fifth of a second is twelve frames: after eleven no scene has been made, and the
        // twelfth makes it and starts the fade.
        frames(11);
        EXPECT_TRUE(made.empty());
        EXPECT_FALSE(fade());
        frames(1);
        EXPECT_EQ(made, std::vector<int>{c.to});
        ASSERT_TRUE(fade());
        EXPECT_EQ(fade()->getDuration(), 1.0f);
        EXPECT_EQ(fade()->getInScene(), standIn);
        TearDown();
    }
}

TEST_F(SettingPanelTest, AnArrowToALevelNotInTheGameOnlyLogs) {
    // A game whose last level is not built: the table without its tailoring row.
    NavigationTable withoutLevel4 = gameNavigation();
    // Set before the level starts, so level 3 becomes the last one.
    withoutLevel4.levelCount = 3;
    setNavigation(withoutLevel4);
    start(3);
    tap(world(panel->view().nextLevelButton));
    EXPECT_TRUE(logged("no level to go to from level 3"));
    EXPECT_TRUE(panel->view().menu->isEnabled());
    EXPECT_TRUE(level_->isTouchEnabled());
    // The missing level is found before anything is locked or played, so the player can go on
    // using the level.
    EXPECT_TRUE(events("effect").empty());
    frames(60);
    EXPECT_EQ(Director::instance().getRunningScene()->getChildren().front(), level_);
}

TEST_F(SettingPanelTest, MenuButtonLeavesForTheLevelSelection) {
    start(1);
    level_->EnabledKeyBack();
    tap({49, 721});
    frames(70);
    // Drops the click that opened the fan, so that the two events counted below belong to the menu
    // button.
    clearEvents();
    tap(world(panel->view().menuButton));
    EXPECT_FALSE(panel->view().menu->isEnabled());
    EXPECT_FALSE(panel->view().musicButton->isEnabled());
    EXPECT_FALSE(level_->isTouchEnabled());
    EXPECT_FALSE(level_->isKeypadEnabled());
    const auto fx = events("effect");
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[0], "stopall");
    EXPECT_EQ(fx[1].substr(0, 24), "play \"Other button.mp3\" ");
    // The button's one action has been started but not stepped; the next frame brings up the fade.
    EXPECT_EQ(panel->view().menuButton->getNumberOfRunningActions(), 1u);
    frames(1);
    ASSERT_TRUE(fade());
    EXPECT_EQ(fade()->getDuration(), 1.0f);
    EXPECT_EQ(std::string(fade()->getInScene()->getChildren().front()->className()),
              "LevelScreen");
}

}  // namespace
}  // namespace qm::test
