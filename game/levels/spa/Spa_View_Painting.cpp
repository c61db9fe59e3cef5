#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/Spa_View.h"
#include "game/menus/SettingPanel.h"

using namespace qm;

namespace {

constexpr int kOnFace = 1;
constexpr int kMaskHidden = -10;
constexpr int kMaskBeingPainted = 29;
constexpr int kPaintingTexture = 30;
constexpr int kMaskOnFace = 31;

const Vec2 kDust{548.97f, 448.77f};
const Vec2 kDots{580.9f, 443.83f};
const Vec2 kSpots{574.91f, 472.77f};
// The three masks share one place over the face; mask 1's is the face centre of the bursts.
const Vec2 kMask{558.96f, 437.8f};
const Vec2 kPuffiness[2] = {{510.05f, 503.73f}, {654.67f, 510.7f}};
const Vec2 kDarkCircles[2] = {{512.97f, 483.71f}, {656.78f, 507.7f}};
const Vec2 kRightBrow{652.73f, 580.58f};
const Vec2 kLeftBrow{509.89f, 552.61f};
const Vec2 kPimpleSpots[Spa_View::kPimples] = {
    {601.82f, 600.52f}, {516.05f, 428.83f}, {482.01f, 342.98f}, {617.87f, 284.13f},
    {692.77f, 450.8f}};

constexpr int kIndicatorZ = 50;

// The part [t0, t1] of from + t * dir (0 <= t <= 1) that lies within `area`; false when none.
bool segmentWithin(Vec2 from, Vec2 dir, const Rect& area, double& t0, double& t1) {
    const double p[] = {-dir.x, dir.x, -dir.y, dir.y};
    const double q[] = {from.x - area.minX(), area.maxX() - from.x, from.y - area.minY(),
                        area.maxY() - from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    return t0 <= t1;
}
// Indicator pulses: two scale-to steps, as multiples of the design scale.
struct Pulse {
    float base, first, second;
};
constexpr Pulse kPimplePulse{1.0f, 0.5f, 0.6f};
constexpr Pulse kEyebrowPulse{1.0f, 0.6f, 0.7f};
constexpr Pulse kDarkCirclePulse{0.6f, 0.5f, 0.6f};
constexpr float kPulseStep = 0.3f;
constexpr float kDarkCircleIndicatorBelow = 20;

// In hair order: right hairs 1-7, then left hairs 1-5.
const Vec2 kPluckPoints[Spa_View::kHairs] = {
    {616.73f, 579.61f}, {635.7f, 591.52f},  {657.75f, 591.52f},  {633.76f, 566.64f},
    {652.73f, 574.58f}, {677.69f, 571.58f}, {682.72f, 582.61f},  {542.97f, 568.58f},
    {512.97f, 574.58f}, {524.97f, 548.64f}, {502.92f, 546.61f}, {479.09f, 533.64f}};

constexpr int kDropZ = 48;
const Vec2 kDropStarts[Spa_View::kDrops] = {
    {631.81f, 610.49f}, {531.94f, 592.58f}, {574.91f, 550.67f}, {606.84f, 494.73f},
    {622.9f, 429.8f},   {568.91f, 463.77f}, {519.94f, 434.83f}, {449.09f, 428.83f},
    {436.12f, 480.79f}, {435.15f, 355.95f}, {518.0f, 354.01f},  {490.11f, 300.1f},
    {562.91f, 292.07f}, {623.87f, 263.13f}, {667.8f, 340.96f},  {695.69f, 417.88f},
    {676.72f, 478.76f}};
constexpr float kDropTrickle = 10;

// Lower-left corners of the mask checkpoints, 5 x 5 design units each.
const Vec2 kCheckpointCorners[Spa_View::kCheckpoints] = {
    {674.78f, 598.58f}, {648.67f, 611.55f}, {619.82f, 618.52f}, {586.9f, 616.49f},
    {552.86f, 613.49f}, {532.91f, 597.52f}, {549.94f, 577.58f}, {573.93f, 591.52f},
    {605.87f, 584.55f}, {588.85f, 559.58f}, {579.93f, 531.7f},  {603.76f, 507.7f},
    {589.82f, 482.74f}, {623.87f, 473.74f}, {638.78f, 440.83f}, {614.79f, 432.8f},
    {594.85f, 456.8f},  {656.78f, 469.77f}, {691.64f, 479.74f}, {673.8f, 441.8f},
    {701.69f, 446.82f}, {694.72f, 410.83f}, {695.69f, 372.98f}, {679.8f, 339.01f},
    {666.83f, 315.01f}, {636.84f, 314.04f}, {656.78f, 285.1f},  {633.76f, 259.16f},
    {593.87f, 257.13f}, {610.9f, 288.1f},   {577.99f, 323.04f}, {571.99f, 292.07f},
    {541.02f, 271.08f}, {490.11f, 289.07f}, {524.0f, 304.07f},  {541.99f, 339.01f},
    {453.15f, 319.07f}, {491.09f, 335.04f}, {519.94f, 372.98f}, {438.07f, 355.95f},
    {425.1f, 393.89f},  {474.06f, 367.95f}, {465.15f, 408.89f}, {501.95f, 404.91f},
    {544.91f, 415.86f}, {548.97f, 449.82f}, {508.92f, 443.83f}, {472.12f, 450.8f},
    {435.15f, 438.8f},  {439.04f, 472.77f}, {437.1f, 519.7f}};
constexpr float kCheckpointSide = 5;

constexpr float kEraserScale = 2;

struct MaskPainting {
    int towel;
    const char* sound;
    float throttle;
    Vec2 brushOffset;  // the painting spot relative to the finger
    Spa_View::Milestone gate, earned;
    const char* line;
};
// Mask 1 praises again on a later visit as long as it has not been washed; masks 2 and 3 only
// once a game.
const MaskPainting kMasks[3] = {
    {2, "blue mask.mp3", 1.0f, {85, 165}, Spa_View::mask1Washed, Spa_View::mask1Painted,
     "THIS MASK IS VERY NICE .mp3"},
    {5, "green mask.mp3", 1.0f, {-50, 190}, Spa_View::mask2Painted, Spa_View::mask2Painted,
     "IT'S A NATURAL MASK .mp3"},
    {8, "pink mask.mp3", 0.68f, {42, 150}, Spa_View::mask3Painted, Spa_View::mask3Painted,
     "YOU 'LL LOVE THE MASK .mp3"},
};


Sprite* faceSprite(Layer* content, const char* file, Vec2 at, int z) {
    Sprite* s = Sprite::create(file);
    s->setScale(designScale());
    s->setPosition(Spa_View::design(at));
    content->addChild(s, z);
    return s;
}

Sprite* indicator(Layer* content, Vec2 at, Pulse pulse) {
    const float s = designScale();
    Sprite* ring = Sprite::create("round-indication.png");
    ring->setScale(pulse.base * s);
    ring->setPosition(at);
    ring->setVisible(false);
    content->addChild(ring, kIndicatorZ);
    ring->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kPulseStep, pulse.first * s), ScaleTo::create(kPulseStep, pulse.second * s))));
    return ring;
}

}  // namespace

