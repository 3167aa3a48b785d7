// The simulator's tables run side by side on threads, each on a stream of its own.

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include "core/Matgo_AI_Master.h"
#include "tools/sim/Report.h"

#include <algorithm>
#include <cmath>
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

// A run on duplicate deals, played whole; it must not fault.
SimResult duplicateRun(TAG_AI seat0, TAG_AI seat1, long seed, long rounds) {
    SimConfig run = config(seat0, seat1, seed);
    run.rounds = rounds;
    run.duplicate = true;
    SimResult result;
    EXPECT_TRUE(runSimulation(run, result));
    EXPECT_EQ(result.faults, 0);
    return result;
}

// The master level by a fixed number of rollouts: no clock, the same answers on any thread.
class MasterRun : public ::testing::Test {
protected:
    void SetUp() override {
        kept = masterBudget();
        setMasterBudget(MasterBudget{.fixedRollouts = 60});
    }
    void TearDown() override { setMasterBudget(kept); }

    MasterBudget kept;
};

TEST_F(MasterRun, MasterSeatsOnThreadsGiveWhatEachGivesAlone) {
    SimConfig run = config(AI_MASTER, AI_HARD, 21);
    run.rounds = 40;
    run.blockRounds = 10;
    run.duplicate = true;
    SimResult alone;
    ASSERT_TRUE(runSimulation(run, alone));
    run.threads = 4;
    SimResult split;
    ASSERT_TRUE(runSimulation(run, split));
    expectSame(split, alone);
}

// Duplicate deals: the two rounds of a pair share the deal and the stream and the levels swap chairs, so one
// level against itself replays one game from both chairs and every pair cancels exactly. That checks the
// pairing; whether a level breaks even against itself is SimulatorBalance's to check.
TEST(SimulatorDuplicate, TheSameLevelOnBothSidesBreaksEven) {
    for (TAG_AI level : {AI_RANDOM, AI_HARD}) {
        const SimResult result = duplicateRun(level, level, 3, 400);
        EXPECT_EQ(result.wins[0], result.wins[1]) << levelName(level);
        EXPECT_EQ(result.money[0], 0) << levelName(level);
        EXPECT_EQ(result.moneySquares, 0) << levelName(level);
        EXPECT_EQ(result.moneyUnits, 200);
        EXPECT_GT(result.wins[0], 0);
    }
}

// On ordinary deals nothing pairs the rounds, so a level against itself breaks even only as far as chance
// allows: seat 0's share of the rounds won lies within the 99% interval of a half, and its money per round
// within that of nothing. A fault that favours one chair fails it.
void expectBalanced(const SimResult& r, const char* level) {
    const double decided = static_cast<double>(r.wins[0] + r.wins[1]);
    ASSERT_GT(decided, 0);
    const double share = static_cast<double>(r.wins[0]) / decided;
    EXPECT_NEAR(share, 0.5, 2.576 * std::sqrt(0.25 / decided)) << level;
    const double units = static_cast<double>(r.moneyUnits);
    const double mean = static_cast<double>(r.money[0]) / units;
    const double spread = std::sqrt(std::max(r.moneySquares / units - mean * mean, 0.0));
    EXPECT_GT(spread, 0) << level;
    EXPECT_NEAR(mean, 0, 2.576 * spread / std::sqrt(units)) << level;
    EXPECT_EQ(r.money[0] + r.money[1], 0) << level;
}

TEST(SimulatorBalance, TheSameLevelOnBothSeatsBreaksEvenWithinItsInterval) {
    for (TAG_AI level : {AI_RANDOM, AI_EASY, AI_HARD}) {
        SimConfig run = config(level, level, 8);
        run.rounds = 6000;
        run.blockRounds = 1000;
        run.threads = 3;
        SimResult result;
        ASSERT_TRUE(runSimulation(run, result));
        EXPECT_EQ(result.moneyUnits, 6000);
        expectBalanced(result, levelName(level));
    }
}

TEST_F(MasterRun, MasterAgainstItselfBreaksEvenWithinItsInterval) {
    SimConfig run = config(AI_MASTER, AI_MASTER, 32);
    run.rounds = 400;
    run.blockRounds = 100;
    run.threads = 4;
    SimResult result;
    ASSERT_TRUE(runSimulation(run, result));
    expectBalanced(result, "master");
}

// A duplicate block of odd size ends in a round without its pair: its money is a unit of the spread of its
// own, like every pair's.
TEST(SimulatorDuplicate, TheLoneLastRoundOfABlockCountsItsMoney) {
    const SimResult four = duplicateRun(AI_HARD, AI_EASY, 4, 4);
    SimConfig odd = config(AI_HARD, AI_EASY, 4);
    odd.rounds = 5;
    odd.blockRounds = 5;
    odd.duplicate = true;
    SimResult five;
    ASSERT_TRUE(runSimulation(odd, five));
    const double lone = static_cast<double>(five.money[0] - four.money[0]);
    ASSERT_NE(lone, 0) << "the fifth round must move money: choose another seed";
    EXPECT_EQ(five.moneyUnits, 3);
    EXPECT_EQ(five.moneySquares, four.moneySquares + lone * lone);
}

// With the deals shared, the search is far stronger than random play: it wins most rounds and the money.
TEST_F(MasterRun, MasterBeatsRandomOnTheSameDeals) {
    const SimResult result = duplicateRun(AI_MASTER, AI_RANDOM, 8, 200);
    EXPECT_GT(result.wins[0], result.wins[1] * 3 / 2);
    EXPECT_GT(result.money[0], 0);
}

