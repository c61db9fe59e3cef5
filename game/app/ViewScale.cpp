/*
 * Turns the signed global ScalePixels into an anchor and a vertical scale: -90 gives the bottom
 * centre and 0.9.
 */
#include "game/app/ViewScale.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "game/app/Globals.h"

ViewScale hostViewScale() {
    const qm::Vec2 anchor = ScalePixels < 0 ? qm::Vec2{0.5f, 0.0f} : qm::Vec2{0.5f, 1.0f};
    return {anchor, std::fabs(ScalePixels) / 100.0f};
}

void applyHostViewScale(qm::Node& view) {
    const ViewScale v = hostViewScale();
    view.setAnchorPoint(v.anchor);
    view.setScaleY(v.scaleY);
}