void Spa_View::setAllDirts() {
    dustLayer = faceSprite(contentLayer, "phase1_Mask_dust_mask.png", kDust, kOnFace);
    maskOverlays[0] = faceSprite(contentLayer, "phase1_Mask_mask_1.png", kMask, kMaskHidden);
    dotsLayer = faceSprite(contentLayer, "phase1_Mask_dote_mask.png", kDots, kOnFace);
    maskOverlays[1] = faceSprite(contentLayer, "phase1_Mask_mask_2.png", kMask, kMaskHidden);
    spotsLayer = faceSprite(contentLayer, "phase1_Mask_julri_mask.png", kSpots, kOnFace);
    maskOverlays[2] = faceSprite(contentLayer, "phase1_Mask_mask_3.png", kMask, kMaskHidden);

    char file[32];
    for (int i = 0; i < 2; ++i) {
        std::snprintf(file, sizeof file, "phase1_Mask_Round_%d.png", i + 1);
        eyePuffiness[std::size_t(i)] = faceSprite(contentLayer, file, kPuffiness[i], kOnFace);
    }
    for (int i = 0; i < 2; ++i) {
        std::snprintf(file, sizeof file, "phase1_Mask_Under_%d.png", i + 1);
        darkCircles[std::size_t(i)] = faceSprite(contentLayer, file, kDarkCircles[i], kOnFace);
    }
    for (int i = 0; i < kHairs; ++i) {
        const bool right = i < kRightHairs;
        std::snprintf(file, sizeof file, right ? "phase1_Mask_right_%d.png" : "phase1_Mask_left_%d.png",
                      right ? i + 1 : i - kRightHairs + 1);
        eyebrowHairs[std::size_t(i)] =
            faceSprite(contentLayer, file, right ? kRightBrow : kLeftBrow, kOnFace);
    }
    for (int i = 0; i < kPimples; ++i)
        pimples[std::size_t(i)] =
            faceSprite(contentLayer, "phase1_Mask_pimpul.png", kPimpleSpots[i], kOnFace);

    for (int i = 0; i < kPimples; ++i)
        pimpleIndicators[std::size_t(i)] =
            indicator(contentLayer, pimples[std::size_t(i)]->getPosition(), kPimplePulse);
    eyebrowIndicators[0] = indicator(contentLayer, eyebrowHairs[0]->getPosition(), kEyebrowPulse);
    eyebrowIndicators[1] =
        indicator(contentLayer, eyebrowHairs[kRightHairs]->getPosition(), kEyebrowPulse);
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = darkCircles[std::size_t(i)]->getPosition();
        darkCircleIndicators[std::size_t(i)] = indicator(
            contentLayer, {at.x, at.y - kDarkCircleIndicatorBelow * unitY()}, kDarkCirclePulse);
    }

    for (int i = 0; i < kHairs; ++i) pluckPoints[std::size_t(i)] = design(kPluckPoints[i]);

    for (Sprite*& drop : waterDrops) {
        drop = Sprite::create("phase1_Mask_water_bubble.png");
        drop->setScale(designScale());
        drop->setVisible(false);
        contentLayer->addChild(drop, kDropZ);
    }
}

