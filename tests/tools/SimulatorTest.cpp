// The simulator's tables run side by side on threads, each on a stream of its own.

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Tools::Sim {
namespace {

using namespace Core::Gostop;

SimConfig config(TAG_AI seat0, TAG_AI seat1, long seed) {
    SimConfig c;
    c.seatLevel[0] = seat0;
    c.seatLevel[1] = seat1;
    c.seed = seed;
    return c;
}

void expectSame(const SimResult& a, const SimResult& b) {
    EXPECT_EQ(a.fingerprint, b.fingerprint);
    EXPECT_EQ(a.rounds, b.rounds);
    EXPECT_EQ(a.wins[0], b.wins[0]);
    EXPECT_EQ(a.wins[1], b.wins[1]);
    EXPECT_EQ(a.nagari, b.nagari);
    EXPECT_EQ(a.money[0], b.money[0]);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.faults, 0);
}

TEST(SimulatorThreads, TwoTablesOnTwoThreadsGiveWhatEachGivesAlone) {
    const SimConfig easyHard = config(AI_EASY, AI_HARD, 12);
    const SimConfig randomEasy = config(AI_RANDOM, AI_EASY, 34);
    const SimResult aloneA = runBlock(easyHard, 0, 150);
    const SimResult aloneB = runBlock(randomEasy, 3, 150);
    ASSERT_NE(aloneA.fingerprint, aloneB.fingerprint);

    SimResult together[2];
    std::thread first([&] { together[0] = runBlock(easyHard, 0, 150); });
    std::thread second([&] { together[1] = runBlock(randomEasy, 3, 150); });
    first.join();
    second.join();
    expectSame(together[0], aloneA);
    expectSame(together[1], aloneB);
}

// More threads than blocks, fewer, or one: the same figures, and one progress call per block.
TEST(SimulatorThreads, AnyNumberOfThreadsGivesTheSameRun) {
    SimConfig run = config(AI_HARD, AI_EASY, 7);
    run.rounds = 350;
    run.blockRounds = 50;
    SimResult alone;
    ASSERT_TRUE(runSimulation(run, alone));
    for (int threads : {2, 3, 16}) {
        run.threads = threads;
        std::vector<long> calls;
        SimResult split;
        ASSERT_TRUE(runSimulation(run, split, [&](long done, long total) {
            EXPECT_EQ(total, 7);
            calls.push_back(done);
        }));
        expectSame(split, alone);
        EXPECT_EQ(calls, (std::vector<long>{1, 2, 3, 4, 5, 6, 7})) << threads;
    }
}

}  // namespace
}  // namespace Tools::Sim
