#include <gtest/gtest.h>

#include "tools/sim/Simulator.h"

namespace Core::Gostop {
namespace {

using Tools::Sim::PushPolicy;
using Tools::Sim::runSimulation;
using Tools::Sim::SimConfig;
using Tools::Sim::SimResult;

SimConfig match(TAG_AI seat0, TAG_AI seat1, long rounds, long seed) {
    SimConfig config;
    config.seatLevel[0] = seat0;
    config.seatLevel[1] = seat1;
    config.rounds = rounds;
    config.seed = seed;
    return config;
}

SimResult run(const SimConfig& config) {
    SimResult result;
    EXPECT_TRUE(runSimulation(config, result));
    EXPECT_EQ(result.rounds, config.rounds);
    EXPECT_EQ(result.faults, 0) << "a round that did not end, lost a card or did not balance the money";
    return result;
}

// Seat 1 against a random seat 0: the hard level wins clearly more rounds than it loses, the easy level
// wins more than it loses too, but fewer than the hard level does.
TEST(MatgoAiStrength, HardBeatsRandomAndEasySitsBetween) {
    constexpr long ROUNDS = 5000;
    const SimResult hard = run(match(AI_RANDOM, AI_HARD, ROUNDS, 11));
    const SimResult easy = run(match(AI_RANDOM, AI_EASY, ROUNDS, 11));
    EXPECT_GT(hard.wins[1], hard.wins[0] * 3 / 2);
    EXPECT_GT(easy.wins[1], easy.wins[0]);
    EXPECT_LT(easy.wins[1], hard.wins[1]);
}

// The whole event stream of a fixed run, hashed. A change to any rule or answer changes it: when it does,
// say why in the commit and put the new value here.
TEST(MatgoAiFingerprint, FixedRunGivesTheKnownStream) {
    SimConfig config = match(AI_HARD, AI_EASY, 600, 2024);
    config.policy = PushPolicy::PUSH;
    config.blockRounds = 200;
    const SimResult result = run(config);
    EXPECT_EQ(result.fingerprint, 0xe7eff2033c8f95e3ull);
    EXPECT_EQ(result.wins[0] + result.wins[1] + result.nagari, 600);
}

TEST(MatgoAiFingerprint, SameRunWhateverTheNumberOfWorkers) {
    SimConfig config = match(AI_EASY, AI_HARD, 500, 99);
    config.seat0GameRules = true;
    config.blockRounds = 100;
    const SimResult alone = run(config);
    config.threads = 3;
    const SimResult split = run(config);
    EXPECT_EQ(split.fingerprint, alone.fingerprint);
    EXPECT_EQ(split.wins[0], alone.wins[0]);
    EXPECT_EQ(split.wins[1], alone.wins[1]);
    EXPECT_EQ(split.money[0], alone.money[0]);
    EXPECT_EQ(split.events, alone.events);
}

TEST(MatgoAiFingerprint, SeatZeroOnGameRulesPlaysHard) {
    SimConfig game = match(AI_RANDOM, AI_HARD, 300, 5);
    game.seat0GameRules = true;
    const SimResult asGame = run(game);
    const SimResult asHard = run(match(AI_HARD, AI_HARD, 300, 5));
    EXPECT_EQ(asGame.fingerprint, asHard.fingerprint);
}

}  // namespace
}  // namespace Core::Gostop
