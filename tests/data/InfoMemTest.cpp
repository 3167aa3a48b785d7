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
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {-30, 1}, {2, 2}, {25, 25}, {100, 100}};
    for (const auto& [given, stored] : cases) {
        mem.setJackpotMulti(given);
        EXPECT_EQ(mem.getJackpotMulti(), stored) << given;
    }
}

TEST(InfoMem, TheGameHasOneInstance) {
    InfoMem::getInstance()->setInitPlay(true);
    EXPECT_TRUE(InfoMem::getInstance()->isInitPlay());
    EXPECT_EQ(InfoMem::getInstance(), InfoMem::getInstance());
}

}  // namespace
