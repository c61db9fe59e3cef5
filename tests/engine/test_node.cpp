/*
 * Covers child order, placement and conversion between spaces, replacing a sprite's image, and how
 * actions and scheduled callbacks depend on a node being in the running scene. Nodes are reference
 * counted: a parent keeps its children, and a test retains a node that must outlive the frame or
 * its removal, then releases it. runWith() puts a root into the running scene and frames()
 * advances time, with 60 frames making one second.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/base/Trace.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qm::test {
namespace {

class NodeTest : public EngineTest {};

std::vector<int> tagsOf(Node* parent) {
    std::vector<int> out;
    for (Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    Node* root = Node::create();
    root->addChild(Node::create(), 1, 10);
    root->addChild(Node::create(), 0, 20);
    root->addChild(Node::create(), 1, 30);
    root->addChild(Node::create(), -1, 40);
    root->addChild(Node::create(), 0, 50);
    // By z: -1 holds 40, 0 holds 20 and 50, 1 holds 10 and 30; within one z the order of adding
    // stands.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{40, 20, 50, 10, 30}));
    // Reordering counts as a new arrival among its z.
    root->reorderChild(root->getChildByTag(10), 1);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{40, 20, 50, 30, 10}));
}

TEST_F(NodeTest, SpritePlacedByAnchorLayerByLowerLeftCorner) {
    Sprite* s = Sprite::create("red_100x50.png");
    ASSERT_EQ(s->getContentSize(), Size(100, 50));
    s->setPosition(200, 100);
    // The anchor starts at the centre, so the corner is at 200 - 50 = 150 and 100 - 25 = 75.
    EXPECT_EQ(s->boundingBox(), Rect(150, 75, 100, 50));
    s->setAnchorPoint({0, 0});
    s->setScale(2);
    EXPECT_EQ(s->boundingBox(), Rect(200, 100, 200, 100));

    Layer* l = Layer::create();
    l->setPosition(10, 20);
    // A layer's position is its lower left corner, whatever its anchor; the anchor only serves as
    // the pivot for scaling, as the next case shows.
    EXPECT_EQ(l->boundingBox(), Rect(10, 20, 1024, 768));
    // A full-window layer anchored at its top centre shrinks towards the top edge.
    l->setPosition(0, 0);
    l->setAnchorPoint({0.5f, 1.0f});
    l->setScaleY(0.5f);
    Rect b = l->boundingBox();
    // Halved about y = 768, the lower edge rises to 768 - 768 * 0.5 = 384 and the upper one stays.
    EXPECT_NEAR(b.minY(), 384, 1e-3);
    EXPECT_NEAR(b.maxY(), 768, 1e-3);
    EXPECT_NEAR(b.minX(), 0, 1e-3);
}

TEST_F(NodeTest, RotationIsClockwiseAndSpacesConvert) {
    Node* parent = Node::create();
    parent->setContentSize({100, 100});
    parent->setPosition(500, 400);
    parent->setRotation(90);
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(100, 50);  // right edge middle of the parent
    // The parent turns about its centre, which sits at (500, 400). The child is (50, 0) from that
    // centre; a clockwise quarter turn makes this (0, -50), hence (500, 350).
    Vec2 world = child->convertToWorldSpace({0, 0});
    // Turned clockwise, the right edge now points down.
    EXPECT_NEAR(world.x, 500, 1e-3);
    EXPECT_NEAR(world.y, 350, 1e-3);
    Vec2 back = parent->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
}

TEST_F(NodeTest, NewImageKeepsPlacementAndFollowsSize) {
    Sprite* s = Sprite::create("red_100x50.png");
    s->setPosition(300, 200);
    s->setAnchorPoint({0, 1});
    s->setScale(1.5f);
    s->setTexture("blue_20x20.png");
    EXPECT_EQ(s->getPosition(), Vec2(300, 200));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(s->getScale(), 1.5f);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
}

TEST_F(NodeTest, MissingOrCorruptImageGivesEmptySpriteAndLogs) {
    std::vector<std::string> events;
    trace::setSink([&](std::string_view k, std::string_view d) {
        events.push_back(std::string(k) + " " + std::string(d));
    });
    // An absent file and an undecodable one look the same to the caller: a usable sprite with no
    // texture and no size, and one trace event.
    for (const char* name : {"nothing_here.png", "corrupt.png"}) {
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_EQ(s->getTexture(), nullptr);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"asset missing \"nothing_here.png\"",
                                                "asset missing \"corrupt.png\""}));
}

TEST_F(NodeTest, RemovingTwiceIsLoggedAndHarmless) {
    Node* root = Node::create();
    runWith(root);
    Node* child = Node::create();
    root->addChild(child);
    root->removeChild(child);
    // The child can still be used after its removal because no frame has passed since it was
    // created, so its autorelease is still pending.
    root->removeChild(child);
    child->removeFromParent();
    EXPECT_TRUE(logged("removeChild: the node is not a child"));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    frames(1);
}

TEST_F(NodeTest, NodeMayRemoveItselfFromItsOwnCallback) {
    Node* root = Node::create();
    runWith(root);
    Node* child = Node::create();
    root->addChild(child);
    bool after = false;
    // The first step removes the node while its own sequence is running. The removal stops the
    // sequence, so the second step must not run, even with frames to spare.
    child->runAction(Sequence::create(CallFunc::create([child] { child->removeFromParent(); }),
                                      CallFunc::create([&] { after = true; })));
    frames(3);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
}

TEST_F(NodeTest, WorkGivenBeforeEnteringWaitsForTheRunningScene) {
    Node* root = Node::create();
    root->retain();  // not in a scene yet: nothing else keeps it past the frame
    Node* child = Node::create();
    root->addChild(child);
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    int fired = 0;
    child->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    frames(60);  // nothing runs yet: not in the running scene
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    EXPECT_EQ(fired, 0);
    runWith(root);
    // The running scene holds the root by now, so the test gives up its own reference.
    root->release();
    // The clocks start on entering, not when the work was given: 30 frames are 0.5 seconds, just
    // enough for the callback to fire and for half of the 60-point move.
    frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, RemovalWithCleanupStopsWorkWithoutKeepsItPaused) {
    Node* root = Node::create();
    runWith(root);
    Node* kept = Node::create();
    Node* dropped = Node::create();
    // Both are used after their removal, when no parent holds them any more.
    kept->retain();
    dropped->retain();
    root->addChild(kept);
    root->addChild(dropped);
    int ticks = 0;
    for (Node* n : {kept, dropped}) {
        n->runAction(RepeatForever::create(MoveBy::create(1, {10, 0})));
        n->scheduleCallback([&](float) { ++ticks; }, "tick", 0, kRepeatForever, 0);
    }
    frames(1);
    EXPECT_EQ(ticks, 2);
    // Without cleanup the action and the callback stay attached but paused; with cleanup they are
    // discarded.
    root->removeChild(kept, false);
    root->removeChild(dropped, true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(dropped->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(dropped->isCallbackScheduled("tick"));
    frames(5);
    EXPECT_EQ(ticks, 2);
    root->addChild(kept);
    frames(1);
    // Adding the node back resumes its callback without scheduling it anew: 2 earlier ticks and 1
    // more.
    EXPECT_EQ(ticks, 3);
    kept->release();
    dropped->release();
}

}  // namespace
}  // namespace qm::test
