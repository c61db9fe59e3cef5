/*
 * Sets up the dirt, its hit areas and the painting texture, and drives the mask brushes. Picking
 * up a brush raises its mask overlay, stops the drops and makes sure that the texture holds a
 * snapshot of the face. Each move then rubs the eraser through that snapshot until the coverage
 * reports all it needs, at which point the overlay takes over from the texture and the release
 * action runs. The brush and the level share the overlays, the eraser, the coverage and the
 * needsSnapshot flag, so the order of clearing and taking a snapshot matters.
 */
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/LayoutTable.h"
#include "game/levels/spa/Spa_Tools.h"
#include "game/levels/spa/Spa_View.h"

using namespace qm;
using namespace spa;

namespace {

// One row per mask, indexed by the brush's mask_. The towel is an index into panelItems, and sound
// and throttle go together to playThrottled.
struct MaskPainting {
    int towel;
    const char* sound;
    float throttle;
    Vec2 brushOffset;  // the painting spot relative to the finger
    // Praise is given only while gate is not yet earned, and giving it earns the other one. Where
    // both are the same milestone, as for masks 2 and 3, the first praise closes its own gate.
    Spa_View::Milestone gate, earned;
    const char* line;
};
// Mask 1 praises again on a later visit as long as it has not been washed; masks 2 and 3 only
// once a game.
constexpr MaskPainting kMasks[3] = {
    {2, "blue mask.mp3", 1.0f, {85, 165}, Spa_View::mask1Washed, Spa_View::mask1Painted,
     "THIS MASK IS VERY NICE .mp3"},
    {5, "green mask.mp3", 1.0f, {-50, 190}, Spa_View::mask2Painted, Spa_View::mask2Painted,
     "IT'S A NATURAL MASK .mp3"},
    {8, "pink mask.mp3", 0.68f, {42, 150}, Spa_View::mask3Painted, Spa_View::mask3Painted,
     "YOU 'LL LOVE THE MASK .mp3"},
};

Sprite* faceSprite(Layer* content, const char* file, Vec2 at, int z) {
    return placeRow(content, file, at, {0.5f, 0.5f}, z, LayoutScale::Uniform);
}

// Pulse scales are given in design terms and multiplied by designScale, so the ring keeps its
// proportion to the face on other screens.
Sprite* indicator(Layer* content, Vec2 at, Pulse pulse) {
    const float s = designScale();
    Sprite* ring = Sprite::create("round-indication.png");
    ring->setScale(pulse.base * s);
    ring->setPosition(at);
    ring->setVisible(false);
    content->addChild(ring, kIndicatorZ);
    ring->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kIndicatorPulseStep, pulse.first * s),
                         ScaleTo::create(kIndicatorPulseStep, pulse.second * s))));
    return ring;
}

}  // namespace

// Runs in dependent stages: sprites first, then the rings that read their positions, then the
// pluck points, and last the spot sets, which combine all three.
void Spa_View::setAllDirts() {
    dustLayer = faceSprite(contentLayer, "phase1_Mask_dust_mask.png", kDust, kOnFaceZ);
    maskOverlays[0] = faceSprite(contentLayer, "phase1_Mask_mask_1.png", kMask, kMaskHiddenZ);
    dotsLayer = faceSprite(contentLayer, "phase1_Mask_dote_mask.png", kDots, kOnFaceZ);
    maskOverlays[1] = faceSprite(contentLayer, "phase1_Mask_mask_2.png", kMask, kMaskHiddenZ);
    spotsLayer = faceSprite(contentLayer, "phase1_Mask_julri_mask.png", kSpots, kOnFaceZ);
    maskOverlays[2] = faceSprite(contentLayer, "phase1_Mask_mask_3.png", kMask, kMaskHiddenZ);

    // The longest name, such as phase1_Mask_right_7.png, takes 23 characters plus the terminator,
    // which leaves room in the 32 bytes for a two-digit number.
    char file[32];
    for (int i = 0; i < 2; ++i) {
        std::snprintf(file, sizeof file, "phase1_Mask_Round_%d.png", i + 1);
        eyePuffiness[std::size_t(i)] = faceSprite(contentLayer, file, kPuffiness[i], kOnFaceZ);
    }
    for (int i = 0; i < 2; ++i) {
        std::snprintf(file, sizeof file, "phase1_Mask_Under_%d.png", i + 1);
        darkCircles[std::size_t(i)] = faceSprite(contentLayer, file, kDarkCircles[i], kOnFaceZ);
    }
    for (int i = 0; i < kHairs; ++i) {
        const bool right = i < kRightHairs;
        // Both formats take exactly one int, so the picture number can be chosen separately: i =
        // 11 gives left hair 11 - 7 + 1 = 5.
        std::snprintf(file, sizeof file,
                      right ? "phase1_Mask_right_%d.png" : "phase1_Mask_left_%d.png",
                      right ? i + 1 : i - kRightHairs + 1);
        eyebrowHairs[std::size_t(i)] =
            faceSprite(contentLayer, file, right ? kRightBrow : kLeftBrow, kOnFaceZ);
    }
    for (int i = 0; i < kPimples; ++i)
        pimples[std::size_t(i)] =
            faceSprite(contentLayer, "phase1_Mask_pimpul.png", kPimpleSpots[i], kOnFaceZ);

    for (int i = 0; i < kPimples; ++i)
        pimpleIndicators[std::size_t(i)] =
            indicator(contentLayer, pimples[std::size_t(i)]->getPosition(), kPimplePulse);
    // The first hair of each side stands for the whole brow, as the hairs of a side are placed at
    // the same point.
    eyebrowIndicators[0] = indicator(contentLayer, eyebrowHairs[0]->getPosition(), kEyebrowPulse);
    eyebrowIndicators[1] =
        indicator(contentLayer, eyebrowHairs[kRightHairs]->getPosition(), kEyebrowPulse);
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = darkCircles[std::size_t(i)]->getPosition();
        darkCircleIndicators[std::size_t(i)] = indicator(
            contentLayer, {at.x, at.y - kDarkCircleIndicatorBelow * unitY()}, kDarkCirclePulse);
    }

    // Hairs of one side cannot be told apart by sprite position, so each has a pluck point of its
    // own.
    for (int i = 0; i < kHairs; ++i) pluckPoints[std::size_t(i)] = design(kPluckPoints[i]);
    buildSpotSets();

    for (Sprite*& drop : waterDrops) {
        drop = Sprite::create("phase1_Mask_water_bubble.png");
        drop->setScale(designScale());
        drop->setVisible(false);
        contentLayer->addChild(drop, kDropZ);
    }
}

