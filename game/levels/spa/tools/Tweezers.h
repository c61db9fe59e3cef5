#pragma once
#include <array>

#include "game/levels/spa/SpotSet.h"
#include "game/levels/spa/tools/SpaTool.h"

namespace spa {

// Plucks the twelve eyebrow hairs (right hairs 1-7, then left hairs 1-5), each at its pluck
// point; each brow has one indicator.
class Tweezers : public SpaTool {
public:
    Tweezers(SpaLevel& level, qm::Sprite* picture, const std::array<qm::Sprite*, kHairs>& hairs,
             const std::array<qm::Sprite*, 2>& browIndicators);
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;

    // "A AW IT HURTS .mp3" has been said on this visit.
    bool hurtLineSaid() const { return hurtLineSaid_; }

private:
    void setEyeBrowRemoverAnimation();

    SpotSet hairs_{SpotRule::Pluck};
    std::array<qm::Vec2, kHairs> pluckPoints_{};
    bool rightBrowDone_ = false;
    bool leftBrowDone_ = false;
    bool hurtLineSaid_ = false;
};

}  // namespace spa
