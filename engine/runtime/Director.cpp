#include "engine/runtime/Director.h"
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/SceneDispatch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Scene.h"

namespace qm {

Director& Director::instance() {
    static Director* d = new Director();  // lives for the process, like the game itself
    return *d;
}

namespace {
// Decoded pictures and pages (a megabyte and more) come straight from the system and go back
// to it when freed. glibc would otherwise raise this threshold after the first large free and
// put later pictures on the heap, whose pages stay resident after them.
constexpr int kLargeBufferBytes = 1 << 20;
}  // namespace

Director::Director()
    : touch_(std::make_unique<TouchDispatcher>()),
      notifications_(std::make_unique<NotificationCenter>()) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

TouchDispatcher& Director::getTouchDispatcher() { return *touch_; }
NotificationCenter& Director::getNotificationCenter() { return *notifications_; }

namespace {
void traceSceneStart(Scene* s) {
    Scene* shown = s;
    if (auto* t = dynamic_cast<TransitionFade*>(s)) shown = t->getInScene();
    trace::emit("scene", shown->rootLayerName());
}
}  // namespace

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log::warn("director", "runWithScene: null scene ignored");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    traceSceneStart(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log::warn("director", "replaceScene: null scene ignored");
        return;
    }
    if (next_) {
        log::warn("director", "replaceScene: a scene change was already pending this frame; "
                              "the earlier scene is dropped");
    }
    leaving::replacementAsked();
    next_ = scene;
}

bool Director::isInTransition() const { return running_ && running_->isTransition(); }

void Director::setNextScene() {
    RefPtr<Scene> incoming = next_;
    next_ = RefPtr<Scene>();
    RefPtr<Scene> old = running_;
    auto* transition = dynamic_cast<TransitionFade*>(incoming.get());
    if (transition) transition->setOutScene(old.get());
    if (old && !transition) {
        old->onExit();
        old->cleanup();
    }
    if (old && transition && old->isTransition()) {
        // A transition replaced by another: the first one ends at once.
        old->onExit();
        old->cleanup();
        transition->setOutScene(nullptr);
    }
    touch_->reset();
    running_ = incoming;
    if (!transition) sceneLeft_ = true;
    traceSceneStart(incoming.get());
    incoming->onEnter();
    if (!transition) incoming->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    frames::advance();
    ++totalFrames_;
    totalTime_ += dt;
    if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) {
        if (t->tick(dt)) {
            RefPtr<TransitionFade> keep(t);
            RefPtr<Scene> in(t->getInScene());
            t->onExit();
            t->cleanup();
            running_ = in;
            in->onEnterTransitionDidFinish();
            sceneLeft_ = true;
        }
    }
    actions_.update(dt);
    scheduler_.update(dt);
    // A scene asked for during this frame (or before it) takes over now, so that it is what
    // this frame draws; its own actions and timers start with the next frame.
    if (next_) setNextScene();
    drawScene();
    AutoreleasePool::drain();
    // The pictures of a screen just left are freed once the nodes that showed them are gone.
    if (sceneLeft_) {
        sceneLeft_ = false;
        TextureCache::instance().releaseUnused(TextureCache::kUnusedBudgetBytes);
#ifdef __GLIBC__
        // A screen's pictures, decoded and uploaded, leave large free stretches in the heap;
        // giving them back keeps the next screen from stacking on the last one's high mark.
        malloc_trim(0);
#endif
    }
}

void Director::stepFrames(unsigned count, float dt) {
    for (unsigned i = 0; i < count; ++i) mainLoop(dt);
}

void Director::setOverlay(Node* overlay) { overlay_ = overlay; }

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (running_) running_->drawInView(*renderer_);
    if (overlay_) overlay_->visit(*renderer_, Affine::identity(), 255);
    renderer_->endFrame();
}

void Director::setRenderer(Renderer* r) {
    if (r && r != renderer_ && dynamic_cast<GraphicsDevice*>(r) == graphics::device() &&
        graphics::device())
        graphics::device()->setDefaultValues(getVisibleRect());
    renderer_ = r;
}

void Director::setGLDefaultValues() {
    if (GraphicsDevice* d = graphics::device()) d->setDefaultValues(getVisibleRect());
}

void Director::setFrameSize(Size pixels) {
    const bool changed = pixels != frame_;
    frame_ = pixels;
    hasView_ = true;
    // A frame of a new shape shows another rectangle of design space.
    if (changed && policy_ == ViewPolicy::KeepShape) setGLDefaultValues();
}

void Director::setDesignResolutionSize(Size design) {
    if (design == design_) return;
    design_ = design;
    setGLDefaultValues();
}

void Director::setViewPolicy(ViewPolicy policy) {
    if (policy == policy_) return;
    policy_ = policy;
    setGLDefaultValues();
}

Rect Director::getVisibleRect() const {
    if (policy_ == ViewPolicy::ExactFit || frame_.width <= 0 || frame_.height <= 0 ||
        design_.width <= 0 || design_.height <= 0)
        return {0, 0, design_.width, design_.height};
    const float scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    const float w = frame_.width / scale, h = frame_.height / scale;
    return {(design_.width - w) / 2, (design_.height - h) / 2, w, h};
}

bool Director::isInDesignArea(Vec2 p) const {
    return Rect(0, 0, design_.width, design_.height).containsPoint(p);
}

Vec2 Director::convertToGL(Vec2 view) const {
    const Rect v = getVisibleRect();
    float fx = frame_.width > 0 ? v.size.width / frame_.width : 1;
    float fy = frame_.height > 0 ? v.size.height / frame_.height : 1;
    return {v.origin.x + view.x * fx, v.origin.y + (frame_.height - view.y) * fy};
}

Vec2 Director::convertToUI(Vec2 design) const {
    const Rect v = getVisibleRect();
    float fx = v.size.width > 0 ? frame_.width / v.size.width : 1;
    float fy = v.size.height > 0 ? frame_.height / v.size.height : 1;
    return {(design.x - v.origin.x) * fx, frame_.height - (design.y - v.origin.y) * fy};
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = RefPtr<Scene>();
    next_ = RefPtr<Scene>();
    overlay_ = RefPtr<Node>();
    touch_->reset();
    AutoreleasePool::drain();
    animating_ = true;
    hasView_ = false;
    frame_ = {1024, 768};
    design_ = {1024, 768};
    policy_ = ViewPolicy::ExactFit;
    totalTime_ = 0;
    totalFrames_ = 0;
}

}  // namespace qm
