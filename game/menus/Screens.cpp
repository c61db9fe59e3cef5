#include "game/menus/Screens.h"

#include "engine/base/Log.h"

qm::Scene* titleScene() { return nullptr; }

qm::Scene* levelSelectionScene() {
    qm::log::warn("screens", "the level selection screen is not in the game yet");
    return nullptr;
}

bool levelExists(int) { return false; }

qm::Scene* levelScene(int level) {
    qm::log::warn("screens", "level " + std::to_string(level) + " is not in the game yet");
    return nullptr;
}
