#include "game/helpers/Voice.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Node.h"
#include "engine/services/Audio.h"

namespace {
const char* const kPraiseKey = "randomAppretiation";
const char* const kNextLineKey = "voice next line";
// Timers and the game clock add up the same frame steps; this much apart they are the same time.
constexpr double kSameTime = 1e-6;
// A breath between a line and the one waiting for it, so that two lines never run into one
// another: also more than the 0.1 s by which a length reckoned from an MP3's size and bit rate
// (its info frame, the encoder's delay and padding) overstates what the decoder plays.
constexpr double kBreath = 0.15;

std::string gateKey(const std::string& name) { return "voice gate " + name; }
double now() { return qm::Director::instance().getTotalTime(); }

// On screen: in the running scene, or the one a fade is bringing in. A scene being faded out
// is leaving.
bool onScreen(const qm::Node* node) {
    const qm::Node* root = node;
    while (root->getParent()) root = root->getParent();
    const qm::Scene* running = qm::Director::instance().getRunningScene();
    if (root == running) return true;
    const auto* fade = dynamic_cast<const qm::TransitionFade*>(running);
    return fade && root == fade->getInScene();
}
}  // namespace

void Voice::attach(qm::Node* owner, PraiseLines praise) {
    owner_ = owner;
    praise_ = praise;
}

void Voice::start(const std::string& file) {
    qm::Audio& audio = qm::Audio::instance();
    lineId_ = audio.playEffect(file);
    silentFrom_ = std::max(silentFrom_, now() + audio.effectSeconds(file) + kBreath);
}

bool Voice::sounding() const { return now() + kSameTime < silentFrom_; }

void Voice::say(const char* file) {
    qm::Audio::instance().stopEffect(lineId_);
    waiting_.clear();
    owner_->unscheduleCallback(kNextLineKey);
    silentFrom_ = now();
    start(file);
}

void Voice::play(const char* file) {
    if (waiting_.empty() && !sounding()) {
        start(file);
        return;
    }
    waiting_.push_back({file, false});
    waitForTheLinePlaying();
}

void Voice::playAlong(const char* file) {
    if (waiting_.empty()) {
        start(file);
        return;
    }
    waiting_.push_back({file, true});
}

void Voice::waitForTheLinePlaying() {
    owner_->scheduleOnce([this](float) { startWaiting(); }, float(silentFrom_ - now()),
                         kNextLineKey);
}

void Voice::startWaiting() {
    if (!onScreen(owner_)) {
        waiting_.clear();
        return;
    }
    do {
        start(waiting_.front().file);
        waiting_.pop_front();
    } while (!waiting_.empty() && waiting_.front().along);
    if (!waiting_.empty()) waitForTheLinePlaying();
}

void Voice::praiseAfter(float delay, int line) {
    if (line) asked_ = line;
    owner_->scheduleOnce([this](float) { praise(); }, delay, kPraiseKey);
}

void Voice::praise() {
    const bool valid = asked_ >= 1 && asked_ < praise_.count;
    const int index = valid ? asked_ : int(1 + qm::random::next() % praise_.randomCount);
    asked_ = 0;
    say(praise_.lines[index]);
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
