#pragma once
#include "game/app/GameScreen.h"

// The first scene: the launch picture, stretched over the window, shown while the title
// screen is being built on the first frame.
class SplashActivity : public GameScreen {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-splash";
    static qm::Scene* scene() { return sceneWith<SplashActivity>(); }
    static SplashActivity* create() { return createScreen<SplashActivity>(); }
    bool init() override;
    const char* className() const override { return "SplashActivity"; }

    // Hands over to the title screen, without transition.
    void redirect(float dt);
    // The splash's own view scaling: anchored at the bottom edge.
    void ScaleMyViewTopAds(float dt);

    void keyBackClicked() override {}

private:
    qm::Size windowSize;
    float stretchX = 1, stretchY = 1;
};
