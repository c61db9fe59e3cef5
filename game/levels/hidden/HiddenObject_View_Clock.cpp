/*
 * Ends the countdown in two stages. The warning starts the ticking and gives the clock and panel
 * light a new pulse, and a repeated check then closes the round once time is up.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/Pulse.h"
#include "game/levels/hidden/HiddenObject_View.h"

using namespace qm;
using namespace hidden;

void HiddenObject_View::TimeFinishAlert(float) {
    countdown.startTick(kTickSound);
    tickStartedLeaving = !isKeypadEnabled();
    pulseForever(clockFace, kWarningPulse, kWarningPulseHalf);
    pulseForever(panelLight, kWarningPulse, kWarningPulseHalf);
}

void HiddenObject_View::clock_method(float) {
    if (countdown.isUp()) timeOut();
}

void HiddenObject_View::timeOut() {
    countdown.stopTick();
    // Stopped here because the next check could find the countdown still up and run the time-out
    // again.
    unschedule(&HiddenObject_View::clock_method);
    hint->HideHint();
    clockFace->stopAllActions();
    TouchOff();
    hideSettingMenu();
    scheduleOnce(&HiddenObject_View::popupSound, kTimeOutPopupSound);
    timeOutPopup->runAction(
        MoveTo::create(kTimeOutPopupRise, design(kPopupShown)));
}
