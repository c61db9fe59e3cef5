#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace qm {
class Touch;
}

// What every screen of the game shares: the touch-location point, the view-scaling steps,
// the gated back key and the touch switches, and the fixed order of building a screen.
class GameScreen : public qm::Layer {
public:
    // Anchor at the top centre and take the host's vertical scale at once.
    void ScaleMyView_Init();
    // Every frame: a pending scale request from the host is applied once, over 0.5 s.
    void ScaleMyView(float dt);
    void EnabledKeyBack(float dt = 0);
    void TouchOn();
    void TouchOff();
    // The back key of every level: all effects stop, touch and the back key go off, and the
    // level selection fades in over 1.0 s.
    void backToLevelSelection();

    // The touch-location point: the first touch of the latest event, in this layer's space.
    qm::Vec2 getTouchLocation() const { return location; }

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

protected:
    // Creation steps 1 to 3: the layer, the analytics screen name, touch on or off.
    void beginScreen(const char* analyticsName, bool touchOn);
    // Creation step 5: back key off, ScaleMyView every frame, EnabledKeyBack after the
    // delay, and ScaleMyView_Init where the screen uses it.
    void finishScreen(float backKeyDelay, bool scaleAtOnce);
    void recordTouch(const std::vector<qm::Touch*>& touches);
    // The debug line every screen writes at touch end.
    void logTouchPosition() const;

    qm::Vec2 location;
};

// A new scene holding one new screen layer (the screens' static scene()), with the screen's
// pictures for the margins of a frame of another shape (`T::kMarginArt`, see MarginArt).
template <class T>
qm::Scene* sceneWith() {
    qm::Scene* scene = qm::Scene::create();
    scene->setMarginArt(T::kMarginArt);
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

// The screens' static create(): allocate, initialise, hand to the reference counting.
template <class T>
T* createScreen() {
    return qm::createAutoreleased<T>();
}
