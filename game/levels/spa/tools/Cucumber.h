#pragma once
#include "game/levels/spa/tools/SpaTool.h"

namespace spa {

// Cucumber slice 0 or 1, taken from the plate and laid on an eye; a slice on an eye stays
// there when the finger lifts.
class Cucumber : public SpaTool {
public:
    Cucumber(SpaLevel& level, int cucumber, qm::Sprite* picture)
        : SpaTool(level, picture), cucumber_(cucumber) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;
    bool returnsToTray() const override {
        return !spa.work().cucumberPlaced[std::size_t(cucumber_)];
    }

private:
    int cucumber_;
};

}  // namespace spa
