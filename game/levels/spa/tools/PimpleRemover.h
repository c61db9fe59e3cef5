#pragma once
#include <array>

#include "game/levels/spa/SpotSet.h"
#include "game/levels/spa/tools/SpaTool.h"

namespace spa {

// Takes the five pimples away, each where its rectangle (twice the picture, centred on it)
// meets the tip; each pimple has its own indicator.
class PimpleRemover : public SpaTool {
public:
    PimpleRemover(SpaLevel& level, qm::Sprite* picture,
                  const std::array<qm::Sprite*, kPimples>& pimples,
                  const std::array<qm::Sprite*, kPimples>& indicators);
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;

private:
    SpotSet pimples_{SpotRule::Pluck};
};

}  // namespace spa