void Spa_View::createPaintingTexture() {
    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    paintingTexture = RenderTexture::create(int(W), int(H));
    paintingTexture->setPosition(W / 2, H / 2);
    contentLayer->addChild(paintingTexture, kPaintingTexture);

    // Drawn into the texture it clears it where the bubble is opaque. In the level itself it
    // sits behind everything and is parked far away.
    eraser = Sprite::create("phase1_Mask_water_bubble.png");
    eraser->setScale(kEraserScale * designScale());
    eraser->setBlendFunc({blend::Zero, blend::OneMinusSrcAlpha});
    eraser->setPosition(kParked);
    contentLayer->addChild(eraser, -1);

    for (int i = 0; i < kCheckpoints; ++i) {
        const Vec2 c = kCheckpointCorners[i];
        checkpoints[std::size_t(i)] = Rect(c.x * unitX(), c.y * unitY(),
                                           kCheckpointSide * unitX(), kCheckpointSide * unitY());
    }
    checkpointHit = {};
    needsSnapshot = true;
}

void Spa_View::setRenderTexture() {
    if (!needsSnapshot) return;
    isMaskApplied = false;
    needsSnapshot = false;
    // Whatever dirt is still on the face goes into the snapshot; removed dirt (scale 0) draws
    // nothing.
    paintingTexture->begin();
    paintingTexture->visitInto(characterParts[0]);
    paintingTexture->visitInto(characterParts[1]);
    paintingTexture->visitInto(dustLayer);
    paintingTexture->visitInto(dotsLayer);
    paintingTexture->visitInto(spotsLayer);
    for (int i = 1; i <= kHairs; ++i) {
        if (i <= 2) {
            paintingTexture->visitInto(eyePuffiness[std::size_t(i - 1)]);
            paintingTexture->visitInto(darkCircles[std::size_t(i - 1)]);
        }
        if (i <= kPimples) paintingTexture->visitInto(pimples[std::size_t(i - 1)]);
        paintingTexture->visitInto(eyebrowHairs[std::size_t(i - 1)]);
    }
    paintingTexture->end();
}

void Spa_View::clearRenderTexture() {
    paintingTexture->clear(0, 0, 0, 0);
    needsSnapshot = true;
    checkpointHit = {};
}

void Spa_View::pickUpBrush(int mask, Vec2 at) {
    const MaskPainting& m = kMasks[mask];
    Sprite* overlay = maskOverlays[std::size_t(mask)];
    isTouchLocked = true;
    selectedTool = 3 * mask;
    Audio::instance().playEffect("tap button.mp3");
    panelBrushes[std::size_t(mask)]->stopAllActions();
    panelBrushes[std::size_t(mask)]->setScale(0);
    panelItems[std::size_t(m.towel)]->setOpacity(kDimmed);

    heldBrushes[std::size_t(mask)]->setPosition(at);
    overlay->setZOrder(kMaskBeingPainted);
    isShowerDone = false;
    // A partly washed mask starts again from a fresh snapshot.
    if (overlay->getOpacity() != 255) clearRenderTexture();
    stopDrops();
    overlay->setOpacity(255);
    setRenderTexture();
}

