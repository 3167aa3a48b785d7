/*
 * Checks the start values of InfoMem, the lower bound on its jackpot multiplier, and the one
 * instance the game shares. The last test changes that shared instance, so it ends by assigning a
 * new InfoMem to it; otherwise its values would reach whatever runs later in the process.
 */
#include "data/InfoMem.h"

#include <gtest/gtest.h>

namespace {

using Data::InfoMem;

TEST(InfoMem, StartsSignedOutWithoutJackpot) {
    InfoMem mem;
    EXPECT_FALSE(mem.isGoogleLogin());
    EXPECT_FALSE(mem.isGuestLogin());
    EXPECT_FALSE(mem.isAutoPlayEnabled());
    EXPECT_FALSE(mem.hasIgaWorksPopup());
    EXPECT_FALSE(mem.isInitPlay());
    EXPECT_EQ(mem.getJackpotMulti(), 1);
    EXPECT_EQ(mem.getIgaWorksAdSpaceKey(), "");
}

TEST(InfoMem, JackpotMultiplierBelowTwoIsOne) {
    InfoMem mem;
    // Zero, one and negatives all come back as 1, so the stored multiplier can be applied without
    // a check.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {-30, 1}, {2, 2}, {25, 25}, {100, 100}};
    for (const auto& [given, stored] : cases) {
        mem.setJackpotMulti(given);
        EXPECT_EQ(mem.getJackpotMulti(), stored) << given;
    }
}

// The game's instance keeps what one screen set for the next one to read, and is not any other InfoMem.
TEST(InfoMem, TheGameInstanceKeepsItsStateBetweenCalls) {
    InfoMem::getInstance()->setInitPlay(true);
    InfoMem::getInstance()->setJackpotMulti(25);
    InfoMem::getInstance()->setAutoPlayEnabled(true);
    // Built after the shared instance was changed, so it would show state leaking into new
    // objects.
    const InfoMem fresh;
    EXPECT_FALSE(fresh.isInitPlay());
    EXPECT_EQ(fresh.getJackpotMulti(), 1);
    EXPECT_TRUE(InfoMem::getInstance()->isInitPlay());
    EXPECT_EQ(InfoMem::getInstance()->getJackpotMulti(), 25);
    EXPECT_TRUE(InfoMem::getInstance()->isAutoPlayEnabled());
    InfoMem::getInstance()->setInitPlay(false);
    EXPECT_FALSE(InfoMem::getInstance()->isInitPlay());
    *InfoMem::getInstance() = InfoMem{};
}

}  // namespace
