#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "game/helpers/DragTool.h"
#include "game/levels/tailoring/Dressup_Layout.h"

namespace qm {
class Animate;
class Node;
class Sprite;
}  // namespace qm

namespace dressup {

class Workshop;

// An instant shift, no action.
void moveBy(qm::Node* node, qm::Vec2 delta);

// One of the seven tools: its slot in the panel, which is itself what the finger carries onto
// the drop marker, and what the tool does when it gets there, while the tailor works with it
// and as it is put away. The level picks, carries and lets go of the slot the same way for
// every tool; a tool holds what is its own.
class Tool {
public:
    Tool(Workshop& shop, int slot) : shop_(shop), slot_(slot) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    int slot() const { return slot_; }
    DragTool& drag() { return drag_; }
    const DragTool& drag() const { return drag_; }
    qm::Sprite* slotSprite() const { return drag_.item(); }

    // The slot reached the marker: the clouds are hidden and the hold is over. Puts the slot
    // away and hands over to the tailor (or the close-up).
    virtual void used() = 0;
    // The tailor's work with the tool; `row` is its work row, its looping sound already going.
    virtual void work(const WorkRow& row) = 0;
    // As the tool is put away after its work: what it leaves on the customer.
    virtual void changeCustomer() {}
    // Let go short of the marker, whether the slot goes back to rest at once or stays raised
    // at its picked z-order until it is used.
    virtual bool staysRaisedAfterRelease() const { return false; }

protected:
    // A work row's frames, `loops` times over.
    static qm::Animate* frames(const char* const* files, std::size_t count, unsigned loops);
    template <std::size_t N>
    static qm::Animate* frames(const char* const (&files)[N], unsigned loops) {
        return frames(files, N, loops);
    }
    // The slot hidden with its pulse stopped and the marker hidden; the tailor steps in and
    // touches wait for the work's end. The way of most tools.
    void putAwayForTheTailor();
    // Runs `fn` once after `seconds` on the level's clock, under the tool's own `name`.
    void after(float seconds, const std::string& name, std::function<void()> fn);
    Workshop& shop_;
    DragTool drag_;

private:
    int slot_;
};

}  // namespace dressup