// Ties each piece of dirt to its ring and, where one is given, to a hit rectangle. The rectangles
// are computed once from the current positions, so moving a sprite later would leave its rectangle
// behind.
void Spa_View::buildSpotSets() {
    const float side = kPluckSide * designScale();
    for (int k = 0; k < kHairs; ++k) {
        const Vec2 p = pluckPoints[std::size_t(k)];
        // All hairs of a side share one ring: k = 0 to 6 use ring 0, k = 7 to 11 use ring 1.
        hairs.add({eyebrowHairs[std::size_t(k)], eyebrowIndicators[k < kRightHairs ? 0 : 1],
                   Rect(p.x - kPluckHalf * unitX(), p.y - kPluckHalf * unitY(), side, side)});
    }
    for (int i = 0; i < kPimples; ++i) {
        Sprite* pimple = pimples[std::size_t(i)];
        const Size picture = pimple->getContentSize();
        const Vec2 c = pimple->getPosition();
        // The area reaches a full picture size from the centre each way, which makes small pimples
        // easier to hit: a 20 by 20 picture at (300, 500) gives a 40 by 40 area from (280, 480).
        pimpleSpots.add({pimple, pimpleIndicators[std::size_t(i)],
                         Rect(c.x - picture.width, c.y - picture.height, 2 * picture.width,
                              2 * picture.height)});
    }
    // Dark circles carry no rectangle, only the sprite and its ring.
    for (int i = 0; i < 2; ++i)
        darkCircleSpots.add(
            {darkCircles[std::size_t(i)], darkCircleIndicators[std::size_t(i)], std::nullopt});
}

void Spa_View::createPaintingTexture() {
    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    paintingTexture = RenderTexture::create(int(W), int(H));
    paintingTexture->setPosition(W / 2, H / 2);
    contentLayer->addChild(paintingTexture, kPaintingTextureZ);

    // Drawn into the texture it clears it where the bubble is opaque. In the level itself it
    // sits behind everything and is parked far away.
    eraser = Sprite::create("phase1_Mask_water_bubble.png");
    eraser->setScale(kEraserScale * designScale());
    eraser->setBlendFunc({blend::Zero, blend::OneMinusSrcAlpha});
    eraser->setPosition(kParked);
    contentLayer->addChild(eraser, kEraserZ);

    // Corners and sides are scaled by unitX and unitY separately, so on a screen of another shape
    // the checkpoints become oblong along with the layout.
    std::vector<Rect> checkpoints;
    for (const Vec2 c : kCheckpointCorners)
        checkpoints.emplace_back(c.x * unitX(), c.y * unitY(), kCheckpointSide * unitX(),
                                 kCheckpointSide * unitY());
    coverage.setCheckpoints(std::move(checkpoints));
    needsSnapshot = true;
}

// Needs the character parts and all dirt sprites in place. Taking the snapshot also withdraws
// isMaskApplied, because the face is then unpainted again.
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

// Only empties the texture; the face is copied in again by the next setRenderTexture call, which
// the raised flag lets through.
void Spa_View::clearRenderTexture() {
    paintingTexture->clear(0, 0, 0, 0);
    needsSnapshot = true;
    coverage.reset();
}

