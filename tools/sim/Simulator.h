#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/MatgoDriver.h"
#include "core/Matgo_AI.h"
#include "core/Matgo_AI_Master.h"

namespace Tools::Sim {

using Core::Gostop::SEATS;
using Core::Gostop::TAG_AI;

// What the seat-0 player does after winning a round: take the money (setContinue) or play on for a doubled
// stake (setPush). Every other round end continues.
enum class PushPolicy { CONTINUE, PUSH };

// The master level's variants the simulator seats, to measure what each part of its dealing adds; the game
// seats only the full one. PEEK sees the other seat's true hand (the pile stays unknown): the bound that
// perfect inference could reach, which exists only here. UNIFORM is the level as it was before it read the
// table: uniform dealing, and money alone; POINTS reads the table but values money alone.
enum class MasterVariant { FULL, CONSISTENT, POINTS, UNIFORM, PEEK };
Core::Gostop::MasterOptions masterOptions(MasterVariant variant);
// The calling thread's time on a core in milliseconds, which a busy machine does not stretch: the clock of
// --master-clock thread and of the decision times "on its core".
double threadMilliseconds();

struct SimConfig {
    long rounds = 10000;
    long seed = 1;
    TAG_AI seatLevel[SEATS] = {Core::Gostop::AI_HARD, Core::Gostop::AI_HARD};
    // How a seat at the master level deals what it cannot see; it goes with the level when seats swap.
    MasterVariant masterVariant[SEATS] = {MasterVariant::FULL, MasterVariant::FULL};
    // Seat 0 answers as the game answers for the local player in auto-play (the hard rules whatever its
    // level) instead of by its level's rules.
    bool seat0GameRules = false;
    PushPolicy policy = PushPolicy::CONTINUE;
    std::int64_t stake = 100;  // stake per point of both records
    int threads = 1;           // threads, each playing whole blocks on a table of its own
    // Rounds per block. Every block is a match of its own on a fresh table with its own seeded stream, so a
    // run gives the same result whatever the number of threads.
    long blockRounds = 10000;
    // Duplicate deals: rounds go in pairs on one deal drawn from the block's seed, the second with the
    // levels of the seats swapped, each on a freshly seated table. The tallies are then by level, not by
    // chair: "seat 0" is whoever plays seatLevel[0].
    bool duplicate = false;
    // Measure the wall-clock time of every master decision (the figures are then not reproducible).
    bool timeDecisions = false;
    // Keep every pair's figures (every round's, without duplicate deals), so that two runs on the same deals
    // can be compared pair by pair.
    bool keepPairs = false;
    // Only the blocks firstBlock .. firstBlock + blockLimit - 1 of the run are played (all from firstBlock
    // when blockLimit is negative), so one run can be shared out over machines and merged.
    long firstBlock = 0;
    long blockLimit = -1;
    // The master level's budget the run was set up with; it is reported, and runs merge only when it agrees.
    Core::Gostop::MasterBudget master;
};

// How many blocks a run of config.rounds has, and how many rounds the given one holds (the last may be
// short).
long blockCount(const SimConfig& config);
long roundsOfBlock(const SimConfig& config, long block);

// The times of decisions, as a histogram of BUCKET_MS wide buckets; the last one takes everything longer.
struct DecisionTimes {
    static constexpr double BUCKET_MS = 0.1;
    static constexpr int BUCKETS = 10000;

    std::vector<long> buckets;  // empty until the first decision

