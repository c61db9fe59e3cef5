/*
 * Keeps timers in the order they were added and fires the due ones from update(), with a lookup by
 * target and key beside the list. schedule() and kill() keep the list, the lookup, the per-target
 * counts and the pause marks in step. A killed timer is only marked dead and compact() frees it
 * after the loop, so callbacks can add and remove timers. frames::advance() has to run between
 * updates, or newly added timers never start.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/runtime/SceneDispatch.h"

namespace qm {

namespace {
uint64_t frameCounter = 0;
// Timer and action times are compared with this slack so that 120 steps of 1/60 s make 2 s.
constexpr double kEpsilon = 1e-6;
}  // namespace

namespace frames {
uint64_t current() { return frameCounter; }
void advance() { ++frameCounter; }
}  // namespace frames

void Scheduler::schedule(Ref* target, const TimerKey& key, TimerCallback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    auto found = byKey_.find({target, key});
    if (found != byKey_.end()) {
        found->second->interval = interval;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    t->interval = interval;
    t->delay = delay;
    t->useDelay = delay > 0;
    t->repeat = repeat;
    t->bornFrame = frames::current();
    byKey_[{target, key}] = t.get();
    ++countByTarget_[target];
    // The pause is per target, so this also holds its other timers; false leaves an existing pause
    // in place.
    if (paused) paused_[target] = 1;
    timers_.push_back(std::move(t));
}

void Scheduler::kill(Timer* t) {
    if (t->dead) return;
    t->dead = true;
    hasDead_ = true;
    byKey_.erase({t->target, t->key});
    auto c = countByTarget_.find(t->target);
    // The last timer takes the pause mark with it, so timers scheduled later do not inherit it.
    if (c != countByTarget_.end() && --c->second == 0) {
        countByTarget_.erase(c);
        paused_.erase(t->target);
    }
}

void Scheduler::unschedule(Ref* target, const TimerKey& key) {
    auto found = byKey_.find({target, key});
    if (found != byKey_.end()) kill(found->second);
}

void Scheduler::unscheduleAll(Ref* target) {
    if (!countByTarget_.count(target)) {
        paused_.erase(target);
        return;
    }
    for (auto& t : timers_)
        if (t->target == target) kill(t.get());
    paused_.erase(target);
}

bool Scheduler::isScheduled(Ref* target, const TimerKey& key) const {
    return byKey_.count({target, key}) != 0;
}

void Scheduler::pauseTarget(Ref* target) { paused_[target] = 1; }
void Scheduler::resumeTarget(Ref* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(Ref* target) const { return paused_.count(target) != 0; }

void Scheduler::update(float dt) {
    const uint64_t frame = frames::current();
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->bornFrame >= frame || paused_.count(t->target)) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kEpsilon < due) continue;
        float passed = float(t->elapsed);
        if (t->useDelay) {
            t->elapsed -= t->delay;
            t->useDelay = false;
        } else {
            // One run per update, with the overshoot carried on: interval 0.5 and elapsed 0.6
            // leave 0.1, while 1.7 leaves 0.5 rather than 1.2, so a long frame causes one catch-up
            // run at most.
            t->elapsed = t->interval > 0 ? std::min(t->elapsed - t->interval, t->interval) : 0.0;
        }
        // The slack can fire a timer slightly early, which leaves a tiny negative remainder.
        if (t->elapsed < 0) t->elapsed = 0;
        ++t->timesExecuted;
        // A repeat of 2 gives three runs: the third makes 3 > 2.
        const bool last = t->repeat != kRepeatForever && t->timesExecuted > t->repeat;
        // The callback may unschedule or delete its target; keep it alive for the call.
        Ref* target = t->target;
        if (target) target->retain();
        TimerCallback cb = t->callback;
        // Killed before the call so that the callback can schedule the same key afresh; otherwise
        // schedule() would find the old entry and only change its interval.
        if (last) kill(t);
        {
            DispatchScope scope(target);
            cb(passed);
        }
        if (target) target->release();
    }
    if (hasDead_) compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                  timers_.end());
    hasDead_ = false;
}

}  // namespace qm
