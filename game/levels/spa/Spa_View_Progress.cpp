/*
 * Decides when the face is finished, runs the closing celebration, and speaks the opening and
 * eyebrow lines. Completion is read from the scales of the dirt sprites together with the
 * milestones, and the ending follows after a delay.
 */
#include "engine/base/Random.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/spa/tools/SpaTool.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace spa;

namespace {

constexpr const char* kOpeningLine =
    "YOU SHOULD TAKE UP THE SPA TREATMENT BEFORE THE CHRISTMAS PARTY.mp3";
constexpr const char* kBrowsLine = "THE EYE BROWS ARE TRIMMED NOW .mp3";
constexpr const char* kCompletionLine = "HEY YOUR FACE IS GLOWING NOW .mp3";

}  // namespace

void Spa_View::checkAllDone() {
    auto gone = [](const Sprite* s) { return s->getScale() <= 0; };
    bool clean = gone(dustLayer) && gone(dotsLayer) && gone(spotsLayer);
    for (const Sprite* s : eyePuffiness) clean &= gone(s);
    for (const Sprite* s : darkCircles) clean &= gone(s);
    for (const Sprite* s : pimples) clean &= gone(s);
    for (const Sprite* s : eyebrowHairs) clean &= gone(s);
    // Scales alone are not enough, since steps such as painting a mask leave no dirt sprite to
    // inspect.
    clean &= milestones.all();
    if (!clean || isAllDoneScheduled) return;
    // Later checks would pass as well; the flag keeps the ending from being scheduled twice.
    isAllDoneScheduled = true;
    scheduleOnce(&Spa_View::allDone, kAllDoneDelay);
}

void Spa_View::allDone(float) {
    settingPanel->ShowSettingPanel();
    completeLevel();
    celebrateCompletion(faceCentre(), 0, kNextLevelPulse, 0);
    // The effects have to stop before the completion line starts, or the line would be cut off
    // too.
    Audio::instance().stopAllEffects();
    Audio::instance().playEffect(kCompletionLine);
}

void Spa_View::start_Vocal(float) {
    voice.say(kOpeningLine);
    // Touch comes on only after this delay, which holds the player back during the opening line.
    scheduleOnce(&Spa_View::setInitVocal, kTouchAfterOpening);
}

void Spa_View::setInitVocal(float) { TouchOn(); }

void Spa_View::lateVocal(float) { voice.say(kBrowsLine); }

Vec2 Spa_View::faceCentre() const { return maskOverlays[0]->getPosition(); }

void Spa_View::showHintToFace(float delay) {
    const Vec2 pot = panelItems[0]->getPosition();
    const Vec2 face = design(kHintOnFace);
    hint->OneWayHintAnimation(delay, pot.x, pot.y, face.x, face.y, kHintForever, kHintMoveSeconds);
}
