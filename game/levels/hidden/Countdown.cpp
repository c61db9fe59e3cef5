#include "game/levels/hidden/Countdown.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/services/Audio.h"

using namespace qm;

namespace {
constexpr float kFullTurn = 360;
}

void Countdown::start(float limitSeconds) {
    hand_->runAction(RotateBy::create(limitSeconds, kFullTurn));
}

// The turn ends on exactly 360 degrees: anything short of it is time still left.
bool Countdown::isUp() const { return hand_->getRotation() == kFullTurn; }

void Countdown::freeze() { hand_->stopAllActions(); }

void Countdown::startTick(const char* file) {
    tickId_ = Audio::instance().playEffect(file, SoundRepeat::Loop);
    ticking_ = true;
}

void Countdown::stopTick() {
    Audio::instance().stopEffect(tickId_);
    ticking_ = false;
}
