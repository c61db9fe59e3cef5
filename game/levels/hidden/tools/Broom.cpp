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

void Broom::attach(Level level, Sprite* dust, Sprite* broom, Sprite* target,
                   Sprite* sweepingDust) {
    level_ = std::move(level);
    dust_ = dust;
    broom_ = broom;
    target_ = target;
    sweepingDust_ = sweepingDust;

    target_->setVisible(false);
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
    pulseForever(broom_, kBroomPulse, kBroomPulseHalf);
    showBroomHint();
}

void Broom::showBroomHint() {
    const Vec2 start = design(kBroomHintStart);
    const Vec2 end = target_->getPosition();
    level_.hint->OneWayHintAnimation(kHintDelay, start.x, start.y, end.x, end.y, kHintRepeat,
                                     kHintMove);
}

void Broom::touchBegan(Vec2 at) {
    if (broom_->boundingBox().containsPoint(at) && level_.mayTake()) pickUpBroom();
}

void Broom::pickUpBroom() {
    level_.room->reorderChild(broom_, kHeldBroomZ);
    Audio::instance().playEffect(kBroomPickSound);
    level_.panel->HideSettingPanel();
    held_ = true;
    target_->setVisible(true);
    level_.hint->HideHint();
}

void Broom::touchMoved(Vec2 at) {
    if (!held_) return;
    broom_->setPosition(at);
    if (broom_->boundingBox().intersectsRect(target_->boundingBox())) level_.reachedDust();
}

void Broom::touchEnded() {
    if (held_) sendBroomHome();
}

// It keeps its pulse and the draw order it was taken with.
void Broom::sendBroomHome() {
    level_.panel->ShowSettingPanel();
    target_->setVisible(false);
    held_ = false;
    showBroomHint();
    broom_->setPosition(design(kBroomHome));
}

void Broom::sweep() {
    target_->setVisible(false);
    target_->setPosition(design(kSweepTargetGone));
    level_.room->reorderChild(broom_, kSweepingBroomZ);
    sweepingDust_->setVisible(true);
    held_ = false;
    broom_->setVisible(false);
    soundId_ = Audio::instance().playEffect(kBroomSound, SoundRepeat::Loop);
}

void Broom::finishSweep() {
    Audio::instance().stopEffect(soundId_);
    sweepingDust_->setVisible(false);
    dust_->setVisible(false);
}
