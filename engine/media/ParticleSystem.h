#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qm {

namespace plist {
class Value;
}

enum class EmitterMode { Gravity, Radius };

// Where living particles belong: Free, the world (they stay where they were emitted when the
// emitter moves); Relative, the emitter's parent (they follow the parent, not the emitter);
// Grouped, the emitter itself (they move with it).
enum class PositionType { Free, Relative, Grouped };

// An emitter description, as the particle designer's property lists give it. Angles in
// degrees (0 = right, counter-clockwise), spins in degrees clockwise like node rotation,
// sizes in points, colours 0..1, times in seconds.
struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    float duration = -1;  // -1: endless
    unsigned maxParticles = 0;
    std::optional<float> emissionRate;  // unset: maxParticles / life
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // endSize -1: each particle keeps its start size
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    BlendFunc blend{blend::SrcAlpha, blend::OneMinusSrcAlpha};
    std::string textureFile;
    PositionType positionType = PositionType::Free;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    bool rotationIsDirection = false;

    // Radius mode: particles circle the emitter, their radius going from start to end.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // Reads a particle designer dictionary (keys in docs/media.md); missing keys keep the
    // defaults above, unusable values are logged and replaced by them. `source` names the
    // file in log lines.
    static ParticleConfig fromPlist(const plist::Value& dict, std::string_view source);
};

// Living particles are capped here: a definition asking for more is clamped (and logged).
constexpr unsigned kMaxParticlesCap = 10000;

// A particle emitter node, simulated on engine time and drawn as one textured quad per
// particle with the system's blend function.
class ParticleSystem : public Node {
public:
    // From a particle designer property list of the asset search path; a missing or unreadable
    // file gives an empty system that never emits (logged, `asset missing`).
    static ParticleSystem* create(std::string_view plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    using Node::init;
    bool init(const ParticleConfig& config);
    const char* className() const override { return "ParticleSystem"; }

    // Stops emitting; living particles run out their lives.
    void stopSystem();
    // Drops every particle and emits again from the beginning.
    void resetSystem();
    // Emitting (a finished or stopped system is not).
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    // Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return config_.maxParticles; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return rate_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    // Affects particles emitted from now on.
    void setStartSize(float size) { config_.startSize = size; }
    float getStartSize() const { return config_.startSize; }
    void setEndSize(float size) { config_.endSize = size; }
    float getEndSize() const { return config_.endSize; }
    // Where around the emitter particles appear, and how long they live, for particles emitted
    // from now on.
    void setSourcePositionVariance(Vec2 variance) { config_.sourcePositionVariance = variance; }
    void setLife(float seconds, float variance) {
        config_.life = seconds;
        config_.lifeVariance = variance;
    }
    void setPositionType(PositionType type) { config_.positionType = type; }
    PositionType getPositionType() const { return config_.positionType; }
    // The blend the quads are drawn with (the definition's, adjusted to premultiplied textures).
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    const ParticleConfig& getConfig() const { return config_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

private:
    struct Particle {
        Vec2 pos;     // emitter-local offset from the birth point
        Vec2 spawn;   // where in that space it appeared (the source position variance)
        Vec2 origin;  // birth point: world (free), parent space (relative), unused (grouped)
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    void emit();
    void step(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
    BlendFunc blend_;
    float rate_ = 0;
    double emitCounter_ = 0;
    double elapsed_ = 0;
    bool active_ = false;
    bool autoRemove_ = false;
};

}  // namespace qm
