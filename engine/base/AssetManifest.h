#pragma once
#include <optional>
#include <string_view>

namespace qm::manifest {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size the pack's manifest (the file "manifest" on the asset search path) gives a picture,
// so that one that cannot be loaded still takes its designed place. Nullopt when there is no
// manifest or it does not list the picture. The manifest is read once per search path.
std::optional<PictureSize> pictureSize(std::string_view file);

}  // namespace qm::manifest
