/*
 * Pins down the edges of rectangles, the order and inverse of affine transforms, and the
 * repeatability of the seeded random source. Expected points assume y pointing up, so a clockwise
 * quarter turn takes (1, 0) to (0, -1). General transforms are compared with a tolerance, quarter
 * turns exactly.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace qm::test {
namespace {

TEST(Geometry, RectContainsEdgesAndIntersects) {
    Rect r(10, 20, 100, 50);
    struct Case { Vec2 p; bool inside; };
    // Both extreme corners count as inside: 10 + 100 = 110 and 20 + 50 = 70.
    for (auto c : {Case{{10, 20}, true}, Case{{110, 70}, true}, Case{{60, 45}, true},
                   Case{{9.9f, 30}, false}, Case{{50, 70.1f}, false}}) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.intersectsRect({100, 60, 50, 50}));
    EXPECT_TRUE(r.intersectsRect({110, 70, 5, 5}));  // touching corners
    EXPECT_FALSE(r.intersectsRect({111, 20, 5, 5}));
}

TEST(Geometry, AffineComposesAndInverts) {
    Affine t = Affine::translation(100, 50) * Affine::rotationClockwise(90) * Affine::scaling(2, 3);
    Vec2 p = t.apply({1, 0});
    // Scaled to (2,0), turned clockwise to (0,-2), moved.
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 48, 1e-4);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

// A sprite turned by quarters keeps its edges exactly along the axes, so the renderer can still
// let it hide what lies under it.
TEST(Geometry, QuarterTurnsAreExact) {
    const struct {
        float degrees;
        Vec2 unitX;
    } turns[] = {{90, {0, -1}}, {180, {-1, 0}}, {270, {0, 1}}, {-90, {0, 1}}, {450, {0, -1}},
                 {-720, {1, 0}}};
    for (const auto& turn : turns) {
        const Vec2 p = Affine::rotationClockwise(turn.degrees).apply({1, 0});
        // Exact on purpose: a cosine of 90 degrees computed in float comes out near 4e-8 in size,
        // not 0, and would fail here.
        EXPECT_EQ(p.x, turn.unitX.x) << turn.degrees;
        EXPECT_EQ(p.y, turn.unitX.y) << turn.degrees;
    }
    const Vec2 p = Affine::rotationClockwise(30).apply({1, 0});
    EXPECT_NEAR(p.x, 0.8660254f, 1e-6);
    EXPECT_NEAR(p.y, -0.5f, 1e-6);
}

TEST(Random, SeedRepeatsAndChoiceStaysInRange) {
    random::seed(42);
    uint32_t a = random::next(), b = random::next();
    random::seed(42);
    EXPECT_EQ(random::next(), a);
    EXPECT_EQ(random::next(), b);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random::choice(7), 7u);
    // No number lies below 0, so an empty choice is pinned to 0.
    EXPECT_EQ(random::choice(0), 0u);
}

}  // namespace
}  // namespace qm::test
