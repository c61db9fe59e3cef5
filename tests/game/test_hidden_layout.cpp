/*
 * Opens the hidden-object level and compares its nodes, texts, sounds and scene changes with fixed
 * expected values. The tests drive the game clock forward with untilSecond and seconds, then read
 * the state through levelView() and level->pieces(). Sounds and scene changes come from an event
 * log, which a test clears just before the tap it wants to judge. The later fixtures build on the
 * first one: one swaps in its own localisation file before the level opens, the other runs the
 * clock out so that the time-out popup is up. The last test starts outside the level and checks
 * the ways into it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/menus/LevelScreen.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/HiddenFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class HiddenLayoutTest : public HiddenTest {
protected:
    // The menu counts as shown when it is both visible and enabled, so a menu that is drawn but
    // deaf to taps, or the reverse, gives false.
    bool menuShown() const {
        return level->pieces().settingPanel->view().menu->isVisible() && level->pieces().settingPanel->view().menu->isEnabled();
    }
};

TEST_F(HiddenLayoutTest, CreationSetsTheLevelAndBuildsTheRoomInItsDrawOrder) {
    // Starting from another level's number makes the check for 3 below prove that opening the
    // level sets it.
    whichLevel = 1;
    open();
    EXPECT_EQ(whichLevel, 3);
    EXPECT_THAT(host_->callNames(), Contains("sendScreen Quillmere_HiddenObject_View"));
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_FALSE(level->isKeypadEnabled());
    const HiddenObject_View::View v = levelView();
    EXPECT_EQ(v.search.found().foundCount(), 0);

    // One row per node: the node and the z it must have as a direct child of the level. Nodes
    // nested deeper, such as the icons and their ticks, are checked in the loop further down.
    struct Child {
        const Node* node;
        int z;
    };
    const Child tree[] = {
        {v.background, 0},          {v.lights, 0},           {v.upperBackground, 0},
        {level->pieces().particles, 1000},   {level->pieces().hint, 10000},    {level->pieces().settingPanel, 1000},
        {v.tailor, 5},              {level->pieces().snow, 100000},   {v.popups.taskPopup(), 10000},
        {v.popups.timeOutPopup(), 1001}, {v.broom.dust(), 1}, {v.broom.sprite(), 1},
        {v.search.panel(), 2},      {v.clock.light(), 3},    {v.clock.face(), 4},
        {v.clock.hand(), 4},        {v.broom.target(), 11},  {v.broom.sweepingDust(), 9},
    };
    for (const Child& c : tree) {
        // The class name is added to the message because the loop runs the same two checks for all
        // rows and a bare failure would not tell which node is wrong.
        EXPECT_EQ(c.node->getParent(), level) << c.node->className();
        EXPECT_EQ(c.node->getZOrder(), c.z) << c.node->className();
    }
    // Equal z draws in the order made: the panel over the bursts, the task popup over the hint.
    const auto& drawn = level->getChildren();
    // Gives a node's place in the level's child list. A node that is not in the list would give
    // the list's size and so pass as the later one, which is why the parents are checked first.
    auto index = [&](const Node* n) {
        return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
    };
    EXPECT_LT(index(level->pieces().particles), index(level->pieces().settingPanel));
    EXPECT_LT(index(level->pieces().hint), index(v.popups.taskPopup()));
    // Object 7 and the clock's light share z 3, so their order in the list decides which is drawn
    // on top: the light.
    EXPECT_LT(index(v.search.found().object(7)), index(v.clock.light()));

    EXPECT_EQ(v.lights->getScaleX(), 1.15f);
    EXPECT_EQ(v.lights->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(v.broom.sprite()->getPosition(), Vec2(278.373657f, 440.825836f));
    EXPECT_EQ(v.search.panel()->getPosition(), Vec2(1500, 400));
    EXPECT_EQ(v.clock.hand()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FALSE(v.broom.target()->isVisible());
    EXPECT_FALSE(v.broom.sweepingDust()->isVisible());
    EXPECT_EQ(v.broom.sweepingDust()->getScaleX(), 1.3f);
    EXPECT_GT(v.broom.target()->getNumberOfRunningActions(), 0u);

    // Row k - 1 holds the place of object k, since the objects count from 1. The hint and sparkle
    // checks elsewhere use the same coordinates.
    const Vec2 places[7] = {{44.747307f, 205.253952f}, {154.670044f, 224.222931f},
                            {762.64978f, 476.737183f}, {133.593414f, 615.518677f},
                            {333.335022f, 318.013947f}, {332.200134f, 579.607361f},
                            {77, 447}};
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const Sprite* object = v.search.found().object(k);
        EXPECT_EQ(object->getFileName(), "Phase3_panelUse" + std::to_string(k) + ".png");
        EXPECT_EQ(object->getPosition(), places[k - 1]);
        EXPECT_EQ(object->getZOrder(), 3);
        const Sprite* icon = v.search.found().icon(k);
        EXPECT_EQ(icon->getParent(), v.search.panel());
        EXPECT_EQ(icon->getFileName(), "Phase3_panel_tool" + std::to_string(k) + "_off.png");
        // Icons stack upwards inside the panel in steps of 90: icon 1 at y 95, icon 2 at 185, icon
        // 7 at 95 + 540 = 635.
        EXPECT_EQ(icon->getPosition(), Vec2(100, 95 + 90 * float(k - 1)));
        const Sprite* tick = v.search.found().tick(k);
        EXPECT_EQ(tick->getParent(), icon);
        EXPECT_EQ(tick->getZOrder(), 4);
        EXPECT_FALSE(tick->isVisible());
        // The tick is a child of its icon, so half the icon's size puts it in the icon's middle
        // wherever the icon slides.
        EXPECT_EQ(tick->getPosition(),
                  Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
    }

    // The tailor is made with this level's shift and squeezed only across.
    EXPECT_EQ(v.tailor->parts().bodyLayer->getPosition(), Vec2(-120, 40));
    EXPECT_EQ(v.tailor->getScaleX(), 0.85f);
    EXPECT_EQ(v.tailor->getScaleY(), 1.0f);
}

// The times are seconds since the level opened and must rise through the test, because the game
// can only be run forward. Events are bracketed by a sample shortly before and one shortly after,
// as with the voice line between 1.15 s and 1.25 s.
TEST_F(HiddenLayoutTest, StartUpTimelineFromTheTailorsEntryToTheFirstHint) {
    open();
    EXPECT_GT(levelView().tailor->getPositionX(), 750);
    untilSecond(0.85);
    EXPECT_EQ(levelView().tailor->getPosition(), Vec2(130, 0));

    untilSecond(1.15);
    EXPECT_EQ(timesPlayed("TIME TO FIND THE HIDDEN OBJECTS BEFORE THE CHRISTMAS.mp3"), 0);
    untilSecond(1.25);
    EXPECT_EQ(timesPlayed("TIME TO FIND THE HIDDEN OBJECTS BEFORE THE CHRISTMAS.mp3"), 1);
    EXPECT_TRUE(levelView().tailor->parts().pointingHand->isVisible());

    // The popup's height is compared within the tolerance near, which is wide where the popup
    // moves fast. popupSounds is the total since the level opened, not the number since the last
    // sample.
    struct Sample {
        double at;
        float taskPopupY;
        float near;
        bool menu;
        int popupSounds;
    };
    // Down from 4 s to 5 s, up from 8 s to 9 s.
    const Sample samples[] = {
        {3.95, 5000, 0, true, 0},  {4.5, 2500, 1, true, 0},   {4.98, 0, 200, true, 0},
        {5.02, 0, 0, false, 1},    {7.95, 0, 0, false, 1},    {8.05, 2000, 1, false, 2},
        {8.35, 14000, 1, false, 2}, {8.45, 18000, 1, true, 2}, {9.05, 40000, 0, true, 2},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        untilSecond(s.at);
        EXPECT_NEAR(levelView().popups.taskPopup()->getPositionY(), s.taskPopupY, s.near);
        EXPECT_EQ(levelView().popups.taskPopup()->getPositionX(), -15);
        EXPECT_EQ(menuShown(), s.menu);
        EXPECT_EQ(timesPlayed("open window pop up.mp3"), s.popupSounds);
    }

    // The hand blinks at the second object from 9.5 s on, invisible (scale 0) before.
    const Sprite* hand = level->pieces().hint->hand();
    untilSecond(9.45);
    EXPECT_EQ(hand->getScale(), 0);
    untilSecond(9.55);
    EXPECT_EQ(hand->getScale(), 1);
    // The hand stands 50 right of and 50 below object 2: 154.67 + 50 = 204.67 and 224.22 - 50 =
    // 174.22.
    EXPECT_EQ(hand->getPosition(), Vec2(204.670044f, 174.222931f));
}

TEST_F(HiddenLayoutTest, TouchesAreIgnoredForTheFirstNineAndAHalfSeconds) {
    open();
    // The taps fall before the task popup, while it is down, and just after the hint hand has
    // appeared. The hand is visible slightly before touches count, so 9.55 s must still be refused
    // and 9.65 s accepted.
    for (double t : {2.0, 6.0, 9.55}) {
        SCOPED_TRACE(t);
        untilSecond(t);
        tapObject(2);
        EXPECT_EQ(timesPlayed("object tap sparkle.mp3"), 0);
        // With no action running, the refused tap has not started the object's spin either, which
        // silence alone would not show.
        EXPECT_EQ(levelView().search.found().object(2)->getNumberOfRunningActions(), 0u);
    }
    untilSecond(9.65);
    tapObject(2);
    EXPECT_EQ(timesPlayed("object tap sparkle.mp3"), 1);
}

TEST_F(HiddenLayoutTest, PanelShowBringsThePanelInAndStartsTheClockAndTheEntrySounds) {
    open();
    untilSecond(8.45);
    // The panel starts one screen width of 1024 to the right of its resting place at x 889 and
    // slides in from there. Its start at 8.4 s is the zero point for the clock, so other tests
    // write their times as 8.4 plus the clock's seconds.
    EXPECT_EQ(levelView().search.panel()->getPosition(), Vec2(889 + 1024, 350));
    EXPECT_GT(levelView().clock.hand()->getRotation(), 0);
    EXPECT_GT(levelView().clock.face()->getNumberOfRunningActions(), 0u);
    // The icons slide in one after another, icon 7 first.
    untilSecond(8.4 + 1.0 + 0.75);
    // At 10.15 s icon 7 has arrived while icon 1 is still on its way; by 11.4 s icon 1 and the
    // panel are at rest too.
    EXPECT_EQ(levelView().search.found().icon(7)->getPosition(), Vec2(100, 95 + 540));
    EXPECT_NE(levelView().search.found().icon(1)->getPosition(), Vec2(100, 95));
    untilSecond(8.4 + 3.0);
    EXPECT_EQ(levelView().search.found().icon(1)->getPosition(), Vec2(100, 95));
    EXPECT_EQ(levelView().search.panel()->getPosition(), Vec2(889, 350));
    const auto effects = timedEvents("effect");
    std::vector<std::string> entries;
    for (const auto& e : effects)
        if (e.find("entry effect.mp3") != std::string::npos) entries.push_back(e);
    // This must stop the test on a wrong count, because both entries are indexed below.
    ASSERT_EQ(entries.size(), 2u);
    // 0.5 s and 1.2 s after the panel.
    const auto frameOf = [](const std::string& e) { return std::stoi(e.substr(0, e.find(' '))); };
    EXPECT_EQ(frameOf(entries[1]) - frameOf(entries[0]), 42);
}

// A small localisation file in front of the asset pack: the same texts in every language.
class HiddenTextTest : public HiddenLayoutTest {
protected:
    // Call this before open(), so that the level finds these texts when it builds its labels. The
    // parameter hides the fixture's seconds() inside this method.
    void useTexts(const std::string& seconds) {
        const std::string dir = dataDir_ + "/texts";
        std::filesystem::create_directories(dir);
        std::ofstream plist(dir + "/MultiLanguage.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        for (auto [key, text] : {std::pair<std::string, std::string>{"Fix", "Fix up the room!"},
                                 {"Objects to find", "Objects to find"},
                                 {"Level time", "Level time"},
                                 {"seconds", seconds},
                                 {"failed", "Time's up!"}})
        {
            plist << "<key>" << key << "</key><array>";
            // Each key holds an array with one text per language id. Filling all 55 places with
            // the same text makes the result independent of the language in use.
            for (int id = 0; id < 55; ++id) plist << "<string>" << text << "</string>";
            plist << "</array>";
        }
        plist << "</dict></plist>\n";
        // Closing writes out what is still buffered, so the file is complete before anything looks
        // it up. The folder then goes first in the search paths and its file is found ahead of the
        // one in the assets.
        plist.close();
        files::setSearchPaths({dir, std::string(QM_SOURCE_DIR) + "/assets"});
    }
    // The word for seconds is the last of the eight task texts, so this depends on the order in
    // which the popup lists them.
    const Label* secondsLabel() const { return levelView().popups.taskTexts().back(); }
};

TEST_F(HiddenTextTest, ASecondsTextTooLongForItsWidthIsShrunkAndAShortOneKeepsItsSize) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    for (const Case& c : {Case{"seconds", false}, Case{"secondssecondssecondsseconds", true}}) {
        SCOPED_TRACE(c.text);
        useTexts(c.text);
        open();
        EXPECT_EQ(secondsLabel()->getString(), c.text);
        // Measures the text at the full size of 15, independently of the level's label, to work
        // out the expected size.
        const float width = Label::create(c.text, "Big_Bottom_Typeface_Normal.ttf", 15)
                                ->getContentSize().width;
        // Guards the premise of the case: the short text must really fit into 100 and the long one
        // must not, or the size check would prove nothing.
        EXPECT_EQ(width > 100, c.shrinks);
        // The size shrinks in proportion and is cut to a whole number. A text 200 wide at size 15
        // would get 15 * 100 / 200 = 7.5, hence 7.
        EXPECT_EQ(secondsLabel()->getFontSize(), c.shrinks ? std::trunc(15 * 100 / width) : 15);
        EXPECT_EQ(levelView().popups.taskTexts().front()->getFontSize(), 27);
        EXPECT_EQ(levelView().popups.taskTexts().front()->getColor(), (Color3B{255, 0, 0}));
        EXPECT_EQ(levelView().popups.timeOutMessage()->getString(), "Time's up!");
    }
}

TEST_F(HiddenLayoutTest, TheTaskPopupsFixedTextsStandWhereTheyShould) {
    open();
    std::vector<std::string> texts;
    for (const Label* l : levelView().popups.taskTexts()) texts.push_back(l->getString());
    // The order matters, as other checks pick labels by index: index 3 is the object count "7" and
    // index 7 is "seconds". Here the texts come from the asset pack.
    EXPECT_THAT(texts, ElementsAre("Fix up the room!", "Objects to find", ":", "7", "Level time",
                                   ":", "60", "seconds"));
    EXPECT_EQ(levelView().popups.taskTexts()[3]->getPosition(), Vec2(680, 400));
    EXPECT_EQ(levelView().popups.taskTexts()[7]->getPosition(), Vec2(700, 325));
    EXPECT_EQ(levelView().popups.taskTexts()[7]->getFontSize(), 15);
    for (const Label* l : levelView().popups.taskTexts())
        EXPECT_EQ(l->getFontName(), "Big_Bottom_Typeface_Normal.ttf");
}

class HiddenTimeOutTest : public HiddenLayoutTest {
protected:
    void timeOut() {
        open();
        // The clock starts at 8.4 s and runs for 60 s; the further 1.2 s let the popup come down
        // completely before its buttons are used.
        untilSecond(8.4 + 60 + 1.2);
        ASSERT_TRUE(timeOutPopupShown());
    }
    const MenuItemImage* button(int tag) const { return levelView().popups.timeOutButton(tag); }
    Vec2 onScreen(const Node* n) const {
        // A node's position is relative to its parent, while taps use screen coordinates, so the
        // parent has to do the conversion.
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
};

TEST_F(HiddenTimeOutTest, TheButtonsLeadToTheLevelSelectionOrAFreshLevel) {
    struct Case {
        int tag;
        const char* scene;
    };
    for (const Case& c : {Case{2, "LevelScreen"}, Case{3, "HiddenObject_View"}}) {
        SCOPED_TRACE(c.tag);
        timeOut();
        // Button 1 has no case here: its parent is parked a million units to the left, far from
        // where a tap can land.
        EXPECT_EQ(button(1)->getParent()->getPosition(), Vec2(-1000000, 290));
        clearEvents();
        tap(onScreen(button(c.tag)));
        EXPECT_THAT(played(), ElementsAre("Other button.mp3"));
        // The scene change goes through a fade, so time has to pass before it is checked.
        seconds(1.1);
        EXPECT_THAT(events("scene"), ElementsAre(c.scene));
    }
}

TEST_F(HiddenTimeOutTest, RetryStartsTheLevelAgainFromTheTaskPopup) {
    timeOut();
    tap(onScreen(button(3)));
    seconds(1.1);
    Scene* running = Director::instance().getRunningScene();
    auto* fresh = dynamic_cast<HiddenObject_View*>(running->getChildren().front());
    ASSERT_NE(fresh, nullptr);
    // A different object proves that the level was made anew and not reset in place.
    ASSERT_NE(fresh, level);
    // From here on the fixture's helpers must read the new level, or the checks below would look
    // at the one that timed out.
    level = fresh;
    EXPECT_EQ(levelView().search.found().foundCount(), 0);
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_EQ(levelView().clock.hand()->getRotation(), 0);
    EXPECT_FALSE(timeOutPopupShown());
    EXPECT_EQ(levelView().popups.taskPopup()->getPositionX(), -15);
    clearEvents();
    // Long enough for the new level's task popup to have landed at 5 s, and short of its leaving
    // at 8 s.
    seconds(5.0);
    EXPECT_EQ(levelView().popups.taskPopup()->getPosition(), Vec2(-15, 0));
    EXPECT_THAT(played(), Contains("TIME TO FIND THE HIDDEN OBJECTS BEFORE THE CHRISTMAS.mp3"));
}

// The hub's third window and the arrows of the levels beside it lead here.
TEST_F(HiddenLayoutTest, TheHubsThirdWindowAndTheNeighboursArrowsOpenThisLevel) {
    struct Case {
        const char* from;
        int level;  // whichLevel of a stand-in level with a settings panel; 0 for the hub
        Vec2 tapAt;
    };
    for (const Case& c : {Case{"hub", 0, {393, 249}}, Case{"level 2, next", 2, {979, 630}},
                          Case{"level 4, previous", 4, {49, 630}}}) {
        SCOPED_TRACE(c.from);
        // Gives each case a fresh game, so nothing from the previous way in is left running.
        TearDown();
        SetUp();
        if (c.level == 0) {
            Director::instance().runWithScene(LevelScreen::scene());
        } else {
            whichLevel = c.level;
            Scene* scene = Scene::create();
            Layer* stand = Layer::create();
            scene->addChild(stand);
            SettingPanel* panel = SettingPanel::create();
            // Level 2's panel is moved to the right side and realigned, and its arrow is tapped at
            // x 979. Level 4 keeps the default side, with its arrow at x 49.
            if (c.level == 2) {
                panel->setRightSide(true);
                panel->ReAlignPanel();
            }
            stand->addChild(panel, 1000);
            Director::instance().runWithScene(scene);
        }
        seconds(2);
        // Drops whatever starting the first scene logged, so that the list below holds just the
        // change caused by the tap.
        clearEvents();
        tap(c.tapAt);
        seconds(1.5);
        EXPECT_THAT(events("scene"), ElementsAre("HiddenObject_View"));
        EXPECT_EQ(whichLevel, 3);
    }
}

}  // namespace
}  // namespace qm::test
