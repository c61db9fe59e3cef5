/*
 * Builds the tailor from a table of part pictures, then drives her face, hands and idle motion.
 * The two sub-layers come first, createParts fills them from kParts, and init ends by starting the
 * repeating timers for breath and blink. The expressions all work on the sprites in parts_: each
 * sets the visibility of some hands itself and passes a table of looks to wear, which changes the
 * lips and eyebrows. Two of them also leave a one-shot timer that brings on another expression.
 * The other operations use the part pointers directly, so init must have succeeded before they are
 * called.
 */
#include "game/helpers/Tailor_Character.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"

using namespace qm;

namespace {

using Part = Sprite* Tailor_Character::Parts::*;
using T = Tailor_Character::Parts;

// Which node a part hangs from, and so what its position is measured in: design points for the two
// layers, the body picture's own coordinates for bodySprite.
enum class Parent { bodyLayer, faceLayer, bodySprite };
// Every part scales by unitY except the eyeballs (designScale) and the shadow, which sits in
// the body sprite's own coordinates and keeps its plain scale.
enum class Scaling { byUnitY, byDesignScale, plain };

constexpr Parent kBodyLayer = Parent::bodyLayer;
constexpr Parent kFaceLayer = Parent::faceLayer;
constexpr Scaling kByUnitY = Scaling::byUnitY;

// One part to build. createParts stores the sprite in the member that `part` points to, so another
// part of these kinds needs only a member in Parts and a row in kParts.
struct PartRow {
    Part part;
    const char* file;
    Parent parent;
    int z;
    Vec2 at;
    Vec2 scale;
    // Also decides whether `scale` counts: byDesignScale uses designScale() alone, so the {1, 1}
    // in the eyeball rows has no effect.
    Scaling scaling;
    bool visible;
    // Rows that stop before this field get a centred anchor and no rotation. The working hand is
    // placed by its top centre instead, and the lips are tilted by -5.
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0;
};

// In creation order: equal z draws in the order added, so the face covers the eye whites and
// eyeballs, and the eyelids, hair and features cover the face.
constexpr PartRow kParts[] = {
    {&T::body, "Tailor_body.png", kBodyLayer, 1, {521, 300}, {1.07f, 1}, kByUnitY, true},
    // Placed at (half the body's width, the shadow's height) in the body's coordinates.
    {&T::shadow, "Ph3_Char_Shadow.png", Parent::bodySprite, -1, {}, {1.0f, 1.4f}, Scaling::plain,
     true},
    {&T::normalHand, "normal_hand.png", kBodyLayer, 1, {513, 512}, {1, 1}, kByUnitY, true},
    {&T::leftEyeWhite, "char1_white_part_L.png", kFaceLayer, 1, {493, 607}, {1, 1}, kByUnitY, true},
    {&T::rightEyeWhite, "char1_white_part_R.png", kFaceLayer, 1, {530, 609}, {1, 1}, kByUnitY, true},
    {&T::leftEyeball, "char1_eyeball_L.png", kFaceLayer, 1, {494, 608}, {1, 1},
     Scaling::byDesignScale, true},
    {&T::rightEyeball, "char1_eyeball_R.png", kFaceLayer, 1, {530, 609}, {1, 1},
     Scaling::byDesignScale, true},
    {&T::workingHand, "clean_H_2.png", kBodyLayer, 1, {540, 575}, {1, 1}, kByUnitY, false,
     {0.5f, 1.0f}},
    {&T::happyHand, "hand_12.png", kBodyLayer, 1, {509, 547}, {1, 1}, kByUnitY, false},
    {&T::face, "char1_face.png", kFaceLayer, 1, {514, 610}, {1.15f, 1}, kByUnitY, true},
    {&T::leftEyelid, "char1_eye_ani_L_1.png", kFaceLayer, 1, {495, 607}, {1.12f, 1}, kByUnitY, true},
    {&T::rightEyelid, "char1_eye_ani_R_1.png", kFaceLayer, 1, {529, 608}, {1.12f, 1}, kByUnitY, true},
    {&T::hair, "hair.png", kFaceLayer, 1, {513, 609}, {1.01f, 1}, kByUnitY, true},
    {&T::leftEar, "char1_ear_L.png", kFaceLayer, 0, {478, 602}, {1, 1}, kByUnitY, true},
    {&T::rightEar, "char1_ear_R.png", kFaceLayer, 0, {550, 603}, {1, 1}, kByUnitY, true},
    {&T::nose, "char1_nose.png", kFaceLayer, 1, {513, 605}, {1, 1}, kByUnitY, true},
    {&T::lips, "char1_lips_14.png", kFaceLayer, 1, {513, 579}, {1, 1}, kByUnitY, true,
     {0.5f, 0.5f}, -5},
    {&T::leftEyebrow, "char1_eyebrow_L_5.png", kFaceLayer, 1, {493, 615}, {1, 1}, kByUnitY, true},
    {&T::rightEyebrow, "char1_eyebrow_R_5.png", kFaceLayer, 1, {532, 615}, {1, 1}, kByUnitY, true},
    {&T::pointingHand, "hand_2.png", kFaceLayer, 1, {508, 538}, {1, 1}, kByUnitY, false},
};

constexpr int kBodyLayerZ = 5;
constexpr int kFaceLayerZ = 6;
constexpr int kHiddenObjectLevel = 3;
constexpr Vec2 kHiddenObjectShift{-120, 40};

// A feature's picture and where it goes; keepsPlace leaves the position as it is.
struct Look {
    Part part;
    const char* file;
    Vec2 at;
    bool keepsPlace;
};

// Not quite the face she starts with: kParts puts both eyebrows at height 615, and the first
// return to normal moves them to 614 and 616.
constexpr Look kNormalFace[] = {
    {&T::leftEyebrow, "char1_eyebrow_L_5.png", {492, 614}, false},
    {&T::rightEyebrow, "char1_eyebrow_R_5.png", {531, 616}, false},
    {&T::lips, "char1_lips_14.png", {513, 579}, false},
};
constexpr Look kSadFace[] = {
    {&T::leftEyebrow, "char1_eyebrow_L_3.png", {491, 614}, false},
    {&T::rightEyebrow, "char1_eyebrow_R_3.png", {532, 616}, false},
    {&T::lips, "char1_lips_5.png", {513, 579}, false},
};
constexpr Look kFirstFace[] = {
    {&T::lips, "char1_lips_12.png", {513, 578}, false},
    {&T::leftEyebrow, "char1_eyebrow_L_5.png", {491, 611}, false},
    {&T::rightEyebrow, "char1_eyebrow_R_5.png", {532, 611}, false},
};
// The eyebrow pictures are those of the normal face; only their height differs, the left going
// from 614 to 620 and the right from 616 to 620.
constexpr Look kHappyFace[] = {
    {&T::leftEyebrow, "char1_eyebrow_L_5.png", {493, 620}, false},
    {&T::rightEyebrow, "char1_eyebrow_R_5.png", {527, 620}, false},
    {&T::lips, "char1_lips_17.png", {513, 579}, false},
};
// The right eyebrow's {0, 0} is not used. It stays where the last expression put it, at (527, 620)
// after the happy face or (531, 616) after the normal one.
constexpr Look kFinalHappyFace[] = {
    {&T::leftEyebrow, "char1_eyebrow_L_5.png", {493, 619}, false},
    {&T::rightEyebrow, "char1_eyebrow_R_5.png", {0, 0}, true},
    {&T::lips, "char1_lips_17.png", {513, 579}, false},
};

// Measured against the starting places in kParts, the left eyeball drops 2.5 points from 608 and
// the right one 2 points from 609.
constexpr Vec2 kLeftEyeballDown{494, 605.5f};
constexpr Vec2 kRightEyeballDown{530, 607};

constexpr float kSadAfter = 2.0f;
constexpr float kNormalAfter = 1.5f;
constexpr float kWorkingFrame = 0.2f;
constexpr unsigned kWorkingCycles = 5;
constexpr float kBlinkFrame = 0.2f;
constexpr float kBlinkEvery = 3.0f;
// Two halves of 2.0 s fill the 4.0 s between breaths exactly. Longer halves need a longer interval
// too, or a breath would start before the last one had come back down.
constexpr float kBreathEvery = 4.0f;
constexpr float kBreathHalf = 2.0f;
constexpr float kBreathRise = 2;
constexpr float kBreathSwell = 1.005f;
// The sub-layers swell about a point 40 % up their height.
constexpr Vec2 kBreathAnchor{0.5f, 0.4f};

}  // namespace

