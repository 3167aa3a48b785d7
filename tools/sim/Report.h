#pragma once

#include <string>

#include "tools/sim/Simulator.h"

namespace Tools::Sim {

const char* levelName(TAG_AI level);

// The run for a person to read.
std::string summaryText(const SimConfig& config, const SimResult& result, double seconds);
// The run as one JSON object on one line. Everything but "timing" is the same for the same command.
std::string jsonText(const SimConfig& config, const SimResult& result, double seconds);

}  // namespace Tools::Sim
