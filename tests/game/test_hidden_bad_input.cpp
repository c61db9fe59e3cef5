#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Application.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/HiddenFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Vec2 kDustTarget{520, 515};

// The moments of the level a back key or a lifecycle event can fall into, by number.
class HiddenBadInputTest : public HiddenTest, public ::testing::WithParamInterface<int> {
public:
    void reachTaskPopup() { open(); untilSecond(4.5); }
    void reachSearch() {
        open();
        toSearch();
        tapObject(1);
        tapObject(4);
        untilSecond(20);
    }
    // Half a second before the warning tick: a back key now leaves the level fading out
    // while the tick is due.
    void reachJustBeforeTheTick() { open(); untilSecond(8.4 + 44.5); }
    void reachTicking() { open(); untilSecond(8.4 + 50); }
    void reachSweeping() {
        open();
        toSearch();
        findAll();
        seconds(1);
    }
    void reachSweep() {
        reachSweeping();
        dragBroom(kDustTarget);
        frames(30);
    }
    void reachTimeOutPopup() { open(); untilSecond(8.4 + 61.5); }

    void reach(int moment) {
        switch (moment) {
            case 0: reachTaskPopup(); break;
            case 1: reachSearch(); break;
            case 2: reachJustBeforeTheTick(); break;
            case 3: reachTicking(); break;
            case 4: reachSweeping(); break;
            case 5: reachSweep(); break;
            case 6: reachTimeOutPopup(); break;
        }
    }

    // What must not change while the app is away or its surface is made again.
    struct State {
        std::vector<std::string> loops;
        bool touch;
        unsigned clockActions;
        bool taskPopupShown;
        bool timeOutShown;
        bool menuShown;
        int found;
        bool operator==(const State& o) const {
            return loops == o.loops && touch == o.touch && clockActions == o.clockActions &&
                   taskPopupShown == o.taskPopupShown && timeOutShown == o.timeOutShown &&
                   menuShown == o.menuShown && found == o.found;
        }
    };
    State state() const {
        return {looping(),
                level->isTouchEnabled(),
                levelView().clock.hand()->getNumberOfRunningActions(),
                levelView().popups.taskPopup()->getPositionY() == 0,
                timeOutPopupShown(),
                level->pieces().settingPanel->view().menu->isVisible(),
                levelView().search.found().foundCount()};
    }
    // One popup at most is on screen, and one clock turns at most.
    void expectOnePopupAndOneClock() const {
        EXPECT_FALSE(state().taskPopupShown && state().timeOutShown);
        EXPECT_LE(levelView().clock.hand()->getNumberOfRunningActions(), 1u);
        if (state().timeOutShown) {
            EXPECT_FALSE(level->pieces().settingPanel->view().menu->isVisible());
        }
    }
};

const char* const kMoments[] = {"TaskPopup", "Search",      "JustBeforeTheTick", "Ticking",
                                "Sweeping",  "Sweep",       "TimeOutPopup"};

TEST_P(HiddenBadInputTest, TheBackKeyLeavesForTheLevelSelectionWithNoSoundLeftLooping) {
    reach(GetParam());
    clearEvents();
    Director::instance().getTouchDispatcher().backKey();
    seconds(1.2);
    EXPECT_THAT(events("scene"), ElementsAre("LevelScreen"));
    EXPECT_THAT(looping(), IsEmpty());
    seconds(2);
    EXPECT_THAT(looping(), IsEmpty());
}

TEST_P(HiddenBadInputTest, BackgroundAndForegroundLeaveTheLevelAsItWas) {
    static const std::unique_ptr<Application> app = createApplication();
    reach(GetParam());
    const State before = state();
    app->applicationDidEnterBackground();
    frames(120);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(state() == before);
    frames(1);
    expectOnePopupAndOneClock();
}

TEST_P(HiddenBadInputTest, ANewDrawingSurfaceLeavesTheLevelAsItWas) {
    reach(GetParam());
    const State before = state();
    ASSERT_TRUE(surfaceCreated({1024, 768}, {}));
    EXPECT_TRUE(state() == before);
    EXPECT_EQ(Director::instance().getRunningScene(), level->getParent());
    frames(1);
    expectOnePopupAndOneClock();
}

INSTANTIATE_TEST_SUITE_P(Moments, HiddenBadInputTest, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kMoments[info.param]);
                         });

TEST_F(HiddenTest, LeavingSilencesTheTickDueUnderTheFadeAndStopsTheOneThatLoops) {
    struct Case {
        double backAt;
        bool tickDuringFade;
    };
    // Just before the tick is due it falls due during the fade: the level has stopped all
    // sounds and asked for the hub, so the tick is refused and never heard (the level's own
    // stop on the way out is harmless). Once it loops, the stop of all sounds ends it.
    for (const Case& c : {Case{8.4 + 44.5, true}, Case{8.4 + 50, false}}) {
        SCOPED_TRACE(c.backAt);
        TearDown();
        SetUp();
        open();
        untilSecond(c.backAt);
        clearEvents();
        Director::instance().getTouchDispatcher().backKey();
        // Still in the fade: the level is there to ask for its tick.
        seconds(0.9);
        const std::string tickId = "id=" + std::to_string(levelView().clock.tickId());
        seconds(1.1);
        EXPECT_THAT(events("scene"), ElementsAre("LevelScreen"));
        if (c.tickDuringFade) {
            EXPECT_THAT(events("effect"), ElementsAre("stopall", "stop " + tickId));
            EXPECT_TRUE(logged("sound refused, its screen is leaving: \"Time clock.mp3\""));
        } else {
            EXPECT_THAT(events("effect"), ElementsAre("stopall"));
        }
        EXPECT_THAT(looping(), IsEmpty());
    }
}

TEST_F(HiddenTest, TapsDuringTheTimeOutPopupReachOnlyItsButtons) {
    open();
    untilSecond(8.4 + 61.5);
    ASSERT_TRUE(timeOutPopupShown());
    clearEvents();
    // An object outside the board, the settings button, the broom.
    for (Vec2 p : {objectAt(1), Vec2{49, 721}, Vec2{278, 441}}) {
        tap(p);
        frames(1);
    }
    EXPECT_THAT(played(), IsEmpty());
    EXPECT_EQ(levelView().search.found().foundCount(), 0);
    EXPECT_EQ(level->pieces().settingPanel->view().open, 0);
    const MenuItemImage* retry = levelView().popups.timeOutButton(3);
    tap(retry->getParent()->convertToWorldSpace(retry->getPosition()));
    EXPECT_THAT(played(), ElementsAre("Other button.mp3"));
}

}  // namespace
}  // namespace qm::test
