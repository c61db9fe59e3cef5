#include "game/app/Navigation.h"

#include <string>

#include "engine/base/Log.h"

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 4;

// Zero-initialised, so before setNavigation there are no rows and both factories are null.
NavigationTable& installed() {
    static NavigationTable table{};
    return table;
}

std::function<qm::Scene*(int)>& levelStandIn() {
    static std::function<qm::Scene*(int)> make;
    return make;
}

const LevelRow* rowOf(int level) {
    const NavigationTable& t = installed();
    for (std::size_t i = 0; i < t.levelCount; ++i)
        if (t.levels[i].level == level) return &t.levels[i];
    return nullptr;
}

qm::Scene* make(SceneFactory factory, const char* what) {
    if (factory) return factory();
    qm::log::warn("screens", std::string(what) + " is not in the game yet");
    return nullptr;
}

}  // namespace

// Copies the struct but not the rows behind `levels`, so that array must outlive its use here.
void setNavigation(const NavigationTable& table) { installed() = table; }

qm::Scene* titleScene() { return make(installed().title, "the title screen"); }

qm::Scene* levelSelectionScene() { return make(installed().levelSelection, "the level selection"); }

bool levelExists(int level) {
    if (levelStandIn()) return level >= kFirstLevel && level <= kLastLevel;
    return rowOf(level) != nullptr;
}

qm::Scene* levelScene(int level) {
    if (levelStandIn()) return levelStandIn()(level);
    if (const LevelRow* row = rowOf(level)) return row->scene();
    qm::log::warn("screens", "level " + std::to_string(level) + " is not in the game yet");
    return nullptr;
}

// From 2, step -1 gives 1; from 4, step +1 gives 0. The table is not consulted, so levelExists is
// the separate test for a row.
int neighbourLevel(int level, int step) {
    if (level < kFirstLevel || level > kLastLevel) return 0;
    const int to = level + step;
    return to >= kFirstLevel && to <= kLastLevel ? to : 0;
}

void setLevelScenesForTesting(std::function<qm::Scene*(int)> make) {
    levelStandIn() = std::move(make);
}
