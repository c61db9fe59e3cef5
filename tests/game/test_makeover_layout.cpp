/*
 * Checks how the makeover level is built and how it is left. It covers the order of its layers,
 * the look restored from the saved globals, the timing of its first sounds and inputs, the eyes
 * that follow a finger, and the two ways out. The globals must be set before the level is opened,
 * because it reads them while being created. What the boy wears is read from the image name and
 * visibility of each part's sprite.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/levels/spa/Spa_View.h"
#include "game/menus/LevelScreen.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/MakeoverFixture.h"

namespace qm::test {
namespace {

using makeup::Part;
using ::testing::Contains;

using MakeoverLayoutTest = MakeoverTest;

TEST_F(MakeoverLayoutTest, CreationSetsTheLevelAndBuildsTheLayersInTheirOrder) {
    // Both start with values that creation has to overwrite, so the checks below cannot pass by
    // chance.
    whichLevel = 4;
    isMainScreen = true;
    open(false);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_FALSE(isMainScreen);
    EXPECT_THAT(host_->callNames(), Contains("sendScreen Quillmere_Makeup_View"));
    EXPECT_TRUE(level->isTouchEnabled());
    // Touch works from the start, but the keypad is held back; the end of this test finds the
    // moment it is switched on.
    EXPECT_FALSE(level->isKeypadEnabled());
    const Makeup_View::View v = view();
    EXPECT_EQ(v.actionTime, 0.5f);

    // One row per node: where it hangs and at which depth. Depths compare only among children of
    // the same parent, so the character's parts have small numbers of their own inside a layer
    // that sits at 1.
    struct Child {
        const Node* node;
        const Node* parent;
        int z;
    };
    const Child tree[] = {
        {v.background, level, 0},
        {v.lights, level, 0},
        {v.upperBackground, level, 0},
        {v.characterLayer, level, 1},
        {v.bottomBar, level, 5},
        {v.listPanel, level, 6},
        {v.picker.list(1), level, 7},
        {v.picker.list(5), level, 7},
        {v.picker.button(3), level, 9},
        {v.picker.upArrow(), level, 10},
        {v.picker.downArrow(), level, 10},
        {level->pieces().hint, level, 50},
        {level->pieces().particles, level, 100},
        {level->pieces().settingPanel, level, 1000},
        {level->pieces().snow, level, 100000},
        {part(Part::Shadow), v.characterLayer, -1},
        {part(Part::Body), v.characterLayer, 3},
        {part(Part::EyeWhites), v.characterLayer, 1},
        {part(Part::LeftEye), v.characterLayer, 2},
        {part(Part::Earring), v.characterLayer, 4},
        {part(Part::HairBase), v.characterLayer, 0},
        {part(Part::Hair), v.characterLayer, 4},
        {part(Part::Goggles), v.characterLayer, 3},
    };
    // The message names the class, and for a wrong parent also the expected depth, since several
    // rows share a class.
    for (const Child& c : tree) {
        EXPECT_EQ(c.node->getParent(), c.parent) << c.node->className() << " z " << c.z;
        EXPECT_EQ(c.node->getZOrder(), c.z) << c.node->className();
    }
    EXPECT_EQ(v.characterLayer->getScaleX(), 0.85f);
    EXPECT_EQ(v.characterLayer->getScaleY(), 1.0f);
    EXPECT_EQ(v.lights->getScaleX(), 1.15f);
    // Anchored at the middle of its top edge, so the widening to 1.15 spreads evenly to both
    // sides.
    EXPECT_EQ(v.lights->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(level->pieces().snow->getPosition(), Vec2(512, 768));

    // The panel stands on the right, the previous arrow at the top, the next one below the gear.
    EXPECT_EQ(level->pieces().settingPanel->view().isRightSide, 1);
    EXPECT_EQ(level->pieces().settingPanel->view().menu->getPosition(), Vec2(780, 10));

    // The back key answers 1.5 s after creation.
    seconds(1.45);
    EXPECT_FALSE(level->isKeypadEnabled());
    seconds(0.1);
    EXPECT_TRUE(level->isKeypadEnabled());
    EXPECT_TRUE(events("asset").empty());
}

TEST_F(MakeoverLayoutTest, StartingVocalComesAfterASecond) {
    open(false);
    // The same two-sided check around one second: silent at 0.95, spoken once at 1.05.
    seconds(0.95);
    EXPECT_EQ(timesPlayed(makeup::kStartingVocal), 0);
    seconds(0.1);
    EXPECT_EQ(timesPlayed(makeup::kStartingVocal), 1);
}

// A saved state and the look it must give. The five numbers go into the globals, with 0 for
// nothing chosen. The image names hold for hidden parts too: an earring that is not worn still
// carries picture 1.
struct Entry {
    const char* name;
    int hair, eyes, beard, earring, goggles;
    const char* hairImage;
    bool hairBase;
    const char* leftEye;
    const char* beardImage;
    bool earringShown;
    const char* earringImage;
    bool gogglesShown;
    const char* gogglesImage;
};

// Adds the saved state as a parameter to the usual fixture, so each row runs as a test of its own
// with a fresh game.
class MakeoverEntryTest : public MakeoverTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(MakeoverEntryTest, TheBoyWearsTheSavedChoices) {
    const Entry& e = GetParam();
    // All five are written before open, including the zeros, so that nothing depends on what the
    // globals held before.
    SetHair = e.hair;
    SetEyeBall = e.eyes;
    SetBeard = e.beard;
    SetEaring = e.earring;
    SetGoggles = e.goggles;
    open(false);
    EXPECT_EQ(part(Part::Hair)->getFileName(), e.hairImage);
    // The base shows only with the default hair, and its image stays the same either way.
    EXPECT_EQ(part(Part::HairBase)->isVisible(), e.hairBase);
    EXPECT_EQ(part(Part::HairBase)->getFileName(), "phase1_Character_1.png");
    EXPECT_EQ(part(Part::LeftEye)->getFileName(), e.leftEye);
    EXPECT_EQ(part(Part::Beard)->getFileName(), e.beardImage);
    EXPECT_EQ(part(Part::Earring)->isVisible(), e.earringShown);
    EXPECT_EQ(part(Part::Earring)->getFileName(), e.earringImage);
    EXPECT_EQ(part(Part::Goggles)->isVisible(), e.gogglesShown);
    EXPECT_EQ(part(Part::Goggles)->getFileName(), e.gogglesImage);
    // A shown choice is taken off by its next tap.
    const int saved[5] = {e.hair, e.eyes, e.beard, e.earring, e.goggles};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(view().picker.choice(c).currentChoice, saved[c - 1]) << c;
        // False also for a category with nothing chosen.
        EXPECT_FALSE(view().picker.choice(c).applyNext) << c;
    }
    // Looking up the pictures for the saved choices must leave no asset event behind.
    EXPECT_TRUE(events("asset").empty());
}

// The three rows are nothing saved, a mix that includes goggles 10, the last of their list, and
// something in every category. The row's name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Saved, MakeoverEntryTest,
    ::testing::Values(Entry{"nothing", 0, 0, 0, 0, 0, "makeup_default_hair.png", true,
                            "makeup_default_eyeball_L.png", "makeup_default_beard.png", false,
                            "makeup_earring1.png", false, "makeup_goggle1.png"},
                      Entry{"hair3goggles10", 3, 0, 0, 0, 10, "makeup_hair3.png", false,
                            "makeup_default_eyeball_L.png", "makeup_default_beard.png", false,
                            "makeup_earring1.png", true, "makeup_goggle10.png"},
                      Entry{"all", 6, 7, 4, 2, 1, "makeup_hair6.png", false,
                            "makeup_eyeball7_L.png", "makeup_beard4.png", true,
                            "makeup_earring2.png", true, "makeup_goggle1.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeoverLayoutTest, SavedChoicesOutsideTheirListsStartAtNothingWithALogLine) {
    // The global to spoil, the value to put there, and the part whose image must fall back to its
    // default.
    struct Case {
        int* global;
        int value;
        Part part;
        const char* image;
    };
    // Values beyond either end of a list: 8 is just one past the seven eye pictures, and the two
    // largest are at the limits of an int, where careless arithmetic on the number would overflow.
    const Case cases[] = {
        {&SetHair, 99, Part::Hair, "makeup_default_hair.png"},
        {&SetGoggles, -3, Part::Goggles, "makeup_goggle1.png"},
        {&SetEyeBall, 8, Part::LeftEye, "makeup_default_eyeball_L.png"},
        {&SetEaring, -2147483647, Part::Earring, "makeup_earring1.png"},
        {&SetBeard, 2147483647, Part::Beard, "makeup_default_beard.png"},
    };
    for (const Case& c : cases) {
        SetUp();
        *c.global = c.value;
        open(false);
        // The global itself is set back to 0, so the bad value does not travel on to later
        // screens.
        EXPECT_EQ(*c.global, 0) << c.value;
        EXPECT_EQ(part(c.part)->getFileName(), c.image) << c.value;
        EXPECT_TRUE(logged("is not in its list")) << c.value;
        EXPECT_TRUE(events("asset").empty()) << c.value;
        // One bad value must not disturb the other four categories, which stay at 0 as well.
        for (int cat = 1; cat <= 5; ++cat) EXPECT_EQ(view().picker.choice(cat).currentChoice, 0);
        TearDown();
    }
}

TEST_F(MakeoverLayoutTest, EyesFollowTheFingerByASmallShareAndSnapBack) {
    open();
    const Vec2 leftRest = part(Part::LeftEye)->getPosition();
    const Vec2 rightRest = part(Part::RightEye)->getPosition();
    // The rest positions are fixed here as numbers, because the moves below are measured from
    // them.
    EXPECT_EQ(leftRest, Vec2(520, 478));
    EXPECT_EQ(rightRest, Vec2(660, 496));

    touchDown({600, 600});
    frames(1);
    // Putting the finger down does not move the eyes; only a move does.
    EXPECT_EQ(part(Part::LeftEye)->getPosition(), leftRest);
    for (Vec2 finger : {Vec2(900, 700), Vec2(300, 400), Vec2(1000, 20)}) {
        touchMove(finger);
        frames(1);
        // The shift is taken from the rest position and not from where the eye is now, so moves do
        // not add up. For the finger at (900, 700) and the left eye at (520, 478), the distance
        // (380, 222) gives a shift of (3.42, 1.998).
        const Vec2 l = leftRest + (finger - leftRest) * 0.009f;
        const Vec2 r = rightRest + (finger - rightRest) * 0.009f;
        EXPECT_NEAR(part(Part::LeftEye)->getPosition().x, l.x, 1e-3);
        EXPECT_NEAR(part(Part::LeftEye)->getPosition().y, l.y, 1e-3);
        EXPECT_NEAR(part(Part::RightEye)->getPosition().x, r.x, 1e-3);
        EXPECT_NEAR(part(Part::RightEye)->getPosition().y, r.y, 1e-3);
    }
    touchUp({1000, 20});
    frames(1);
    // Exact equality, unlike the moves: on release the eyes are set back to their rest positions.
    EXPECT_EQ(part(Part::LeftEye)->getPosition(), leftRest);
    EXPECT_EQ(part(Part::RightEye)->getPosition(), rightRest);
    // The place where the finger was lifted goes to the log.
    EXPECT_TRUE(logged("1000.000000*POSX,20.000000*POSY"));
}

TEST_F(MakeoverLayoutTest, BackKeyStopsTheEffectsAndReturnsToTheLevelSelection) {
    open();
    clearEvents();
    Director::instance().getTouchDispatcher().backKey();
    // Stopping the effects and switching off touch happen within the key press, before a frame has
    // run.
    EXPECT_THAT(events("effect"), Contains("stopall"));
    EXPECT_FALSE(level->isTouchEnabled());
    frames(1);
    // After one frame the running scene is the fade, so the new screen has to be looked for in the
    // scene being faded in.
    auto* fade = dynamic_cast<TransitionFade*>(Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(dynamic_cast<LevelScreen*>(fade->getInScene()->getChildren().front()), nullptr);
}

TEST_F(MakeoverLayoutTest, ThePanelsPreviousArrowLeadsBackToTheSpa) {
    // A choice that the way back must clear, as the last check shows.
    SetHair = 2;
    open();
    tap({236, 721});
    // Long enough for the transition to end, so the running scene is the spa's own and not a fade
    // around it.
    seconds(1.5);
    const auto& running = Director::instance().getRunningScene()->getChildren();
    // Ends the test before front() is called on an empty list.
    ASSERT_FALSE(running.empty());
    EXPECT_NE(dynamic_cast<Spa_View*>(running.front()), nullptr);
    EXPECT_EQ(SetHair, 0);
}

}  // namespace
}  // namespace qm::test
