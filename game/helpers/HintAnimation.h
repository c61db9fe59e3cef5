#pragma once
#include "engine/scene/Layer.h"

namespace qm {
class Sprite;
}

// The pointing hand that shows the child what to do next, and a round indicator.
class HintAnimation : public qm::Layer {
public:
    static HintAnimation* create();
    bool init() override;
    const char* className() const override { return "HintAnimation"; }

    // A hand gliding from start to end, 50 x unitX to the right of both points; the repeat
    // count is taken as unsigned, so -1 is endless.
    void OneWayHintAnimation(float delay, float startX, float startY, float endX, float endY,
                             int repeatCount, int moveSeconds);
    // A hand blinking on one spot, invisible (scale 0) for the delay.
    void BlinkHint(qm::Vec2 point, float delay);
    void HideHint();
    void HideRoundHint();

    qm::Sprite* hand() const { return hand_; }

private:
    qm::Sprite* hand_ = nullptr;
    qm::Sprite* round_ = nullptr;
};
