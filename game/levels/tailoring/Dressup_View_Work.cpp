/*
 * Plays the tailor's work for a tool and then moves the level to the next one. Tailor_Expression
 * swaps the tailor for the back view and lets startWork run the animation for the current phase;
 * timers lead from there to reset_tailor, which cleans up and calls tool_out. tool_out applies the
 * customer's change, ticks the slot, advances phase and prepares the next tool. Stitching skips
 * the first half and enters at tool_out from the close-up. Everything that belongs to the finished
 * tool has to be read before phase changes.
 */
#include <string>
#include <vector>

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
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

namespace {

// Returns null for a work without a row in the table, and callers that can meet such a work must
// test for it.
const WorkRow* workRow(Work work) {
    for (const WorkRow& row : kWorkRows)
        if (row.work == work) return &row;
    return nullptr;
}

// Stops at the first null entry, so a list shorter than its array can be used as it is: an array
// of 4 whose third entry is null gives two frames.
Animate* workFrames(const char* const* files, std::size_t count, unsigned loops) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count && files[i]; ++i) names.emplace_back(files[i]);
    return Animate::create(Animation::create(names, kWorkFrameTime, loops));
}

// Takes the array length from its type, so callers cannot pass a wrong count.
template <std::size_t N>
Animate* workFrames(const char* const (&files)[N], unsigned loops) {
    return workFrames(files, N, loops);
}

}  // namespace

void Dressup_View::Tailor_Expression() {
    tailor->setVisible(false);
    Sprite* back = part(Part::BackView);
    Sprite* hand = part(Part::WorkHand);
    back->setVisible(true);
    // These shifts are relative and add up from tool to tool. Measuring keeps the lift, cutting
    // and spraying take it off the back view again in startWork, and the other works set fixed
    // positions.
    moveBy(back, {0, kWorkLift * unitY()});
    moveBy(hand, {0, kWorkLift * unitY()});
    hand->setVisible(true);

    const ToolStep* step = kToolOrder.step(phase);
    if (!step) return;
    if (const WorkRow* row = workRow(step->work)) startWork(*row);
}

void Dressup_View::startWork(const WorkRow& row) {
    // The sound loops until reset_tailor stops it by this id, so the id must be kept until the
    // work ends.
    toolSoundId = Audio::instance().playEffect(row.sound, SoundRepeat::Loop);
    Sprite* back = part(Part::BackView);
    Sprite* hand = part(Part::WorkHand);
    Sprite* leftHand = part(Part::HairHandLeft);
    const Vec2 down{0, -kWorkLift * unitY()};

    switch (row.work) {
        case Work::Measure:
            hand->setScaleX(kMeasureHandWidth * unitX());
            hand->runAction(workFrames(row.frames, row.loops));
            scheduleOnce(&Dressup_View::Front_animation1, row.nextStep);
            // Measuring goes on through three more timed steps, and Measure_Animation schedules
            // reset_tailor itself. Falling through to the call at the end would finish the tool
            // too early and advance the phase twice.
            return;
        case Work::Cut:
            part(Part::StageScissors)->setVisible(true);
            hand->setScaleX(unitX());
            moveBy(back, down);
            hand->setPosition(design(kCutHandAt));
            hand->runAction(workFrames(row.frames, row.loops));
            break;
        case Work::Spray:
            part(Part::StageSpray)->setVisible(true);
            moveBy(part(Part::StageSpray), {0, kWorkLift * unitY()});
            moveBy(back, down);
            hand->setScaleX(1);
            hand->setPosition(design(kSprayHandAt));
            hand->runAction(workFrames(row.frames, row.loops));
            break;
        case Work::Glitter:
            part(Part::StageGlitter)->setVisible(true);
            back->setPosition(design(kGlitterBackAt));
            hand->setScaleX(1);
            hand->setPosition(design(kSprayHandAt));
            hand->runAction(workFrames(row.frames, row.loops));
            break;
        case Work::Comb: {
            // The hair works use the two hair hands, so the work hand that Tailor_Expression has
            // just shown is hidden again.
            hand->setVisible(false);
            leftHand->setVisible(true);
            part(Part::HairHandRight)->setVisible(true);
            back->setPosition(design(kHairBackAt));
            Sprite* backHair = part(Part::BackHair);
            backHair->setVisible(true);
            // The hair is left shifted and on another frame; changeCustomer replaces the sprite
            // when the combing is over.
            moveBy(backHair, {kBackHairShift, 0});
            leftHand->runAction(workFrames(row.frames, row.loops));
            backHair->runAction(workFrames(kCombedHairFrames, kCombedHairLoops));
            break;
        }
        case Work::Trim: {
            hand->setVisible(false);
            leftHand->setVisible(true);
            part(Part::HairHandRight)->setVisible(true);
            back->setPosition(design(kHairBackAt));
            moveBy(leftHand, design(kTrimmerHandShift));
            // Behind the tailor's back, and it stays there for the comb.
            reorderChild(leftHand, back->getZOrder() - 1);
            leftHand->runAction(workFrames(row.frames, row.loops));
            // Hide comes after the frames in the same sequence, so the dust goes away only if the
            // animation has a limited number of loops.
            part(Part::ShavingDust)
                ->runAction(Sequence::create(DelayTime::create(kShavingDustDelay), Show::create(),
                                             workFrames(kShavingDustFrames, kShavingDustLoops),
                                             Hide::create()));
            part(Part::Moustache)
                ->runAction(
                    Sequence::create(DelayTime::create(kMoustacheGoneDelay), Hide::create()));
            break;
        }
        // The needle has no work of the tailor: the close-up takes it.
        case Work::Stitch: return;
    }
    // Shared by every work that breaks out of the switch; row.nextStep is how long the tailor
    // works before the cleanup.
    scheduleOnce(&Dressup_View::reset_tailor, row.nextStep);
}

