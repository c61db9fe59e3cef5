#pragma once
#include <cstdio>
#include <string>

#include "engine/base/Geometry.h"
#include "game/app/Globals.h"

// The two conversions every piece of the makeover needs: a design point to the screen, an item
// number into its image name.
namespace makeup {

// A design point in the current design units.
inline qm::Vec2 design(qm::Vec2 p) { return {p.x * unitX(), p.y * unitY()}; }

// An image name formed from its pattern with an item number.
inline std::string formed(const char* pattern, int k) {
    char file[96];
    std::snprintf(file, sizeof file, pattern, k);
    return file;
}

}  // namespace makeup
