/*
 * Lets the child drag the broom to the dust and shows the sweep that follows. The drag itself is
 * left to drag_, while this class adds the sounds, the hint, the target and the setting panel
 * around it. The level is reached through the pointers and callbacks in level_, so attach() must
 * come before any other call. Meeting the target only reports to the level, which answers with
 * sweep() and later finishSweep().
 */
#include "game/levels/hidden/tools/Broom.h"

#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/hidden/HiddenObject_Layout.h"
#include "game/levels/hidden/Pulse.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace hidden;

namespace {
// Whichever finger: the level hands on only the first touch of each event.
constexpr int kAnyFinger = 0;
// The broom hangs from the finger by its middle and is back home at once.
constexpr Vec2 kFromFinger{0, 0};
constexpr float kNoGlide = 0;
}  // namespace

void Broom::attach(Level level, Sprite* dust, Sprite* broom, Sprite* target,
                   Sprite* sweepingDust) {
    // The callbacks are moved into level_, so the level argument must not be used below this line.
    level_ = std::move(level);
    drag_.attach(broom, target, design(kBroomHome), kFromFinger, kNoGlide,
                 DragTool::Fingers::Any);
    dust_ = dust;
    target_ = target;
    sweepingDust_ = sweepingDust;

    target_->setVisible(false);
    // The target beats from the start, even while hidden, so pickUpBroom() has only to make it
    // visible.
    target_->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kSweepTargetBeat, kSweepTargetSmall), DelayTime::create(kSweepTargetRest),
        ScaleTo::create(kSweepTargetBeat, kSweepTargetLarge),
        DelayTime::create(kSweepTargetRest))));

    sweepingDust_->setScale(kSweepingDustSize * unitX(), kSweepingDustSize * unitY());
    sweepingDust_->setVisible(false);
    sweepingDust_->runAction(RepeatForever::create(Animate::create(Animation::create(
        {std::begin(kSweepingDustFrames), std::end(kSweepingDustFrames)}, kSweepingDustFrame))));
}

void Broom::offer() {
    pulseForever(drag_.item(), kBroomPulse, kBroomPulseHalf);
    showBroomHint();
}

void Broom::showBroomHint() {
    const Vec2 start = design(kBroomHintStart);
    const Vec2 end = target_->getPosition();
    level_.hint->OneWayHintAnimation(kHintDelay, start.x, start.y, end.x, end.y, kHintRepeat,
                                     kHintMove);
}

// A touch on the broom already held takes it again: the pick-up is the same.
void Broom::touchBegan(Vec2 at) {
    // The hit test comes first, so mayTake() is asked only for touches on the broom.
    if (drag_.hits(at) && level_.mayTake()) pickUpBroom();
}

void Broom::pickUpBroom() {
    level_.room->reorderChild(drag_.item(), kHeldBroomZ);
    Audio::instance().playEffect(kBroomPickSound);
    level_.panel->HideSettingPanel();
    // Whatever finger began the drag, the same fixed number is given here, in touchMoved() and in
    // touchEnded(), so the three always speak of one drag.
    drag_.take(kAnyFinger);
    target_->setVisible(true);
    level_.hint->HideHint();
}

void Broom::touchMoved(Vec2 at) {
    // This call leads back into sweep() before it returns, so nothing that relies on the broom
    // still being visible may follow it.
    if (drag_.moveTo(kAnyFinger, at) == DragTool::Move::OnTarget) level_.reachedDust();
}

// Home, keeping its pulse and the draw order it was taken with.
void Broom::touchEnded() {
    // letGo() tells whether the broom was being held; a finger lifted elsewhere changes nothing.
    if (drag_.letGo(kAnyFinger)) sendBroomHome();
}

void Broom::sendBroomHome() {
    level_.panel->ShowSettingPanel();
    target_->setVisible(false);
    showBroomHint();
}

void Broom::sweep() {
    target_->setVisible(false);
    // Hidden and also moved off, so a later look at the target's position or box no longer finds
    // it by the dust.
    target_->setPosition(design(kSweepTargetGone));
    level_.room->reorderChild(drag_.item(), kSweepingBroomZ);
    sweepingDust_->setVisible(true);
    drag_.item()->setVisible(false);
    soundId_ = Audio::instance().playEffect(kBroomSound, SoundRepeat::Loop);
}

// Needs sweep() to have run, since soundId_ is set there. The dust on the floor goes only now, so
// it stays in view for the whole sweep.
void Broom::finishSweep() {
    Audio::instance().stopEffect(soundId_);
    sweepingDust_->setVisible(false);
    dust_->setVisible(false);
}
