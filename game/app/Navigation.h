#pragma once
#include <cstddef>
#include <functional>

namespace qm {
class Scene;
}

// Where the screens lead. The game's table (game/main/LevelTable.cpp) names the title, the level
// selection and one row per level; every screen asks here instead of knowing the others, so no
// screen depends on the screens it opens. A place the table does not name gives nullptr (and a
// log line), and whoever wanted to go there stays where it is.
using SceneFactory = qm::Scene* (*)();

struct LevelRow {
    int level;           // 1 spa, 2 makeover, 3 hidden objects, 4 tailoring
    const char* screen;  // the level screen's className()
    SceneFactory scene;
};

struct NavigationTable {
    SceneFactory title;
    SceneFactory levelSelection;
    const LevelRow* levels;
    std::size_t levelCount;
};

// The application installs the game's table at launch; tests install it or their own.
void setNavigation(const NavigationTable& table);

qm::Scene* titleScene();
qm::Scene* levelSelectionScene();
qm::Scene* levelScene(int level);
bool levelExists(int level);
// The level an arrow of the settings panel leads to from `level` (+1 or -1), 0 where there is
// none: the levels do not wrap around.
int neighbourLevel(int level, int step);

// Tests put their own scenes in the place of the levels 1 to 4 (every one of them then exists);
// an empty function gives the table's levels back.
void setLevelScenesForTesting(std::function<qm::Scene*(int level)> make);
