/*
 * Takes the level from the last find to its completion. roomCleanerZoomIn() offers the broom with
 * a pulse and a hint, and pickUpBroom() and sendBroomHome() are the two ends of a drag that may be
 * repeated. Once the broom meets the target, startSweep() swaps it for the moving dust and sets a
 * timer for phase_complete_anim(), which stops the sound, halts the countdown and points to the
 * next level.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Pulse.h"
#include "game/helpers/Tailor_Character.h"
#include "game/levels/hidden/HiddenObject_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace hidden;

void HiddenObject_View::roomCleanerZoomIn(float) {
    // This is scheduled after every counted find, so most runs end here.
    if (!found.allFound()) return;
    Audio::instance().playEffect(kAllFoundLine);
    pulseForever(broom, kBroomPulse, kBroomPulseHalf);
    showBroomHint();
    objectsPanel->runAction(MoveTo::create(kPanelLeave, design(kPanelGone)));
    scheduleOnce(&HiddenObject_View::timeToSwipeFloor, kSweepLineAfter);
}

void HiddenObject_View::showBroomHint() {
    const Vec2 start = design(kBroomHintStart);
    // Read afresh on each call, so the hint leads to where the target stands now. startSweep()
    // moves the target away, so the hint has to be given before that.
    const Vec2 end = sweepTarget->getPosition();
    hint->OneWayHintAnimation(kHintDelay, start.x, start.y, end.x, end.y, kHintRepeat, kHintMove);
}

void HiddenObject_View::timeToSwipeFloor(float) { Audio::instance().playEffect(kSweepLine); }

// Setting panel, target and hint change together here, and sendBroomHome() puts all three back. A
// change to one of the two methods needs its match in the other.
void HiddenObject_View::pickUpBroom() {
    reorderChild(broom, kHeldBroomZ);
    Audio::instance().playEffect(kBroomPickSound);
    settingPanel->HideSettingPanel();
    broomHeld = true;
    sweepTarget->setVisible(true);
    hint->HideHint();
}

void HiddenObject_View::startSweep() {
    settingPanel->ShowSettingPanel();
    TouchOff();
    // Keeps the reminder from being spoken when the child is already sweeping.
    unschedule(&HiddenObject_View::timeToSwipeFloor);

    // Both resting hands are moved out of the way and the working hand shown, so that the tailor
    // does not appear with spare hands.
    tailor->happyHand->setPosition(design(kHandsAway));
    tailor->normalHand->setPosition(design(kHandsAway));
    tailor->workingHand->setVisible(true);

    sweepTarget->setVisible(false);
    sweepTarget->setPosition(design(kSweepTargetGone));

    reorderChild(broom, kSweepingBroomZ);
    sweepingDust->setVisible(true);
    broomHeld = false;
    broom->setVisible(false);

    tailor->Working_Animation();
    // The id is kept because the sound loops, and phase_complete_anim() needs it to stop this one
    // effect.
    broomSoundId = Audio::instance().playEffect(kBroomSound, SoundRepeat::Loop);
    scheduleOnce(&HiddenObject_View::phase_complete_anim, kCompleteAfterSweep);
    unschedule(&HiddenObject_View::clock_method);
    particles->ResetParticle(false, design(kScreenCentre), kSweepBurstDelay);
}

void HiddenObject_View::sendBroomHome() {
    settingPanel->ShowSettingPanel();
    sweepTarget->setVisible(false);
    broomHeld = false;
    showBroomHint();
    broom->setPosition(design(kBroomHome));
}

void HiddenObject_View::phase_complete_anim(float) {
    // The warning was scheduled in panelShow() and may still be pending if the child was quick; it
    // must not sound over the completion.
    unschedule(&HiddenObject_View::TimeFinishAlert);
    tailor->leftEyeball->setPosition(design(kLeftEyeballUp));
    tailor->rightEyeball->setPosition(design(kRightEyeballUp));
    Audio::instance().stopEffect(broomSoundId);
    countdown.stopTick();
    sweepingDust->setVisible(false);
    tailor->FinalHappy_Expression();
    Audio::instance().playEffect(kCompleteLine);
    particles->ResetParticle(true, design(kScreenCentre), kCompleteBurstDelay);
    countdown.freeze();
    JellyEffects::Indication_Circle_Large(settingPanel->nextLevelButton, kNextArrowPulse,
                                          kNextArrowPause);
    dust->setVisible(false);
}
