#pragma once
#include <functional>
#include <span>

#include "engine/base/Geometry.h"
#include "game/levels/hidden/FoundList.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

class HintAnimation;
class ParticleSetup;
class Tailor_Character;
class Voice;

// The search: the hidden objects, found by a tap each, and their panel. A find sparkles, spins
// the object away (the vanishing one just goes), lights its icon, and a moment later makes the
// tailor happy, counts the find and may praise it.
class Search {
public:
    // What the search needs of its level.
    struct Level {
        qm::Node* owner = nullptr;  // runs the follow-up timers
        HintAnimation* hint = nullptr;
        ParticleSetup* particles = nullptr;
        Tailor_Character* tailor = nullptr;
        Voice* voice = nullptr;
        // A find was counted; the level looks whether that was the last one.
        std::function<void()> findCounted;
    };

    void attach(Level level) { level_ = std::move(level); }
    // The objects in the room at their places (design points), tested in this order.
    void createObjects(qm::Node* room, std::span<const qm::Vec2> places);
    // The objects panel, brought in later; it holds the icons.
    void createIcons(qm::Sprite* panel);

    // The panel slides in from the right, then the icons one after another, the last first.
    void bringInPanel();
    void panelLeaves();

    // A touch began at `at`: the first idle, visible object under it is found. True for a find.
    bool touchBegan(qm::Vec2 at);
    // A find's follow-up, 0.02 s after it.
    void objectFoundCommon();
    void CharHappyExpressionDone();
    // The praise after a find: one pick within the gate's 1.5 s, and not every pick has a line.
    void appreciation_sound();

    bool allFound() const { return found_.allFound(); }
    const FoundList& found() const { return found_; }
    const qm::Sprite* panel() const { return panel_; }
    bool isPraiseGateOpen() const;

private:
    void objectFound(int k);
    void spinAway(qm::Sprite* object);

    Level level_;
    FoundList found_;
    qm::Sprite* panel_ = nullptr;
    // True for the 1.5 s after the tailor was made happy.
    bool charHappyBusy_ = false;
};
