/*
 * Opens, finds and closes the language popup for the title and the hub. An open popup is a child
 * of its screen under kLanguagePopupTag, and the shared flag isMultiLanguagePopupOpen goes with
 * it, which makes the screen underneath ignore taps.
 */
#include "game/app/AssetNames.h"
#include "game/menus/LanguagePopup.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/demoClass.h"
#include "game/menus/LanguageSelection.h"
#include "game/ui/PressFeedback.h"

namespace {
// The popup closes itself too, so the screens find it by tag rather than keep a pointer that
// could outlive it.
constexpr int kLanguagePopupTag = 10000000;
constexpr int kLanguagePopupZ = 10000000;
}  // namespace

qm::Layer* languagePopup() { return LanguageSelection::create(); }

void openLanguagePopup(qm::Layer* screen, qm::Node* button) {
    qm::Audio::instance().playEffect(kOtherButtonSound);
    isMultiLanguagePopupOpen = true;
    pressFeedback(button);
    demoClass::WUXOPromotion_HideMoreButton();
    if (qm::Layer* popup = languagePopup()) screen->addChild(popup, kLanguagePopupZ, kLanguagePopupTag);
}

void closeLanguagePopup(qm::Layer* screen, bool onMainScreen) {
    demoClass::WUXOPromotion_ShowHomeScreenPopup(onMainScreen);
    // LanguageSelection::close reads this flag to decide whether the home screen popup returns.
    isMainScreen = onMainScreen;
    demoClass::WUXOPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    // The popup may have removed itself already, in which case there is nothing to remove.
    if (qm::Node* popup = screen->getChildByTag(kLanguagePopupTag)) screen->removeChild(popup);
}

bool languagePopupShown(const qm::Layer* screen) {
    return screen->getChildByTag(kLanguagePopupTag) != nullptr;
}
