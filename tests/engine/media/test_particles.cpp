/*
 * Checks the particle system by stepping frames and then comparing particle counts or the quads
 * that a recording renderer kept. Frames are a sixtieth of a second, so rates, lifetimes and
 * durations translate into frame counts. The first group builds its configurations in code,
 * starting from still; the second writes property lists into the media folder and loads them by
 * name. Cases start on a freshly reset director, so what one emits cannot be counted in another.
 */
#include <cmath>

#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "tests/engine/media/MediaFixture.h"

namespace qm::test {
namespace {

class ParticleTest : public MediaTest {
protected:
    // Still, long-lived particles: only emission decides the count.
    static ParticleConfig still(unsigned maxParticles, float life) {
        ParticleConfig c;
        c.maxParticles = maxParticles;
        c.life = life;
        c.startSize = 8;
        // A system whose texture is missing simulates but draws no quads, so the tests that look
        // at drawing need a real file.
        c.textureFile = "blue_20x20.png";
        return c;
    }

    // A fresh running scene for each system, so table cases do not share one.
    ParticleSystem* runSystem(const ParticleConfig& c) {
        Director::instance().reset();
        root_ = Node::create();
        runWith(root_);
        ParticleSystem* ps = ParticleSystem::createWithConfig(c);
        root_->addChild(ps);
        return ps;
    }

