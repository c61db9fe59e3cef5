/*
 * Tracks the target and progress of actions: interval ones turn elapsed seconds into a fraction,
 * instant ones execute once per start.
 */
#include "engine/actions/Action.h"

namespace qm {

namespace {
constexpr double kEpsilon = 1e-6;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    firstTick_ = false;
    // A zero duration counts as done here, so it skips the division; 0.5 s into 2 s gives 0.25.
    update(isDone() ? 1.0 : elapsed_ / duration_);
}

bool ActionInterval::isDone() const {
    // Even a zero-length action needs one step first.
    return !firstTick_ && elapsed_ + kEpsilon >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1.0); }

void ActionInstant::update(double) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace qm
