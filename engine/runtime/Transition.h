#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace qm {

// The round fade: the outgoing scene fades to black during the first half, the incoming one
// fades in from black during the second half. The incoming scene runs from the start; the
// outgoing one keeps running until the end, then exits and is cleaned up.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming,
                                  Color3B color = Color3B::black());
    bool init(float duration, Scene* incoming, Color3B color);
    const char* className() const override { return "TransitionFade"; }
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return float(duration_); }
    // Progress 0..1.
    float progress() const;
    // Black overlay opacity 0..255 for the current progress.
    uint8_t overlayOpacity() const;

    // Director hooks.
    void setOutScene(Scene* out) { out_ = out; }
    // Advances the fade; true when it has finished on this step.
    bool tick(float dt);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) override;
    // The shown scene as the screen shows it, and the fade over the whole view, margins too.
    void drawInView(Renderer& renderer) override;

private:
    void drawOverlay(Renderer& renderer, const Affine& world, const Rect& rect) const;

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_ = 1;
    double elapsed_ = 0;
    bool finished_ = false;
    Color3B color_;
};

}  // namespace qm