// An overlay at full opacity keeps its texture and coverage, so a brush put down halfway carries
// on from there.
void BrushTool::picked(Vec2 at) {
    const MaskPainting& m = kMasks[mask_];
    Sprite* overlay = spa.maskOverlays[std::size_t(mask_)];
    spa.panelItems[std::size_t(m.towel)]->setOpacity(kDimmed);
    held->setPosition(at);
    overlay->setZOrder(kMaskBeingPaintedZ);
    spa.isShowerDone = false;
    // A partly washed mask starts again from a fresh snapshot.
    if (overlay->getOpacity() != 255) spa.clearRenderTexture();
    // The opacity may be restored only after the test above, which reads it to recognise a partly
    // washed mask. The snapshot comes last so that it sees the flag set by clearRenderTexture.
    spa.stopDrops();
    overlay->setOpacity(255);
    spa.setRenderTexture();
}

// Handles one drag step: sound, stroke, coverage test and, once the face is covered, the finish.
void BrushTool::moved(const ToolTouch& t) {
    const MaskPainting& m = kMasks[mask_];
    Sprite* overlay = spa.maskOverlays[std::size_t(mask_)];
    Sprite* eraser = spa.eraser;
    // A random turn for each move keeps the stamped edge from repeating. It also changes the
    // bounding box used by the tests below.
    eraser->setRotation(random::unit() * 360.0f);

    // The eraser still stands where the last stroke left it (parked before the first one).
    if (eraser->boundingBox().intersectsRect(overlay->boundingBox()))
        spa.tray.playThrottled(m.sound, m.throttle);

    // Both ends of the stroke must be in content-layer coordinates, as that is where the texture
    // and the checkpoints lie. The previous point comes in view coordinates and needs convertToGL
    // first.
    const Vec2 current = spa.contentLayer->convertTouchToNodeSpace(t.touch);
    const Vec2 previous = spa.contentLayer->convertToNodeSpace(
        Director::instance().convertToGL(t.touch.getPreviousLocationInView()));
    stampStroke(spa.paintingTexture, eraser, current, previous,
                {m.brushOffset.x * unitX(), m.brushOffset.y * unitY()});
    if (!spa.coverage.cover(eraser->boundingBox())) return;

    // Reached once per painting: the overlay is lifted to its finished level, and the texture with
    // its holes is emptied as it is no longer needed. The release action then runs from within the
    // move, without waiting for the finger to lift.
    spa.isMaskApplied = true;
    overlay->setZOrder(kMaskOnFaceZ);
    spa.clearRenderTexture();
    spa.touchEndAction();
    // The finish above happens for every completed painting, but milestone, burst and line need
    // both a silent maskVocalSaid and an open gate. Repainting a praised mask therefore works
    // without a reward.
    if (!spa.maskVocalSaid[std::size_t(mask_)] && !spa.milestones[m.gate]) {
        spa.milestones.earnOnce(m.earned);
        spa.maskVocalSaid[std::size_t(mask_)] = true;
        spa.toolCompleteBurst(overlay->getPosition(), kBurstDelay);
        spa.voice.say(m.line);
    }
}

// Can be called again while drops are running: every drop is stopped and put back to its start,
// full size and visible, before new loops begin.
void Spa_View::setDropAnimation() {
    const float s = designScale();
    for (int i = 0; i < kDrops; ++i) {
        Sprite* drop = waterDrops[std::size_t(i)];
        drop->stopAllActions();
        drop->setPosition(design(kDropStarts[i]));
        drop->setScale(s);
        drop->setVisible(true);
        const float t =
            kDropStartMin + kDropStartSpread * float(double(random::next()) / 4294967295.0);
        // The zero-time move up cancels the trickle exactly, so a drop does not drift however
        // often the loop repeats. It rests at scale 0 meanwhile if the shrink has ended.
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(t), MoveBy::create(kDropTrickleTime, {0, -kDropTrickle * unitY()}),
            DelayTime::create(kDropRest), MoveBy::create(0, {0, kDropTrickle * unitY()}))));
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(t + kDropShrinkAfter), ScaleTo::create(kDropShrinkTime, 0),
            DelayTime::create(kDropRest), ScaleTo::create(0, s))));
    }
}

// Position and scale stay wherever the loops were cut off; setDropAnimation restores them.
void Spa_View::stopDrops() {
    for (Sprite* drop : waterDrops) {
        drop->stopAllActions();
        drop->setVisible(false);
    }
}

// Full opacity matters as much as the level: BrushTool::picked takes anything below 255 for a
// partly washed mask and discards the painting.
void Spa_View::resetMaskOverlays() {
    for (Sprite* overlay : maskOverlays) {
        overlay->setZOrder(kMaskHiddenZ);
        overlay->setOpacity(255);
    }
}
