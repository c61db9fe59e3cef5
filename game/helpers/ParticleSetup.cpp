/*
 * Plays one-shot particle bursts after a delay. A request stores the flag and point and books a
 * callback, and burst then builds a new system from the stored values. Both request methods write
 * the same two fields, so a sounded and a silent burst pending together both use the latest flag
 * and point.
 */
#include "game/helpers/ParticleSetup.h"

#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"

using namespace qm;

ParticleSetup* ParticleSetup::create() { return createAutoreleased<ParticleSetup>(); }

bool ParticleSetup::init() {
    Layer::init();
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::ResetParticle(bool phase, Vec2 point, float delay) {
    isPhase = phase;
    burstPoint = point;
    scheduleOnce(&ParticleSetup::soundedBurst, delay);
}

void ParticleSetup::ResetParticle1(bool phase, Vec2 point, float delay) {
    isPhase = phase;
    burstPoint = point;
    scheduleOnce(&ParticleSetup::silentBurst, delay);
}

void ParticleSetup::soundedBurst(float) { burst(true); }
void ParticleSetup::silentBurst(float) { burst(false); }

void ParticleSetup::burst(bool withSound) {
    ParticleSystem* system = nullptr;
    if (!isPhase) {
        if (withSound) Audio::instance().playEffect("PARTICLE 1.mp3");
        system = ParticleSystem::create("ToolCompleteParticle.plist");
        system->setPosition(burstPoint);
        // For a non-negative random number the remainder is 0 to 5, so the end size is 10 to 15;
        // 17 gives 15.
        system->setEndSize(float(10 + random::next() % 6));
        system->setScale(unitX(), unitY());
    } else {
        if (withSound) Audio::instance().playEffect("PARTICLE.mp3");
        system = ParticleSystem::create("PhaseCompleteParticle.plist");
        system->setScale(unitX(), unitY());
        system->setPosition(burstPoint);
        system->setPositionType(PositionType::Grouped);
    }
    // Each burst is a system of its own that nothing restarts: it leaves the tree when done.
    system->setAutoRemoveOnFinish(true);
    // The high z draws the burst over children of this layer with a lower one.
    addChild(system, 10000);
    system->resetSystem();
}
