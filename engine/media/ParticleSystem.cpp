/*
 * Turns a designer dictionary into a ParticleConfig, then emits, ages and draws particles from it.
 * Data runs from fromPlist through init, which clamps the count, settles the rate and blend and
 * schedules update. On each update new particles are appended to particles_, the duration is
 * checked, and then the whole list is aged, so a new particle is also stepped in the update that
 * made it. Random variation is drawn once at emission and kept in the particle as start values and
 * per-second changes, which leaves step deterministic. draw reads the list without changing it.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Plist.h"

namespace qm {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Spreads a value evenly to both sides of base: base 90 with variance 10 gives something between
// 80 and 100.
float vary(float base, float variance) { return base + variance * random::minusOneToOne(); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Each channel is varied on its own and clamped, so the start and end colours of a particle are in
// range even if the dictionary's values are not.
Color4F varyColor(const Color4F& base, const Color4F& variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

// Our textures hold premultiplied alpha and the vertex colours are premultiplied too, so a
// source factor of SrcAlpha would weigh the colour by alpha twice.
BlendFunc forPremultiplied(BlendFunc b) {
    // Just the source factor is replaced; a definition with any other source factor, or with
    // SrcAlpha as destination, passes through unchanged.
    if (b.src == blend::SrcAlpha) b.src = blend::One;
    return b;
}

// The linear part of a transform: how it turns and scales offsets.
Vec2 applyLinear(const Affine& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Typed reads of a designer dictionary, logging values that cannot be used.
class PlistReader {
public:
    // Keeps a reference to the dictionary and a view of the source name, so both must outlive the
    // reader.
    PlistReader(const plist::Value& dict, std::string_view source) : dict_(dict), source_(source) {}

    bool has(std::string_view key) const { return dict_.find(key) != nullptr; }

    // Takes numbers and numeric strings alike. A missing key gives the fallback silently, while an
    // unusable value gives it with a warning.
    float real(std::string_view key, float fallback) const {
        const plist::Value* v = dict_.find(key);
        if (!v) return fallback;
        std::optional<double> d;
        if (v->isNumber()) d = v->asReal();
        else if (v->isString()) d = parseText(v->asString());
        if (!d) {
            warn(key, "is not a number");
            return fallback;
        }
        // Beyond rejecting NaN and infinity, the bound keeps the value well inside float range for
        // the cast below.
        if (!std::isfinite(*d) || std::fabs(*d) > 1e9) {
            warn(key, "is out of range");
            return fallback;
        }
        return float(*d);
    }

    bool flag(std::string_view key) const {
        const plist::Value* v = dict_.find(key);
        if (!v) return false;
        // A value that is not a boolean counts as true when it is a non-zero integer. A string
        // ends up in integer(), which warns and yields 0, hence false.
        return v->isBool() ? v->asBool() : integer(key, 0) != 0;
    }

    // Designer files write some integers as reals and some reals as integers.
    int64_t integer(std::string_view key, int64_t fallback) const {
        const plist::Value* v = dict_.find(key);
        if (!v) return fallback;
        // Unlike real(), this does not parse strings: a count written as text is reported and
        // replaced by the fallback.
        if (!v->isNumber()) {
            warn(key, "is not a number");
            return fallback;
        }
        if (!std::isfinite(v->asReal())) {
            warn(key, "is not a finite number");
            return fallback;
        }
        return v->asInt(fallback);
    }

    std::string text(std::string_view key) const {
        const plist::Value* v = dict_.find(key);
        // A value of another type reads as an empty string without a warning, the same as a
        // missing key.
        return v && v->isString() ? v->asString() : std::string();
    }

    void warn(std::string_view key, const char* why) const {
        log::warn("particles", std::string(source_) + ": \"" + std::string(key) + "\" " + why +
                                   ", default taken");
    }

private:
    static std::optional<double> parseText(const std::string& s) {
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The first test catches text with no number at all, the second catches trailing
        // characters, so "12px" is refused rather than read as 12.
        if (end == s.c_str() || *end != '\0') return std::nullopt;
        return d;
    }

    const plist::Value& dict_;
    std::string_view source_;
};

unsigned blendFactor(const PlistReader& r, std::string_view key, unsigned fallback) {
    static constexpr unsigned kKnown[] = {blend::Zero, blend::One, blend::SrcColor,
                                          blend::OneMinusSrcColor, blend::SrcAlpha,
                                          blend::OneMinusSrcAlpha, blend::DstAlpha,
                                          blend::OneMinusDstAlpha, blend::DstColor,
                                          blend::OneMinusDstColor};
    // The comparison below is done in 64 bits, so a negative or huge value cannot wrap round into
    // a known factor. A missing key yields the fallback, which matches the table as long as the
    // caller passes a known factor.
    int64_t v = r.integer(key, fallback);
    for (unsigned k : kKnown)
        if (int64_t(k) == v) return k;
    r.warn(key, "is not a blend factor");
    return fallback;
}

// The four channels are separate keys, so a dictionary may give some of them and keep the fallback
// for the rest. Range is not checked here; varyColor clamps at emission.
Color4F color(const PlistReader& r, const std::string& prefix, Color4F fallback) {
    return {r.real(prefix + "Red", fallback.r), r.real(prefix + "Green", fallback.g),
            r.real(prefix + "Blue", fallback.b), r.real(prefix + "Alpha", fallback.a)};
}

}  // namespace

ParticleConfig ParticleConfig::fromPlist(const plist::Value& dict, std::string_view source) {
    ParticleConfig c;
    if (!dict.isDict()) {
        log::warn("particles", std::string(source) + ": not a particle dictionary");
        // The defaults have maxParticles 0, so a system built from this result emits nothing.
        return c;
    }
    PlistReader r(dict, source);
    int64_t type = r.integer("emitterType", 0);
    if (type != 0 && type != 1) r.warn("emitterType", "is neither 0 (gravity) nor 1 (radius)");
    // Anything other than 1 runs as gravity mode, after the warning above.
    c.mode = type == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.duration = r.real("duration", c.duration);
    // All negative durations are folded into -1, the endless marker.
    if (c.duration < 0) c.duration = -1;

    // The count stays a signed 64-bit value until both bounds are checked; converting to unsigned
    // first would turn -1 into a huge count.
    int64_t count = r.integer("maxParticles", 0);
    if (count < 0) {
        r.warn("maxParticles", "is negative");
        count = 0;
    } else if (count > int64_t(kMaxParticlesCap)) {
        log::warn("particles", std::string(source) + log::format(": %lld particles asked for, capped at %u",
                                                                 static_cast<long long>(count), kMaxParticlesCap));
        count = kMaxParticlesCap;
    }
    c.maxParticles = unsigned(count);
    // Set only when the key exists, because init derives a rate from count and life when it is
    // unset. A key that is present but unusable therefore gives rate 0, not the derived one.
    if (r.has("emissionRate")) c.emissionRate = r.real("emissionRate", 0);

    c.life = r.real("particleLifespan", c.life);
    c.lifeVariance = r.real("particleLifespanVariance", c.lifeVariance);
    c.angle = r.real("angle", c.angle);
    c.angleVariance = r.real("angleVariance", c.angleVariance);
    c.sourcePositionVariance = {r.real("sourcePositionVariancex", 0),
                                r.real("sourcePositionVariancey", 0)};
    c.startSize = r.real("startParticleSize", c.startSize);
    c.startSizeVariance = r.real("startParticleSizeVariance", c.startSizeVariance);
    c.endSize = r.real("finishParticleSize", c.endSize);
    // The designer writes this one key with a capital letter.
    c.endSizeVariance = r.real("FinishParticleSizeVariance",
                               r.real("finishParticleSizeVariance", c.endSizeVariance));
    c.startColor = color(r, "startColor", c.startColor);
    c.startColorVariance = color(r, "startColorVariance", c.startColorVariance);
    c.endColor = color(r, "finishColor", c.endColor);
    c.endColorVariance = color(r, "finishColorVariance", c.endColorVariance);
    c.startSpin = r.real("rotationStart", c.startSpin);
    c.startSpinVariance = r.real("rotationStartVariance", c.startSpinVariance);
    c.endSpin = r.real("rotationEnd", c.endSpin);
    c.endSpinVariance = r.real("rotationEndVariance", c.endSpinVariance);
    // Stored as the dictionary gives them; init makes the premultiplied adjustment on its own
    // copy, so the config keeps the original factors.
    c.blend = {blendFactor(r, "blendFuncSource", c.blend.src),
               blendFactor(r, "blendFuncDestination", c.blend.dst)};
    c.textureFile = r.text("textureFileName");
    if (c.textureFile.empty() && r.has("textureImageData"))
        log::warn("particles", std::string(source) + ": embedded texture data is not read; name a textureFileName");

    int64_t position = r.integer("positionType", 0);
    if (position < 0 || position > 2) r.warn("positionType", "is not 0, 1 or 2");
    c.positionType = position == 1 ? PositionType::Relative
                     : position == 2 ? PositionType::Grouped
                                     : PositionType::Free;

    // The keys of both modes are read whatever the mode is; emit later picks the group that
    // applies.
    c.gravity = {r.real("gravityx", 0), r.real("gravityy", 0)};
    c.speed = r.real("speed", c.speed);
    c.speedVariance = r.real("speedVariance", c.speedVariance);
    c.radialAcceleration = r.real("radialAcceleration", c.radialAcceleration);
    c.radialAccelerationVariance = r.real("radialAccelVariance", c.radialAccelerationVariance);
    c.tangentialAcceleration = r.real("tangentialAcceleration", c.tangentialAcceleration);
    c.tangentialAccelerationVariance = r.real("tangentialAccelVariance", c.tangentialAccelerationVariance);
    c.rotationIsDirection = r.flag("rotationIsDir");

    // The maximum radius is the start and the minimum the end, so with the usual values particles
    // spiral inwards.
    c.startRadius = r.real("maxRadius", c.startRadius);
    c.startRadiusVariance = r.real("maxRadiusVariance", c.startRadiusVariance);
    c.endRadius = r.real("minRadius", c.endRadius);
    c.endRadiusVariance = r.real("minRadiusVariance", c.endRadiusVariance);
    c.rotatePerSecond = r.real("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVariance = r.real("rotatePerSecondVariance", c.rotatePerSecondVariance);
    return c;
}

ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
    std::string error;
    plist::Value dict = plist::loadAsset(plistFile, &error);
    if (!dict.isDict()) {
        // A message is written here only when loading gave no error text, that is, when the file
        // was read but holds something other than a dictionary.
        if (error.empty())
            log::warn("particles", std::string(plistFile) + ": not a particle dictionary");
        ParticleSystem* empty = createWithConfig(ParticleConfig{});
        // init leaves a system active even with no particles to emit. Stopping it makes isActive
        // false and lets auto-removal take it away on its next update.
        empty->stopSystem();
        return empty;
    }
    return createWithConfig(ParticleConfig::fromPlist(dict, plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createAutoreleased<ParticleSystem>(config);
}

// The order matters: the config is copied first, then setTotalParticles clamps the copy, and the
// derived rate below uses the clamped count.
bool ParticleSystem::init(const ParticleConfig& config) {
    config_ = config;
    setTotalParticles(config.maxParticles);
    if (config.emissionRate) {
        setEmissionRate(*config.emissionRate);
    } else if (config.life > 0) {
        // Spreads a full set over one mean lifetime, so the system levels off near its maximum:
        // 300 particles living 2 s give 150 per second. The check on life above also guards this
        // division.
        setEmissionRate(float(config_.maxParticles) / config.life);
    } else {
        if (config_.maxParticles > 0)
            log::warn("particles", "particle life is 0 and no emission rate is given: nothing is emitted");
        rate_ = 0;
    }
    blend_ = forPremultiplied(config.blend);
    if (!config.textureFile.empty()) {
        texture_ = TextureCache::instance().addImage(config.textureFile);
    } else if (config_.maxParticles > 0) {
        log::warn("particles", "particle definition names no texture: particles are not drawn");
    }
    // Reserves a moderate amount up front; larger systems let the vector grow as they fill.
    particles_.reserve(std::min(config_.maxParticles, 512u));
    active_ = true;
    scheduleUpdate();
    return true;
}

// Lowering the count drops surplus living particles at once. The emission rate is not
// recalculated, so a caller who wants it to follow the new count must set it too.
void ParticleSystem::setTotalParticles(unsigned count) {
    if (count > kMaxParticlesCap) {
        log::warn("particles", log::format("%u particles asked for, capped at %u", count,
                                           kMaxParticlesCap));
        count = kMaxParticlesCap;
    }
    config_.maxParticles = count;
    if (particles_.size() > count) particles_.resize(count);
}

// NaN, infinite and negative rates become 0, which update treats as no emission.
void ParticleSystem::setEmissionRate(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        log::warn("particles", log::format("emission rate %g is not usable, 0 taken", perSecond));
        perSecond = 0;
    }
    rate_ = perSecond;
}

// Discards the fraction of a particle still owed but leaves the elapsed time alone; resetSystem is
// what starts the duration over.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Appends without checking the limit, so the caller must make sure there is room, as update does.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    // Variance may push a life below 0. Such a particle gets 0 and is removed by the ageing loop
    // of the same update.
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    p.spawn = {vary(0, c.sourcePositionVariance.x), vary(0, c.sourcePositionVariance.y)};
    p.pos = p.spawn;
    // The birth point is recorded once, so later moves of the emitter do not drag free or relative
    // particles along. Grouped ones need none, since draw places them with the node's current
    // transform.
    switch (c.positionType) {
        case PositionType::Free: p.origin = convertToWorldSpace({0, 0}); break;
        case PositionType::Relative: p.origin = nodeToParentTransform().apply({0, 0}); break;
        case PositionType::Grouped: break;
    }

    Color4F start = varyColor(c.startColor, c.startColorVariance);
    Color4F end = varyColor(c.endColor, c.endColorVariance);
    // Replaces a zero life as divisor, keeping the per-second changes finite.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    // Linear change per second: alpha going from 1 to 0 over a 2 s life gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // Exactly -1 means the size stays constant; the end variance is then ignored and deltaSize
    // comes out as 0.
    float endSize = c.endSize == -1 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = vary(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / life;

    float angle = vary(c.angle, c.angleVariance) * kDegToRad;
    if (c.mode == EmitterMode::Gravity) {
        float speed = vary(c.speed, c.speedVariance);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
        // The sign flips because directions count counter-clockwise and rotations clockwise: a
        // particle flying straight up (90) gets rotation -90.
        if (c.rotationIsDirection) p.rotation = -angle / kDegToRad;
    } else {
        p.radius = vary(c.startRadius, c.startRadiusVariance);
        p.deltaRadius = (vary(c.endRadius, c.endRadiusVariance) - p.radius) / life;
        p.angle = angle;
        // After this conversion the field holds radians per second, despite its name, and step
        // adds it directly to the angle in radians.
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegToRad;
        p.pos = p.spawn + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        float len = p.pos.length();
        // At the centre there is no direction to normalise, so the division is skipped and radial
        // keeps its default.
        if (len > 0) radial = p.pos * (1.0f / len);
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAcceleration + tangential * p.tangentialAcceleration +
                     config_.gravity;
        // Velocity is updated before position, so the new velocity already moves the particle in
        // this step. Swapping the two lines would change every path.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        // A particle at rest keeps its last rotation; atan2 of two zeros would snap it to 0.
        if (config_.rotationIsDirection && (p.velocity.x != 0 || p.velocity.y != 0))
            p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Position is rebuilt from angle and radius rather than accumulated, so rounding errors do
        // not pull the particle off its circle.
        p.pos = p.spawn + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Colours may drift slightly out of range on the last step; draw clamps them.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    // When rotation follows the flight direction, the spin must not be added on top of it.
    if (!config_.rotationIsDirection) p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (active_ && rate_ > 0) {
        if (particles_.size() < config_.maxParticles) {
            // The fraction carries over between updates. At 90 per second and steps of 1/60 s the
            // counter reaches 1.5, emits one and keeps 0.5, then reaches 2.0 and emits two.
            emitCounter_ += double(dt) * rate_;
            // Slack for 1/60 s steps that add up a hair below a whole particle.
            while (particles_.size() < config_.maxParticles && emitCounter_ >= 1.0 - 1e-6) {
                emit();
                emitCounter_ -= 1.0;
            }
            // Emitting on the slack can leave the counter a hair below 0.
            emitCounter_ = std::max(emitCounter_, 0.0);
        }
        // A full system does not bank emissions for later.
        if (particles_.size() >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, 1.0);
    }
    if (active_) {
        elapsed_ += dt;
        // Checked after emission, so the final step still emits, and a duration of 0 emits during
        // one update before stopping. The slack keeps sixty steps of 1/60 s from needing a
        // sixty-first to reach 1 s.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - 1e-6) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, which makes removal cheap but does not preserve
            // order. The index stays put so that the moved particle is aged too: with A, B, C and
            // A dead, C lands in slot 0 and is handled next.
            p = particles_.back();
            particles_.pop_back();
        }
    }

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // This has to stay the last thing update does, because leaving the parent may release the
        // final reference to this object.
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_ || particles_.empty() || opacity == 0 || renderer.discardsQuads()) return;
    // A node scaled to 0 is the game's way of taking it out; its particles vanish with it.
    if (world.a * world.d - world.b * world.c == 0) return;
    // world is the parent's world transform times the node's own, so multiplying by the inverse of
    // the latter recovers the parent's. The zero-determinant return above guarantees that the
    // inverse exists.
    Affine parentWorld = world;
    if (config_.positionType == PositionType::Relative)
        parentWorld = world * nodeToParentTransform().inverted();
    Affine local = nodeToParentTransform();
    for (const Particle& p : particles_) {
        Vec2 centre;
        switch (config_.positionType) {
            // The birth point stays fixed in the world, but the offset from it takes the emitter's
            // current turn and scale.
            case PositionType::Free: centre = p.origin + applyLinear(world, p.pos); break;
            case PositionType::Relative:
                centre = parentWorld.apply(p.origin + applyLinear(local, p.pos));
                break;
            case PositionType::Grouped: centre = world.apply(p.pos); break;
        }
        float half = p.size / 2;
        // Written as a negation so that a NaN size is skipped along with zero.
        if (!(half > 0)) continue;
        // Most particles never turn; their corners need no trigonometry.
        float r = -finiteOr(p.rotation, 0) * kDegToRad;
        float cs = half, sn = 0;
        if (r != 0) {
            cs = std::cos(r) * half;
            sn = std::sin(r) * half;
        }
        // Half-edge vectors of the quad. The node's turn and scale apply to them for all position
        // types; size 10 without rotation or scale gives (5, 0) and (0, 5), and the corners are
        // their sums around the centre.
        Vec2 right = applyLinear(world, {cs, sn});
        Vec2 up = applyLinear(world, {-sn, cs});
        // Alpha is folded into each colour channel as premultiplied blending expects: alpha 0.5 at
        // opacity 128 gives about 0.251, so full red is stored as 64.
        float a = clamp01(p.color.a) * float(opacity) / 255.0f;
        auto channel = [a](float v) { return uint8_t(std::lround(clamp01(v) * a * 255.0f)); };
        Color4B c{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                  uint8_t(std::lround(a * 255.0f))};
        // Corners run bottom left, bottom right, top left, top right, with v = 0 at the image's
        // top row.
        QuadVertex q[4] = {{centre - right - up, 0, 1, c},
                           {centre + right - up, 1, 1, c},
                           {centre - right + up, 0, 0, c},
                           {centre + right + up, 1, 0, c}};
        renderer.drawQuad(texture_.get(), q, blend_);
    }
}

}  // namespace qm
