#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/sim/Simulator.h"

namespace Tools::Sim {

const char* levelName(TAG_AI level);
// A seat's player as the command line and the reports name it: the level, or for the master level its
// variant ("master", "master-consistent", "master-uniform", "master-peek").
const char* playerName(TAG_AI level, MasterVariant variant);
const char* playerName(const SimConfig& config, int seat);
// The level and variant a name gives; false for a name that is none.
bool parsePlayer(std::string_view name, TAG_AI& level, MasterVariant& variant);

// The blocks a result holds, as runs of consecutive blocks: (first, count) each.
std::vector<std::pair<long, long>> blockRanges(const SimResult& result);

// The run for a person to read.
std::string summaryText(const SimConfig& config, const SimResult& result, double seconds);
// The run as one JSON object on one line. Everything but "timing" is the same for the same command; it
// holds the sums and the blocks' own figures, so that readRunJson can read it back and runs can be merged.
std::string jsonText(const SimConfig& config, const SimResult& result, double seconds);

// A line for a person when some of the run's threads would find no block to play (a thread plays whole
// blocks), with a block size that gives every thread one; empty when all of them work.
std::string idleThreadsWarning(const SimConfig& config);

// Seat 0's player of one run less that of another on the same deals, pair by pair (both runs kept their
// pairs): the difference of the shares of decided rounds won and of the money per round, each with the half
// width of its 95% interval. Runs whose pairs do not line up give pairs 0.
struct PairedDifference {
    long pairs = 0;
    double share = 0, shareHalf = 0;
    double moneyPerRound = 0, moneyHalf = 0;
};
PairedDifference pairedDifference(const SimResult& one, const SimResult& other);

// The two runs of a comparison for a person to read: each run's summary, then their difference.
std::string comparisonText(const SimConfig& config, const SimResult& result, double seconds,
                           const SimConfig& compared, const SimResult& comparedResult,
                           double comparedSeconds);

// The summary, or the JSON when `json` is set.
std::string reportText(bool json, const SimConfig& config, const SimResult& result, double seconds);

}  // namespace Tools::Sim
