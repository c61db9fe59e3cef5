#include "game/menus/Screens.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/services/Audio.h"
#include "game/app/GameScreen.h"
#include "game/app/Globals.h"
#include "game/app/demoClass.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"

namespace {
// The popup closes itself too, so the screens find it by tag rather than keep a pointer that
// could outlive it.
constexpr int kLanguagePopupTag = 10000000;

// The static is built on first use and starts empty, which the callers below read as "use the
// game's own levels".
std::function<qm::Scene*(int)>& levelStandIn() {
    static std::function<qm::Scene*(int)> make;
    return make;
}
}  // namespace

qm::Scene* titleScene() { return MainScreen::scene(); }

qm::Scene* levelSelectionScene() { return LevelScreen::scene(); }

bool levelExists(int level) {
    if (levelStandIn()) return level >= 1 && level <= 4;
    return level == 1 || level == 4;
}

qm::Scene* levelScene(int level) {
    if (levelStandIn()) return levelStandIn()(level);
    if (level == 1) return Spa_View::scene();
    if (level == 4) return Dressup_View::scene();
    qm::log::warn("screens", "level " + std::to_string(level) + " is not in the game yet");
    return nullptr;
}

void setLevelScenesForTesting(std::function<qm::Scene*(int)> make) {
    levelStandIn() = std::move(make);
}

qm::Layer* languagePopup() {
    qm::log::warn("screens", "the language popup is not in the game yet");
    return nullptr;
}

void openLanguagePopup(qm::Layer* screen, qm::Node* button) {
    qm::Audio::instance().playEffect("Other button.mp3");
    pressFeedback(button);
    qm::Layer* popup = languagePopup();
    if (!popup) return;
    // Set only once there is a popup, so a nullptr above leaves the flag and the more button as
    // they were.
    isMultiLanguagePopupOpen = true;
    demoClass::WUXOPromotion_HideMoreButton();
    screen->addChild(popup, 10000000, kLanguagePopupTag);
}

void closeLanguagePopup(qm::Layer* screen, bool onMainScreen) {
    demoClass::WUXOPromotion_ShowHomeScreenPopup(onMainScreen);
    isMainScreen = onMainScreen;
    demoClass::WUXOPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    // A popup that has already removed itself is not found, and only the shared state is reset.
    if (qm::Node* popup = screen->getChildByTag(kLanguagePopupTag)) screen->removeChild(popup);
}
