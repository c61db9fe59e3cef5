#include "game/levels/hidden/tools/Clock.h"

#include "engine/scene/Sprite.h"
#include "game/levels/hidden/HiddenObject_Layout.h"
#include "game/levels/hidden/Pulse.h"

using namespace qm;
using namespace hidden;

namespace {
const char* const kCheckKey = "clock_method";
const char* const kAlertKey = "TimeFinishAlert";
}  // namespace

void Clock::attach(Level level, Sprite* light, Sprite* face, Sprite* hand) {
    level_ = std::move(level);
    light_ = light;
    face_ = face;
    hand_ = hand;
    countdown_.attach(hand);
}

void Clock::startChecking() {
    level_.owner->scheduleCallback([this](float) { clock_method(); }, kCheckKey, 0,
                                   kRepeatForever, 0);
}

void Clock::stopChecking() { level_.owner->unscheduleCallback(kCheckKey); }

bool Clock::isChecking() const { return level_.owner->isCallbackScheduled(kCheckKey); }

void Clock::start() {
    level_.owner->scheduleOnce([this](float) { TimeFinishAlert(); }, kWarningAt, kAlertKey);
    countdown_.start(kTimeLimit);
    pulseForever(face_, kClockPulse, kClockPulseHalf);
    pulseForever(light_, kClockPulse, kClockPulseHalf);
}

void Clock::TimeFinishAlert() {
    countdown_.startTick(kTickSound);
    tickStartedLeaving_ = !level_.backKeyOn();
    pulseForever(face_, kWarningPulse, kWarningPulseHalf);
    pulseForever(light_, kWarningPulse, kWarningPulseHalf);
}

void Clock::clock_method() {
    if (countdown_.isUp()) level_.timeUp();
}

void Clock::stop() {
    countdown_.stopTick();
    stopChecking();
    face_->stopAllActions();
}

// Stops the tick by its id also when no tick ever started.
void Clock::complete() {
    level_.owner->unscheduleCallback(kAlertKey);
    countdown_.stopTick();
    countdown_.freeze();
}

// Every way out of the level stops all sounds and turns the back key off, but the level runs
// on through the fade: a warning tick that starts then would loop on in the next screen.
void Clock::leave() {
    if (tickStartedLeaving_ && countdown_.isTicking()) countdown_.stopTick();
}
