/*
 * Runs the search, from the panel's entry to the counting of each find, and the dragging of the
 * broom that follows it. A touch on an object goes to objectFound(), which gives the sparkle and
 * sound at once and leaves the counting to objectFoundCommon() a moment later. That in turn
 * schedules the check for the last find and, while objects remain, a line of praise. Two flags,
 * charHappyBusy and soundTag, keep quick finds from piling up expressions and praise, and
 * broomHeld decides whether moves and releases concern the broom.
 */
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Menu.h"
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

void HiddenObject_View::panelShow(float) {
    tailor->Normal_Expression();
    scheduleOnce(&HiddenObject_View::TimeFinishAlert, kWarningAt);
    countdown.start(kTimeLimit);
    pulseForever(clockFace, kClockPulse, kClockPulseHalf);
    pulseForever(panelLight, kClockPulse, kClockPulseHalf);
    runAction(Sequence::create(DelayTime::create(kEntrySoundFirst),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    objectsPanel->setPosition(design(kPanelShown));
    EntryEffects::EntryAction(objectsPanel, kPanelEntry, kPanelEntryDelay, ElasticFromRight);
    for (int k = 1; k <= kObjects; ++k) {
        // The slide time falls as k rises, so the icons do not arrive together. With seven
        // objects, icon 1 takes the base plus seven steps and icon 7 the base plus one.
        const float slide = kIconEntryBase + kIconEntryStep * float(kObjects + 1 - k);
        EntryEffects::EntryAction(found.icon(k), slide, kIconEntryDelay, ElasticFromRight);
    }
    runAction(Sequence::create(DelayTime::create(kEntrySoundAgain),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    scheduleOnce([this](float) { TouchOn(); }, kTouchOnAfterPanel, "TouchOn");
    settingPanel->menu->setEnabled(true);
    settingPanel->menu->setVisible(true);
}

void HiddenObject_View::touchesBegan(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    // The broom can be taken only when every object has been counted, which is kFoundFollowUp
    // seconds after the last tap, not at the tap itself.
    if (broom->boundingBox().containsPoint(location) && found.allFound()) pickUpBroom();
    // Objects are numbered from 1, so 0 stands for a touch that hit none.
    if (int k = found.objectAt(location)) objectFound(k);
}

void HiddenObject_View::objectFound(int k) {
    Sprite* object = found.object(k);
    hint->HideHint();
    Audio::instance().playEffect(kFoundSound);
    // The position is read before spinAway() starts to move the object, so the sparkle appears
    // where it was found.
    particles->ResetParticle1(false, object->getPosition(), kSparkleDelay);
    if (k == kVanishingObject)
        object->setVisible(false);
    else
        spinAway(object);
    // Each find has its own follow-up: finds a frame apart would otherwise share one pending
    // timer and the second would never be counted.
    scheduleOnce([this](float) { objectFoundCommon(); }, kFoundFollowUp,
                 "objectFoundCommon" + std::to_string(k));
    found.markIcon(k);
}

void HiddenObject_View::spinAway(Sprite* object) {
    // The target is fixed once from the starting place. The last stage moves to the same point,
    // which holds the object there while it shrinks to nothing.
    const Vec2 up = object->getPosition() + Vec2{0, kSpinRiseBy};
    object->runAction(EaseBackOut::create(Sequence::create(
        Spawn::create(ScaleTo::create(kSpinGrow, designScale()), MoveTo::create(kSpinRise, up),
                      Repeat::create(RotateBy::create(kSpinTurnTime, kSpinTurn), kSpinTurns)),
        DelayTime::create(kSpinPause),
        Spawn::create(MoveTo::create(kSpinLeave, up), ScaleTo::create(kSpinShrink, 0)))));
}

void HiddenObject_View::objectFoundCommon(float) {
    // A find during the happy spell is still counted below, but neither restarts the expression
    // nor plays its sound again.
    if (!charHappyBusy) {
        Audio::instance().playEffect(kHappySound);
        charHappyBusy = true;
        tailor->Happy_Expression();
        scheduleOnce(&HiddenObject_View::CharHappyExpressionDone, kHappyFor);
    }
    // Counting comes before the test for praise. With seven objects the sixth find makes 6 and may
    // be praised; the seventh makes 7 and is not, which leaves the moment to the all-found line.
    found.countFind();
    scheduleOnce(&HiddenObject_View::roomCleanerZoomIn, kFoundFollowUp);
    if (found.foundCount < kObjects)
        scheduleOnce(&HiddenObject_View::appreciation_sound, kFoundFollowUp);
}

void HiddenObject_View::CharHappyExpressionDone(float) { charHappyBusy = false; }

// soundTag is 1 when praise may be spoken and 0 while it is shut off. Praise that comes due in
// between is dropped, not queued.
void HiddenObject_View::appreciation_sound(float) {
    if (soundTag != 1) return;
    soundTag = 0;
    scheduleOnce(&HiddenObject_View::sound_tag_method, kPraiseShutFor);
    // The remainder keeps the index inside the table. An entry may be null, in which case nothing
    // is said, yet praise stays shut off for the same time.
    const uint32_t value = random::next() % uint32_t(std::size(kPraiseLines));
    if (const char* line = kPraiseLines[value]) Audio::instance().playEffect(line);
}

void HiddenObject_View::sound_tag_method(float) { soundTag = 1; }

void HiddenObject_View::touchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    if (!broomHeld) return;
    broom->setPosition(location);
    // It is enough for the two boxes to touch. startSweep() clears broomHeld, so later moves stop
    // at the check above and the sweep starts only once per hold.
    if (broom->boundingBox().intersectsRect(sweepTarget->boundingBox())) startSweep();
}

void HiddenObject_View::touchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    logTouchPosition();
    // After a sweep has begun broomHeld is already false, so lifting the finger does not send the
    // broom home.
    if (broomHeld) sendBroomHome();
}
