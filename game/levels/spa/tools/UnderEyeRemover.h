#pragma once
#include <array>

#include "game/levels/spa/SpotSet.h"
#include "game/levels/spa/tools/SpaTool.h"

namespace spa {

// Rubs the two dark circles away: each move with the tip in a circle's indicator fades it a
// little, until it is gone.
class UnderEyeRemover : public SpaTool {
public:
    UnderEyeRemover(SpaLevel& level, qm::Sprite* picture,
                    const std::array<qm::Sprite*, 2>& darkCircles,
                    const std::array<qm::Sprite*, 2>& indicators);
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;

private:
    SpotSet darkCircles_{SpotRule::Rub, kDarkCircleRub, kDarkCircleGone};
};

}  // namespace spa
