#pragma once

namespace qm {
class Node;
}

// A level's clock: its hand turns once, 360 degrees, over the time limit, and the time is up
// when it has turned all the way. Near the end a tick loops until it is stopped. The level
// decides when to warn and what the time-out does.
class Countdown {
public:
    void attach(qm::Node* hand) { hand_ = hand; }
    // The hand starts its one turn from where it stands.
    void start(float limitSeconds);
    bool isUp() const;
    // The hand stays where it is.
    void freeze();

    // The warning tick, looping until stopTick. Stopping goes by the kept effect id, also when
    // no tick ever started (id 0, which the audio engine ignores).
    void startTick(const char* file);
    void stopTick();
    bool isTicking() const { return ticking_; }
    unsigned tickId() const { return tickId_; }

private:
    qm::Node* hand_ = nullptr;
    unsigned tickId_ = 0;
    bool ticking_ = false;
};
