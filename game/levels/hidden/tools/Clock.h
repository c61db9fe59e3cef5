#pragma once
#include <functional>

#include "game/levels/hidden/Countdown.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

// The level's clock: a face and a light that pulse while it runs, a hand that turns once over
// the time limit, the warning tick in the last seconds, and the every-frame look at the hand
// that tells the level its time is up.
class Clock {
public:
    // What the clock needs of its level.
    struct Level {
        qm::Node* owner = nullptr;  // runs the clock's timers
        // The back key is on: off means the level is already on its way out.
        std::function<bool()> backKeyOn;
        std::function<void()> timeUp;
    };

    void attach(Level level, qm::Sprite* light, qm::Sprite* face, qm::Sprite* hand);

    // The look at the hand, every frame from entry.
    void startChecking();
    // Time cannot run out any more.
    void stopChecking();
    // The hand starts its turn, the face and the light pulse, the warning is set.
    void start();
    void TimeFinishAlert();
    void clock_method();
    // The time-out: the tick and the checking stop, the face stands still.
    void stop();
    // The level is complete: no warning, no tick, the hand stays where it is.
    void complete();
    // The level leaves the screen: a tick that started on the way out would loop on.
    void leave();

    const qm::Sprite* light() const { return light_; }
    const qm::Sprite* face() const { return face_; }
    const qm::Sprite* hand() const { return hand_; }
    bool isChecking() const;
    unsigned tickId() const { return countdown_.tickId(); }

private:
    Level level_;
    qm::Sprite* light_ = nullptr;
    qm::Sprite* face_ = nullptr;
    qm::Sprite* hand_ = nullptr;
    Countdown countdown_;
    // The warning tick started while the level was already on its way out.
    bool tickStartedLeaving_ = false;
};
