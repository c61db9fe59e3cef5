#pragma once
// One level that reaches into another: the floor check must refuse it.
#include "game/levels/hidden/HiddenObject_View.h"
