#include "core/RandomStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace Core::Gostop {
namespace {

// Seeds srand48 keeps whole, cuts to 32 bits, or reads as negative: the private stream must agree on each.
constexpr long SEEDS[] = {0, 1, 2, 7, 20250101, 0x7FFFFFFF, 0xFFFFFFFFL, 0x123456789ABL, -1, -77, LONG_MIN};

TEST(RandomStream, ASeededStreamDrawsWhatLrand48Draws) {
    for (long seed : SEEDS) {
        RandomStream stream = RandomStream::seeded(seed);
        EXPECT_FALSE(stream.isShared());
        srand48(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(stream.next(), lrand48()) << seed << " draw " << i;
    }
}

TEST(RandomStream, BelowIsTheRemainderOfTheNextNumber) {
    RandomStream stream = RandomStream::seeded(5);
    srand48(5);
    for (unsigned n : {1u, 2u, 3u, 4u, 10u, 51u, 0x7FFFFFFFu}) {
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(stream.below(n), static_cast<unsigned long>(lrand48()) % n) << n;
    }
}

// A copy of the shared stream carries on with the numbers the shared stream would give next, and neither
// reading its state nor drawing from the copy moves the shared stream.
TEST(RandomStream, ACopyOfTheSharedStreamIsPrivateInTheSameState) {
    srand48(99);
    for (int i = 0; i < 3; ++i) lrand48();
    const RandomStream shared;
    EXPECT_TRUE(shared.isShared());
    RandomStream copy = shared;
    EXPECT_FALSE(copy.isShared());
    long fromCopy[20];
    for (long& n : fromCopy) n = copy.next();
    srand48(99);
    for (int i = 0; i < 3; ++i) lrand48();
    for (long n : fromCopy) EXPECT_EQ(lrand48(), n);
}

TEST(RandomStream, CopiesDrawIndependently) {
    RandomStream original = RandomStream::seeded(3);
    original.next();
    RandomStream copy = original;
    const long first = copy.next();
    copy.next();
    EXPECT_EQ(original.next(), first) << "the copy's draws did not move the original";
    RandomStream assigned;
    assigned = original;
    EXPECT_FALSE(assigned.isShared());
    EXPECT_EQ(assigned.currentState(), original.currentState());
}

TEST(RandomStream, BackToTheSharedStream) {
    RandomStream stream = RandomStream::seeded(1);
    stream.useShared();
    srand48(42);
    const long expected = lrand48();
    srand48(42);
    EXPECT_EQ(stream.next(), expected);
}

}  // namespace
}  // namespace Core::Gostop
