/*
 * Drives the director frame by frame and checks when scenes change, who gets input, how view and
 * design points convert and how notifications are delivered. The fixture's trace sink notes each
 * scene change with the frame count at that moment, so timing is compared as text such as "1
 * Second". Frames advance only when a test asks for them, at 60 to the second, which makes tick
 * counts and fade values exact.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/base/Trace.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace qm::test {
namespace {

// A layer known by its name in rootLayerName and the scene trace, which counts the touches and
// back keys that reach it.
class NamedLayer : public Layer {
public:
    static NamedLayer* create(const char* name) {
        auto* l = createAutoreleased<NamedLayer>();
        // Only the pointer is kept, so the name must outlive the layer; the tests pass literals.
        l->name = name;
        return l;
    }
    const char* className() const override { return name; }
    void touchesBegan(const std::vector<Touch*>&) override { ++touches; }
    void keyBackClicked() override { ++backs; }
    const char* name = "NamedLayer";
    int touches = 0, backs = 0;
};

Scene* sceneWith(Layer* l) {
    Scene* s = Scene::create();
    s->addChild(l);
    return s;
}

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lines of other kinds are ignored. The frame count is read when the line arrives, so it
        // is the frame in which the change took place.
        trace::setSink([this](std::string_view k, std::string_view d) {
            if (k == "scene")
                scenes.push_back(std::to_string(Director::instance().getTotalFrames()) + " " +
                                 std::string(d));
        });
    }
    std::vector<std::string> scenes;
};

TEST_F(DirectorTest, ReplaceSwitchesAtTheEndOfTheFrame) {
    Director::instance().runWithScene(sceneWith(NamedLayer::create("First")));
    Director::instance().replaceScene(sceneWith(NamedLayer::create("Second")));
    // The request is only pending here; the running scene stays until the frame ends.
    EXPECT_EQ(Director::instance().getRunningScene()->rootLayerName(), "First");
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene()->rootLayerName(), "Second");
    // Asked for by a 0.5 s timer: the new scene runs from the end of that timer's frame.
    Node* second = Director::instance().getRunningScene()->getChildren().front();
    // Scheduled after frame 1, and 0.5 s is 30 frames, so it fires in frame 31 and the trace reads
    // "31 Third".
    second->scheduleOnce(
        [](float) { Director::instance().replaceScene(sceneWith(NamedLayer::create("Third"))); },
        0.5f, "go");
    frames(30);
    EXPECT_EQ(scenes, (std::vector<std::string>{"0 First", "1 Second", "31 Third"}));
}

TEST_F(DirectorTest, SecondReplaceInOneFrameWinsAndTheFirstNeverRuns) {
    Director::instance().runWithScene(sceneWith(NamedLayer::create("First")));
    NamedLayer* dropped = NamedLayer::create("Dropped");
    int ran = 0;
    // Interval 0, repeated for ever with no delay, ticks once a frame in a running scene, so a
    // single frame of the dropped scene would show.
    dropped->scheduleCallback([&](float) { ++ran; }, "t", 0, kRepeatForever, 0);
    Director::instance().replaceScene(sceneWith(dropped));
    Director::instance().replaceScene(sceneWith(NamedLayer::create("Third")));
    frames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"0 First", "1 Third"}));
    // Replacing a pending request is allowed but leaves a line in the log.
    EXPECT_TRUE(logged("already pending"));
}

// Follows a fade of one second, 60 frames, from the request to its end. Both layers accept input
// and count their ticks, so the test can tell that both scenes keep running while neither hears
// touches or keys.
TEST_F(DirectorTest, FadeRunsTheNewSceneFromTheStartAndBlocksInput) {
    NamedLayer* oldLayer = NamedLayer::create("Old");
    RefPtr<NamedLayer> keepOld(oldLayer);  // read after its scene has gone
    oldLayer->setTouchEnabled(true);
    oldLayer->setKeypadEnabled(true);
    Director::instance().runWithScene(sceneWith(oldLayer));
    NamedLayer* newLayer = NamedLayer::create("New");
    newLayer->setTouchEnabled(true);
    newLayer->setKeypadEnabled(true);
    int newTicks = 0, oldTicks = 0;
    newLayer->scheduleCallback([&](float) { ++newTicks; }, "t", 0, kRepeatForever, 0);
    oldLayer->scheduleCallback([&](float) { ++oldTicks; }, "t", 0, kRepeatForever, 0);
    auto* fade = TransitionFade::create(1.0f, sceneWith(newLayer));
    Director::instance().replaceScene(fade);
    frames(1);  // the old scene's last frame on its own; the fade takes over at its end
    EXPECT_TRUE(Director::instance().isInTransition());
    // The running scene is the transition, yet the trace already names the scene it leads to.
    EXPECT_EQ(scenes.back(), "1 New");
    EXPECT_EQ(fade->overlayOpacity(), 0);
    auto& input = Director::instance().getTouchDispatcher();
    // Sent while the fade is on; the sum of all counters below must still be 0.
    input.touchesBegan({{1, {500, 300}}});
    input.touchesEnded({{1, {500, 300}}});
    input.backKey();
    frames(1);
    // Black is reached halfway, after 30 frames, so one frame adds 255 / 30 = 8.5, which rounds to
    // 9.
    EXPECT_EQ(fade->overlayOpacity(), 9);  // 1/60 of the way: fading to black
    frames(29);
    // 1 + 29 = 30 frames into the fade: the overlay is fully opaque, the point where the old scene
    // can give way to the new unseen.
    EXPECT_EQ(fade->overlayOpacity(), 255);
    frames(29);
    EXPECT_TRUE(Director::instance().isInTransition());
    frames(1);  // the fade's 60th frame: it is over and the old scene is gone
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().getRunningScene()->rootLayerName(), "New");
    // The new scene ticks in all 60 frames of the fade, also while the old one is still what
    // shows.
    EXPECT_EQ(newTicks, 60);
    EXPECT_EQ(oldTicks, 60);  // its own frame, then the fade's first 59
    EXPECT_EQ(oldLayer->touches + oldLayer->backs + newLayer->touches + newLayer->backs, 0);
    // One frame beyond the fade proves that the old layer's timer has stopped, and the same input
    // as before now arrives once.
    frames(1);
    EXPECT_EQ(oldTicks, 60);
    input.touchesBegan({{2, {500, 300}}});
    input.backKey();
    EXPECT_EQ(newLayer->touches, 1);
    EXPECT_EQ(newLayer->backs, 1);
}

TEST_F(DirectorTest, StoppedLoopRunsNothing) {
    Node* n = Node::create();
    runWith(n);
    int ticks = 0;
    n->scheduleCallback([&](float) { ++ticks; }, "t", 0, kRepeatForever, 0);
    Director::instance().stopAnimation();
    // Frames asked for while stopped are lost, not saved up: after the restart one frame gives one
    // tick, not eleven.
    frames(10);
    EXPECT_EQ(ticks, 0);
    Director::instance().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

// Here x has the factor 2048 / 1024 = 2 and y 600 / 768 = 0.78125, and y is flipped, as view
// points count from the top and design points from the bottom. View (512, 150) thus gives x = 256
// and y = 768 - 150 / 0.78125 = 576.
TEST_F(DirectorTest, ViewToDesignConversionUsesIndependentFactors) {
    Director::instance().setFrameSize({2048, 600});
    struct Case { Vec2 view, design; };
    for (auto c : {Case{{0, 0}, {0, 768}}, Case{{2048, 600}, {1024, 0}},
                   Case{{1024, 300}, {512, 384}}, Case{{512, 150}, {256, 576}}}) {
        Vec2 d = Director::instance().convertToGL(c.view);
        EXPECT_NEAR(d.x, c.design.x, 1e-3);
        EXPECT_NEAR(d.y, c.design.y, 1e-3);
        Vec2 v = Director::instance().convertToUI(c.design);
        EXPECT_NEAR(v.x, c.view.x, 1e-3);
        EXPECT_NEAR(v.y, c.view.y, 1e-3);
    }
}

// KeepShape: one factor, the design area centred, the margins beyond it in design points.
TEST_F(DirectorTest, KeepShapeScalesUniformlyAndCentres) {
    Director& d = Director::instance();
    d.setViewPolicy(ViewPolicy::KeepShape);
    struct Case { Size frame; Rect visible; Vec2 view, design; };
    // The factor is the smaller of the two axes' and the spare length is halved. At 2400 x 1080
    // the margin is (1706.67 - 1024) / 2 = 341.33 points on either side; at 1024 x 1366 it is
    // (1366 - 768) / 2 = 299 above and below, so view y 299 is the design area's top, 768.
    const Case cases[] = {
        // 20:9: 1080 / 768 = 1.40625 a point; 2400 pixels show 1706.67 points.
        {{2400, 1080}, {-341.333f, 0, 1706.667f, 768}, {1200, 540}, {512, 384}},
        {{2400, 1080}, {-341.333f, 0, 1706.667f, 768}, {0, 1080}, {-341.333f, 0}},
        // Held upright: 1366 pixels show 1366 points.
        {{1024, 1366}, {0, -299, 1024, 1366}, {0, 299}, {0, 768}},
        // 4:3 at twice the size: the design area exactly.
        {{2048, 1536}, {0, 0, 1024, 768}, {2048, 0}, {1024, 768}},
    };
    // The policy stays set while the frame size changes, so each new size must be worked out under
    // KeepShape.
    for (const Case& c : cases) {
        d.setFrameSize(c.frame);
        const Rect v = d.getVisibleRect();
        EXPECT_NEAR(v.origin.x, c.visible.origin.x, 1e-2);
        EXPECT_NEAR(v.origin.y, c.visible.origin.y, 1e-2);
        EXPECT_NEAR(v.size.width, c.visible.size.width, 1e-2);
        EXPECT_NEAR(v.size.height, c.visible.size.height, 1e-2);
        const Vec2 p = d.convertToGL(c.view), back = d.convertToUI(c.design);
        EXPECT_NEAR(p.x, c.design.x, 1e-2);
        EXPECT_NEAR(p.y, c.design.y, 1e-2);
        EXPECT_NEAR(back.x, c.view.x, 1e-2);
        EXPECT_NEAR(back.y, c.view.y, 1e-2);
    }
    // Takes design points: the corner itself counts as inside, half a point to the left of the
    // area does not.
    EXPECT_TRUE(d.isInDesignArea({1024, 0}));
    EXPECT_FALSE(d.isInDesignArea({-0.5f, 384}));
    // Back under ExactFit the same wide frame has no margins, since each axis is stretched by its
    // own factor.
    d.setViewPolicy(ViewPolicy::ExactFit);
    d.setFrameSize({2400, 1080});
    EXPECT_EQ(d.getVisibleRect(), Rect(0, 0, 1024, 768));
}

TEST_F(DirectorTest, NotificationsReachObserversInOrder) {
    auto& nc = Director::instance().getNotificationCenter();
    Node* a = Node::create();
    Node* b = Node::create();
    std::vector<std::string> got;
    // The first observer removes the second in the middle of the post. The second must then not be
    // called, although it was registered when the post began.
    nc.addObserver(a, "event_come_to_foreground", [&](Ref*) {
        got.push_back("a");
        nc.removeObserver(b, "event_come_to_foreground");
    });
    nc.addObserver(b, "event_come_to_foreground", [&](Ref*) { got.push_back("b"); });
    nc.postNotification("event_come_to_foreground");
    // Nobody observes this name, so it must add nothing to the list.
    nc.postNotification("other");
    EXPECT_EQ(got, (std::vector<std::string>{"a"}));
    nc.removeAllObservers(a);
    // b went during the post and a just now, so no entry may be left behind by the removal in
    // mid-delivery.
    EXPECT_EQ(nc.observerCount(), 0u);
}

}  // namespace
}  // namespace qm::test
