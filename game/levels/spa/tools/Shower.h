#pragma once
#include <array>

#include "game/levels/spa/tools/SpaTool.h"

namespace qm {
class ParticleSystem;
}

namespace spa {

// What the shower of every page works with: its picture, the invisible hit box where the water
// lands (it also runs the wash timers), the spray, and for the cucumber page the slices on the
// face, those on the plate and the eye puffiness they wash away.
struct ShowerParts {
    qm::Sprite* picture;
    qm::Sprite* hitBox;
    qm::ParticleSystem* spray;
    std::array<qm::Sprite*, 2> faceCucumbers;
    std::array<qm::Sprite*, 2> plateCucumbers;
    std::array<qm::Sprite*, 2> puffiness;
};

// Washes a painted mask off (masks 0 to 2), or the cucumbers and the eyes (the cucumber page).
class Shower : public SpaTool {
public:
    static constexpr int kCucumberPage = -1;
    Shower(SpaLevel& level, int mask, const ShowerParts& parts)
        : SpaTool(level, parts.picture), mask_(mask), parts_(parts) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;
    // One wash tick: the mask fades a little.
    void setShower();

private:
    void washCucumbersOff();
    void washEyes();
    int mask_;
    ShowerParts parts_;
};

}  // namespace spa
