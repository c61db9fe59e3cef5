#pragma once
#include "game/levels/spa/tools/SpaTool.h"

namespace spa {

// Paints mask 0, 1 or 2 on through the painting texture: the eraser takes the snapshot of the
// dirty face away under the brush, so the mask below shows through where the brush went.
class Brush : public SpaTool {
public:
    Brush(SpaLevel& level, int mask, qm::Sprite* picture)
        : SpaTool(level, picture), mask_(mask) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;

private:
    int mask_;
};

}  // namespace spa
