/*
 * Puts the hidden-object search through its paces in a small room, calling it directly instead of
 * sending touches through the screen. SetUp builds the room, joins the search to its helpers, then
 * makes the objects before the icons and clears the event record, so that a test sees only the
 * sounds it caused itself. One test taps places where several objects lie together, the other
 * steers the random generator to reach each outcome of a praise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/helpers/Voice.h"
#include "game/levels/hidden/tools/Search.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Objects are numbered from 1 in the order of kPlaces, so the second entry is object 2 and the
// fifth and sixth, both within reach of this point, are objects 5 and 6.
constexpr Vec2 kOverObjectTwo{154.670044f, 224.222931f};
constexpr Vec2 kOverObjectThree{762.64978f, 476.737183f};
// The level's places, but objects 5 and 6 laid over object 2 and object 7 over object 3.
constexpr Vec2 kPlaces[] = {
    {44.747307f, 205.253952f}, kOverObjectTwo, kOverObjectThree, {133.593414f, 615.518677f},
    kOverObjectTwo, kOverObjectTwo + Vec2{10, 0}, kOverObjectThree,
};

// The search on its own: a plain room with its panel and the kit pieces it works with, touched
// directly.
class SearchToolTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useDesignScreen();
        whichLevel = 3;
        Scene* scene = Scene::create();
        room = Layer::create();
        scene->addChild(room);
        hint = HintAnimation::create();
        room->addChild(hint, 10000);
        particles = ParticleSetup::create();
        room->addChild(particles, 1000);
        tailor = Tailor_Character::create();
        room->addChild(tailor, 5);
        voice.attach(room, {nullptr, 0, 0});
        // The callback raises a count of the test's own, which can then be compared with the
        // number of finds the search itself reports.
        search.attach({.owner = room,
                       .hint = hint,
                       .particles = particles,
                       .tailor = tailor,
                       .voice = &voice,
                       .findCounted = [this] { ++counted; }});
        search.createObjects(room, kPlaces);
        Sprite* panel = Sprite::create("Phase3_panel.png");
        room->addChild(panel, 2);
        search.createIcons(panel);
        Director::instance().runWithScene(scene);
        frames(1);
        clearEvents();
    }
    // An accepted tap adds one of these sounds and a refused tap adds none, so the count also
    // shows that a refusal stayed silent.
    int sparkles() const {
        const auto all = played();
        return int(std::count(all.begin(), all.end(), "object tap sparkle.mp3"));
    }
    // An object counts as busy for as long as any action runs on it, which is what makes a tap
    // pass it over.
    bool busy(int k) const { return search.found().object(k)->getNumberOfRunningActions() > 0; }

    Layer* room = nullptr;
    HintAnimation* hint = nullptr;
    ParticleSetup* particles = nullptr;
    Tailor_Character* tailor = nullptr;
    Voice voice;
    Search search;
    int counted = 0;
};

TEST_F(SearchToolTest, ATapOnOverlappingObjectsFindsTheLowestIdleOneAndPassesOverTheRest) {
    EXPECT_TRUE(search.touchBegan(kOverObjectTwo));
    EXPECT_TRUE(busy(2));
    EXPECT_FALSE(busy(5));
    // Twice more while 2 still spins: the second tap passes to 5, the third to 6.
    frames(5);
    EXPECT_TRUE(search.touchBegan(kOverObjectTwo));
    EXPECT_TRUE(busy(5));
    EXPECT_FALSE(busy(6));
    frames(5);
    EXPECT_TRUE(search.touchBegan(kOverObjectTwo));
    EXPECT_TRUE(busy(6));
    frames(5);
    EXPECT_FALSE(search.touchBegan(kOverObjectTwo)) << "all three are busy";
    EXPECT_EQ(sparkles(), 3);

    // Object 3 comes first; while it spins the tap reaches 7, which vanishes, and then nothing.
    EXPECT_TRUE(search.touchBegan(kOverObjectThree));
    EXPECT_TRUE(busy(3));
    frames(5);
    EXPECT_TRUE(search.touchBegan(kOverObjectThree));
    // Object 7 is checked by its visibility, not by busy(), because it disappears when found where
    // the others spin.
    EXPECT_FALSE(search.found().object(7)->isVisible());
    frames(5);
    EXPECT_FALSE(search.touchBegan(kOverObjectThree));
    EXPECT_EQ(sparkles(), 5);
    seconds(0.1);
    // The five finds are 2, 5, 6, 3 and 7; the two refused taps must not have raised either count.
    EXPECT_EQ(search.found().foundCount(), 5);
    EXPECT_EQ(counted, 5);
}

TEST_F(SearchToolTest, APraiseIsPickedFromFourteenValuesAndTheGateShutsForOneAndAHalfSeconds) {
    const char* lines[14] = {"VERY GOOD .mp3", nullptr, "THAT'S NCIE .mp3", nullptr,
                             "SO QUICK .mp3", "LOVELY .mp3", nullptr, "HMM YOU FOUND IT .mp3",
                             nullptr, "GOOD JOB .mp3", nullptr, "FANTASTIC .mp3", nullptr,
                             "KEEP IT UP .mp3"};
    for (uint32_t value = 0; value < 14; ++value) {
        SCOPED_TRACE(value);
        uint32_t seed = 0;
        // Tries seeds from 0 upward until the first number drawn leaves the wanted remainder: for
        // value 3, the first seed whose draw modulo 14 is 3.
        for (;; ++seed) {
            random::seed(seed);
            if (random::next() % 14 == value) break;
        }
        // Longer than the gate's 1.5 s, so the gate closed by the round before is open again.
        seconds(1.6);
        EXPECT_TRUE(search.isPraiseGateOpen());
        clearEvents();
        // The loop above has used up the first draw, so the seed is set again to make the pick
        // receive that same number.
        random::seed(seed);
        search.appreciation_sound();
        if (lines[value])
            EXPECT_THAT(played(), ElementsAre(lines[value]));
        else
            EXPECT_THAT(played(), IsEmpty());
        // Shut: no second pick, and no number drawn for it.
        seconds(1.45);
        // The gate closes after a silent pick too, as this is checked for all 14 values, and 1.45
        // s falls just short of its reopening.
        EXPECT_FALSE(search.isPraiseGateOpen());
        random::seed(seed);
        random::next();
        // The first draw after seeding stands in for the pick, so this is the second. If the
        // closed gate drew a number of its own, the generator would be one step further on and the
        // last comparison would fail.
        const uint32_t afterPick = random::next();
        random::seed(seed);
        random::next();
        search.appreciation_sound();
        EXPECT_EQ(played().size(), lines[value] ? 1u : 0u);
        EXPECT_EQ(random::next(), afterPick);
    }
}

}  // namespace
}  // namespace qm::test
