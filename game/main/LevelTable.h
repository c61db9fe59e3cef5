#pragma once
#include "game/app/Navigation.h"

// The game's screens: the title, the level selection and one row per level.
const NavigationTable& gameNavigation();
