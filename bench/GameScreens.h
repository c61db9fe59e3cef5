#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RecordingHost.h"

namespace qm::bench {

// The game as the screen benchmarks see it: the pack's pictures, the design-size screen, a
// recording host and audio, a throw-away data folder; log lines are dropped.
class GameBench {
public:
    GameBench();
    ~GameBench();
    GameBench(const GameBench&) = delete;
    GameBench& operator=(const GameBench&) = delete;

private:
    std::string dataDir_;
    RecordingHost host_{"en"};
    int quiet_ = -1;
};

// A screen of the game and how to reach its busiest moment: every particle system going,
// the finger in the middle of its gesture where the screen has one.
struct GameScreen {
    std::string name;
    // Builds the screen's scene (what a cold or warm build measures).
    std::function<void()> build;
    // Builds the screen, runs it in the director and plays it up to that moment.
    std::function<void()> enter;
    // What the finger does before frame `n` of the measured frames.
    std::function<void(int n)> input;
};

const std::vector<GameScreen>& gameScreens();

}  // namespace qm::bench