void Spa_View::paint(int mask, const Touch& touch) {
    const MaskPainting& m = kMasks[mask];
    Sprite* overlay = maskOverlays[std::size_t(mask)];
    hint->HideHint();
    settingPanel->HideSettingPanel();
    heldBrushes[std::size_t(mask)]->setPosition(location);
    eraser->setRotation(random::unit() * 360.0f);

    // The eraser still stands where the last stroke left it (parked before the first one).
    if (eraser->boundingBox().intersectsRect(overlay->boundingBox()) && !isToolSoundPlaying) {
        isToolSoundPlaying = true;
        toolSoundId = Audio::instance().playEffect(m.sound);
        scheduleOnce(&Spa_View::setIsSFX, m.throttle);
    }

    const Vec2 current = contentLayer->convertTouchToNodeSpace(touch);
    const Vec2 previous = contentLayer->convertToNodeSpace(
        Director::instance().convertToGL(touch.getPreviousLocationInView()));
    // In double: a finger far off the glass would square to infinity in float.
    const double d = std::hypot(double(previous.x) - current.x, double(previous.y) - current.y);
    const Vec2 offset{m.brushOffset.x * unitX(), m.brushOffset.y * unitY()};
    paintingTexture->begin();
    const Vec2 back = previous - current;
    if (d > 1 && std::isfinite(back.x) && std::isfinite(back.y)) {
        // Only the stamps that can reach the texture are drawn: a finger far off the glass (a
        // move to -1e9) would otherwise stamp once per point of the whole distance.
        const Size brush = eraser->boundingBox().size;
        const float margin = std::max(brush.width, brush.height);
        const Size area = paintingTexture->getContentSize();
        double t0 = 0, t1 = 1;
        if (segmentWithin(current + offset, back,
                          Rect(-margin, -margin, area.width + 2 * margin, area.height + 2 * margin),
                          t0, t1)) {
            // Stamps k = 0 .. floor(d) - 1 lie at k / d of the way back to the previous point.
            const double first = std::ceil(t0 * d);
            const double last = std::min(std::floor(t1 * d), std::floor(d) - 1);
            const int count = int(std::min(last - first, (t1 - t0) * d + 1)) + 1;
            for (int i = 0; i < count; ++i) {
                eraser->setPosition(current + back * float((first + i) / d) + offset);
                paintingTexture->visitInto(eraser);
            }
        }
    }
    paintingTexture->end();

    const Rect under = eraser->boundingBox();
    for (int i = 0; i < kCheckpoints; ++i)
        if (checkpoints[std::size_t(i)].intersectsRect(under)) checkpointHit[std::size_t(i)] = true;
    for (bool hit : checkpointHit)
        if (!hit) return;

    isMaskApplied = true;
    overlay->setZOrder(kMaskOnFace);
    clearRenderTexture();
    touchEndAction();
    if (!maskVocalSaid[std::size_t(mask)] && !milestones[m.gate]) {
        milestones[m.earned] = true;
        maskVocalSaid[std::size_t(mask)] = true;
        toolCompleteBurst(overlay->getPosition(), 0.2f);
        sayLine(m.line);
    }
}

void Spa_View::setDropAnimation() {
    const float s = designScale();
    for (int i = 0; i < kDrops; ++i) {
        Sprite* drop = waterDrops[std::size_t(i)];
        drop->stopAllActions();
        drop->setPosition(design(kDropStarts[i]));
        drop->setScale(s);
        drop->setVisible(true);
        const float t = 0.3f + 1.2f * float(double(random::next()) / 4294967295.0);
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(t), MoveBy::create(2.0f, {0, -kDropTrickle * unitY()}),
            DelayTime::create(0.2f), MoveBy::create(0, {0, kDropTrickle * unitY()}))));
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(t + 0.5f), ScaleTo::create(1.5f, 0), DelayTime::create(0.2f),
            ScaleTo::create(0, s))));
    }
}

void Spa_View::stopDrops() {
    for (Sprite* drop : waterDrops) {
        drop->stopAllActions();
        drop->setVisible(false);
    }
}

void Spa_View::resetMaskOverlays() {
    for (Sprite* overlay : maskOverlays) {
        overlay->setZOrder(kMaskHidden);
        overlay->setOpacity(255);
    }
}
