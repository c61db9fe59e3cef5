#pragma once
#include <vector>

#include "game/helpers/LevelBase.h"
#include "game/levels/hidden/tools/Broom.h"
#include "game/levels/hidden/tools/Clock.h"
#include "game/levels/hidden/tools/Popups.h"
#include "game/levels/hidden/tools/Search.h"

namespace qm {
class Sprite;
class Touch;
}  // namespace qm

class Tailor_Character;

// The hidden objects, level 3: the tailor stands in a Christmas room with seven hidden objects.
// A task popup announces them and the 60 s clock; the child taps the objects, then drags the
// broom onto the dust to sweep it. If the clock runs out first, a time-out popup offers the
// level selection or a fresh start.
//
// Phases: task popup (touches off) -> search (clock running) -> sweeping (all found, clock still
// running) -> sweep (touches off, clock no longer checked) -> complete; from search or sweeping
// the clock running out leads to the time-out popup.
//
// The level builds the room in its order and moves from phase to phase; the search, the clock,
// the broom and the popups (tools/) each keep their own pictures and state.
class HiddenObject_View : public LevelBase {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-hidden";
    static qm::Scene* scene() { return sceneWith<HiddenObject_View>(); }
    static HiddenObject_View* create() { return createScreen<HiddenObject_View>(); }
    bool init() override;
    const char* className() const override { return "HiddenObject_View"; }
    void onExit() override;

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    // The level as it stands, to read only.
    struct View {
        const Tailor_Character* tailor;
        const qm::Sprite* background;
        const qm::Sprite* lights;
        const qm::Sprite* upperBackground;
        const Search& search;
        const Clock& clock;
        const Broom& broom;
        const Popups& popups;
        // The sweeping line is still to come.
        bool sweepLineDue;
    };
    View view() const;

private:
    // Layout and entry.
    void setBackgroundObject();
    void setTailor();
    void setPlayObjects();
    void first_exression_call(float dt = 0);

    // From the task popup to the search, and the time-out.
    void panelShow(float dt = 0);
    void timeOut();

    // Sweeping and completion.
    void roomCleanerZoomIn(float dt = 0);
    void timeToSwipeFloor(float dt = 0);
    void startSweep();
    void phase_complete_anim(float dt = 0);

    Tailor_Character* tailor_ = nullptr;
    qm::Sprite* background_ = nullptr;
    qm::Sprite* lights_ = nullptr;
    qm::Sprite* upperBackground_ = nullptr;
    Search search_;
    Clock clock_;
    Broom broom_;
    Popups popups_;
};
