#pragma once
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Scheduler.h"

namespace qm {

class Action;
class Renderer;
class Touch;

// The scene-graph node. Placement is by anchor point: the anchor (normalised, default the
// centre) sits at `position` in the parent's space, and scale and rotation turn about it.
// Nodes that ignore the anchor for placement (layers, scenes, menus) put their lower-left
// corner at `position` but still scale and rotate about the anchor.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // Children ordered by z, equal z in the order they were added.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // With clean-up the child's actions and timers stop for good; without, they only pause
    // and resume if the child is added again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The horizontal scale; callers that scale non-uniformly read getScaleX/Y.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    // Children are drawn only inside the clipping rectangle when set: by default the content
    // rectangle, or the rectangle given in this node's own space (a scroll view centred on
    // its position).
    void setClipsChildren(bool clip) { clips_ = clip; }
    bool clipsChildren() const { return clips_; }
    void setClippingRect(const Rect& local) { clipRect_ = local; }
    Rect getClippingRect() const;
    // When set, only the children whose bounding boxes meet `local` (this node's own space) are
    // visited: for a node whose children draw inside their own boxes, such as a scroll view's
    // cells, most of them out of sight. Unset, the default, visits every child.
    void setVisitedArea(std::optional<Rect> local) { visitedArea_ = local; }
    // A node that covers the whole view (a popup's backdrop): when the frame shows margins
    // around the design area (Director::getVisibleRect), the node's own picture is drawn
    // stretched from the design area to the visible rectangle, over the margins, with every
    // clip lifted; its children are drawn as ever. Nothing changes when the view is the design
    // area, nor inside a target.
    void setCoversView(bool on) { coversView_ = on; }
    bool coversView() const { return coversView_; }
    // A node drawn over the margins too: when the scene is cut to the design area (a frame of
    // another shape, Scene::drawInView), this node and its children are drawn with every clip
    // lifted, as they are placed (falling snow over the whole view).
    void setDrawnInMargins(bool on) { drawnInMargins_ = on; }
    bool isDrawnInMargins() const { return drawnInMargins_; }
    // Opacity of this node multiplies into its children's when set (menus and menu items).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // Transforms.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // View point (pixels, origin top left) to this node's space, through the director's view.
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle in the parent's space; a node whose content does not start at its
    // origin says where it lies instead.
    virtual Rect boundingBox() const;

    // Running state: a node runs while it is in the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's and its children's actions and timers for good.
    virtual void cleanup();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned getNumberOfRunningActions() const;

    // Timers. Member callbacks are keyed by the member pointer, so scheduling the same member
    // twice keeps the first timer (see Scheduler::schedule).
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleCallback([self, fn](float dt) { (self->*fn)(dt); }, keyOf(fn), interval, repeat,
                         delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleCallback(keyOf(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isCallbackScheduled(keyOf(fn));
    }
    void scheduleCallback(TimerCallback cb, const TimerKey& key, float interval,
                          unsigned repeat, float delay);
    void scheduleOnce(TimerCallback cb, float delay, const TimerKey& key) {
        scheduleCallback(std::move(cb), key, 0, 0, delay);
    }
    void unscheduleCallback(const TimerKey& key);
    bool isCallbackScheduled(const TimerKey& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing: visit sorts the children, draws those below z 0, itself, then the rest.
    virtual void visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const Affine& world, uint8_t opacity) {}
    // The opacity the node draws with: its own, times its parent's when the parent cascades.
    uint8_t displayedOpacity(uint8_t parentOpacity) const;

    // Node class name for the runner's dump.
    virtual const char* className() const { return "Node"; }

    void sortAllChildren();

    // Nodes are made by their create() factories and owned through reference counts.
    Node();
    ~Node() override;

protected:

    template <class F>
    static TimerKey keyOf(F fn) {
        TimerKey key(sizeof(fn), '\0');
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }

    // The design area to the visible rectangle, when the frame shows margins and `renderer`
    // draws to the screen.
    static std::optional<Affine> viewWidening(const Renderer& renderer);

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool clips_ = false;
    std::optional<Rect> clipRect_;
    std::optional<Rect> visitedArea_;
    bool cascadeOpacity_ = false;
    bool coversView_ = false;
    bool drawnInMargins_ = false;
    bool running_ = false;
    int zOrder_ = 0;
    int tag_ = -1;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenDirty_ = false;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(std::size_t index, bool cleanup);
};

}  // namespace qm