// `at` is used as given, without design(), so the caller passes a converted point. No expression
// moves these hands back: normalHand stays away even when Normal_Expression makes it visible.
void Tailor_Character::putHandsAway(Vec2 at) {
    parts_.happyHand->setPosition(at);
    parts_.normalHand->setPosition(at);
    parts_.workingHand->setVisible(true);
}

// Takes converted points as well. This is how the eyes can be raised after Working_Animation has
// lowered them.
void Tailor_Character::placeEyeballs(Vec2 left, Vec2 right) {
    parts_.leftEyeball->setPosition(left);
    parts_.rightEyeball->setPosition(right);
}

Tailor_Character* Tailor_Character::create() { return createAutoreleased<Tailor_Character>(); }

bool Tailor_Character::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(false);
    setTouchEnabled(true);

    parts_.bodyLayer = Layer::create();
    addChild(parts_.bodyLayer, kBodyLayerZ);
    parts_.faceLayer = Layer::create();
    addChild(parts_.faceLayer, kFaceLayerZ);
    // whichLevel is read only here, so it must be set before the tailor is created. Both
    // sub-layers get the same shift, which keeps the face on the body.
    if (whichLevel == kHiddenObjectLevel) {
        parts_.bodyLayer->setPosition(design(kHiddenObjectShift));
        parts_.faceLayer->setPosition(design(kHiddenObjectShift));
    }

    createParts();

    schedule(&Tailor_Character::Character_Breathing, kBreathEvery);
    schedule(&Tailor_Character::Eye_Expression, kBlinkEvery);
    return true;
}

