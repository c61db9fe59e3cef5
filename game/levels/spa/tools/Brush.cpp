#include "game/levels/spa/tools/Brush.h"

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

namespace {

struct MaskPainting {
    int towel;
    const char* sound;
    float throttle;
    Vec2 brushOffset;  // the painting spot relative to the finger
    Milestone gate, earned;
    const char* line;
};
// Mask 1 praises again on a later visit as long as it has not been washed; masks 2 and 3 only
// once a game.
constexpr MaskPainting kMasks[3] = {
    {2, "blue mask.mp3", 1.0f, {85, 165}, mask1Washed, mask1Painted,
     "THIS MASK IS VERY NICE .mp3"},
    {5, "green mask.mp3", 1.0f, {-50, 190}, mask2Painted, mask2Painted,
     "IT'S A NATURAL MASK .mp3"},
    {8, "pink mask.mp3", 0.68f, {42, 150}, mask3Painted, mask3Painted,
     "YOU 'LL LOVE THE MASK .mp3"},
};

}  // namespace

void Brush::picked(Vec2 at) {
    const MaskPainting& m = kMasks[mask_];
    Sprite& overlay = spa.maskOverlay(mask_);
    spa.setItemOpacity(m.towel, kDimmed);
    held->setPosition(at);
    overlay.setZOrder(kMaskBeingPaintedZ);
    spa.work().isShowerDone = false;
    // A partly washed mask starts again from a fresh snapshot.
    if (overlay.getOpacity() != 255) spa.clearRenderTexture();
    spa.stopDrops();
    overlay.setOpacity(255);
    spa.setRenderTexture();
}

void Brush::moved(const ToolTouch& t) {
    const MaskPainting& m = kMasks[mask_];
    Sprite& overlay = spa.maskOverlay(mask_);
    Sprite& eraser = spa.eraser();
    eraser.setRotation(random::unit() * 360.0f);

    // The eraser still stands where the last stroke left it (parked before the first one).
    if (eraser.boundingBox().intersectsRect(overlay.boundingBox()))
        spa.tray().playThrottled(m.sound, m.throttle);

    if (!spa.paintStroke(t.touch, {m.brushOffset.x * unitX(), m.brushOffset.y * unitY()}))
        return;

    PageWork& work = spa.work();
    work.isMaskApplied = true;
    overlay.setZOrder(kMaskOnFaceZ);
    spa.clearRenderTexture();
    spa.touchEndAction();
    bool& said = work.maskVocalSaid[std::size_t(mask_)];
    if (!said && !spa.earned(m.gate)) {
        spa.earn(m.earned);
        said = true;
        spa.burst(overlay.getPosition(), kBurstDelay);
        spa.say(m.line);
    }
}

}  // namespace spa