// First turn of the measuring: back view to right front view. Each step hides what the one before
// showed and schedules the next, ending in the back view again.
void Dressup_View::Front_animation1(float) {
    part(Part::BackView)->setVisible(false);
    part(Part::WorkHand)->setVisible(false);
    part(Part::FrontViewRight)->setVisible(true);
    part(Part::TapeHandRight)->setVisible(true);
    scheduleOnce(&Dressup_View::Front_animation2, kMeasureTurn);
}

void Dressup_View::Front_animation2(float) {
    part(Part::FrontViewRight)->setVisible(false);
    part(Part::TapeHandRight)->setVisible(false);
    part(Part::FrontViewLeft)->setVisible(true);
    part(Part::TapeHandLeft)->setVisible(true);
    scheduleOnce(&Dressup_View::Measure_Animation, kMeasureTurn);
}

// Plays the measuring frames a second time from the same row, so the table must keep a row for
// Work::Measure.
void Dressup_View::Measure_Animation(float) {
    part(Part::BackView)->setVisible(true);
    part(Part::WorkHand)->setVisible(true);
    part(Part::FrontViewLeft)->setVisible(false);
    part(Part::TapeHandLeft)->setVisible(false);
    const WorkRow* row = workRow(Work::Measure);
    part(Part::WorkHand)->runAction(workFrames(row->frames, row->loops));
    scheduleOnce(&Dressup_View::reset_tailor, kMeasureEnd);
}

// Timed from useTool, so the clothes change while the tailor is still cutting and not with the
// other customer changes in tool_out.
void Dressup_View::Dress_change(float) {
    part(Part::PlainDress)->setVisible(false);
    part(Part::Trousers)->setVisible(true);
    part(Part::Shirt)->setVisible(true);
}

// The step is looked up while phase still names the finished tool. tool_out comes last because it
// moves phase on, and the lines and the appreciation above would then belong to the next tool.
void Dressup_View::reset_tailor(float) {
    playEffect(kAfterWorkSound);
    const ToolStep* step = kToolOrder.step(phase);
    if (step && step->afterWorkLine) playEffect(step->afterWorkLine);
    if (step) askForAppreciation(step->appreciation);
    Audio::instance().stopEffect(toolSoundId);

    // Hides the parts of all the works at once, so it need not know which tool ran. The right
    // front view and its tape hand are not listed, as Front_animation2 has already hidden them.
    for (Part p : {Part::BackView, Part::WorkHand, Part::StageScissors, Part::StageSpray,
                   Part::StageGlitter, Part::FrontViewLeft, Part::TapeHandLeft,
                   Part::HairHandLeft, Part::HairHandRight})
        part(p)->setVisible(false);
    tailor->setVisible(true);
    tailor->Happy_Expression();
    tool_out();
}

