#pragma once
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace qm {
class Sprite;
}

// The tailor who stands beside the child's work in the tailoring and hidden-object levels.
// Built from part pictures in two sub-layers (the face layer draws over the body layer); it
// breathes and blinks by itself, and an expression only swaps pictures, positions and which
// hand shows. The expression in force is whatever the last operation left.
class Tailor_Character : public qm::Layer {
public:
    static Tailor_Character* create();
    bool init() override;
    const char* className() const override { return "Tailor_Character"; }

    // Timed returns arrive here through the scheduler, hence the frame time argument.
    void Normal_Expression(float dt = 0);
    void Sad_Expression(float dt = 0);
    // Points at the task, and turns sad 2.0 s later for good.
    void First_Expression();
    // Happy hand and smile; the normal face comes back 1.5 s later.
    void Happy_Expression();
    // The happy face with the working hand, kept.
    void FinalHappy_Expression();
    // Eyes down and 3.0 s of the working hand's frames, ending on its last frame. Nothing
    // puts the eyes back.
    void Working_Animation();
    void Eye_Expression(float dt = 0);
    void Character_Breathing(float dt = 0);

    // What the sweep needs of her: the happy and normal hands out of the way at `at`, the
    // working hand shown; and her eyeballs placed at `left` and `right`.
    void putHandsAway(qm::Vec2 at);
    void placeEyeballs(qm::Vec2 left, qm::Vec2 right);

    // Her parts, as tests read them; none can be replaced from outside.
    struct Parts {
        qm::Layer* bodyLayer = nullptr;
        qm::Layer* faceLayer = nullptr;
        qm::Sprite* body = nullptr;
        qm::Sprite* shadow = nullptr;
        qm::Sprite* normalHand = nullptr;
        qm::Sprite* leftEyeWhite = nullptr;
        qm::Sprite* rightEyeWhite = nullptr;
        qm::Sprite* leftEyeball = nullptr;
        qm::Sprite* rightEyeball = nullptr;
        qm::Sprite* workingHand = nullptr;
        qm::Sprite* happyHand = nullptr;
        qm::Sprite* face = nullptr;
        qm::Sprite* leftEyelid = nullptr;
        qm::Sprite* rightEyelid = nullptr;
        qm::Sprite* hair = nullptr;
        qm::Sprite* leftEar = nullptr;
        qm::Sprite* rightEar = nullptr;
        qm::Sprite* nose = nullptr;
        qm::Sprite* lips = nullptr;
        qm::Sprite* leftEyebrow = nullptr;
        qm::Sprite* rightEyebrow = nullptr;
        qm::Sprite* pointingHand = nullptr;
    };
    const Parts& parts() const { return parts_; }

private:
    Parts parts_;

    void createParts();
};
