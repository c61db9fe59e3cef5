#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/Audio.h"
#include "platform/headless/Script.h"

namespace qm::runner {

// What the monkey drives: the runner's session, one frame or one script command at a time.
class MonkeyTarget {
public:
    virtual ~MonkeyTarget() = default;
    virtual void step() = 0;
    // Back, background, foreground, surface and host commands.
    virtual void command(const Command& c) = 0;
};

// Plays random events on the running game and checks, after every one, what must always hold:
// frames stay short, screens do not grow from visit to visit, only ids the audio engine handed
// out are stopped, a screen's looping effects end with it, and at the end the game still takes
// input. Its random numbers are its own, so the same seed replays the same run.
class Monkey {
public:
    Monkey(uint64_t events, uint32_t seed);

    // The audio backend the session installs before the game launches: it records for the trace
    // as usual and tells the monkey what plays.
    std::unique_ptr<AudioBackend> audioBackend();

    // False with `failure` ("seed S, event N: what") at the first broken invariant.
    bool play(MonkeyTarget& target, std::string& failure);
    // Events, screens with the game time spent in each and their largest node count, peak memory.
    std::string report() const;

    struct Effect {
        std::string screen;  // where it started
    };
    // Kept by the audio backend: the looping effects that play.
    std::map<unsigned, Effect> playing;
    std::string audioFault;

private:
    struct Screen {
        double seconds = 0;
        // By language: the most nodes at rest (running no action) of a visit long enough for
        // the screen to have built itself; later visits in the same language are held to it.
        std::map<int, std::size_t> settledNodes;
        std::size_t maxNodes = 0;
        int visits = 0;
    };

    void endVisit();
    void event(MonkeyTarget& target);
    void frames(MonkeyTarget& target, int n);
    void tap(MonkeyTarget& target);
    void drag(MonkeyTarget& target);
    void fingers(MonkeyTarget& target);
    void hostCall(MonkeyTarget& target);
    Vec2 somewhere();
    void touch(int phase, const std::vector<std::pair<int, Vec2>>& points);
    void check();
    std::string screenName() const;

    uint64_t events_;
    uint32_t seed_;
    std::mt19937 rng_;
    double maxFrame_;  // seconds; 0: unchecked
    uint64_t done_ = 0;
    std::string failure_;
    std::map<std::string, Screen> screens_;
    std::string current_;
    double screenSeconds_ = 0;
    double visitSeconds_ = 0;
    std::size_t visitNodes_ = 0;
    int visitLanguage_ = 0;
    bool background_ = false;
};

}  // namespace qm::runner
