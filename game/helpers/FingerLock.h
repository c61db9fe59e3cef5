#pragma once
#include <vector>

#include "engine/runtime/Touch.h"

// One finger at a time for a dragged tool: while a finger holds the tool, the touch events of
// other fingers are not the level's business (they neither pick nor move nor let go).
class FingerLock {
public:
    // The touch a level follows in an event: the holding finger's while one holds, else the
    // first of the set; nullptr when the set holds only other fingers.
    const qm::Touch* follow(const std::vector<qm::Touch*>& touches) const {
        if (touches.empty()) return nullptr;
        if (!held_) return touches.front();
        for (const qm::Touch* t : touches)
            if (t->getID() == finger_) return t;
        return nullptr;
    }
    void hold(const qm::Touch& touch) {
        held_ = true;
        finger_ = touch.getID();
    }
    void letGo() { held_ = false; }
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
    int finger_ = 0;
};
