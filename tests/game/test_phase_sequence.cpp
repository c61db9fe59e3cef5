/*
 * Checks the phase order tables: following next from the first phase gives the expected list, a
 * phase without a row leads nowhere, and isChain accepts rows that link up one after another from
 * the first phase to the last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/levels/tailoring/PhaseSequence.h"
#include "game/levels/tailoring/Dressup_Layout.h"

namespace {

using ::testing::ElementsAre;

struct Step {
    int slot;
    int next;
};

// The phases met from the first one on, the last one included.
template <class Row>
std::vector<int> walk(const PhaseSequence<Row>& order) {
    std::vector<int> phases{order.first()};
    // The bound on n ends the walk even when the rows loop: with rows 1 to 2 and 2 to 1 it gives
    // 1, 2, 1, 2 and stops.
    for (std::size_t n = 0; n <= order.size() && order.step(phases.back()); ++n)
        phases.push_back(order.next(phases.back()));
    return phases;
}

TEST(PhaseSequenceTest, TheTailoringToolsComeInTheirFixedOrder) {
    EXPECT_THAT(walk(dressup::kToolOrder), ElementsAre(1, 2, 3, 4, 7, 6, 5, 8));
    EXPECT_EQ(dressup::kToolOrder.indexOf(7), 4u);
    // Phase 8 ends the order and has no row of its own, so its index is one past the last row.
    EXPECT_EQ(dressup::kToolOrder.indexOf(8), dressup::kToolOrder.size());
}

TEST(PhaseSequenceTest, APhaseWithoutAStepAwaitsNothingAndStays) {
    static constexpr Step rows[] = {{1, 2}, {2, 9}};
    const PhaseSequence<Step> order{rows, 1, 9};
    EXPECT_EQ(order.step(9), nullptr);
    EXPECT_EQ(order.step(5), nullptr);
    EXPECT_EQ(order.next(9), 9);
    EXPECT_EQ(order.step(2)->next, 9);
}

TEST(PhaseSequenceTest, OnlyAnUnbrokenOrderThroughEveryRowIsAChain) {
    static constexpr Step good[] = {{1, 3}, {3, 2}, {2, 4}};
    static constexpr Step cycle[] = {{1, 2}, {2, 1}};
    static constexpr Step broken[] = {{1, 2}, {3, 4}};
    // Row one already arrives at the last phase, 4, so the row for 2 is not met.
    static constexpr Step unreachable[] = {{1, 4}, {2, 4}};
    static constexpr Step pastTheEnd[] = {{1, 4}, {4, 5}};
    static_assert(PhaseSequence<Step>(good, 1, 4).isChain());
    static_assert(!PhaseSequence<Step>(cycle, 1, 3).isChain());
    static_assert(!PhaseSequence<Step>(broken, 1, 4).isChain());
    static_assert(!PhaseSequence<Step>(unreachable, 1, 4).isChain());
    static_assert(!PhaseSequence<Step>(pastTheEnd, 1, 4).isChain());
    EXPECT_TRUE(PhaseSequence<Step>(good, 1, 4).isChain());
}

}  // namespace
