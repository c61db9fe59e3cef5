#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Settings.h"
#include "game/menus/SettingPanel.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

class SpaProgressTest : public SpaTest {};

TEST_F(SpaProgressTest, EveryStepButTheLastTowelLeavesTheLevelIncomplete) {
    open();
    playAllButLastTowel();
    for (int m = 0; m < Spa_View::kMilestoneCount; ++m)
        EXPECT_EQ(spa->milestones[m], m != Spa_View::steamFaceDried) << "milestone " << m;
    seconds(3);
    EXPECT_FALSE(spa->isAllDoneScheduled);
    EXPECT_THAT(played(), Not(Contains("HEY YOUR FACE IS GLOWING NOW .mp3")));
}

}  // namespace
}  // namespace qm::test
