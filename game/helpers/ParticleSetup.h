#pragma once
#include "engine/scene/Layer.h"

// The sparkle bursts: small ones for a finished tool step, big ones for a finished phase. Each
// burst leaves the tree when it has finished.
// One flag and one point are shared by both operations and read when the timer fires; each
// operation is a single scheduled callback, so a second call while one is pending keeps the
// first time and only changes what the burst will be.
class ParticleSetup : public qm::Layer {
public:
    static ParticleSetup* create();
    bool init() override;
    const char* className() const override { return "ParticleSetup"; }

    // A burst with its sound after `delay`.
    void ResetParticle(bool phase, qm::Vec2 point, float delay);
    // The same burst without sound.
    void ResetParticle1(bool phase, qm::Vec2 point, float delay);

private:
    void soundedBurst(float dt);
    void silentBurst(float dt);
    void burst(bool withSound);

    bool isPhase = false;
    qm::Vec2 burstPoint;
};
