/*
 * Tests a list of numbered objects to find and a clock whose hand makes one turn, both on a layer
 * in a running scene. For the list, looking up a touch, marking an icon and counting a find are
 * separate calls, tested apart. The clock is driven by stepping frames, sixty to a second, while
 * its tick sound is followed through the audio event log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/levels/hidden/Countdown.h"
#include "game/levels/hidden/FoundList.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

class FoundListCountdownTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        My_ScreenSize = {1024, 768};
        room = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(room);
        Director::instance().runWithScene(scene);
    }
    Layer* room = nullptr;
};

// The %d takes an object's number, counted from 1. The second and third pictures are an icon
// before and after it is marked.
constexpr FoundListArt kArt{"Phase3_panelUse%d.png", "Phase3_panel_tool%d_off.png",
                            "Phase3_panel_tool%d_on.png", "Phase3_yes.png"};
// Three objects on one spot and one far away.
constexpr Vec2 kPlaces[] = {{200, 200}, {200, 200}, {210, 200}, {800, 600}};

TEST_F(FoundListCountdownTest, AFoundListTouchFindsTheFirstObjectThatIsIdleAndVisible) {
    FoundList list;
    list.createObjects(room, kArt, kPlaces, 4, 3);
    struct Case {
        const char* name;
        std::vector<int> busy;    // running an action
        std::vector<int> hidden;  // made invisible
        Vec2 at;
        int finds;
    };
    // A result of 0 means that no object was hit. In the third row object 1 is hidden and 2 is
    // busy, so the touch falls to object 3, whose box covers (200, 200) although it stands 10
    // further right.
    const Case cases[] = {
        {"all idle", {}, {}, {200, 200}, 1},
        {"the first spins", {1}, {}, {200, 200}, 2},
        {"the first gone, the second spins", {2}, {1}, {200, 200}, 3},
        {"all three busy", {1, 2}, {3}, {200, 200}, 0},
        {"nothing there", {}, {}, {500, 100}, 0},
        {"the far one", {}, {}, {800, 600}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same four objects serve every row, so the state left by the row before is undone
        // first.
        for (int k = 1; k <= 4; ++k) {
            list.object(k)->stopAllActions();
            list.object(k)->setVisible(true);
        }
        for (int k : c.busy) list.object(k)->runAction(DelayTime::create(1));
        for (int k : c.hidden) list.object(k)->setVisible(false);
        EXPECT_EQ(list.objectAt(c.at), c.finds);
    }
}

TEST_F(FoundListCountdownTest, AFoundListLightsIconsAndTellsTheAllFoundMoment) {
    FoundList list;
    list.createObjects(room, kArt, kPlaces, 3, 3);
    Sprite* panel = Sprite::create("Phase3_panel.png");
    room->addChild(panel);
    // Icons step by the second offset from the first: icon 3 stands at 95 + 2 * 90 = 275.
    list.createIcons(panel, {100, 95}, {0, 90}, 4);
    EXPECT_EQ(list.icon(3)->getPosition(), Vec2(100, 275));
    EXPECT_EQ(list.object(2)->getFileName(), "Phase3_panelUse2.png");

    list.markIcon(2);
    EXPECT_EQ(list.icon(2)->getFileName(), "Phase3_panel_tool2_on.png");
    EXPECT_TRUE(list.tick(2)->isVisible());
    EXPECT_FALSE(list.tick(1)->isVisible());
    EXPECT_EQ(list.icon(1)->getFileName(), "Phase3_panel_tool1_off.png");

    // Marking an icon did not count as a find: three calls are still needed, and the third returns
    // true.
    EXPECT_FALSE(list.countFind());
    EXPECT_FALSE(list.countFind());
    EXPECT_FALSE(list.allFound());
    EXPECT_TRUE(list.countFind());
    EXPECT_TRUE(list.allFound());
    EXPECT_EQ(list.foundCount(), 3);
}

TEST_F(FoundListCountdownTest, ACountdownIsUpOnlyWhenItsHandHasTurnedAllTheWay) {
    Sprite* hand = Sprite::create("Phase3_clock_1.png");
    room->addChild(hand);
    Countdown clock;
    clock.attach(hand);
    EXPECT_FALSE(clock.isUp());
    clock.start(2.0f);
    // Two seconds are 120 frames, so after 119 the hand stands at 360 * 119 / 120 = 357 degrees.
    frames(119);
    EXPECT_FALSE(clock.isUp());
    EXPECT_GT(hand->getRotation(), 350);
    frames(1);
    EXPECT_TRUE(clock.isUp());

    // Frozen part-way, it never runs out.
    hand->setRotation(0);
    clock.start(2.0f);
    // Half the frames give half a turn, 180 degrees; the 120 frames after the freeze would have
    // been enough to finish it.
    frames(60);
    clock.freeze();
    frames(120);
    EXPECT_FALSE(clock.isUp());
    EXPECT_NEAR(hand->getRotation(), 180, 0.5);
}

TEST_F(FoundListCountdownTest, ACountdownsTickLoopsUntilStoppedByItsId) {
    Countdown clock;
    clearEvents();
    // With no tick started, the stop still reaches the log, as id 0.
    clock.stopTick();
    EXPECT_FALSE(clock.isTicking());
    clock.startTick("Time clock.mp3");
    EXPECT_TRUE(clock.isTicking());
    const unsigned id = clock.tickId();
    clock.stopTick();
    EXPECT_FALSE(clock.isTicking());
    EXPECT_THAT(events("effect"),
                ElementsAre("stop id=0", "play \"Time clock.mp3\" id=" + std::to_string(id) + " loop",
                            "stop id=" + std::to_string(id)));
}

}  // namespace
}  // namespace qm::test
