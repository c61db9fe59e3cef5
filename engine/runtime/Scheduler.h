#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class Ref;

// Frame counter shared by the scheduler and the action manager: work added while frame F is
// being stepped (or between frame F and F+1) first runs in frame F+1 and counts that frame's time.
namespace frames {
uint64_t current();
void advance();
}  // namespace frames

using TimerCallback = std::function<void(float)>;

// Identity of a scheduled callback on its target: member-function callbacks are keyed by the
// member pointer's bytes, named callbacks by their name.
using TimerKey = std::string;

constexpr unsigned kRepeatForever = UINT_MAX;

class Scheduler {
public:
    // interval 0 = every frame. repeat = extra runs after the first (kRepeatForever = endless);
    // delay = time before the first run. Scheduling a key that is already scheduled on the
    // target keeps the pending timer (its elapsed time, delay and repeat) and only updates the
    // interval, so a pending one-shot still fires once, at its first time.
    void schedule(Ref* target, const TimerKey& key, TimerCallback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, const TimerKey& key);
    void unscheduleAll(Ref* target);
    bool isScheduled(Ref* target, const TimerKey& key) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Runs the timers that existed before this frame, in the order they were scheduled.
    void update(float dt);

    std::size_t timerCount() const { return byKey_.size(); }

private:
    struct Timer {
        Ref* target;
        TimerKey key;
        TimerCallback callback;
        double elapsed = 0;
        double interval = 0;
        double delay = 0;
        bool useDelay = false;
        unsigned repeat = 0;
        unsigned timesExecuted = 0;
        uint64_t bornFrame = 0;
        bool dead = false;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<Ref*, TimerKey>& p) const {
            return std::hash<const void*>()(p.first) ^ (std::hash<std::string>()(p.second) << 1);
        }
    };

    void kill(Timer* t);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<std::pair<Ref*, TimerKey>, Timer*, PairHash> byKey_;
    std::unordered_map<Ref*, int> paused_;  // target -> 1 when paused
    std::unordered_map<Ref*, unsigned> countByTarget_;
    bool hasDead_ = false;
};

}  // namespace qm
