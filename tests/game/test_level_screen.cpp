/*
 * Drives the level selection screen with taps, back keys and stepped time, then checks the
 * recorded host calls, the sound and scene events, and the length of the running transition. A
 * test opens the screen through openHub and acts on the returned layer. Where a window should lead
 * somewhere, withStandInLevels must come before the tap, because the tap itself asks for the
 * level's scene. Tests that loop over cases call TearDown and SetUp themselves, so each round
 * starts from a fresh game while the fixture object and its members live on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/main/LevelTable.h"
#include "game/app/Navigation.h"
#include "tests/game/MenusFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Stands in for a level until the levels are in the game.
class StandInLevel : public Layer {
public:
    // Keeps the number, so a test can tell which level was opened and not only that some level
    // was.
    bool init(int n) {
        Layer::init();
        level = n;
        return true;
    }
    const char* className() const override { return "StandInLevel"; }
    int level = 0;
};

class LevelScreenTest : public MenusTest {
protected:
    // Call it again after an explicit SetUp: the returned layer belongs to the scene just run, not
    // to the test.
    LevelScreen* openHub() {
        run(LevelScreen::scene());
        return screen<LevelScreen>();
    }

    // Replaces the function that builds level scenes. The number is noted at the moment a scene is
    // asked for, so a test can check it right after the tap, before a frame has run.
    void withStandInLevels() {
        setLevelScenesForTesting([this](int n) {
            opened.push_back(n);
            Scene* s = Scene::create();
            s->addChild(createAutoreleased<StandInLevel>(n));
            return s;
        });
    }

    // Level numbers in the order they were asked for. TearDown and SetUp do not empty it, so a
    // test that loops over them clears it itself.
    std::vector<int> opened;
};

TEST_F(LevelScreenTest, OpeningTellsTheHostInOrderAndStartsTheHubMusicAtTheSameVolume) {
    // With the music switched off and the volume at 0, the track must still be started, but at the
    // volume it finds.
    music = 0;
    Audio::instance().setMusicVolume(0);
    openHub();
    // A full second lets calls made shortly after opening arrive too, so the exact list also rules
    // out late extras.
    seconds(1.0);
    EXPECT_THAT(hostCalls(), ElementsAre("mainScreenFalse", "sendScreen Quillmere_LevelScreen",
                                         "showMore", "showInterstitialAd"));
    EXPECT_FALSE(isMainScreen);
    EXPECT_THAT(events("music"),
                ElementsAre("volume 0", "stop", "play \"level screen  music.mp3\" loop"));
    EXPECT_EQ(Audio::instance().musicVolume(), 0.0f);
    EXPECT_THAT(events("asset"), testing::IsEmpty());
}

TEST_F(LevelScreenTest, TapsWorkAtOnceButTheBackKeyOnlyAfterOneAndAHalfSeconds) {
    LevelScreen* hub = openHub();
    // Half a second is well inside the 1.5 seconds in which the back key is dead. A transition
    // length of 0 means that no transition is running.
    seconds(0.5);
    back();
    frames(1);
    EXPECT_EQ(transitionSeconds(), 0.0f);
    EXPECT_TRUE(eventsWith("effect", "stopall").empty());

    // The same moment that was too early for the key is late enough for a tap, which shows that
    // the two inputs are enabled separately.
    tap(hub->backButton);
    frames(1);
    EXPECT_EQ(transitionSeconds(), 1.5f);
    EXPECT_NE(screen<MainScreen>(), nullptr);
}

TEST_F(LevelScreenTest, BackButtonFadesOneAndAHalfSecondsAndTheBackKeyOne) {
    struct Case {
        const char* name;
        bool button;
        float fade;
    };
    for (const Case& c : {Case{"back button", true, 1.5f}, Case{"back key", false, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each round first closes the running game
        // and then starts a new one. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        LevelScreen* hub = openHub();
        // Exactly the time after which the back key answers; any less and the key case would not
        // leave.
        seconds(1.5);
        // Drops the host calls and sounds of opening, so the exact lists below hold only what
        // leaving causes.
        clearRecords();
        if (c.button)
            tap(hub->backButton);
        else
            back();
        // Checked before a frame runs: both inputs go off within the tap or key itself, so a
        // second one cannot start another transition.
        EXPECT_FALSE(hub->isTouchEnabled());
        EXPECT_FALSE(hub->isKeypadEnabled());
        frames(1);
        EXPECT_EQ(transitionSeconds(), c.fade);
        // The two ways out differ in more than the fade: the button hides the "more" entry and
        // plays its click, while the key stops the effects and sends only the screen name.
        if (c.button) {
            EXPECT_THAT(hostCalls(), ElementsAre("hideMore", "sendScreen Quillmere_MainScreen"));
            EXPECT_EQ(eventsWith("effect", "\"Other button.mp3\"").size(), 1u);
        } else {
            EXPECT_THAT(hostCalls(), ElementsAre("sendScreen Quillmere_MainScreen"));
            EXPECT_EQ(eventsWith("effect", "stopall").size(), 1u);
        }
        // A tenth of a second past the fade, 1.6 or 1.1 seconds, so the transition is gone and the
        // main screen runs alone.
        seconds(c.fade + 0.1);
        EXPECT_EQ(transitionSeconds(), 0.0f);
        EXPECT_NE(screen<MainScreen>(), nullptr);
        EXPECT_EQ(eventsWith("scene", "MainScreen").size(), 1u);
    }
}

TEST_F(LevelScreenTest, EachWindowOpensItsOwnLevel) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("window " + std::to_string(level));
        TearDown();
        SetUp();
        withStandInLevels();
        opened.clear();
        LevelScreen* hub = openHub();
        frames(1);
        // Windows count from 0 and levels from 1, so level 4 is window 3.
        Sprite* window = hub->levelWindows[std::size_t(level - 1)];
        EXPECT_EQ(window->getFileName(), "lvl" + std::to_string(level) + "_Bg.png");
        tap(window);
        // The flag is set and the scene is asked for during the tap; the transition only shows up
        // after the next frame.
        EXPECT_EQ(hub->busy, 1);
        EXPECT_THAT(opened, ElementsAre(level));
        frames(1);
        EXPECT_EQ(transitionSeconds(), 1.0f);
        auto* standIn = screen<StandInLevel>();
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(standIn->level, level);
        EXPECT_EQ(eventsWith("effect", "\"PARTICLE 1.mp3\"").size(), 1u);
    }
}

TEST_F(LevelScreenTest, AfterAWindowTapTheBackKeyAndOtherWindowsDoNothing) {
    withStandInLevels();
    LevelScreen* hub = openHub();
    seconds(1.5);
    tap(hub->levelWindows[1]);
    // From here on the flag and the disabled keypad must hold off the back keys and the tap on
    // window 3, so that level 2 stays the only one asked for.
    EXPECT_EQ(hub->busy, 1);
    EXPECT_FALSE(hub->isKeypadEnabled());
    back();
    tap(hub->levelWindows[2]);
    back();
    EXPECT_THAT(opened, ElementsAre(2));
    EXPECT_TRUE(eventsWith("effect", "stopall").empty());
    // Longer than the one-second fade, so a second scene change would have left its event by now.
    seconds(1.5);
    EXPECT_EQ(eventsWith("scene", "StandInLevel").size(), 1u);
    EXPECT_TRUE(eventsWith("scene", "MainScreen").empty());
    EXPECT_NE(screen<StandInLevel>(), nullptr);
}

TEST_F(LevelScreenTest, AWindowRunningAnActionIsNotATarget) {
    withStandInLevels();
    LevelScreen* hub = openHub();
    frames(1);
    // A delay moves and changes nothing on the window, so only the fact that an action is running
    // can make the tap miss.
    hub->levelWindows[0]->runAction(DelayTime::create(1.0f));
    frames(1);
    tap(hub->levelWindows[0]);
    EXPECT_TRUE(opened.empty());
    // The refused tap must leave the screen free, or the window could not be opened once its
    // action has ended.
    EXPECT_EQ(hub->busy, 0);
    seconds(1.0);
    tap(hub->levelWindows[0]);
    EXPECT_THAT(opened, ElementsAre(1));
}

TEST_F(LevelScreenTest, WithoutItsLevelAWindowSparklesAndLogs) {
    // A game whose last level is not built: the table without its tailoring row.
    NavigationTable withoutLevel4 = gameNavigation();
    withoutLevel4.levelCount = 3;
    setNavigation(withoutLevel4);
    LevelScreen* hub = openHub();
    seconds(1.5);
    tap(hub->levelWindows[3]);
    frames(1);
    EXPECT_EQ(eventsWith("effect", "\"PARTICLE 1.mp3\"").size(), 1u);
    EXPECT_TRUE(logged("level 4"));
    // The flag has to fall back to 0 and touches have to stay on, otherwise a window without a
    // level would lock the player in.
    EXPECT_EQ(hub->busy, 0);
    EXPECT_TRUE(hub->isTouchEnabled());
    EXPECT_EQ(transitionSeconds(), 0.0f);
    back();
    frames(1);
    EXPECT_EQ(transitionSeconds(), 1.0f) << "the back key still leaves";
}

TEST_F(LevelScreenTest, TheMakeoverPreviewStartsAfterARandomDelayBetweenHalfAndTwoAndAHalfSeconds) {
    std::vector<int> startFrames;
    for (uint32_t seed : {0u, 0x12345678u, 0xCAFEBABEu, 0x7FFFFFFFu}) {
        TearDown();
        SetUp();
        random::seed(seed);
        LevelScreen* hub = openHub();
        int frame = 0;
        // Counts frames until the character's first action. The cap of 200 ends the loop if the
        // preview never starts, and the upper bound below then fails.
        while (hub->makeoverCharacter->getNumberOfRunningActions() == 0 && frame < 200) {
            frames(1);
            ++frame;
        }
        startFrames.push_back(frame);
        // At 60 frames a second, half a second is 30 frames and two and a half are 150; one more
        // frame is allowed for the start to show.
        EXPECT_GE(frame, 30);
        EXPECT_LE(frame, 151);
    }
    // Counts how many starts equal the first one. Four equal starts would give 4, the size of the
    // list, so this fails only if the seed makes no difference.
    EXPECT_NE(std::count(startFrames.begin(), startFrames.end(), startFrames.front()),
              std::ptrdiff_t(startFrames.size()));
}

TEST_F(LevelScreenTest, WhilePopupFlagIsSetTouchesAreIgnoredAndTheBackKeyClosesIt) {
    withStandInLevels();
    LevelScreen* hub = openHub();
    seconds(1.5);
    // Only the flags are set; no popup is built. isMainScreen starts as true so that closing has
    // something to reset.
    isMultiLanguagePopupOpen = true;
    isMainScreen = true;
    clearRecords();
    tap(hub->levelWindows[0]);
    tap(hub->backButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(events("effect").empty());

    // The first back key is spent on the flag. The screen stays and takes taps again, as the last
    // tap shows.
    back();
    frames(1);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_FALSE(isMainScreen);
    EXPECT_THAT(hostCalls(), ElementsAre("mainScreenFalse", "showMore"));
    EXPECT_EQ(transitionSeconds(), 0.0f) << "closing the popup does not leave";
    tap(hub->levelWindows[0]);
    EXPECT_THAT(opened, ElementsAre(1));
}

}  // namespace
}  // namespace qm::test
