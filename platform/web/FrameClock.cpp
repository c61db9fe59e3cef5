/*
 * Counts the steps due by advancing one stored deadline, so leftover time carries over between
 * calls.
 */
#include "platform/web/FrameClock.h"

namespace qm::web {

int FrameClock::stepsAt(double now, double interval) {
    if (now - next_ > 0.25) next_ = now;
    int steps = 0;
    while (now >= next_ - interval / 4) {
        next_ += interval;
        ++steps;
    }
    return steps;
}

}  // namespace qm::web
