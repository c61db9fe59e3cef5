#pragma once
#include <optional>

#include "engine/render/Image.h"

namespace qm {

// The game's icon: the spa window's character from the asset pack (several pictures would be
// stacked), centred on a square and resampled to SIZE x SIZE. The window and the installed icon
// theme both use it, so the icon follows the art when it is redrawn.
inline constexpr const char* kIconPictures[] = {"lvl1_Ch1.png"};
std::optional<Image> gameIcon(int size);

}  // namespace qm
