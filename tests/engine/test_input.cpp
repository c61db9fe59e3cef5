/*
 * Sends touches and back keys through the Director's TouchDispatcher and checks who receives them.
 * Recording layers and menu buttons write to one shared log, so its order shows both the receivers
 * and their sequence. A menu that claims a touch keeps it from the layers, while touches that no
 * menu claims go to the touch layers as a set. Touches are given in view points, with y running
 * down, whereas nodes are placed in design points with y running up.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace qm::test {
namespace {

// Logs each event as name, event and number of touches, such as "a began 2". The log belongs to
// the test and must outlive the layer.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(std::vector<std::string>* log, std::string name) {
        auto* l = createAutoreleased<RecordingLayer>();
        l->log = log;
        l->name = std::move(name);
        l->setTouchEnabled(true);
        l->setKeypadEnabled(true);
        return l;
    }
    void record(const char* what, const std::vector<Touch*>& t) {
        log->push_back(name + " " + what + " " + std::to_string(t.size()));
        // Runs after the event is logged, so a callback that switches this layer off still leaves
        // the entry of the event that triggered it.
        if (onTouch) onTouch();
    }
    void touchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void touchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void touchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void keyBackClicked() override { log->push_back(name + " back"); }
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onTouch;
};

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    // Design point to view point at the default 1024 x 768 frame.
    static Vec2 view(float x, float y) { return {x, 768 - y}; }
    // Presses and releases at the same spot under one id. A layer that gets the tap logs two
    // entries, a menu button one.
    void tap(int id, float x, float y) {
        input().touchesBegan({{id, view(x, y)}});
        input().touchesEnded({{id, view(x, y)}});
    }
    TouchDispatcher& input() { return Director::instance().getTouchDispatcher(); }
    // The callback copies the name but holds the fixture by pointer, because it writes to the
    // fixture's log.
    MenuItemImage* button(Menu* menu, Vec2 at, std::string name) {
        auto* item = MenuItemImage::create("blue_20x20.png", "green_40x30.png",
                                           [this, name](Ref*) { log.push_back(name + " tapped"); });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputTest, MenuClaimsTouchOnItsItemAndActivatesOnRelease) {
    scene->addChild(RecordingLayer::create(&log, "layer"));
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItemImage* item = button(menu, {100, 100}, "button");
    input().touchesBegan({{1, view(100, 100)}});
    EXPECT_TRUE(item->isSelected());
    // The release is 5 points away from the press in both directions and still counts as on the
    // item.
    input().touchesEnded({{1, view(105, 105)}});
    tap(2, 500, 500);  // misses the item: goes to the layer
    // Released outside the item: nothing activates.
    input().touchesBegan({{3, view(100, 100)}});
    // Dragging off the item deselects it before the release. The touch stays with the menu, which
    // is why the layer logs nothing for id 3.
    input().touchesMoved({{3, view(300, 300)}});
    EXPECT_FALSE(item->isSelected());
    input().touchesEnded({{3, view(300, 300)}});
    EXPECT_EQ(log, (std::vector<std::string>{"button tapped", "layer began 1", "layer ended 1"}));
}

TEST_F(InputTest, MenuClaimRules) {
    scene->addChild(RecordingLayer::create(&log, "layer"));
    Node* holder = Node::create();
    scene->addChild(holder);
    Menu* menu = Menu::create();
    holder->addChild(menu);
    MenuItemImage* item = button(menu, {100, 100}, "button");
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool claims;
    };
    // Each setup spoils one condition for a claim. The lambdas refer to the nodes above, so they
    // work on the same menu in every round.
    std::vector<Case> cases = {
        {"enabled", [] {}, true},
        {"menu disabled", [&] { menu->setEnabled(false); }, false},
        {"item disabled", [&] { item->setEnabled(false); }, false},
        {"item hidden", [&] { item->setVisible(false); }, false},
        {"ancestor hidden", [&] { holder->setVisible(false); }, false},
        {"item parked far away", [&] { item->setPosition(10000, 10000); }, false},
    };
    // Undoes what the case before changed, so that each case differs from a working button in one
    // respect only.
    for (auto& c : cases) {
        menu->setEnabled(true);
        item->setEnabled(true);
        item->setVisible(true);
        holder->setVisible(true);
        item->setPosition(100, 100);
        c.setup();
        log.clear();
        tap(1, 100, 100);
        // An unclaimed tap reaches the layer, which puts "layer began 1" first in the log. An
        // empty log also counts as claimed, since the touch was kept from the layer.
        bool claimed = log.empty() || log.front() == "button tapped";
        EXPECT_EQ(claimed, c.claims) << c.name;
    }
}

TEST_F(InputTest, TopmostMenuWins) {
    Menu* below = Menu::create();
    Menu* above = Menu::create();
    // The z-order decides, not the order of adding: the menu with z 2 goes in first and still wins
    // over the one with z 1 added after it.
    scene->addChild(above, 2);
    scene->addChild(below, 1);
    button(below, {100, 100}, "below");
    button(above, {100, 100}, "above");
    tap(1, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"above tapped"}));
}

TEST_F(InputTest, EveryTouchLayerGetsTheSetInEnableOrder) {
    auto* a = RecordingLayer::create(&log, "a");
    auto* b = RecordingLayer::create(&log, "b");
    // The layers are built a, b but added b, a, and the expected log follows the adding. Although
    // create() already enables touch, the place in the order is taken when the layer joins the
    // scene.
    scene->addChild(b);
    scene->addChild(a);
    input().touchesBegan({{1, view(10, 10)}, {2, view(20, 20)}});
    EXPECT_EQ(log, (std::vector<std::string>{"b began 2", "a began 2"}));
    log.clear();
    input().backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"b back", "a back"}));
}

// On a wide frame under KeepShape only the design area answers: a touch that begins in a
// margin reaches no layer and no menu, even when it moves in; one that begins inside is
// followed out into the margin.
TEST_F(InputTest, TouchesBeginningInTheMarginsReachNothing) {
    Director::instance().setViewPolicy(ViewPolicy::KeepShape);
    Director::instance().setFrameSize({2400, 1080});  // x from -341 to 1365 design points
    auto* layer = RecordingLayer::create(&log, "a");
    scene->addChild(layer);
    Menu* menu = Menu::create();
    scene->addChild(menu);
    button(menu, {-100, 384}, "outside");
    // view() holds for the default frame only, so this test has the Director convert its points.
    // The height gives the scale: 1080 / 768 = 1.40625, so 2400 pixels are about 1706.7 design
    // points, leaving some 341 on either side of the 1024.
    auto at = [](float x, float y) { return Director::instance().convertToUI({x, y}); };

    // Begins right on the button in the margin, so silence here shows that neither the menu nor
    // the layer was asked.
    input().touchesBegan({{1, at(-100, 384)}});
    input().touchesMoved({{1, at(500, 384)}});
    input().touchesEnded({{1, at(500, 384)}});
    EXPECT_TRUE(log.empty());

    input().touchesBegan({{2, at(10, 384)}});
    input().touchesMoved({{2, at(-200, 384)}});
    input().touchesEnded({{2, at(-200, 384)}});
    EXPECT_EQ(log, (std::vector<std::string>{"a began 1", "a moved 1", "a ended 1"}));
}

TEST_F(InputTest, DisablingTouchInsideACallbackTakesEffectAtOnce) {
    auto* a = RecordingLayer::create(&log, "a");
    auto* b = RecordingLayer::create(&log, "b");
    scene->addChild(a);
    scene->addChild(b);
    // Runs in the middle of delivering the first "began", when b has not had its turn yet. b must
    // miss that same event, and a must get neither its own "ended" nor the second tap.
    a->onTouch = [&] { b->setTouchEnabled(false); a->setTouchEnabled(false); };
    tap(1, 10, 10);
    tap(2, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a began 1"}));
    // Only b is switched on again, so the third tap ends with b's entry.
    b->setTouchEnabled(true);
    tap(3, 10, 10);
    EXPECT_EQ(log.back(), "b ended 1");
}

TEST_F(InputTest, TouchLocationConvertsIntoTheLayersSpace) {
    // Converts while the touch is being delivered and keeps the result for the test to compare.
    struct Probe : Layer {
        void touchesBegan(const std::vector<Touch*>& t) override {
            at = convertTouchToNodeSpace(*t[0]);
        }
        Vec2 at;
    };
    auto* p = createAutoreleased<Probe>();
    p->setTouchEnabled(true);
    p->setPosition(100, 50);
    scene->addChild(p);
    Director::instance().setFrameSize({512, 384});  // half-size window
    // The middle of the 512 x 384 window is design point (512, 384). Taking off the layer's
    // position (100, 50) leaves (412, 334).
    input().touchesBegan({{1, {256, 192}}});
    EXPECT_NEAR(p->at.x, 412, 1e-3);
    EXPECT_NEAR(p->at.y, 334, 1e-3);
    input().touchesEnded({{1, {256, 192}}});
}

}  // namespace
}  // namespace qm::test
