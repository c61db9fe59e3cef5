/*
 * Washes the face under the water: on a mask page by timed ticks that fade the painted mask, on
 * the cucumber page as soon as the water meets a slice or an eye. moved() puts the hit box at the
 * tip, then starts a wash timer on it or calls one of the two cucumber-page washes. The hit box
 * carries the timers, so stopping its actions halts the fading. The flags a wash leaves in
 * PageWork decide what Towel rewards.
 */
#include "game/levels/spa/tools/Shower.h"

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

namespace {

struct WashStep {
    Milestone washed;
    int praiseLine;
    int towel;
};
constexpr WashStep kWashes[3] = {{mask1Washed, 2, 2}, {mask2Washed, 4, 5}, {mask3Washed, 3, 8}};

}  // namespace

void Shower::picked(Vec2 at) {
    spa.stopEyeBlink();
    held->setPosition(at);
    parts_.spray->resetSystem();
    parts_.spray->setPosition(at.x + kSpray.x * unitX(), at.y + kSpray.y * unitY());
}

void Shower::released() {
    parts_.hitBox->setPosition(kParked);
    parts_.hitBox->stopAllActions();
    parts_.spray->stopSystem();
}

void Shower::moved(const ToolTouch& t) {
    parts_.spray->setPosition(t.tip);
    parts_.hitBox->setPosition(t.tip);
    const Rect water = parts_.hitBox->boundingBox();

    if (mask_ != kCucumberPage) {
        bool overMask = false;
        for (int mask = 0; mask < 3; ++mask)
            overMask |= water.intersectsRect(spa.maskOverlay(mask).boundingBox());
        // Every move over the mask adds one more wash timer, so scrubbing washes faster than
        // holding still.
        if (overMask && !spa.work().isShowerDone)
            parts_.hitBox->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(kWashTick), CallFunc::create([this] { setShower(); }))));
        return;
    }

    // Slices come before the eyes: water that meets both takes only the slices off, and the eyes
    // wait for a move that meets no slice.
    for (Sprite* cucumber : parts_.faceCucumbers) {
        if (water.intersectsRect(cucumber->boundingBox())) {
            washCucumbersOff();
            return;
        }
    }
    if (water.intersectsRect(eyeRect(0)) || water.intersectsRect(eyeRect(1))) washEyes();
}

void Shower::washCucumbersOff() {
    spa.tray().playThrottled("Cucumber pick out.mp3", 0);
    for (int i = 0; i < 2; ++i) {
        // Exactly 0, because Towel::dried() compares this scale with 0 before it rewards the dried
        // face.
        parts_.puffiness[std::size_t(i)]->setScale(0);
        parts_.plateCucumbers[std::size_t(i)]->runAction(Sequence::create(
            DelayTime::create(kWashedCucumberBackOnPlate), ScaleTo::create(0, unitY())));
        parts_.faceCucumbers[std::size_t(i)]->runAction(Sequence::create(
            DelayTime::create(kWashedCucumberWait),
            MoveBy::create(kWashedCucumberSlide, {0, -kCucumberWashedOff * unitY()}),
            Place::create(kParked)));
    }
    PageWork& work = spa.work();
    // areCucumbersOn stays as it is while isShowerDone goes back to false, so the towel's cucumber
    // reward still needs washEyes() afterwards.
    work.isShowerDone = false;
    if (work.areCucumbersOn)
        spa.reward(cucumbersWashed, kCucumbersWashedReward, kCucumbersWashedReward, 2);
    parts_.hitBox->stopAllActions();
    spa.setItemOpacity(kCucumberPageTowel, kAvailable);
    spa.setDropAnimation();
    spa.clearRenderTexture();
    spa.resetMaskOverlays();
    work.isMaskApplied = false;
    work.cucumberOnEye = {};
    work.cucumberPlaced = {};
    spa.tray().releaseAfter(kShowerHandOver);
}

void Shower::washEyes() {
    PageWork& work = spa.work();
    work.isShowerDone = true;
    parts_.hitBox->stopAllActions();
    spa.setItemOpacity(kCucumberPageTowel, kAvailable);
    spa.setDropAnimation();
    spa.clearRenderTexture();
    for (int mask : {0, 2}) {
        spa.maskOverlay(mask).setZOrder(kMaskHiddenZ);
        spa.maskOverlay(mask).setOpacity(255);
    }
    work.isMaskApplied = false;
    work.cucumberOnEye = {};
    work.cucumberPlaced = {};
    spa.tray().releaseAfter(kShowerHandOver);
}

// Reads kWashes[mask_], so it must not run on the cucumber page, where mask_ is -1; moved() starts
// timers only on the mask pages.
void Shower::setShower() {
    PageWork& work = spa.work();
    if (work.isShowerDone || !spa.tray().isHolding(this)) {
        if (work.isShowerDone) parts_.hitBox->stopAllActions();
        return;
    }
    // Opacities are 8-bit and wrap like them.
    const uint8_t first = uint8_t(spa.maskOverlay(0).getOpacity() - kWashStep);
    // Overlays 1 and 2 follow one step below overlay 0: with a step of 10, an overlay 0 at 255
    // goes to 245 and the others to 235.
    spa.maskOverlay(0).setOpacity(first);
    spa.maskOverlay(1).setOpacity(uint8_t(first - kWashStep));
    spa.maskOverlay(2).setOpacity(uint8_t(first - kWashStep));
    bool washedOff = false;
    for (int mask = 0; mask < 3; ++mask)
        washedOff |= spa.maskOverlay(mask).getOpacity() <= kWashedOff;
    if (!washedOff) return;

    spa.resetMaskOverlays();
    const WashStep& wash = kWashes[mask_];
    // Without a painted mask reward() is not called and no milestone is earned, yet the wash still
    // ends and the towel becomes available.
    if (work.isMaskApplied && spa.reward(wash.washed, kBurstDelay, kPraiseDelay, wash.praiseLine))
        spa.removeDirt(mask_);
    // isMaskApplied is kept, since Towel::dried() rewards a mask only when both flags are set.
    work.isShowerDone = true;
    parts_.hitBox->stopAllActions();
    spa.setItemOpacity(wash.towel, kAvailable);
    spa.clearRenderTexture();
    spa.setDropAnimation();
    spa.tray().releaseAfter(kWashedHandOver);
}

}  // namespace spa
