#pragma once
#include "game/levels/spa/tools/SpaTool.h"

namespace qm {
class ParticleSystem;
}

namespace spa {

// Held over the face for a second, steams it. The steam emitter runs all the time and is
// parked far away while the steamer is not held.
class Steamer : public SpaTool {
public:
    Steamer(SpaLevel& level, qm::Sprite* picture, qm::ParticleSystem* steam)
        : SpaTool(level, picture), steam_(steam) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;

    // The second over the face is running.
    bool isSteaming() const { return isSteaming_; }

private:
    void steamComplete();
    qm::ParticleSystem* steam_;
    bool isSteaming_ = false;
};

}  // namespace spa
