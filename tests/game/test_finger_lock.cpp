/*
 * Checks that a FingerLock passes on the first touch offered while free, and while held by one
 * finger returns just that finger's touch, otherwise null.
 */
#include <gtest/gtest.h>

#include "game/helpers/FingerLock.h"

namespace {

TEST(FingerLockTest, WhileAFingerHoldsOnlyItsTouchesAreFollowed) {
    qm::Touch first(1, {10, 10}), second(2, {20, 20});
    FingerLock lock;
    EXPECT_EQ(lock.follow({}), nullptr);
    EXPECT_EQ(lock.follow({&second, &first}), &second);

    lock.hold(first);
    EXPECT_EQ(lock.follow({&second}), nullptr);
    EXPECT_EQ(lock.follow({&second, &first}), &first);

    lock.letGo();
    EXPECT_FALSE(lock.isHeld());
    EXPECT_EQ(lock.follow({&second}), &second);
}

}  // namespace
