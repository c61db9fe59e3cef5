#pragma once

namespace qm {

class Ref;
class Scene;

// Whose code is running. The scheduler, the action manager and the touch and key dispatch call
// game code on behalf of a target; the scene at the top of the target's parents owns that code
// for as long as the scope lives. Scopes nest; the innermost one counts.
class DispatchScope {
public:
    explicit DispatchScope(Ref* target);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    bool outerActive_;
    Scene* outerScene_;
};

// A leaving screen is silent: a scene that, while it was the current screen (the running scene,
// or the incoming one of a fade), stopped all effects and asked the director for its
// replacement, in either order, has its own sounds refused from then on. Its fade, actions and
// timers still run; sounds asked for outside any dispatch (the director's scene changes, host
// callbacks) and by other scenes' code are always heard.
namespace leaving {

// The scene whose code is running; nullptr outside any dispatch or for a target in no scene.
Scene* dispatchingScene();
// The audio facade and the director report the two steps here.
void stoppedAllEffects();
void replacementAsked();
// True when the code running now belongs to a leaving scene.
bool refusesSound();

}  // namespace leaving
}  // namespace qm
