#include "engine/runtime/SceneDispatch.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Scene.h"

namespace qm {

namespace {
// Resolved when the scope opens: a node that removes itself in its own callback and then asks
// for a sound is still its scene's code.
bool active = false;
Scene* scene = nullptr;

Scene* sceneOf(Ref* target) {
    auto* node = dynamic_cast<Node*>(target);
    if (!node) return nullptr;
    while (node->getParent()) node = node->getParent();
    return dynamic_cast<Scene*>(node);
}

// The screen in front: the running scene, or the incoming one while a fade runs (it runs from
// the start of the fade; the outgoing one is already on its way out).
Scene* currentScene() {
    Scene* running = Director::instance().getRunningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) return fade->getInScene();
    return running;
}

// The scene a stop-all or a replacement request comes from, when that is the current one.
Scene* actingCurrentScene() {
    Scene* current = currentScene();
    if (active && scene != current) return nullptr;
    return current;
}
}  // namespace

DispatchScope::DispatchScope(Ref* target) : outerActive_(active), outerScene_(scene) {
    active = true;
    scene = sceneOf(target);
}

DispatchScope::~DispatchScope() {
    active = outerActive_;
    scene = outerScene_;
}

namespace leaving {

Scene* dispatchingScene() { return active ? scene : nullptr; }

void stoppedAllEffects() {
    if (Scene* s = actingCurrentScene()) s->markStoppedAllEffects();
}

void replacementAsked() {
    if (Scene* s = actingCurrentScene()) s->markReplacementAsked();
}

bool refusesSound() {
    Scene* s = dispatchingScene();
    return s && s->isLeaving();
}

}  // namespace leaving
}  // namespace qm
