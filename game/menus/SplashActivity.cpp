/*
 * Puts up the launch picture and leaves the move to the title to a scheduled callback, so init
 * returns before the title is built. A second callback waits for the global IsScaleWithAnimation,
 * starts one vertical scaling and clears the flag, so one request gives one animation.
 */
#include "game/menus/SplashActivity.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/demoClass.h"
#include "game/app/Navigation.h"

bool SplashActivity::init() {
    beginScreen(nullptr, false);
    setKeypadEnabled(false);
    setTouchEnabled(false);

    windowSize = qm::Director::instance().getWinSize();
    demoClass::WUXOPromotion_HideMoreButton();

    const float w = windowSize.width, h = windowSize.height;
    if (w != h) {
        // A portrait window of 1536 x 2048 gives 2 and 2; landscape swaps the two divisors.
        stretchX = h > w ? w / 768 : w / 1024;
        stretchY = h > w ? h / 1024 : h / 768;
        qm::Sprite* launch = qm::Sprite::create("Default.png");
        launch->setPosition(w / 2, h / 2);
        launch->setScale(stretchX, stretchY);
        addChild(launch);
    }

    schedule(&SplashActivity::redirect);
    schedule(&SplashActivity::ScaleMyViewTopAds);
    return true;
}

void SplashActivity::redirect(float) {
    qm::Scene* title = titleScene();
    // Without a title scene the splash stays, and the repeating schedule tries again.
    if (!title) return;
    qm::Director::instance().replaceScene(title);
}

void SplashActivity::ScaleMyViewTopAds(float) {
    if (!IsScaleWithAnimation) return;
    setAnchorPoint({0.5f, 0.0f});
    // The sign and the fraction are dropped: -87.6 becomes 87, a vertical scale of 0.87.
    const float v = std::fabs(std::trunc(ScalePixels)) / 100.0f;
    runAction(qm::ScaleTo::create(0.5f, 1.0f, v));
    IsScaleWithAnimation = false;
}
