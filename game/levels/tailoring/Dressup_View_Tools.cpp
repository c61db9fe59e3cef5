#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

void Dressup_View::touchesBegan(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    if (!stitchMode) {
        for (int i = 1; i <= kSlots; ++i) {
            if (phase == i && slot(i)->boundingBox().containsPoint(location)) {
                pickTool(i);
                break;
            }
        }
    } else {
        stitch(location);
    }
    tapFinishButtons(location);
}

void Dressup_View::touchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    for (int i = 1; i <= kSlots; ++i)
        if (dragFlags[std::size_t(i - 1)] == 1) dragTool(i, location);
}

void Dressup_View::touchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    if (!stitchMode)
        for (int i = 1; i <= kSlots; ++i)
            if (dragFlags[std::size_t(i - 1)] == 1) releaseTool(i);
    logTouchPosition();
}

void Dressup_View::pickTool(int number) {
    hint->HideHint();
    settingPanel->HideSettingPanel();
    part(Part::DoneButton)->setPosition(kDoneParked);
    toolHighlight->stopSystem();
    playEffect(kPickSound);
    reorderChild(slot(number), zSlotPicked);
    dragFlags[std::size_t(number - 1)] = 1;
    part(Part::DropMarker)->setVisible(true);
}

void Dressup_View::dragTool(int number, Vec2 at) {
    Sprite* tool = slot(number);
    tool->setPosition(at.x, at.y + kToolAboveFinger * unitY());
    reorderChild(tool, zSlotDragged);
    if (tool->boundingBox().intersectsRect(part(Part::DropMarker)->boundingBox())) useTool(number);
}

void Dressup_View::useTool(int number) {
    unschedule(&Dressup_View::thinkingPopupVisible);
    hideClouds();
    dragFlags[std::size_t(number - 1)] = 0;

    Sprite* tool = slot(number);
    Sprite* marker = part(Part::DropMarker);
    switch (kToolOrder.step(number)->work) {
        case Work::Cut:
            scheduleOnce(&Dressup_View::Dress_change, kDressChangeDelay);
            [[fallthrough]];
        case Work::Measure:
            tool->setPosition(homeOf(number));
            Tailor_Expression();
            tool->setVisible(false);
            tool->stopAllActions();
            marker->setVisible(false);
            TouchOff();
            break;
        case Work::Stitch:
            // The needle taps need touch input, so it stays on.
            tool->stopAllActions();
            zoom_open();
            tool->setVisible(false);
            marker->setVisible(false);
            break;
        case Work::Spray:
        case Work::Glitter:
        case Work::Comb:
        case Work::Trim:
            tool->stopAllActions();
            Tailor_Expression();
            tool->setVisible(false);
            marker->setVisible(false);
            TouchOff();
            break;
    }
}

void Dressup_View::releaseTool(int number) {
    TouchOff();
    scheduleOnce(&Dressup_View::touchEnable, kReleaseTouchLock);
    settingPanel->ShowSettingPanel();
    showDoneButton();
    scheduleOnce(&Dressup_View::reorderToolsAtTouchEnd, kReleaseReorder);
    dragFlags[std::size_t(number - 1)] = 0;
    slot(number)->runAction(MoveTo::create(kGlideHome, homeOf(number)));
    if (number == 1)
        hint->OneWayHintAnimation(kHintDelay, kHintFromFirstSlot.x, kHintFromFirstSlot.y,
                                  kHintToMarker.x, kHintToMarker.y, kHintRepeat,
                                  kHintMoveSeconds);
    else
        hintToSlot(number);
    part(Part::DropMarker)->setVisible(false);
}

void Dressup_View::thinkingPopupVisible(float) {
    // The spray's cloud comes with the close of the stitching instead.
    if (phase == 4 || phase >= kDonePhase) return;
    clouds[std::size_t(phase - 1)]->setVisible(true);
}

void Dressup_View::reorderToolsAtTouchEnd(float) {
    toolHighlight->resetSystem();
    for (int i = 1; i <= 6; ++i) reorderChild(slot(i), zSlot);
    // Slot 7 stays raised until its tool is used and put back; a drag leaves it at its picked
    // z-order.
    if (slot(7)->getZOrder() > zSlotPicked) reorderChild(slot(7), zSlotPicked);
}

void Dressup_View::touchEnable(float) { TouchOn(); }

void Dressup_View::hintToSlot(int number) {
    hint->OneWayHintAnimation(kHintDelay, kHintFromFirstSlot.x,
                              homeOf(number).y - kHintBelowSlot * unitY(), kHintToMarker.x,
                              kHintToMarker.y, kHintRepeat, kHintMoveSeconds);
}

void Dressup_View::showDoneButton() {
    if (finished) return;
    part(Part::DoneButton)
        ->setPosition(kDoneX, My_ScreenSize.height - kDoneBelowTop * unitY());
}

void Dressup_View::hideClouds() {
    for (Sprite* cloud : clouds) cloud->setVisible(false);
}

void Dressup_View::showSlots(bool show) {
    for (Sprite* s : slots) s->setVisible(show);
}

void Dressup_View::playEffect(const char* file) { Audio::instance().playEffect(file); }
