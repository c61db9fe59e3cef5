#include <gtest/gtest.h>

#include <vector>

#include "platform/web/FrameClock.h"

namespace qm::web {
namespace {

constexpr double kInterval = 1.0 / 60;

// Animation frames every `period` seconds from the clock's start, each `jitter[i % n]` early or
// late; how many steps each frame ran, and the steps of the whole run. The frame at the start
// runs the first step.
struct Steps {
    std::vector<int> steps;
    int total = 0;
};

Steps frames(double period, int count, std::vector<double> jitter = {0}) {
    FrameClock clock;
    clock.restart(10.0);
    Steps run;
    for (int i = 0; i <= count; ++i) {
        int n = clock.stepsAt(10.0 + i * period + jitter[size_t(i) % jitter.size()], kInterval);
        run.steps.push_back(n);
        run.total += n;
    }
    return run;
}

TEST(WebFrameClock, KeepsTheGameAtItsTrueSpeedOnEveryDisplay) {
    struct Case {
        const char* display;
        double period;
        int perFrame;  // -1: alternating 0 and 1
    };
    for (const Case& c : {Case{"60 Hz", 1.0 / 60, 1}, Case{"30 fps", 1.0 / 30, 2},
                          Case{"20 fps", 1.0 / 20, 3}, Case{"120 Hz", 1.0 / 120, -1}}) {
        SCOPED_TRACE(c.display);
        const int count = 240;
        Steps run = frames(c.period, count);
        // Sixty steps a second, give or take the one at the start and the last one.
        EXPECT_NEAR(run.total, count * c.period * 60, 1);
        for (size_t i = 1; i < run.steps.size(); ++i) {
            if (c.perFrame >= 0) EXPECT_EQ(run.steps[i], c.perFrame) << "frame " << i;
            else EXPECT_EQ(run.steps[i] + run.steps[i - 1], 1) << "frame " << i;
        }
    }
}

TEST(WebFrameClock, AJitteryDisplayStepsOnceAFrame) {
    // Frames up to a fifth of an interval early or late.
    Steps run = frames(kInterval, 600, {0, 0.2 * kInterval, -0.2 * kInterval, 0.1 * kInterval,
                                      -0.15 * kInterval});
    for (size_t i = 0; i < run.steps.size(); ++i) EXPECT_EQ(run.steps[i], 1) << "frame " << i;
}

TEST(WebFrameClock, AfterAStallCarriesOnFromNow) {
    FrameClock clock;
    clock.restart(0);
    EXPECT_EQ(clock.stepsAt(0, kInterval), 1);
    EXPECT_EQ(clock.stepsAt(kInterval, kInterval), 1);
    // A quarter second and a bit without frames: one step, not sixteen.
    EXPECT_EQ(clock.stepsAt(0.3, kInterval), 1);
    EXPECT_EQ(clock.stepsAt(0.3 + kInterval, kInterval), 1);
    // A shorter gap is caught up.
    EXPECT_EQ(clock.stepsAt(0.3 + 11 * kInterval, kInterval), 10);
}

}  // namespace
}  // namespace qm::web
