/*
 * Wipes the water drops with the eraser's rectangle at the tip and finishes the drying on a move
 * that finds no drop still wet. dried() then turns the flags Shower left in PageWork into the
 * page's reward. Afterwards it puts the towel down and clears both flags, so another mask or
 * cucumber drying needs a new wash.
 */
#include "game/levels/spa/tools/Towel.h"

#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

namespace {

// 0 leaves the praise line to chance.
struct DryStep {
    Milestone dried;
    int praiseLine;
};
constexpr DryStep kDries[3] = {{mask1Dried, 0}, {mask2Dried, 0}, {mask3Dried, 6}};

}  // namespace

void Towel::picked(Vec2 at) {
    spa.stopEyeBlink();
    held->setPosition(at);
    spa.eraser().setScale(kTowelScale * designScale());
}

// The eraser is the towel's wiping area; it draws nothing here.
void Towel::moved(const ToolTouch& t) {
    Sprite& eraser = spa.eraser();
    eraser.setPosition(t.tip);
    const Rect wipe = eraser.boundingBox();
    if (wipe.intersectsRect(spa.maskOverlay(2).boundingBox()))
        spa.tray().playThrottled("towel.mp3", kTowelSoundThrottle);
    if (!spa.wipeDrops(wipe)) dried();
}

void Towel::dried() {
    spa.setItemOpacity(item_, kDimmed);
    PageWork& work = spa.work();
    if (work.isMaskApplied && work.isShowerDone) {
        work.isMaskApplied = false;
        // Clearing this also keeps the cucumber branch below from using the same wash.
        work.isShowerDone = false;
        if (page_ == Page::Mask1 || page_ == Page::Mask2 || page_ == Page::Mask3) {
            // Works because the mask pages come first in Page: Mask2 is 1, which picks mask2Dried
            // and dirt layer 1.
            const int mask = int(page_);
            if (spa.reward(kDries[mask].dried, kBurstDelay, kPraiseDelay, kDries[mask].praiseLine))
                spa.removeDirt(mask);
        }
    }
    if (work.areCucumbersOn && work.isShowerDone) {
        work.areCucumbersOn = false;
        work.isShowerDone = false;
        if (page_ == Page::Cucumbers && puffiness_[0]->getScale() == 0 &&
            puffiness_[1]->getScale() == 0)
            spa.reward(cucumberFaceDried, kBurstDelay, kPraiseDelay, 0);
    }
    if (page_ == Page::Steam) spa.reward(steamFaceDried, kBurstDelay, kPraiseDelay, 0);
    spa.touchEndAction();
    spa.resetMaskOverlays();
    work.isShowerDone = false;
    work.isMaskApplied = false;
}

}  // namespace spa
