#pragma once
#include <functional>

#include "engine/base/Geometry.h"
#include "game/helpers/DragTool.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

class HintAnimation;
class SettingPanel;

// The broom the child drags onto the dust once every object is found: a drag-to-target tool
// (the kit's DragTool), the broom itself dragged. Any overlap of its box with the pulsing target
// on the dust starts the sweep at once; let go short of it, the broom is back home at once. The
// level reads every touch event at its first touch, so any finger moves it and any touch's end
// lets it go.
class Broom {
public:
    // What the broom needs of its level.
    struct Level {
        qm::Node* room = nullptr;  // the broom's parent, which keeps its draw order
        SettingPanel* panel = nullptr;
        HintAnimation* hint = nullptr;
        // The broom can be taken: every object is found.
        std::function<bool()> mayTake;
        // The broom reached the dust: the level's sweep starts.
        std::function<void()> reachedDust;
    };

    // The dust on the floor, the broom at home, the target on the dust and the sweeping dust,
    // all on the level; the target and the sweeping dust are hidden until needed.
    void attach(Level level, qm::Sprite* dust, qm::Sprite* broom, qm::Sprite* target,
                qm::Sprite* sweepingDust);

    // Every object is found: the broom pulses and a hand shows the way to the dust.
    void offer();
    void touchBegan(qm::Vec2 at);
    void touchMoved(qm::Vec2 at);
    void touchEnded();
    // The broom's part of the sweep: it and the target go, the sweeping dust and its sound come.
    void sweep();
    // The sweep is over: its sound stops and the dust is gone.
    void finishSweep();

    const qm::Sprite* dust() const { return dust_; }
    const qm::Sprite* sprite() const { return drag_.item(); }
    const qm::Sprite* target() const { return target_; }
    const qm::Sprite* sweepingDust() const { return sweepingDust_; }
    bool isHeld() const { return drag_.isHeld(); }

private:
    void pickUpBroom();
    void sendBroomHome();
    void showBroomHint();

    Level level_;
    DragTool drag_;
    qm::Sprite* dust_ = nullptr;
    qm::Sprite* target_ = nullptr;
    qm::Sprite* sweepingDust_ = nullptr;
    unsigned soundId_ = 0;
};
