#pragma once
#include <cstdint>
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

// The level's one voice: a line said cuts off the one playing, so those lines never overlap; a
// line played goes over it. Timers (the praise queue, the gates) run on the level that owns the
// voice and end with it.
class Voice {
public:
    void attach(qm::Node* owner, PraiseLines praise);

    // Stops the line playing and plays `file`, keeping its effect id.
    void say(const char* file);
    // Plays `file` over whatever is playing, keeping its effect id.
    void play(const char* file);
    unsigned lineId() const { return lineId_; }

    // The praise queue: `line` (1 to count - 1) is the one the next praise plays; 0 keeps what
    // is already asked for. The praise comes after `delay`; asking again while one is pending
    // keeps its first time and only changes the line.
    void praiseAfter(float delay, int line = 0);
    // The praise itself: the asked-for line, or a random one when none (or none valid) is asked.
    void praise();

    // A gate lets one line through and stays shut for `seconds` after it: "one line within N
    // seconds". Each gate has its own name.
    bool passGate(const std::string& name, float seconds);
    bool isGateOpen(const std::string& name) const;

private:
    qm::Node* owner_ = nullptr;
    PraiseLines praise_{};
    unsigned lineId_ = 0;
    int asked_ = 0;
};
