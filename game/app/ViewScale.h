#pragma once
#include "engine/base/Geometry.h"

namespace qm {
class Node;
}

// The host's view-scale request (`ScalePixels`, in percent) as every view-scaling operation
// reads it: the vertical scale is its size, |ScalePixels| / 100, and its sign says which edge
// the view keeps, the top centre for a positive value (a banner under the view) and the
// bottom centre for a negative one (a banner over it).
struct ViewScale {
    qm::Vec2 anchor;
    float scaleY;
};
ViewScale hostViewScale();

// Anchors `view` and sets its vertical scale at once.
void applyHostViewScale(qm::Node& view);
