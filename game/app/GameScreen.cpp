/*
 * Gives a screen its start, its end and the input and scaling in between. beginScreen must come
 * first, as it initialises the layer; finishScreen then schedules ScaleMyView for every frame and
 * EnabledKeyBack once. The global IsScaleWithAnimation carries a pending scale request, which
 * either scaling method clears. The touch handlers only store a location for others to read.
 */
#include "game/app/GameScreen.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/Transition.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/GoogleAnalytics.h"
#include "game/app/Navigation.h"
#include "game/app/ViewScale.h"

void GameScreen::ScaleMyView_Init() {
    applyHostViewScale(*this);
    // Drops a pending request too, since the scale has just been applied without animation.
    IsScaleWithAnimation = false;
}

void GameScreen::ScaleMyView(float) {
    if (!IsScaleWithAnimation) return;
    const ViewScale v = hostViewScale();
    setAnchorPoint(v.anchor);
    runAction(qm::ScaleTo::create(0.5f, 1.0f, v.scaleY));
    // Cleared at once, or every following frame would start another half-second ScaleTo.
    IsScaleWithAnimation = false;
}

void GameScreen::EnabledKeyBack(float) { setKeypadEnabled(true); }
void GameScreen::TouchOn() { setTouchEnabled(true); }
void GameScreen::TouchOff() { setTouchEnabled(false); }

void GameScreen::backToLevelSelection() {
    qm::Audio::instance().stopAllEffects();
    TouchOff();
    setKeypadEnabled(false);
    if (qm::Scene* next = levelSelectionScene())
        qm::Director::instance().replaceScene(qm::TransitionFade::create(1.0f, next));
}

void GameScreen::beginScreen(const char* analyticsName, bool touchOn) {
    qm::Layer::init();
    if (analyticsName) GoogleAnalytics::sendScreen(analyticsName);
    setTouchEnabled(touchOn);
}

void GameScreen::finishScreen(float backKeyDelay, bool scaleAtOnce) {
    // Back stays dead until the scheduled EnabledKeyBack fires, backKeyDelay seconds later.
    setKeypadEnabled(false);
    schedule(&GameScreen::ScaleMyView);
    scheduleOnce(&GameScreen::EnabledKeyBack, backKeyDelay);
    if (scaleAtOnce) ScaleMyView_Init();
}

void GameScreen::recordTouch(const std::vector<qm::Touch*>& touches) {
    // An empty event keeps the previous location, and front() needs at least one touch.
    if (touches.empty()) return;
    location = convertTouchToNodeSpace(*touches.front());
}

void GameScreen::logTouchPosition() const {
    qm::log::printf("\n%1f*POSX,%1f*POSY", location.x, location.y);
}

void GameScreen::touchesBegan(const std::vector<qm::Touch*>& t) { recordTouch(t); }
void GameScreen::touchesMoved(const std::vector<qm::Touch*>& t) { recordTouch(t); }
void GameScreen::touchesEnded(const std::vector<qm::Touch*>& t) { recordTouch(t); }