    void add(double milliseconds);
    void merge(const DecisionTimes& other);
    long count() const;
    // The time below which the fraction q of the decisions lie (bucket's upper edge); 0 for none.
    double quantile(double q) const;
};

// Rounds in which the winner had called Go this many times: 0, 1, 2, 3, 4, 5 or more.
inline constexpr int GO_BUCKETS = 6;

// What cannot simply be added over blocks: each block's fingerprint and money spread, folded in block order.
struct BlockFigures {
    long index = 0;
    std::uint64_t fingerprint = 0;
    double moneySquares = 0;
};

// Seat 0's figures over one pair of a duplicate run (one round otherwise).
struct PairFigures {
    int wins = 0;
    int decided = 0;  // rounds with a winner
    std::int64_t money = 0;
};

// The tally of a run (or of one block of it).
struct SimResult {
    long rounds = 0;
    long wins[SEATS] = {};
    long nagari = 0;
    long chongtong = 0;
    long threePpeok = 0;  // rounds won by a third Ppeok
    // Rounds that did not end, broke the card count or did not balance the money; any of them is a rules
    // fault.
    long faults = 0;
    // Over won rounds: the winner's score and multTotal.
    std::int64_t scoreSum = 0;
    int scoreMax = 0;
    std::uint64_t multSum = 0;
    std::uint64_t multMax = 0;
    std::int64_t money[SEATS] = {};  // net money each seat won over the run
    // Special events by the seat they happened to.
    long ppeok[SEATS] = {};
    long jjok[SEATS] = {};
    long ddadak[SEATS] = {};
    long ssul[SEATS] = {};
    long bombs[SEATS] = {};
    long shakes[SEATS] = {};
    long goCalls[SEATS] = {};
    long goRounds[GO_BUCKETS] = {};
    long events = 0;  // events consumed
    // Hash of the whole event stream and every round's outcome, in round order.
    std::uint64_t fingerprint = 0;
    // Seat 0's net money squared, summed over the pairs of a duplicate run (over rounds otherwise): the
    // spread behind the interval of the money per round.
    double moneySquares = 0;
    long moneyUnits = 0;
    std::vector<PairFigures> pairs;    // when kept, in the order of the blocks merged
    DecisionTimes decisionTimes;       // of the master seats, when timed: on the wall clock
    DecisionTimes decisionCpuTimes;    // and on the thread's own clock, the time it ran on its core
    std::vector<BlockFigures> blocks;  // the blocks played, in block order

    // Adds another part of the same run. The fingerprint and the money spread are folded over the blocks in
    // block order, so they do not depend on how the run was split or in which order the parts come.
    void merge(const SimResult& other);
};

// A table of the simulator: an engine of its own with both records seated, one opponent answering for both
// seats at their configured levels, and the game's queue driver. The engine draws from the shared stream
// until seedStream gives it a private one.
class SimTable {
public:
    explicit SimTable(const SimConfig& config);
    SimTable(const SimTable&) = delete;
    SimTable& operator=(const SimTable&) = delete;

    // A fresh match: the engine initialised and both players seated in the match-start order.
    void seatPlayers();
    // From now on the table draws from a private stream seeded the way srand48 seeds.
    void seedStream(long seed) { engine.random.seed(seed); }
    // Both records get the same money for the next round.
    void startRound();
    // startRound, then the round played from the deal to the settled end.
    Core::Gostop::RoundOutcome playRound();
    // What the screen does before the next round: push after a seat-0 win under the push policy, otherwise
    // continue; nothing after a Nagari.
    void prepareNextRound(Core::Gostop::RoundOutcome outcome);
    // Net money each record won in the last round.
    std::int64_t netMoney(int seat) const;
    // A fresh table for one round of a duplicate run: both seated, the deal stacked, the stream seeded and
    // the levels in the order given (swapped or not).
    void prepareDuplicateRound(const unsigned char (&deck)[Core::Gostop::DECK_SIZE], long seed,
                               const TAG_AI (&levels)[SEATS], const MasterVariant (&variants)[SEATS]);
    // The seats' answers; a master decision is timed into `timed` (wall clock) and `timedCpu` (the thread's
    // own clock) when they are set.
    int answer(const Core::Gostop::S_EVENT& request);
    DecisionTimes* timed = nullptr;
    DecisionTimes* timedCpu = nullptr;

    Core::Gostop::CoreMatgo engine;
    Core::Gostop::S_RECORD player;
    Core::Gostop::S_RECORD computer;
    Core::Gostop::Matgo_AI ai{engine};
    Core::Gostop::MatgoDriver driver;

private:
    PushPolicy policy;
    MasterVariant variants[SEATS];
    // Copied into both records before each round: a copy reuses the records' blocks and allocates nothing.
    const Core::Gostop::TavoInteger startMoney;
};

// The blocks the run plays: all of them, or those config.firstBlock and config.blockLimit pick.
long blocksToPlay(const SimConfig& config);

// Plays `count` rounds as block `block` of the run: a fresh table, seeded for that block.
SimResult runBlock(const SimConfig& config, long block, long count);

// Plays the run's blocks (all, or those config.firstBlock and config.blockLimit pick) on config.threads
// threads (at most one per block, fewer if the system refuses more); progress(done, total) is called after
// every finished block, from the thread that finished it, one call at a time. Returns false when a block is
// missing from the result.
bool runSimulation(const SimConfig& config, SimResult& result,
                   const std::function<void(long done, long total)>& progress = {});

}  // namespace Tools::Sim