    Node* root_ = nullptr;
};

// Sixty frames make one second, so the default rate of 1000 / 100 = 10 gives 25 particles after
// 150 frames. In the capped case 60 a second for 1.5 seconds would make 90, but the limit of 20
// holds. Without a duration the system stays active even when it is full or can hold none.
TEST_F(ParticleTest, CountFollowsEmissionRateTimesTimeUpToTheCap) {
    struct Case {
        const char* what;
        ParticleConfig config;
        unsigned frames;
        unsigned expected;
    } cases[] = {
        // Default rate: maxParticles / life = 10 a second.
        {"default rate, 1 s", still(1000, 100), 60, 10},
        {"default rate, 2.5 s", still(1000, 100), 150, 25},
        {"explicit rate", [] { auto c = still(1000, 100); c.emissionRate = 30; return c; }(), 60, 30},
        {"capped by maxParticles", [] { auto c = still(20, 100); c.emissionRate = 60; return c; }(), 90, 20},
        {"zero particles", still(0, 1), 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = runSystem(c.config);
        frames(c.frames);
        EXPECT_EQ(ps->getParticleCount(), c.expected);
        EXPECT_TRUE(ps->isActive());
    }
}

TEST_F(ParticleTest, DeadParticlesMakeRoomForNewOnes) {
    // 60 a second living 0.5 s: the count settles at about 30 and stays there.
    ParticleSystem* ps = runSystem(still(100, 0.5f));
    ps->setEmissionRate(60);
    // In two seconds 120 are born; without deaths the count would stand at the limit of 100.
    frames(120);
    EXPECT_NEAR(ps->getParticleCount(), 30, 1);
    frames(60);
    EXPECT_NEAR(ps->getParticleCount(), 30, 1);
}

TEST_F(ParticleTest, BurstEndsAndRestartsFromTheBeginning) {
    ParticleConfig c = still(1000, 1);
    c.emissionRate = 60;
    c.duration = 0.5f;
    ParticleSystem* ps = runSystem(c);
    // 0.5 s at 60 a second: 30 births in 30 frames, and the burst is over.
    frames(30);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 30u);
    frames(35);  // no new ones; the first have run out their second
    EXPECT_LT(ps->getParticleCount(), 30u);
    // That makes 91 frames. The last particle was born at about frame 30 and lives 60 more, so by
    // now none is left.
    frames(26);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), root_);  // stays a child unless told otherwise

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    frames(15);
    EXPECT_EQ(ps->getParticleCount(), 15u);
    // Restarting mid-burst drops the living particles and starts over.
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0u);
    frames(30);
    // Had the clock kept the 15 frames before the reset, emission would have stopped with only 15
    // particles.
    EXPECT_EQ(ps->getParticleCount(), 30u);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(ParticleTest, StoppedSystemLetsLivingParticlesFinish) {
    ParticleSystem* ps = runSystem(still(1000, 1));
    ps->setEmissionRate(60);
    frames(10);
    // Stopping ends emission only: the count holds at 10 until the lives of one second run out.
    ps->stopSystem();
    frames(10);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    frames(60);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleTest, AutoRemoveOnFinishLeavesTheParent) {
    ParticleConfig c = still(100, 0.25f);
    c.emissionRate = 60;
    c.duration = 0.1f;
    ParticleSystem* ps = runSystem(c);
    ps->setAutoRemoveOnFinish(true);
    // The burst lasts 0.1 s and its last particle 0.25 s more, so all is over after about 21 of
    // these 60 frames.
    frames(60);
    EXPECT_EQ(root_->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, HugeOrZeroCountsAreClamped) {
    ParticleSystem* ps = runSystem(still(1000, 100));
    ps->setTotalParticles(1000000000u);
    EXPECT_EQ(ps->getTotalParticles(), kMaxParticlesCap);
    EXPECT_TRUE(logged("1000000000 particles asked for, capped at 10000"));
    // One frame at this rate owes over 16 million births, so the cap must hold inside a single
    // step as well.
    ps->setEmissionRate(1e9f);
    frames(1);
    EXPECT_EQ(ps->getParticleCount(), kMaxParticlesCap);
    // Lowering the limit also drops living particles beyond it.
    ps->setTotalParticles(3);
    EXPECT_EQ(ps->getParticleCount(), 3u);
    // A rate that is negative or not a number becomes 0.
    ps->setEmissionRate(-5);
    EXPECT_EQ(ps->getEmissionRate(), 0);
    ps->setEmissionRate(NAN);
    EXPECT_EQ(ps->getEmissionRate(), 0);

    // The default rate is maxParticles / life, which would be a division by zero here; the system
    // emits nothing and logs the reason instead.
    ParticleConfig noLife = still(50, 0);
    ParticleSystem* dead = runSystem(noLife);
    frames(10);
    EXPECT_EQ(dead->getParticleCount(), 0u);
    EXPECT_TRUE(logged("particle life is 0"));
}

TEST_F(ParticleTest, LivingParticlesBelongToWorldParentOrEmitter) {
    // Emitter at (100, 100) in a parent at the origin; then the emitter moves by (50, 0) and the
    // parent by (0, 30).
    struct Case {
        // Free particles stay where they were born, at (100, 100). Relative ones follow the
        // parent's 30 up but not the emitter's own move. Grouped ones follow both, ending at (100
        // + 50, 100 + 30).
        PositionType type;
        Vec2 expected;
    } cases[] = {
        {PositionType::Free, {100, 100}},
        {PositionType::Relative, {100, 130}},
        {PositionType::Grouped, {150, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ParticleConfig cfg = still(4, 100);
        cfg.emissionRate = 1000;
        Director::instance().reset();
        Node* root = Node::create();
        Node* parent = Node::create();
        ParticleSystem* ps = ParticleSystem::createWithConfig(cfg);
        parent->addChild(ps);
        root->addChild(parent);
        runWith(root);
        ps->setPositionType(c.type);
        ps->setPosition(100, 100);
        frames(1);
        // Stopped before the moves, so no particle can be born at the new position.
        ps->stopSystem();
        ASSERT_EQ(ps->getParticleCount(), 4u);
        ps->setPosition(150, 100);
        parent->setPosition(0, 30);
        RecordingRenderer r = drawScene();
        ASSERT_EQ(r.quads.size(), 4u);
        for (const auto& q : r.quads) {
            EXPECT_NEAR(q.centre().x, c.expected.x, 1e-3);
            EXPECT_NEAR(q.centre().y, c.expected.y, 1e-3);
        }
    }
}

TEST_F(ParticleTest, ParticlesMoveAsTheirEmitterSays) {
    struct Case {
        const char* what;
        ParticleConfig config;
        Vec2 after1s;
        // Loose only for gravity. Half of 120 times one second squared is 60, but 60 steps of 1/60
        // s sum to 59 or 61, depending on whether position or speed is advanced first.
        float tolerance;
    };
    // A single particle, born in the first frame because of the high rate and living far beyond
    // the second measured. Grouped ties it to the emitter, so subtracting the emitter's position
    // gives its own path.
    auto gravityMode = [](float angle, float speed, Vec2 gravity) {
        ParticleConfig c = still(1, 10);
        c.emissionRate = 1000;
        c.angle = angle;
        c.speed = speed;
        c.gravity = gravity;
        c.positionType = PositionType::Grouped;
        return c;
    };
    auto radiusMode = [](float angle, float radius, float perSecond) {
        ParticleConfig c = still(1, 10);
        c.emissionRate = 1000;
        c.mode = EmitterMode::Radius;
        c.angle = angle;
        // Equal radii keep the particle on a circle; 90 degrees in one second bring it from angle
        // 0 to straight above the emitter.
        c.startRadius = c.endRadius = radius;
        c.rotatePerSecond = perSecond;
        c.positionType = PositionType::Grouped;
        return c;
    };
    Case cases[] = {
        {"angle 0 goes right", gravityMode(0, 60, {}), {60, 0}, 0.01f},
        {"angle 90 goes up", gravityMode(90, 60, {}), {0, 60}, 0.01f},
        {"gravity pulls down", gravityMode(0, 0, {0, -120}), {0, -60}, 1.5f},
        {"radius mode circles counter-clockwise", radiusMode(0, 50, 90), {0, 50}, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = runSystem(c.config);
        ps->setPosition(500, 400);
        frames(60);
        RecordingRenderer r = drawScene();
        ASSERT_EQ(r.quads.size(), 1u);
        EXPECT_NEAR(r.quads[0].centre().x - 500, c.after1s.x, c.tolerance);
        EXPECT_NEAR(r.quads[0].centre().y - 400, c.after1s.y, c.tolerance);
    }
}

TEST_F(ParticleTest, EndSizeOverrideAndScaleShapeTheQuads) {
    struct Case {
        float endSize;
        Vec2 scale;
        Size expectedAtHalfLife;
    } cases[] = {
        {10, {1, 1}, {25, 25}},   // 40 shrinking to 10 over the life
        {-1, {1, 1}, {40, 40}},   // -1 keeps the start size
        {10, {2, 0.5f}, {50, 12.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endSize);
        ParticleConfig cfg = still(1, 1);
        cfg.emissionRate = 1000;
        cfg.startSize = 40;
        // Differs from the value in each case: were setEndSize ignored, the size at half life
        // would be about 69.5, halfway from 40 to 99.
        cfg.endSize = 99;
        ParticleSystem* ps = runSystem(cfg);
        ps->setEndSize(c.endSize);
        ps->setScale(c.scale.x, c.scale.y);
        // 30 of 60 frames is half the life: 40 on its way to 10 gives 25, and the scale of (2,
        // 0.5) makes that 50 by 12.5.
        frames(30);
        RecordingRenderer r = drawScene();
        ASSERT_EQ(r.quads.size(), 1u);
        const auto& q = r.quads[0];
        EXPECT_NEAR(q.v[1].pos.x - q.v[0].pos.x, c.expectedAtHalfLife.width, 0.05);
        EXPECT_NEAR(q.v[2].pos.y - q.v[0].pos.y, c.expectedAtHalfLife.height, 0.05);
    }
}

// A scale of zero has no inverse transform, and the three types tie particles to different spaces,
// so each is tried. The particles go on living undrawn; 600 a second for two frames would make 20,
// so the limit of 10 is full.
TEST_F(ParticleTest, ScaledToZeroDrawsNothingForEveryPositionType) {
    for (PositionType type : {PositionType::Free, PositionType::Relative, PositionType::Grouped}) {
        ParticleConfig cfg = still(10, 10);
        cfg.emissionRate = 600;
        cfg.positionType = type;
        ParticleSystem* ps = runSystem(cfg);
        frames(2);
        ps->setScale(0);
        EXPECT_TRUE(drawScene().quads.empty()) << int(type);
        EXPECT_EQ(ps->getParticleCount(), 10u);
    }
}

TEST_F(ParticleTest, ColoursFadeAndBlendSuitsPremultipliedTextures) {
    ParticleConfig cfg = still(1, 1);
    cfg.emissionRate = 1000;
    cfg.startColor = {1, 0, 0, 1};
    cfg.endColor = {1, 0, 0, 0};
    cfg.blend = {blend::SrcAlpha, blend::One};
    ParticleSystem* ps = runSystem(cfg);
    // The colours are already multiplied by alpha. Keeping SrcAlpha as the source factor would
    // multiply a second time, so One takes its place.
    EXPECT_EQ(ps->getBlendFunc(), (BlendFunc{blend::One, blend::One}));
    frames(30);
    RecordingRenderer r = drawScene();
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].blend, (BlendFunc{blend::One, blend::One}));
    // Half-way: alpha 0.5, colour premultiplied by it.
    EXPECT_NEAR(r.quads[0].v[0].color.a, 128, 1);
    EXPECT_NEAR(r.quads[0].v[0].color.r, 128, 1);
    EXPECT_EQ(r.quads[0].v[0].color.g, 0);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleConfig cfg = still(50, 2);
    cfg.emissionRate = 40;
    cfg.speed = 80;
    cfg.speedVariance = 40;
    cfg.angleVariance = 180;
    cfg.startSizeVariance = 4;
    auto run = [&] {
        // Seeded inside run, so both runs draw the same random numbers from the creation of the
        // system on.
        random::seed(1234);
        ParticleSystem* ps = runSystem(cfg);
        ps->setPosition(300, 300);
        frames(45);
        std::vector<Vec2> out;
        for (const auto& q : drawScene().quads) out.push_back(q.v[0].pos);
        return out;
    };
    auto first = run();
    // 40 a second for 45 frames, or 0.75 s, makes 30; with a life of 2 s none has died.
    EXPECT_EQ(first.size(), 30u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleTest, MissingTextureSimulatesButDrawsNothing) {
    ParticleConfig cfg = still(100, 10);
    cfg.textureFile = "no_spark.png";
    ParticleSystem* ps = runSystem(cfg);
    EXPECT_EQ(events_.back(), "asset missing \"no_spark.png\"");
    frames(60);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    EXPECT_TRUE(drawScene().quads.empty());
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A property list holding one dictionary of `entries` (already formatted XML values).
std::string particlePlist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>\n";
    for (auto& [k, v] : entries) xml += "<key>" + k + "</key>" + v + "\n";
    return xml + "</dict></plist>\n";
}

// Writes six decimals; a value that is not a number comes out as the word nan, which one of the
// bad definitions uses.
std::string real(float v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(long long v) { return "<integer>" + std::to_string(v) + "</integer>"; }
// The text is not escaped, so it must not contain markup characters.
std::string text(const std::string& v) { return "<string>" + v + "</string>"; }

class ParticlePlistTest : public MediaTest {
protected:
    ParticleSystem* runFile(const std::string& name) {
        Director::instance().reset();
        Node* root = Node::create();
        runWith(root);
        ParticleSystem* ps = ParticleSystem::create(name);
        root->addChild(ps);
        return ps;
    }
};

TEST_F(ParticlePlistTest, DesignerKeysAreRead) {
    // The emitter type and the particle count are given as reals here and as integers in the
    // second file, so the reader must take both.
    writeAsset("ToolCompleteParticle.plist",
               particlePlist({{"emitterType", real(0)},
                              {"duration", real(0.25f)},
                              {"maxParticles", real(120)},
                              {"particleLifespan", real(2)},
                              {"particleLifespanVariance", real(0.5f)},
                              {"angle", real(90)},
                              {"angleVariance", real(20)},
                              {"speed", real(150)},
                              {"gravityx", real(0)},
                              {"gravityy", real(-300)},
                              {"startParticleSize", real(30)},
                              {"finishParticleSize", real(-1)},
                              {"FinishParticleSizeVariance", real(3)},
                              {"startColorRed", real(1)},
                              {"startColorGreen", real(0.8f)},
                              {"startColorBlue", real(0.2f)},
                              {"startColorAlpha", real(1)},
                              {"finishColorVarianceAlpha", real(0.25f)},
                              {"rotationEnd", real(180)},
                              {"blendFuncSource", integer(770)},
                              {"blendFuncDestination", integer(1)},
                              {"rotationIsDir", "<true/>"},
                              {"textureFileName", text("blue_20x20.png")}}));
    ParticleSystem* ps = runFile("ToolCompleteParticle.plist");
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
    EXPECT_EQ(c.maxParticles, 120u);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 60);  // 120 over a 2 s life
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.5f);
    EXPECT_FLOAT_EQ(c.gravity.y, -300);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.endSizeVariance, 3);
    EXPECT_EQ(c.startColor, (Color4F{1, 0.8f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(c.endColorVariance.a, 0.25f);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_TRUE(c.rotationIsDirection);
    // The configuration keeps the factors as read; the switch to One for premultiplied colours
    // shows in getBlendFunc of the system.
    EXPECT_EQ(c.blend, (BlendFunc{blend::SrcAlpha, blend::One}));
    EXPECT_NE(ps->getTexture(), nullptr);
    frames(15);
    // 60 a second for the 0.25 s burst; the shortest life is 1.5 s, so none has died.
    EXPECT_EQ(ps->getParticleCount(), 15u);
    EXPECT_FALSE(ps->isActive());

    writeAsset("Swirl.plist", particlePlist({{"emitterType", integer(1)},
                                             {"maxParticles", integer(10)},
                                             {"particleLifespan", real(1)},
                                             {"maxRadius", real(80)},
                                             {"minRadius", real(5)},
                                             {"rotatePerSecond", real(45)},
                                             {"positionType", integer(2)}}));
    // runFile resets the director, so ps and c from the first file are not used from here on.
    const ParticleConfig& swirl = runFile("Swirl.plist")->getConfig();
    EXPECT_EQ(swirl.mode, EmitterMode::Radius);
    // Particles travel from maxRadius in to minRadius, hence the larger one is the start.
    EXPECT_FLOAT_EQ(swirl.startRadius, 80);
    EXPECT_FLOAT_EQ(swirl.endRadius, 5);
    EXPECT_FLOAT_EQ(swirl.rotatePerSecond, 45);
    EXPECT_EQ(swirl.positionType, PositionType::Grouped);
}

TEST_F(ParticlePlistTest, BadDefinitionsFallBackAndKeepRunning) {
    // A definition that cannot be read leaves an empty system with a limit of 0, while a bad
    // texture name or blend factor costs just that setting and the limit of 5 stays. A count that
    // is negative, a word or not finite becomes 0, and a huge one becomes the cap.
    struct Case {
        const char* what;
        std::string content;  // empty: no file at all
        // Null where no log line is checked; an empty event likewise means that none is checked.
        const char* logLine;
        std::string event;
        unsigned maxParticles;
    } cases[] = {
        {"missing file", "", nullptr, "asset missing \"Case.plist\"", 0},
        {"not a property list", "<plist><dict><key>a</key>", nullptr,
         "asset missing \"Case.plist\"", 0},
        {"top level array", "<plist><array/></plist>", "not a particle dictionary", "", 0},
        {"no keys at all", particlePlist({}), nullptr, "", 0},
        {"negative count", particlePlist({{"maxParticles", integer(-50)}}),
         "\"maxParticles\" is negative", "", 0},
        {"a billion particles",
         particlePlist({{"maxParticles", integer(1000000000)}, {"particleLifespan", real(1)},
                        {"textureFileName", text("blue_20x20.png")}}),
         "1000000000 particles asked for, capped at 10000", "", kMaxParticlesCap},
        {"words for numbers",
         particlePlist({{"maxParticles", text("lots")}, {"speed", text("fast")}}),
         "\"speed\" is not a number", "", 0},
        {"count not a number", particlePlist({{"maxParticles", real(std::nan(""))}}),
         "\"maxParticles\" is not a finite number", "", 0},
        {"texture outside the pack",
         particlePlist({{"maxParticles", integer(5)},
                        {"textureFileName", text("../../../../etc/passwd")}}),
         "asset name ../../../../etc/passwd leaves the asset folders",
         "asset missing \"../../../../etc/passwd\"", 5},
        {"unknown blend factor",
         particlePlist({{"maxParticles", integer(5)}, {"blendFuncSource", integer(12345)}}),
         "\"blendFuncSource\" is not a blend factor", "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from no file, so the missing file case holds wherever it stands in the table.
        removeAsset("Case.plist");
        if (!c.content.empty()) writeAsset("Case.plist", c.content);
        log_.clear();
        events_.clear();
        ParticleSystem* ps = runFile("Case.plist");
        ASSERT_NE(ps, nullptr);
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine));
        }
        bool sawEvent = c.event.empty() ||
                        std::find(events_.begin(), events_.end(), c.event) != events_.end();
        EXPECT_TRUE(sawEvent) << c.event;
        EXPECT_EQ(ps->getTotalParticles(), c.maxParticles);
        frames(30);
        EXPECT_LE(ps->getParticleCount(), c.maxParticles);
        drawScene();
    }
}

}  // namespace
}  // namespace qm::test
