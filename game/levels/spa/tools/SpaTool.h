#pragma once
#include "engine/base/Geometry.h"
#include "game/app/Globals.h"
#include "game/levels/spa/ToolTray.h"
#include "game/levels/spa/Spa_Layout.h"
#include "game/levels/spa/tools/SpaLevel.h"

namespace spa {

// A spa tool: a kit `Tool` that works on its level through `SpaLevel`.
class SpaTool : public Tool {
protected:
    SpaTool(SpaLevel& level, qm::Sprite* picture) : spa(level) { held = picture; }
    SpaLevel& spa;
};

// Eye A (0) or B (1): where a cucumber lands and where the shower washes the eyes.
inline qm::Rect eyeRect(int eye) {
    const float s = designScale();
    return {kEyes[eye].x * unitX(), kEyes[eye].y * unitY(), kEyeSize.width * s,
            kEyeSize.height * s};
}

}  // namespace spa
