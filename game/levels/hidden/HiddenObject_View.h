#pragma once
#include <array>
#include <vector>

#include "game/helpers/Countdown.h"
#include "game/helpers/FoundList.h"
#include "game/helpers/LevelBase.h"
#include "game/levels/hidden/HiddenObject_Layout.h"

namespace qm {
class Label;
class Layer;
class MenuItemImage;
class Ref;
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
class HiddenObject_View : public LevelBase {
public:
    static qm::Scene* scene() { return sceneWith<HiddenObject_View>(); }
    static HiddenObject_View* create() { return createScreen<HiddenObject_View>(); }
    bool init() override;
    const char* className() const override { return "HiddenObject_View"; }
    void onExit() override;

    // Layout and entry (HiddenObject_View.cpp).
    void setBackgroundObject();
    void first_exression_call(float dt = 0);

    // The two popups (HiddenObject_View_Popups.cpp).
    void popupSound(float dt = 0);
    void ButtonAction(qm::Ref* item);

    // Search (HiddenObject_View_Search.cpp).
    void panelShow(float dt = 0);
    void objectFoundCommon(float dt = 0);
    void CharHappyExpressionDone(float dt = 0);
    void appreciation_sound(float dt = 0);
    void sound_tag_method(float dt = 0);
    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    // Clock (HiddenObject_View_Clock.cpp).
    void clock_method(float dt = 0);
    void TimeFinishAlert(float dt = 0);

    // Sweeping and completion (HiddenObject_View_Sweep.cpp).
    void roomCleanerZoomIn(float dt = 0);
    void timeToSwipeFloor(float dt = 0);
    void phase_complete_anim(float dt = 0);

    // Level state; the found list keeps foundCount.
    FoundList found;
    // 1 when a praise line may be picked, 0 for the 1.5 s after a pick.
    int soundTag = 1;
    // True for the 1.5 s after the tailor was made happy.
    bool charHappyBusy = false;
    bool broomHeld = false;
    unsigned broomSoundId = 0;
    Countdown countdown;
    // The warning tick started while the level was already on its way out.
    bool tickStartedLeaving = false;

    // The level's own layers; hint, particles, settings panel and snow come with the level.
    Tailor_Character* tailor = nullptr;
    qm::Layer* taskPopup = nullptr;
    qm::Layer* timeOutPopup = nullptr;

    // Scenery and play.
    qm::Sprite* background = nullptr;
    qm::Sprite* lights = nullptr;
    qm::Sprite* upperBackground = nullptr;
    qm::Sprite* dust = nullptr;
    qm::Sprite* broom = nullptr;
    qm::Sprite* objectsPanel = nullptr;
    qm::Sprite* panelLight = nullptr;
    qm::Sprite* clockFace = nullptr;
    qm::Sprite* clockHand = nullptr;
    qm::Sprite* sweepTarget = nullptr;
    qm::Sprite* sweepingDust = nullptr;

    // The task popup's texts in table order, and the time-out popup's message and buttons 1-3.
    std::vector<qm::Label*> taskTexts;
    qm::Label* timeOutMessage = nullptr;
    std::array<qm::MenuItemImage*, 3> timeOutButtons{};

private:
    void setTailor();
    void setTaskPopup();
    void setTimeOutPopup();
    void setPlayObjects();
    void objectFound(int k);
    void spinAway(qm::Sprite* object);
    void pickUpBroom();
    void startSweep();
    void sendBroomHome();
    void showBroomHint();
    void timeOut();
    void hideSettingMenu();
};
