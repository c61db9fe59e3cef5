#pragma once
#include "engine/runtime/Application.h"

namespace qm::web {

// Where the page puts the pack and the saves (IndexedDB) in the file system.
inline constexpr const char* kAssetDirectory = "/assets";
inline constexpr const char* kSavesDirectory = "/saves";

// Starts the game in the page's canvas ("#canvas") and keeps it running on the browser's
// animation frames. Returns false, having told the page, when there is no WebGL or the game
// did not launch.
bool start(const ApplicationFactory& create);

}  // namespace qm::web
