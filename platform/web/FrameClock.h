#pragma once

namespace qm::web {

// How many whole animation intervals an animation frame runs. Animation frames come at the
// display's rate, give or take a little, so one a quarter interval early still counts: a 60 Hz
// display steps once a frame instead of now none, now two; a 30 Hz one steps twice, a 120 Hz
// one every other frame, and the steps add up to the true time. After a stall of more than a
// quarter second (a hidden page, a slow load) the clock carries on from now instead of
// catching up.
class FrameClock {
public:
    void restart(double now) { next_ = now; }
    int stepsAt(double now, double interval);

private:
    double next_ = 0;
};

}  // namespace qm::web
