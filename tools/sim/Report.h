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

// The summary, or the JSON when `json` is set.
std::string reportText(bool json, const SimConfig& config, const SimResult& result, double seconds);

}  // namespace Tools::Sim
