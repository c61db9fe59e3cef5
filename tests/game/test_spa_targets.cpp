// The spa's own pieces for its targets: the stroke over the mask checkpoints and the spot sets
// of the hairs, pimples and dark circles.
#include <gmock/gmock.h>

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/levels/spa/SpotSet.h"
#include "game/levels/spa/StrokeCoverage.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

TEST(StrokeCoverageTest, CompleteOnceEveryCheckpointIsCoveredOverAnyNumberOfMoves) {
    StrokeCoverage c;
    c.setCheckpoints({Rect(0, 0, 5, 5), Rect(100, 0, 5, 5), Rect(200, 0, 5, 5)});
    // This brush spans -10 to 10 on both axes and overlaps the first checkpoint, 0 to 5. The next
    // one lies beyond all three and must leave the count at 1.
    EXPECT_FALSE(c.cover(Rect(-10, -10, 20, 20)));
    EXPECT_FALSE(c.cover(Rect(300, 0, 10, 10)));
    EXPECT_EQ(c.coveredCount(), 1u);
    EXPECT_FALSE(c.cover(Rect(90, -10, 20, 20)));
    // Spans 195 to 215 and reaches the last checkpoint. The answer turns true because the two
    // earlier moves still count.
    EXPECT_TRUE(c.cover(Rect(195, 0, 20, 20)));
    c.reset();
    EXPECT_FALSE(c.complete());
    EXPECT_EQ(c.coveredCount(), 0u);
}

class SpotSetTest : public GameTest {
protected:
    // The layer is put in a running scene before a test adds its spots.
    void SetUp() override {
        GameTest::SetUp();
        layer = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
    }
    Sprite* spot(Vec2 at) {
        Sprite* s = Sprite::create("round-indication.png");
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }
    Layer* layer = nullptr;
};

TEST_F(SpotSetTest, PluckTakesEveryReachedSpotStillThereOnce) {
    SpotSet set(SpotRule::Pluck);
    Sprite* ring = spot({0, 0});
    ring->setVisible(false);
    // The touch at (100, 100) falls inside this rectangle, 90 to 110, and inside the next, 95 to
    // 115, but far from the third. One touch therefore takes two spots, and repeating it takes
    // none.
    set.add({spot({100, 100}), ring, Rect(90, 90, 20, 20)});
    set.add({spot({105, 100}), ring, Rect(95, 90, 20, 20)});
    set.add({spot({300, 300}), ring, Rect(290, 290, 20, 20)});
    set.showIndicators();
    EXPECT_TRUE(ring->isVisible());
    std::vector<std::size_t> taken;
    const SpotSet::Handlers on{[&](std::size_t i) { taken.push_back(i); }, nullptr, nullptr};
    set.touch({100, 100}, on);
    set.touch({100, 100}, on);
    EXPECT_THAT(taken, ElementsAre(0u, 1u));
    EXPECT_TRUE(set.allGone(0, 2));
    EXPECT_FALSE(set.allGone());
    // The three spots share one ring, and taking the first two hides it although the third spot is
    // still there.
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(SpotSetTest, RubFadesTheSpotUntilItIsGone) {
    // Each rub takes 5 off the opacity. After 41 rubs 255 - 205 = 50 is left and the spot stays;
    // the 42nd brings it to 45, below 49, and the spot is taken and its opacity set to 0.
    SpotSet set(SpotRule::Rub, 5, 49);
    Sprite* ring = spot({200, 200});
    Sprite* circle = spot({200, 220});
    set.add({circle, ring, std::nullopt});
    int rubbed = 0, taken = 0, reached = 0;
    const SpotSet::Handlers on{[&](std::size_t) { ++taken; }, [&](std::size_t) { ++rubbed; },
                               [&](std::size_t) { ++reached; }};
    set.touch({500, 500}, on);
    EXPECT_EQ(reached, 0);
    for (int i = 0; i < 41; ++i) set.touch({200, 200}, on);
    EXPECT_TRUE(set.present(0));
    EXPECT_EQ(circle->getOpacity(), 255 - 41 * 5);
    set.touch({200, 200}, on);
    EXPECT_FALSE(set.present(0));
    EXPECT_EQ(circle->getOpacity(), 0);
    set.touch({200, 200}, on);
    EXPECT_EQ(rubbed, 42);
    EXPECT_EQ(taken, 1);
    // The 43rd touch still reports that the place was reached, but a spot that is gone is neither
    // rubbed nor taken again.
    EXPECT_EQ(reached, 43);
}

}  // namespace
}  // namespace qm::test
