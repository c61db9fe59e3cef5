/*
 * Keeps a tree of nodes and passes running state, transforms, opacity and drawing down through it.
 * A parent holds one reference to each child, taken on insertion and given back on removal or
 * destruction, while parent_ is a bare back pointer. Adding and reordering only mark the child
 * list dirty; it is sorted by z and arrival when next read through getChildren or visited. Timers
 * and actions live in the director's scheduler and action manager, keyed by node, paused by onExit
 * and resumed by onEnter.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

namespace qm {

namespace {
unsigned arrivalCounter = 0;
}

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A node's timers and actions die with it, so no callback can reach a dead node.
    Director& d = Director::instance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    // parent_ is cleared before the release, because the child may be destroyed by it, and one
    // that is held elsewhere must not point back to a dead parent.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

// The child is linked in before onEnter, so its callbacks already see their parent. Under a node
// that is not running it only joins the list and enters later with its parent.
void Node::addChild(Node* child, int zOrder) {
    if (!child) {
        log::warn("scene", "addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log::warn("scene", "addChild: the node already has a parent; ignored");
        return;
    }
    if (child == this) {
        log::warn("scene", "addChild: a node cannot be its own child; ignored");
        return;
    }
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The tag is set first so that the child's onEnter can already read it.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = ++arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
}

// The child exits and cleans up while still linked to its parent. The erase goes by index, so
// neither callback may change the order or length of this node's list.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + long(index));
    // The parent's reference goes at the end of the frame: the child may be the node whose
    // callback is running right now.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) {
        log::warn("scene", "removeChild: the node is not a child; nothing removed");
        return;
    }
    detachChild(std::size_t(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log::warn("scene", log::format("removeChildByTag: no child with tag %d", tag));
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The fresh arrival number puts the child after its siblings of equal z, even when its z is
// unchanged: with A and B both at 0, reorderChild(A, 0) draws A after B.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = ++arrivalCounter;
    childrenDirty_ = true;
}

// With a parent, the change must go through reorderChild or the list would not be sorted again.
// Without one, the value is kept for addChild(child) to use.
void Node::setZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

// Looks at direct children only and returns the first match. Untagged nodes carry -1, so asking
// for -1 finds one of those.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

// Returns the live list, which adding, removing or sorting children changes. A caller that runs
// callbacks while looping must copy it, as onEnter does.
const std::vector<Node*>& Node::getChildren() const {
    const_cast<Node*>(this)->sortAllChildren();
    return children_;
}

void Node::sortAllChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](Node* a, Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Read the product from right to left: the anchor moves to the origin, then scale, rotation and
// placement follow. For a 100 x 50 node at (200, 100) with a centred anchor and scale 2, the
// corner (0, 0) becomes (-50, -25), (-100, -50) and finally (100, 50).
Affine Node::nodeToParentTransform() const {
    Vec2 a{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Layers and scenes sit by their lower-left corner; their anchor only centres scale and
    // rotation.
    Vec2 at = ignoreAnchor_ ? position_ + a : position_;
    Affine t = Affine::translation(at.x, at.y);
    if (rotation_ != 0) t = t * Affine::rotationClockwise(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Affine::scaling(scaleX_, scaleY_);
    return t * Affine::translation(-a.x, -a.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(Director::instance().convertToGL(touch.getLocationInView()));
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getClippingRect() const {
    return clipRect_.value_or(Rect{0, 0, contentSize_.width, contentSize_.height});
}

void Node::onEnter() {
    // Set before the children enter, so addChild called from a child's onEnter enters the newcomer
    // itself. The copy below does not hold that newcomer, so it is not entered a second time here.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    auto kids = getChildren();
    for (Node* c : kids) {
        c->retain();
        if (c->parent_ == this) c->onEnter();
        c->release();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    auto kids = getChildren();
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

// The reverse of onEnter: timers and actions pause first, and running_ is already false while the
// children exit, so a child added meanwhile is not entered.
void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    auto kids = getChildren();
    for (Node* c : kids)
        if (c->parent_ == this) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* c : children_) c->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log::warn("actions", "runAction: null action ignored");
        return nullptr;
    }
    // Passing !running_ makes an action given to a node outside the running scene wait until
    // onEnter resumes it. Timers in scheduleCallback follow the same rule.
    Director::instance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, const_cast<Node*>(this));
}
unsigned Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActionsInTarget(
        const_cast<Node*>(this));
}

void Node::scheduleCallback(TimerCallback cb, const TimerKey& key, float interval,
                            unsigned repeat, float delay) {
    Director::instance().getScheduler().schedule(this, key, std::move(cb), interval, repeat, delay,
                                                 !running_);
}

void Node::unscheduleCallback(const TimerKey& key) {
    Director::instance().getScheduler().unschedule(this, key);
}

bool Node::isCallbackScheduled(const TimerKey& key) const {
    return Director::instance().getScheduler().isScheduled(const_cast<Node*>(this), key);
}

// The lambda holds this without a reference, relying on the destructor to unschedule it.
// unscheduleUpdate must use the same key.
void Node::scheduleUpdate() {
    scheduleCallback([this](float dt) { update(dt); }, "update", 0, kRepeatForever, 0);
}

void Node::unscheduleUpdate() { unscheduleCallback("update"); }

void Node::unscheduleAllSelectors() { Director::instance().getScheduler().unscheduleAll(this); }

void Node::pauseSchedulerAndActions() {
    Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::instance().getScheduler().resumeTarget(this);
    Director::instance().getActionManager().resumeTarget(this);
}

// Adding 127 rounds to the nearest value: 128 under 127 gives 16383 / 255 = 64, where plain
// division would give 63. A parent opacity of 255 leaves the node's own unchanged.
uint8_t Node::displayedOpacity(uint8_t parentOpacity) const {
    return uint8_t((unsigned(opacity_) * parentOpacity + 127) / 255);
}

void Node::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const bool unclipped = drawnInMargins_ && !renderer.isDrawingTarget();
    if (unclipped) renderer.pushUnclipped();
    sortAllChildren();
    Affine world = parentWorld * nodeToParentTransform();
    uint8_t mine = displayedOpacity(parentOpacity);
    // A node that does not cascade passes on 255, so its ancestors' opacity stops here as well.
    uint8_t forChildren = cascadeOpacity_ ? mine : 255;
    if (clips_) renderer.pushClip(world.applyToRect(getClippingRect()));
    // Both rectangles are in this node's space, since a child's bounding box is given in its
    // parent's.
    auto visitChild = [&](Node* child) {
        if (visitedArea_ && !visitedArea_->intersectsRect(child->boundingBox())) return;
        child->visit(renderer, world, forChildren);
    };
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) visitChild(children_[i]);
    // Only the node's own picture is widened; children still get the plain world transform. Every
    // push in this method needs its pop, innermost first.
    if (const std::optional<Affine> widened = coversView_ ? viewWidening(renderer) : std::nullopt) {
        renderer.pushUnclipped();
        draw(renderer, *widened * world, mine);
        renderer.popClip();
    } else {
        draw(renderer, world, mine);
    }
    for (; i < children_.size(); ++i) visitChild(children_[i]);
    if (clips_) renderer.popClip();
    if (unclipped) renderer.popClip();
}

// For a 1024 x 768 design area and a view from x = -128 that is 1280 wide, the scale is 1.25, so x
// = 0 goes to -128 and x = 1024 to 1152. The result is applied on the left of a world transform.
std::optional<Affine> Node::viewWidening(const Renderer& renderer) {
    if (renderer.isDrawingTarget()) return std::nullopt;
    const Director& d = Director::instance();
    const Rect view = d.getVisibleRect();
    const Size design = d.getWinSize();
    if (view == Rect(0, 0, design.width, design.height)) return std::nullopt;
    return Affine::translation(view.origin.x, view.origin.y) *
           Affine::scaling(view.size.width / design.width, view.size.height / design.height);
}

}  // namespace qm
