/*
 * Plays a level's spoken lines and keeps the latest effect id, which say() and praise() stop
 * before starting another; play() skips that stop.
 */
#include "game/helpers/Voice.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/services/Audio.h"

namespace {
const char* const kPraiseKey = "randomAppretiation";
std::string gateKey(const std::string& name) { return "voice gate " + name; }
}  // namespace

void Voice::attach(qm::Node* owner, PraiseLines praise) {
    owner_ = owner;
    praise_ = praise;
}

void Voice::say(const char* file) {
    qm::Audio::instance().stopEffect(lineId_);
    play(file);
}

void Voice::play(const char* file) { lineId_ = qm::Audio::instance().playEffect(file); }

void Voice::praiseAfter(float delay, int line) {
    if (line) asked_ = line;
    owner_->scheduleOnce([this](float) { praise(); }, delay, kPraiseKey);
}

void Voice::praise() {
    qm::Audio::instance().stopEffect(lineId_);
    const bool valid = asked_ >= 1 && asked_ < praise_.count;
    const int index = valid ? asked_ : int(1 + qm::random::next() % praise_.randomCount);
    asked_ = 0;
    lineId_ = qm::Audio::instance().playEffect(praise_.lines[index]);
}

bool Voice::passGate(const std::string& name, float seconds) {
    if (!isGateOpen(name)) return false;
    // The callback can be empty because the pending timer itself is what keeps the gate shut.
    owner_->scheduleOnce([](float) {}, seconds, gateKey(name));
    return true;
}

bool Voice::isGateOpen(const std::string& name) const {
    return !owner_->isCallbackScheduled(gateKey(name));
}
