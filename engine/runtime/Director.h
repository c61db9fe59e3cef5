#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Scheduler.h"

namespace qm {

class Node;
class Scene;
class Renderer;
class TouchDispatcher;
class NotificationCenter;

// How the design area meets a frame of another shape.
enum class ViewPolicy {
    // Stretched to the frame with independent horizontal and vertical factors: the whole frame
    // is the design area (the tablets' policy, and the runner's by default).
    ExactFit,
    // Scaled by one factor to the largest size that fits, centred: the frame shows the design
    // area and, beside or above and below it, more of the design space around it (margins).
    KeepShape,
};

// Runs the scene and the frame loop. The design space is 1024 x 768, shown in the frame (the
// view's pixel size) by the view policy.
class Director {
public:
    static Director& instance();

    void runWithScene(Scene* scene);
    // The switch happens at the end of the current frame, after its timers and before it is
    // drawn (called between frames: at the end of the next one). A second replace before then
    // wins; the scene it displaces is dropped (logged) without ever running.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // True while a transition scene is running: no touch or key reaches either scene.
    bool isInTransition() const;

    // One frame: the running fade, actions, timers and per-frame callbacks, a pending scene
    // change, drawing.
    void mainLoop(float dt);
    // Runs `count` frames of `dt` (the tests' and runner's fixed-step driver).
    void stepFrames(unsigned count, float dt = 1.0f / 60.0f);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    // A node drawn over every scene (the desktop's statistics overlay); nullptr for none.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }
    bool isDisplayStats() const { return displayStats_; }
    // Total game time stepped while animating.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // The view: frame size in pixels and design resolution.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    bool hasView() const { return hasView_; }
    void setHasView(bool v) { hasView_ = v; }
    void setDesignResolutionSize(Size design);
    Size getWinSize() const { return design_; }
    // Applies to the current frame at once (projection, touches); ExactFit until set.
    void setViewPolicy(ViewPolicy policy);
    ViewPolicy getViewPolicy() const { return policy_; }
    // The rectangle of design space the frame shows: the design area under ExactFit; under
    // KeepShape the design area and the margins around it (origin negative where they are).
    Rect getVisibleRect() const;
    Size getVisibleSize() const { return getVisibleRect().size; }
    Vec2 getVisibleOrigin() const { return getVisibleRect().origin; }
    // True for a design point inside the design area (edges included): only there does the
    // game answer a touch.
    bool isInDesignArea(Vec2 design) const;
    // View point (pixels, origin top left) to design point (origin bottom left) and back.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 design) const;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher();
    NotificationCenter& getNotificationCenter();

    // Drawing goes here; without one nothing is drawn. A renderer that is also the installed
    // graphics device (a GPU's) gets the design space's defaults first.
    void setRenderer(Renderer* r);
    Renderer* getRenderer() const { return renderer_; }
    // Draws the running scene (or the transition) into the current renderer.
    void drawScene();
    // Puts the projection and blend defaults back to the design space's, through the
    // installed graphics device (nothing without one).
    void setGLDefaultValues();

    // Ends the running scene and forgets everything (tests start from a clean director).
    void reset();

private:
    Director();
    void setNextScene();

    Scheduler scheduler_;
    ActionManager actions_;
    std::unique_ptr<TouchDispatcher> touch_;
    std::unique_ptr<NotificationCenter> notifications_;
    RefPtr<Scene> running_;
    RefPtr<Node> overlay_;
    RefPtr<Scene> next_;
    Renderer* renderer_ = nullptr;
    Size frame_{1024, 768};
    Size design_{1024, 768};
    ViewPolicy policy_ = ViewPolicy::ExactFit;
    bool hasView_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    bool sceneLeft_ = false;
    double interval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    uint64_t totalFrames_ = 0;
};

}  // namespace qm