void Dressup_View::askForAppreciation(Appreciation kind) {
    switch (kind) {
        case Appreciation::None: return;
        case Appreciation::Random:
            // Gives 1 to kRandomAppreciations, both included: with a count of 4, the remainders 0
            // to 3 become 1 to 4. Index 0 is left out because appreciation_sound plays nothing for
            // it.
            appreciationIndex = int(1 + random::next() % kRandomAppreciations);
            break;
        case Appreciation::Ready:
            appreciationIndex = kReadyAppreciation;
            // The Ready line also starts the finish: level_redirect makes the done button pulse.
            scheduleOnce(&Dressup_View::level_redirect, kLevelRedirectDelay);
            break;
        case Appreciation::Seam: appreciationIndex = kSeamAppreciation; break;
    }
    scheduleOnce(&Dressup_View::appreciation_sound, kAppreciationDelay);
}

// Ends a tool for both paths, reset_tailor and zoom_close. In a phase without a step it only shows
// the setting panel and the done button.
void Dressup_View::tool_out() {
    settingPanel->ShowSettingPanel();
    showDoneButton();

    const ToolStep* step = kToolOrder.step(phase);
    if (!step) return;
    changeCustomer(step->change);
    if (step->hasBurst) particles->ResetParticle(false, step->burst, kBurstDelay);
    markSlotDone(step->slot);
    // praiseLine has three cases: null picks a line for the phase through Random_vocal, an empty
    // string plays nothing, and any other text is played.
    if (!step->praiseLine)
        Random_vocal();
    else if (*step->praiseLine)
        playEffect(step->praiseLine);
    // The new phase is also used as a slot number by the highlight, the hint and touchesBegan, so
    // next must be either the slot of the next tool or a value without a step, which ends the tool
    // order.
    phase = step->next;

    if (kToolOrder.step(phase)) {
        scheduleOnce(&Dressup_View::thinkingPopupVisible, kCloudDelay);
        highlightSlot(phase);
        hintToSlot(phase);
        if (step->work == Work::Measure)
            scheduleOnce(&Dressup_View::before_vocal, kCuttingPromptDelay);
        scheduleOnce(&Dressup_View::touchOnAfterWork, kNextToolTouchOn);
    } else {
        scheduleOnce(&Dressup_View::touchOnAfterWork, kLastToolTouchOn);
    }
}

void Dressup_View::touchOnAfterWork(float) { TouchOn(); }

void Dressup_View::changeCustomer(CustomerChange change) {
    switch (change) {
        case CustomerChange::None: break;
        case CustomerChange::Trims: {
            part(Part::UpperGoldenTrim)->setVisible(true);
            ParticleSystem* sparkle = ParticleSystem::create(kSparkleOnTrims);
            sparkle->setPosition(design(kSparkleOnTrimsAt));
            sparkle->setScale(1);
            // As a child of the customer layer, the sparkle moves with the customer.
            customerLayer->addChild(sparkle, kSparkleOnTrimsZ);
            part(Part::ShoulderPiece)->setVisible(true);
            part(Part::GoldenTrim)->setVisible(true);
            break;
        }
        case CustomerChange::HairCombed: {
            // The combing left the old hair moved and on another frame; a fresh one takes its
            // place.
            Sprite* old = part(Part::BackHair);
            customerLayer->removeChild(old);
            Sprite* hair = Sprite::create(kBackHairFile);
            hair->setScale(1);
            customerLayer->addChild(hair, kBackHairZ);
            hair->setPosition(design(kBackHairAt));
            // The table entry must follow the swap, or part(Part::BackHair) would still give the
            // sprite that was removed from the layer.
            parts[std::size_t(Part::BackHair)] = hair;
            part(Part::Cap)->setVisible(false);
            hair->setVisible(true);
            part(Part::FrontHair)->setVisible(true);
            break;
        }
        case CustomerChange::StarShines:
            part(Part::StarShine1)->setVisible(true);
            part(Part::StarShine2)->setVisible(true);
            break;
    }
}

// useTool left the tool hidden, and for some works still at the marker, so its place, visibility
// and z-order are all set again here.
void Dressup_View::markSlotDone(int number) {
    Sprite* s = slot(number);
    s->setPosition(homeOf(number));
    s->setVisible(true);
    s->setOpacity(kDimmed);
    reorderChild(s, zSlot);
    ticks[std::size_t(number - 1)]->setVisible(true);
}

// The highlight is placed from the slot's current position, so the slot must be at home when this
// runs. The pulse repeats until useTool stops the slot's actions.
void Dressup_View::highlightSlot(int number) {
    Sprite* s = slot(number);
    toolHighlight->resetSystem();
    toolHighlight->setPosition(s->getPosition());
    s->setOpacity(kAvailable);
    s->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kSlotPulseTime, kSlotPulse.x * unitX(), kSlotPulse.y * unitY()),
        ScaleTo::create(kSlotPulseTime, 1, 1))));
}
