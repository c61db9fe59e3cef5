#include "game/main/LevelTable.h"

#include <iterator>

#include "game/levels/hidden/HiddenObject_View.h"
#include "game/levels/makeover/Makeup_View.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"

namespace {

// A level joins the game with its row here: the hub's window, the settings panel's arrows and
// the back key all follow from it.
constexpr LevelRow kLevels[] = {
    {1, "Spa_View", &Spa_View::scene},
    {2, "Makeup_View", &Makeup_View::scene},
    {3, "HiddenObject_View", &HiddenObject_View::scene},
    {4, "Dressup_View", &Dressup_View::scene},
};

constexpr NavigationTable kGame{&MainScreen::scene, &LevelScreen::scene, kLevels,
                                std::size(kLevels)};

}  // namespace

const NavigationTable& gameNavigation() { return kGame; }
