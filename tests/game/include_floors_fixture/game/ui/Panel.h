#pragma once
// A shared piece that reaches up into a level: the floor check must refuse it.
#include "game/levels/spa/Spa_View.h"