// Two runs of the same deals compared pair by pair: the same player against itself differs by nothing;
// pairs made by hand give the difference and its spread worked out below.
TEST(SimulatorCompare, PairsOfTheSameDealsGiveTheDifferenceAndItsSpread) {
    SimConfig run = config(AI_HARD, AI_EASY, 21);
    run.rounds = 60;
    run.blockRounds = 20;
    run.duplicate = true;
    run.keepPairs = true;
    run.threads = 3;
    SimResult hard;
    ASSERT_TRUE(runSimulation(run, hard));
    ASSERT_EQ(hard.pairs.size(), 30u);
    long wins = 0;
    std::int64_t money = 0;
    for (const PairFigures& pair : hard.pairs) {
        wins += pair.wins;
        money += pair.money;
    }
    EXPECT_EQ(wins, hard.wins[0]);
    EXPECT_EQ(money, hard.money[0]);

    const PairedDifference same = pairedDifference(hard, hard);
    EXPECT_EQ(same.pairs, 30);
    EXPECT_EQ(same.share, 0);
    EXPECT_EQ(same.shareHalf, 0);
    EXPECT_EQ(same.moneyPerRound, 0);
    EXPECT_EQ(same.moneyHalf, 0);

    // Seat 0 as easy on the same deals: the pairs line up with the sums.
    SimConfig easyRun = run;
    easyRun.seatLevel[0] = AI_EASY;
    SimResult easy;
    ASSERT_TRUE(runSimulation(easyRun, easy));
    const PairedDifference d = pairedDifference(hard, easy);
    EXPECT_EQ(d.pairs, 30);
    EXPECT_GT(d.shareHalf, 0);
    EXPECT_NEAR(d.share,
                static_cast<double>(hard.wins[0]) / (hard.wins[0] + hard.wins[1]) -
                    static_cast<double>(easy.wins[0]) / (easy.wins[0] + easy.wins[1]),
                1e-12);
    EXPECT_NEAR(d.moneyPerRound, static_cast<double>(hard.money[0] - easy.money[0]) / 60, 1e-9);

    SimResult one, other;
    one.rounds = other.rounds = 4;
    one.pairs = {{.wins = 2, .decided = 2, .money = 100}, {.wins = 1, .decided = 2, .money = 300}};
    other.pairs = {{.wins = 1, .decided = 2, .money = 0}, {.wins = 1, .decided = 2, .money = 0}};
    const PairedDifference made = pairedDifference(one, other);
    EXPECT_NEAR(made.share, 0.25, 1e-12);
    // Linearised terms +-0.25 over two pairs.
    EXPECT_NEAR(made.shareHalf, 1.96 * std::sqrt(0.125 / 4), 1e-12);
    // Gaps of 100 and 300 a pair, two rounds each: 100 a round, spread 100 a pair.
    EXPECT_NEAR(made.moneyPerRound, 100, 1e-9);
    EXPECT_NEAR(made.moneyHalf, 1.96 * 100 / std::sqrt(2.0) / 2, 1e-9);

    other.pairs.pop_back();
    EXPECT_EQ(pairedDifference(one, other).pairs, 0) << "pairs that do not line up compare nothing";
}

TEST(SimulatorThreads, IdleThreadsAreNamedWithABlockSizeThatUsesThemAll) {
    struct Case {
        long rounds, blockRounds;
        int threads;
        bool duplicate;
        long firstBlock, blockLimit;
        const char* warning;
    };
    const Case cases[] = {
        {600, 10000, 15, false, 0, -1,
         "matgo-sim: 14 of 15 threads sit idle: 1 block of 10000 rounds to play; --block-rounds 40 gives every "
         "thread a block\n"},
        {600, 10000, 16, true, 0, -1,
         "matgo-sim: 15 of 16 threads sit idle: 1 block of 10000 rounds to play; --block-rounds 38 gives every "
         "thread a block\n"},
        {1000, 100, 6, false, 8, -1, "matgo-sim: 4 of 6 threads sit idle: 2 blocks of 100 rounds to play\n"},
        {1000, 100, 6, false, 0, 3, "matgo-sim: 3 of 6 threads sit idle: 3 blocks of 100 rounds to play\n"},
        {600, 40, 15, false, 0, -1, ""},
        {600, 10000, 1, false, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SimConfig run;
        run.rounds = c.rounds;
        run.blockRounds = c.blockRounds;
        run.threads = c.threads;
        run.duplicate = c.duplicate;
        run.firstBlock = c.firstBlock;
        run.blockLimit = c.blockLimit;
        EXPECT_EQ(idleThreadsWarning(run), c.warning) << c.rounds << " rounds, " << c.threads << " threads";
    }
}

TEST(SimulatorDecisionTimes, QuantilesAreBucketEdges) {
    DecisionTimes times;
    EXPECT_EQ(times.quantile(0.5), 0);
    for (double ms : {0.05, 1.0, 1.0, 2.5, 39.99, 40.0, 5000.0}) times.add(ms);
    DecisionTimes more;
    more.add(-1);  // a clock that stepped back counts as no time
    times.merge(more);
    struct Case {
        double q;
        double ms;
    };
    const Case cases[] = {{0.125, 0.1}, {0.25, 0.1}, {0.5, 1.1}, {0.75, 40.0}, {0.875, 40.1}, {1.0, 1000.0}};
    EXPECT_EQ(times.count(), 8);
    for (const Case& c : cases) EXPECT_NEAR(times.quantile(c.q), c.ms, 1e-9) << c.q;
}

}  // namespace
}  // namespace Tools::Sim
