/*
 * Pins down the text form of a scene dump, from the way single numbers are written to the line of
 * each node and its place in the tree. Scenes are built with the engine fixture, dumped from the
 * Director's running scene and compared as text. One dump also goes through the external format
 * checker, so a change of format has to suit both.
 */
#include "engine/actions/Actions.h"
#include "engine/media/Label.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/SceneDump.h"
#include "tests/engine/EngineFixture.h"
#include "tests/platform/PlatformTestUtil.h"

namespace qm::runner {
namespace {

TEST(DumpNumberTest, UpToThreeDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // Tiny negative values must not come out as "-0". 0.9999 rounds up to 1.000 and then loses its
    // zeros and point, while the zeros of 10000 stay. -768.0625 lies exactly halfway and goes to
    // the even digit, -768.062.
    const Case cases[] = {{0, "0"},          {-0.0, "0"},          {-0.0001, "0"},
                          {1.5, "1.5"},      {2.0, "2"},           {1.0 / 3.0, "0.333"},
                          {-12.25, "-12.25"}, {10000, "10000"},    {0.9999, "1"},
                          {1e7, "10000000"}, {-768.0625, "-768.062"}};
    for (const Case& c : cases) EXPECT_EQ(dumpNumber(c.value), c.text) << c.value;
}

class DumpTest : public test::EngineTest {};

TEST_F(DumpTest, TreeLinesShowEachNodesState) {
    Layer* layer = Layer::create();
    Sprite* sprite = Sprite::create("red_100x50.png");
    sprite->setPosition(10.5f, -3.25f);
    sprite->setAnchorPoint({0, 1});
    sprite->setScale(2, 0.5f);
    sprite->setRotation(-45);
    sprite->setOpacity(150);
    sprite->setVisible(false);
    sprite->setTag(12);
    layer->addChild(sprite, 3);
    // A sprite whose picture is not found still gets its line, with the name that was asked for.
    Sprite* missing = Sprite::create("nowhere.png");
    sprite->addChild(missing, -1);
    Label* label = Label::create("Objects \"to\" find", "no-such-font.ttf", 24);
    label->setPosition(512, 700);
    // Added after the sprite but with a lower z, so the label is listed first. A child with
    // negative z still follows its parent.
    layer->addChild(label, 1);
    runWith(layer);
    // No frame runs between these calls and the dump, so it counts two actions while position and
    // rotation keep their starting values.
    sprite->runAction(MoveBy::create(1, {10, 0}));
    sprite->runAction(RotateBy::create(1, 90));

    std::string text = dumpScene(Director::instance().getRunningScene());
    EXPECT_EQ(text,
              "Scene pos=(0,0) anchor=(0.5,0.5) scale=(1,1) rot=0 op=255 vis=1 z=0 tag=-1 "
              "actions=0\n"
              "  Layer pos=(0,0) anchor=(0.5,0.5) scale=(1,1) rot=0 op=255 vis=1 z=0 tag=-1 "
              "actions=0\n"
              "    Label text=\"Objects \\\"to\\\" find\" pos=(512,700) anchor=(0.5,0.5) "
              "scale=(1,1) rot=0 op=255 vis=1 z=1 tag=-1 actions=0\n"
              "    Sprite img=\"red_100x50.png\" pos=(10.5,-3.25) anchor=(0,1) scale=(2,0.5) "
              "rot=-45 op=150 vis=0 z=3 tag=12 actions=2\n"
              "      Sprite img=\"nowhere.png\" pos=(0,0) anchor=(0.5,0.5) scale=(1,1) rot=0 "
              "op=255 vis=1 z=-1 tag=-1 actions=0\n");

    std::string dir = test::scratchDir();
    test::writeFile(dir + "/dump.txt", text);
    std::string report;
    EXPECT_TRUE(test::checkTrace("dump", dir + "/dump.txt", report)) << report;
}

TEST_F(DumpTest, TransitionListsTheSceneItLeavesAndTheOneItBrings) {
    Layer* first = Layer::create();
    runWith(first);
    frames(1);
    Scene* next = Scene::create();
    next->addChild(LayerColor::create({0, 0, 0, 255}));
    Director::instance().replaceScene(TransitionFade::create(1.0f, next));
    frames(2);
    std::string text = dumpScene(Director::instance().getRunningScene());
    // Finding the name at position 0 means that the dump starts with it, so the transition itself
    // is the root.
    EXPECT_EQ(text.rfind("TransitionFade ", 0), 0u) << text;
    EXPECT_NE(text.find("\n  Scene "), std::string::npos) << text;
    // The space after the name keeps this from matching LayerColor, so it proves that the old
    // scene's layer is listed as well as the new one's.
    EXPECT_NE(text.find("\n    Layer "), std::string::npos) << text;
    EXPECT_NE(text.find("\n    LayerColor "), std::string::npos) << text;
}

}  // namespace
}  // namespace qm::runner
