#pragma once
#include "engine/base/Geometry.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

// A tool the child drags by the item itself: the finger takes the item, the item follows it,
// and it is used the moment its box touches the drop target's. Let go short of the target, it
// goes back home (gliding, or at once). The level drives it from its touch handlers and does
// its own part (sounds, z-order, the hint) around each call.
//
// A held item belongs to the finger that took it: other fingers neither move it nor let it go,
// and none takes it while it is held. A level that reads every touch event at its first touch,
// whichever finger that is, says so with `Fingers::Any`.
class DragTool {
public:
    enum class Fingers { Holder, Any };
    // What a move did.
    enum class Move { NotHeld, Moved, OnTarget };

    // `item` is dragged onto `target`; it hangs `fromFinger` (level points) from the finger and
    // goes back to `home` in `glideSeconds` (0: at once).
    void attach(qm::Sprite* item, const qm::Node* target, qm::Vec2 home, qm::Vec2 fromFinger,
                float glideSeconds, Fingers fingers = Fingers::Holder);

    // Whether a touch at `at` lands on the item.
    bool hits(qm::Vec2 at) const;
    // `finger` takes the item (stopping a glide home on the way); false while another finger
    // holds it (with `Fingers::Any` a touch takes it again). The level tests where the touch
    // landed.
    bool take(int finger);
    // `finger` moved to `at`: the item follows when that finger holds it. On the target the
    // hold ends there and then (the item stays where it is, for the level to use).
    Move moveTo(int finger, qm::Vec2 at);
    // `finger` lifted: when it holds the item, the item goes home. True when it was let go.
    bool letGo(int finger);
    // Ends the hold without moving the item (a level that takes the tool away itself).
    void drop();

    bool isHeld() const { return held_; }
    bool isHeldBy(int finger) const;
    qm::Sprite* item() const { return item_; }
    qm::Vec2 home() const { return home_; }

private:
    qm::Sprite* item_ = nullptr;
    const qm::Node* target_ = nullptr;
    qm::Vec2 home_{};
    qm::Vec2 fromFinger_{};
    float glideSeconds_ = 0;
    Fingers fingers_ = Fingers::Holder;
    bool held_ = false;
    int holder_ = 0;  // the touch id of the finger that took the item
};
