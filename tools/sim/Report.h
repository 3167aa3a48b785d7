#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/sim/Simulator.h"

namespace Tools::Sim {

const char* levelName(TAG_AI level);

// The blocks a result holds, as runs of consecutive blocks: (first, count) each.
std::vector<std::pair<long, long>> blockRanges(const SimResult& result);

// The run for a person to read.
std::string summaryText(const SimConfig& config, const SimResult& result, double seconds);
// The run as one JSON object on one line. Everything but "timing" is the same for the same command; it
// holds the sums and the blocks' own figures, so that readRunJson can read it back and runs can be merged.
std::string jsonText(const SimConfig& config, const SimResult& result, double seconds);

// The summary, or the JSON when `json` is set.
std::string reportText(bool json, const SimConfig& config, const SimResult& result, double seconds);

}  // namespace Tools::Sim
