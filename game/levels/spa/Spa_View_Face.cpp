/*
 * Builds the dirty face out of sprites and runs the painting texture, the mask overlays and the
 * water drops on top of it. Removed dirt stays in the scene at scale 0, and both the snapshot and
 * the completion check read it that way. Painting is a cycle: setRenderTexture copies the face
 * into the texture, paintStroke rubs holes in it and reports on the checkpoints, and
 * clearRenderTexture empties it and asks for a new snapshot. setAllDirts and createPaintingTexture
 * have to run first, because the other methods use their sprites without null checks.
 */
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/AssetNames.h"
#include "game/app/Globals.h"
#include "game/helpers/LayoutTable.h"
#include "game/levels/spa/tools/SpaTool.h"
#include "game/levels/spa/Spa_View.h"

using namespace qm;
using namespace spa;

namespace {

Sprite* faceSprite(Layer* content, const std::string& file, Vec2 at, int z) {
    return placeRow(content, file.c_str(), at, {0.5f, 0.5f}, z, LayoutScale::Uniform);
}

// The ring starts hidden with its pulse already set up, so showing it takes no more than a
// visibility change. The base scale is seen only until the first step; after that the ring swings
// between pulse.first and pulse.second.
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

void Spa_View::setAllDirts() {
    dustLayer = faceSprite(contentLayer, "phase1_Mask_dust_mask.png", kDust, kOnFaceZ);
    maskOverlays[0] = faceSprite(contentLayer, "phase1_Mask_mask_1.png", kMask, kMaskHiddenZ);
    dotsLayer = faceSprite(contentLayer, "phase1_Mask_dote_mask.png", kDots, kOnFaceZ);
    maskOverlays[1] = faceSprite(contentLayer, "phase1_Mask_mask_2.png", kMask, kMaskHiddenZ);
    spotsLayer = faceSprite(contentLayer, "phase1_Mask_julri_mask.png", kSpots, kOnFaceZ);
    maskOverlays[2] = faceSprite(contentLayer, "phase1_Mask_mask_3.png", kMask, kMaskHiddenZ);

    for (int i = 0; i < 2; ++i)
        eyePuffiness[std::size_t(i)] = faceSprite(
            contentLayer, numberedName(kPuffinessPattern, i + 1), kPuffiness[i], kOnFaceZ);
    for (int i = 0; i < 2; ++i)
        darkCircles[std::size_t(i)] = faceSprite(
            contentLayer, numberedName(kDarkCirclePattern, i + 1), kDarkCircles[i], kOnFaceZ);
    for (int i = 0; i < kHairs; ++i) {
        // One index runs over both brows: with seven right hairs, i = 6 is right hair 7 and i = 7
        // becomes left hair 7 - 7 + 1 = 1. The hairs of a side share a single position.
        const bool right = i < kRightHairs;
        const std::string file = right ? numberedName(kRightHairPattern, i + 1)
                                       : numberedName(kLeftHairPattern, i - kRightHairs + 1);
        eyebrowHairs[std::size_t(i)] =
            faceSprite(contentLayer, file, right ? kRightBrow : kLeftBrow, kOnFaceZ);
    }
    for (int i = 0; i < kPimples; ++i)
        pimples[std::size_t(i)] =
            faceSprite(contentLayer, "phase1_Mask_pimpul.png", kPimpleSpots[i], kOnFaceZ);

    // The rings copy the placed positions of the sprites, so the dirt has to exist before this
    // point.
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

    // The drops get no position here; setDropAnimation places and shows them.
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
    contentLayer->addChild(paintingTexture, kPaintingTextureZ);

    // Drawn into the texture it clears it where the bubble is opaque. In the level itself it
    // sits behind everything and is parked far away.
    paintEraser = Sprite::create("phase1_Mask_water_bubble.png");
    paintEraser->setScale(kEraserScale * designScale());
    // The texture keeps its old colour times (1 - bubble alpha): alpha 1 leaves nothing, alpha
    // 0.25 leaves three quarters.
    paintEraser->setBlendFunc({blend::Zero, blend::OneMinusSrcAlpha});
    paintEraser->setPosition(kParked);
    contentLayer->addChild(paintEraser, kEraserZ);

    std::vector<Rect> checkpoints;
    for (const Vec2 c : kCheckpointCorners)
        checkpoints.emplace_back(c.x * unitX(), c.y * unitY(), kCheckpointSide * unitX(),
                                 kCheckpointSide * unitY());
    coverage.setCheckpoints(std::move(checkpoints));
    needsSnapshot = true;
}

void Spa_View::setRenderTexture() {
    // Painting that was broken off keeps its holes, because a new snapshot is taken only after
    // clearRenderTexture or at the start.
    if (!needsSnapshot) return;
    pageWork.isMaskApplied = false;
    needsSnapshot = false;
    // Whatever dirt is still on the face goes into the snapshot; removed dirt (scale 0) draws
    // nothing.
    paintingTexture->begin();
    // Drawing order is stacking order: the two character parts go first so that the dirt lands on
    // top. The mask overlays stay out, since they must appear through the holes.
    paintingTexture->visitInto(characterParts[0]);
    paintingTexture->visitInto(characterParts[1]);
    paintingTexture->visitInto(dustLayer);
    paintingTexture->visitInto(dotsLayer);
    paintingTexture->visitInto(spotsLayer);
    // One loop serves lists of different lengths: pass 1 draws puffiness, dark circle, pimple and
    // hair, while pass 12 has only the last hair left to draw.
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

// Texture, flag and coverage must be reset together. With old coverage left in place, the next
// mask would count strokes made for the previous one.
void Spa_View::clearRenderTexture() {
    paintingTexture->clear(0, 0, 0, 0);
    needsSnapshot = true;
    coverage.reset();
}

bool Spa_View::paintStroke(const Touch& touch, Vec2 offset) {
    // The conversion undoes the squeeze of the content layer: with the screen centre at 400, a
    // touch at 485 becomes 400 + 85 / 0.85 = 500.
    const Vec2 current = contentLayer->convertTouchToNodeSpace(touch);
    const Vec2 previous = contentLayer->convertToNodeSpace(
        Director::instance().convertToGL(touch.getPreviousLocationInView()));
    stampStroke(paintingTexture, paintEraser, current, previous, offset);
    // Coverage is measured with the eraser's box as the stroke leaves it, so this must follow
    // stampStroke.
    return coverage.cover(paintEraser->boundingBox());
}

void Spa_View::setDropAnimation() {
    const float s = designScale();
    for (int i = 0; i < kDrops; ++i) {
        Sprite* drop = waterDrops[std::size_t(i)];
        // A second call would otherwise stack new loops on the running ones, and the relative
        // moves would add up.
        drop->stopAllActions();
        drop->setPosition(design(kDropStarts[i]));
        drop->setScale(s);
        drop->setVisible(true);
        // Dividing by 2^32 - 1 brings a 32-bit random value into 0 to 1, so each drop gets its own
        // delay between kDropStartMin and kDropStartMin + kDropStartSpread.
        const float t =
            kDropStartMin + kDropStartSpread * float(double(random::next()) / 4294967295.0);
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(t), MoveBy::create(kDropTrickleTime, {0, -kDropTrickle * unitY()}),
            DelayTime::create(kDropRest), MoveBy::create(0, {0, kDropTrickle * unitY()}))));
        // Runs beside the trickle loop and uses the same t. The two stay in step as long as
        // kDropShrinkAfter + kDropShrinkTime equals kDropTrickleTime, as both then have the same
        // period.
        drop->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(t + kDropShrinkAfter), ScaleTo::create(kDropShrinkTime, 0),
            DelayTime::create(kDropRest), ScaleTo::create(0, s))));
    }
}

void Spa_View::stopDrops() {
    for (Sprite* drop : waterDrops) {
        drop->stopAllActions();
        drop->setVisible(false);
    }
}

bool Spa_View::wipeDrops(const Rect& area) {
    bool wet = false;
    for (Sprite* drop : waterDrops) {
        if (drop->boundingBox().intersectsRect(area)) {
            drop->stopAllActions();
            drop->setVisible(false);
        }
        // Running actions mark a drop as still wet. A drop wiped in this call already counts as
        // dry, so touching the last one returns false at once.
        wet |= drop->getNumberOfRunningActions() > 0;
    }
    return wet;
}

void Spa_View::resetMaskOverlays() {
    for (Sprite* overlay : maskOverlays) {
        overlay->setZOrder(kMaskHiddenZ);
        overlay->setOpacity(255);
    }
}

Sprite* Spa_View::dirtOf(int mask) const {
    const std::array<Sprite*, 3> dirt = {dustLayer, dotsLayer, spotsLayer};
    return dirt[std::size_t(mask)];
}

// The sprite itself stays alive, so the pointers used by the snapshot and the completion check
// remain valid.
void Spa_View::removeDirt(int mask) { dirtOf(mask)->setScale(0); }
