/*
 * Turns the player's touches into the pick, carry, use and release of a tool. `phase_` names the
 * one slot that can be taken, and each tool's own DragTool records whether it is held, so no
 * separate pointer to the held tool has to be kept in step. A drag ends in one of two ways: the
 * slot reaches the marker and useTool hands over to the tool, or the finger lifts short of it and
 * releaseTool restores the panel and the hint. In stitch mode a new touch goes to the needle as a
 * tap instead.
 */
#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/levels/tailoring/tools/Needle.h"
#include "game/levels/tailoring/tools/Tool.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

namespace {
// The finger of an event: its first touch, whichever finger that is.
int fingerOf(const std::vector<Touch*>& touches) {
    // front() on an empty vector is undefined, so an event without touches yields 0.
    return touches.empty() ? 0 : touches.front()->getID();
}
}  // namespace

void Dressup_View::touchesBegan(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    if (!stitchMode_) {
        // Only the awaited tool's slot can be taken.
        if (kToolOrder.step(phase_)) {
            // A phase is answered by the slot of the same number, so the phase serves as the
            // tool's number here.
            Tool& awaited = tool(phase_);
            // The hit test comes first, so a touch elsewhere does not take the slot. The finger
            // given to take() is the one later moves and lifts are matched against.
            if (awaited.drag().hits(location) && awaited.drag().take(fingerOf(touches)))
                pickTool(awaited);
        }
    } else {
        needle_->stitch(location);
    }
    tapFinishButtons(location);
}

void Dressup_View::touchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    // The stitch mode needs no check here: touchesBegan takes no slot in that mode, and without a
    // held tool the move does nothing.
    if (Tool* held = heldTool()) carryTool(*held, location, fingerOf(touches));
}

void Dressup_View::touchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    if (!stitchMode_)
        if (Tool* held = heldTool())
            if (held->drag().letGo(fingerOf(touches))) releaseTool(*held);
    logTouchPosition();
}

Tool* Dressup_View::heldTool() const {
    for (const auto& t : tools_)
        if (t->drag().isHeld()) return t.get();
    return nullptr;
}

// Clears the view for a drag. After a release short of the marker releaseTool undoes this; after a
// use tool_out brings back the setting panel and the Done button.
void Dressup_View::pickTool(Tool& t) {
    hint->HideHint();
    settingPanel->HideSettingPanel();
    sprite(Part::DoneButton)->setPosition(kDoneParked);
    toolHighlight_->stopSystem();
    playEffect(kPickSound);
    reorderChild(t.slotSprite(), kPickedSlotZ);
    sprite(Part::DropMarker)->setVisible(true);
}

// Reaching the marker uses the tool within the same move event, without waiting for the finger to
// lift. A NotHeld move leaves before the z-order is touched.
void Dressup_View::carryTool(Tool& t, Vec2 at, int finger) {
    const DragTool::Move move = t.drag().moveTo(finger, at);
    if (move == DragTool::Move::NotHeld) return;
    reorderChild(t.slotSprite(), kDraggedSlotZ);
    if (move == DragTool::Move::OnTarget) useTool(t);
}

void Dressup_View::useTool(Tool& t) {
    // tool_out shows the cloud on a timer. A tool used before that timer fires would otherwise get
    // its cloud in the middle of the work.
    unschedule(&Dressup_View::thinkingPopupVisible);
    hideClouds();
    t.used();
}

// The slot glides home on its own (DragTool); the level waits and shows the way again.
void Dressup_View::releaseTool(Tool& t) {
    // Touch stays off until touchEnable fires, so no new pick can start in the first moments of
    // the glide home.
    TouchOff();
    scheduleOnce(&Dressup_View::touchEnable, kReleaseTouchLock);
    settingPanel->ShowSettingPanel();
    showDoneButton();
    // Delayed so that the slot stays raised as it starts its glide home.
    scheduleOnce(&Dressup_View::reorderToolsAtTouchEnd, kReleaseReorder);
    if (t.slot() == 1)
        hint->OneWayHintAnimation(kHintDelay, kHintFromFirstSlot.x, kHintFromFirstSlot.y,
                                  kHintToMarker.x, kHintToMarker.y, kHintRepeat,
                                  kHintMoveSeconds);
    else
        hintToSlot(t.slot());
    sprite(Part::DropMarker)->setVisible(false);
}

void Dressup_View::thinkingPopupVisible(float) {
    // The spray's cloud comes with the close of the stitching instead.
    if (!kToolOrder.step(phase_) || kToolOrder.step(phase_)->work == Work::Spray) return;
    // Clouds are counted from 0 and phases from 1: phase 1 shows clouds_[0]. The check above keeps
    // a phase without a step from being used as an index.
    clouds_[std::size_t(phase_ - 1)]->setVisible(true);
}

void Dressup_View::reorderToolsAtTouchEnd(float) {
    toolHighlight_->resetSystem();
    // A tool that stays raised keeps its picked z-order until it is used and put back, even
    // after a drag. The others go back to rest.
    for (const auto& t : tools_) {
        Sprite* s = t->slotSprite();
        // The pass covers all the tools, not just the one let go. A raised slot is lowered from
        // the drag's z-order to the picked one, while one already at or below that is left alone,
        // so an untouched slot is not lifted.
        if (!t->staysRaisedAfterRelease())
            reorderChild(s, kSlotZ);
        else if (s->getZOrder() > kPickedSlotZ)
            reorderChild(s, kPickedSlotZ);
    }
}

void Dressup_View::touchEnable(float) { TouchOn(); }

// Only the start's height follows the slot; its x is the first slot's for each number.
void Dressup_View::hintToSlot(int number) {
    hint->OneWayHintAnimation(kHintDelay, kHintFromFirstSlot.x,
                              homeOf(number).y - kHintBelowSlot * unitY(), kHintToMarker.x,
                              kHintToMarker.y, kHintRepeat, kHintMoveSeconds);
}

void Dressup_View::showDoneButton() {
    // Once the level is finished the button stays wherever it was last put.
    if (finished_) return;
    sprite(Part::DoneButton)
        ->setPosition(kDoneX, My_ScreenSize.height - kDoneBelowTop * unitY());
}

void Dressup_View::hideClouds() {
    for (Sprite* cloud : clouds_) cloud->setVisible(false);
}

void Dressup_View::showSlots(bool show) {
    for (const auto& t : tools_) t->slotSprite()->setVisible(show);
}

void Dressup_View::playEffect(const char* file) { Audio::instance().playEffect(file); }