void Tailor_Character::createParts() {
    for (const PartRow& row : kParts) {
        Sprite* part = Sprite::create(row.file);
        part->setAnchorPoint(row.anchor);
        part->setRotation(row.rotation);
        part->setVisible(row.visible);
        switch (row.scaling) {
            case Scaling::byUnitY:
                part->setScale(row.scale.x * unitY(), row.scale.y * unitY());
                break;
            case Scaling::byDesignScale:
                part->setScale(designScale());
                break;
            // The body's scale applies to its child as well, so the shadow ends up 1.07 x unitY
            // wide and 1.4 x unitY high.
            case Scaling::plain:
                part->setScale(row.scale.x, row.scale.y);
                break;
        }
        switch (row.parent) {
            case Parent::bodyLayer:
                part->setPosition(design(row.at));
                parts_.bodyLayer->addChild(part, row.z);
                break;
            case Parent::faceLayer:
                part->setPosition(design(row.at));
                parts_.faceLayer->addChild(part, row.z);
                break;
            // Reads parts_.body, so the body's row has to stay ahead of the shadow's in kParts.
            case Parent::bodySprite:
                part->setPosition(parts_.body->getContentSize().width / 2,
                                  part->getContentSize().height);
                parts_.body->addChild(part, row.z);
                break;
        }
        parts_.*row.part = part;
    }
}

namespace {
// Puts a table of looks on the tailor. Features that the table leaves out keep their picture and
// place, so each table lists both eyebrows and the lips to replace whatever the last expression
// left.
template <std::size_t N>
void wear(Tailor_Character* tailor, const Look (&looks)[N]) {
    for (const Look& look : looks) {
        Sprite* part = tailor->parts().*look.part;
        part->setTexture(look.file);
        if (!look.keepsPlace) part->setPosition(design(look.at));
    }
}
}  // namespace

void Tailor_Character::Normal_Expression(float) {
    parts_.normalHand->setVisible(true);
    parts_.happyHand->setVisible(false);
    parts_.pointingHand->setVisible(false);
    wear(this, kNormalFace);
}

void Tailor_Character::Sad_Expression(float) {
    parts_.normalHand->setVisible(true);
    parts_.pointingHand->setVisible(false);
    wear(this, kSadFace);
}

void Tailor_Character::First_Expression() {
    parts_.normalHand->setVisible(false);
    parts_.pointingHand->setVisible(true);
    wear(this, kFirstFace);
    // No expression cancels this timer. With Happy_Expression called 1 s into the wait, the sad
    // face still comes 1 s later, and the normal face 0.5 s after that.
    scheduleOnce(&Tailor_Character::Sad_Expression, kSadAfter);
}

void Tailor_Character::Happy_Expression() {
    parts_.normalHand->setVisible(false);
    parts_.happyHand->setVisible(true);
    wear(this, kHappyFace);
    scheduleOnce(&Tailor_Character::Normal_Expression, kNormalAfter);
}

void Tailor_Character::FinalHappy_Expression() {
    parts_.normalHand->setVisible(false);
    parts_.workingHand->setVisible(true);
    wear(this, kFinalHappyFace);
}

void Tailor_Character::Working_Animation() {
    parts_.leftEyeball->setPosition(design(kLeftEyeballDown));
    parts_.rightEyeball->setPosition(design(kRightEyeballDown));
    parts_.happyHand->setVisible(false);
    parts_.normalHand->setVisible(false);
    parts_.workingHand->setVisible(true);
    // Five rounds of three 0.2 s frames. The last frame, clean_H_2.png, is also the picture the
    // hand was created with, and the hand stays visible afterwards.
    parts_.workingHand->runAction(Animate::create(Animation::create(
        {"clean_H_3.png", "clean_H_1.png", "clean_H_2.png"}, kWorkingFrame, kWorkingCycles)));
}

// A blink takes 0.4 s, well within the 3.0 s between blinks, and ends on the picture each eyelid
// was created with.
void Tailor_Character::Eye_Expression(float) {
    parts_.leftEyelid->runAction(Animate::create(
        Animation::create({"char1_eye_ani_L_10.png", "char1_eye_ani_L_1.png"}, kBlinkFrame)));
    parts_.rightEyelid->runAction(Animate::create(
        Animation::create({"char1_eye_ani_R_10.png", "char1_eye_ani_R_1.png"}, kBlinkFrame)));
}

// Both sub-layers run the same motion, so face and body stay together. The moves are relative,
// which keeps the shift of the hidden-object level, while the scale returns to exactly 1.
void Tailor_Character::Character_Breathing(float) {
    for (Layer* layer : {parts_.bodyLayer, parts_.faceLayer}) {
        layer->setAnchorPoint(kBreathAnchor);
        layer->runAction(Sequence::create(
            Spawn::create(MoveBy::create(kBreathHalf, {0, kBreathRise * unitY()}),
                          ScaleTo::create(kBreathHalf, 1.0f, kBreathSwell)),
            Spawn::create(MoveBy::create(kBreathHalf, {0, -kBreathRise * unitY()}),
                          ScaleTo::create(kBreathHalf, 1.0f, 1.0f))));
    }
}
