#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace qm {
class Node;
}

// A level's praise lines by number; a random pick takes 1 to `randomCount`, so lines past it
// only come when asked for. Line 0 is never played.
struct PraiseLines {
    const char* const* lines;
    int count;
    uint32_t randomCount;
};

// The level's one voice, one line at a time: a line played while another of this voice is
// still sounding waits until that one ends (by the file's length) and a breath after it, in
// the order asked, and starts then. A line said cuts off the one playing instead (the spa's rule), and a line played
// along goes with the line asked for just before it (the tailoring's spray). A waiting line of
// a level that is leaving the screen is dropped. Timers (the waiting lines, the praise queue,
// the gates) run on the level that owns the voice and end with it.
class Voice {
public:
    void attach(qm::Node* owner, PraiseLines praise);

    // Stops the line playing, drops the waiting ones and plays `file` at once, keeping its
    // effect id.
    void say(const char* file);
    // Plays `file` now when no line of this voice is sounding or waiting, else after them.
    void play(const char* file);
    // Plays `file` over the line asked for just before: at once when that one is sounding, with
    // it when it waits.
    void playAlong(const char* file);
    // The line that started last.
    unsigned lineId() const { return lineId_; }
    // Lines asked for that have not started yet.
    std::size_t waiting() const { return waiting_.size(); }

    // The praise queue: `line` (1 to count - 1) is the one the next praise plays; 0 keeps what
    // is already asked for. The praise comes after `delay`; asking again while one is pending
    // keeps its first time and only changes the line.
    void praiseAfter(float delay, int line = 0);
    // The praise itself, said (it cuts off the line playing): the asked-for line, or a random
    // one when none (or none valid) is asked.
    void praise();

    // A gate lets one line through and stays shut for `seconds` after it: "one line within N
    // seconds". Each gate has its own name.
    bool passGate(const std::string& name, float seconds);
    bool isGateOpen(const std::string& name) const;

private:
    struct Waiting {
        std::string file;
        bool along;
    };

    void start(const std::string& file);
    void startWaiting();
    void waitForTheLinePlaying();
    bool sounding() const;

    qm::Node* owner_ = nullptr;
    PraiseLines praise_{};
    unsigned lineId_ = 0;
    int asked_ = 0;
    // Game time at which every line this voice started has ended.
    double silentFrom_ = 0;
    std::deque<Waiting> waiting_;
};
