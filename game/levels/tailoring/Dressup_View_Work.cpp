/*
 * Carries a tool's work from the tailor's turn to the wait for the next tool. Tailor_Expression
 * starts the sound and the tool's work(), whose end is timed through endWorkAfter; reset_tailor
 * then clears the stage and calls tool_out, which changes the customer and prepares the next slot.
 * `phase_` must keep its value through all of this, since each stage looks up its row by it, and
 * it moves on only inside tool_out.
 */
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/levels/tailoring/tools/Tool.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

namespace {

// Returns nullptr for a kind of work without a row; the caller then starts neither sound nor work.
const WorkRow* workRow(Work work) {
    for (const WorkRow& row : kWorkRows)
        if (row.work == work) return &row;
    return nullptr;
}

}  // namespace

// The tailor turns his back to work with the awaited tool; the tool does the rest.
void Dressup_View::Tailor_Expression() {
    tailor_->setVisible(false);
    Sprite* back = sprite(Part::BackView);
    Sprite* hand = sprite(Part::WorkHand);
    back->setVisible(true);
    // The lift has to come before the tool's work(): the scissors and the spray take it off the
    // back view again, and the hair tools and the wand place that view outright.
    moveBy(back, {0, kWorkLift * unitY()});
    moveBy(hand, {0, kWorkLift * unitY()});
    hand->setVisible(true);

    const ToolStep* step = kToolOrder.step(phase_);
    if (!step) return;
    const WorkRow* row = workRow(step->work);
    if (!row) return;
    // The sound loops until it is stopped, so its id is kept for reset_tailor.
    toolSoundId_ = Audio::instance().playEffect(row->sound, SoundRepeat::Loop);
    tool(step->slot).work(*row);
}

void Dressup_View::endWorkAfter(float seconds) {
    scheduleOnce(&Dressup_View::reset_tailor, seconds);
}

// Runs while `phase_` still names the finished tool, so the lines and the appreciation come from
// that tool's row.
void Dressup_View::reset_tailor(float) {
    playEffect(kAfterWorkSound);
    const ToolStep* step = kToolOrder.step(phase_);
    if (step && step->afterWorkLine) voice.play(step->afterWorkLine);
    if (step) askForAppreciation(step->appreciation);
    Audio::instance().stopEffect(toolSoundId_);

    // One list serves all the tools, so a tool need not hide these parts itself. The tape's
    // right-hand views are absent because Front_animation2 has already hidden them.
    for (Part p : {Part::BackView, Part::WorkHand, Part::StageScissors, Part::StageSpray,
                   Part::StageGlitter, Part::FrontViewLeft, Part::TapeHandLeft,
                   Part::HairHandLeft, Part::HairHandRight})
        sprite(p)->setVisible(false);
    tailor_->setVisible(true);
    tailor_->Happy_Expression();
    // Comes last because it moves `phase_` on, and the lookups above need the old value.
    tool_out();
}

void Dressup_View::askForAppreciation(Appreciation kind) {
    // Set before the switch so that the flag matches the latest request even when no line follows.
    // appreciation_sound reads it, with the index, when its timer fires.
    appreciationOverPraise_ = kind == Appreciation::RandomOverPraise;
    switch (kind) {
        case Appreciation::None: return;
        case Appreciation::Random:
        case Appreciation::RandomOverPraise:
            // The remainder runs from 0 to kRandomAppreciations - 1, so adding 1 gives 1 to
            // kRandomAppreciations. With three lines, remainders 0, 1, 2 give 1, 2, 3; index 0
            // would be refused by appreciation_sound.
            appreciationIndex_ = int(1 + random::next() % kRandomAppreciations);
            break;
        case Appreciation::Ready:
            appreciationIndex_ = kReadyAppreciation;
            scheduleOnce(&Dressup_View::level_redirect, kLevelRedirectDelay);
            break;
        case Appreciation::Seam: appreciationIndex_ = kSeamAppreciation; break;
    }
    scheduleOnce(&Dressup_View::appreciation_sound, kAppreciationDelay);
}

void Dressup_View::tool_out() {
    settingPanel->ShowSettingPanel();
    showDoneButton();

    const ToolStep* step = kToolOrder.step(phase_);
    if (!step) return;
    tool(step->slot).changeCustomer();
    if (step->hasBurst) burst(step->burst);
    markSlotDone(step->slot);
    // A null line asks for a random one, an empty line means silence, and any other is played.
    // Random_vocal picks by `phase_`, so this must stay ahead of the phase change.
    if (!step->praiseLine)
        Random_vocal();
    else if (*step->praiseLine)
        voice.play(step->praiseLine);
    // From here `phase_` is the next tool's while `step` still points to the finished one's row,
    // which the Measure check below relies on.
    phase_ = step->next;

    if (kToolOrder.step(phase_)) {
        scheduleOnce(&Dressup_View::thinkingPopupVisible, kCloudDelay);
        highlightSlot(phase_);
        hintToSlot(phase_);
        if (step->work == Work::Measure)
            scheduleOnce(&Dressup_View::before_vocal, kCuttingPromptDelay);
        scheduleOnce(&Dressup_View::touchOnAfterWork, kNextToolTouchOn);
    } else {
        // Past the last step there is no slot to point at, so only the touch comes back.
        scheduleOnce(&Dressup_View::touchOnAfterWork, kLastToolTouchOn);
    }
}

void Dressup_View::touchOnAfterWork(float) { TouchOn(); }

void Dressup_View::burst(Vec2 at) { particles->ResetParticle(false, at, kBurstDelay); }

// Brings back the slot that used() hid, dimmed and at home under its tick. Ticks are counted from
// 0, so slot 1 shows ticks_[0].
void Dressup_View::markSlotDone(int number) {
    Sprite* s = tool(number).slotSprite();
    s->setPosition(homeOf(number));
    s->setVisible(true);
    s->setOpacity(kDimmed);
    reorderChild(s, kSlotZ);
    ticks_[std::size_t(number - 1)]->setVisible(true);
}

void Dressup_View::highlightSlot(int number) {
    Sprite* s = tool(number).slotSprite();
    toolHighlight_->resetSystem();
    toolHighlight_->setPosition(s->getPosition());
    s->setOpacity(kAvailable);
    // The pulse has no end of its own; the tool's used() stops it by stopping the slot's actions.
    s->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kSlotPulseTime, kSlotPulse.x * unitX(), kSlotPulse.y * unitY()),
        ScaleTo::create(kSlotPulseTime, 1, 1))));
}
