#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/sim/Simulator.h"

namespace Tools::Sim {

// A run read back from its JSON: the settings, the tallies and the time it took.
struct RunRecord {
    SimConfig config;
    SimResult result;
    double seconds = 0;
};

// Reads what jsonText wrote. False, with the reason in `error`, for anything else.
bool readRunJson(std::string_view text, RunRecord& out, std::string& error);

// Adds runs of the same settings over blocks that do not overlap into one, as if one run had played all their
// blocks (the seconds add up, the threads are the most any part used). False, with the reason in `error`,
// when the settings differ or a block comes twice.
bool mergeRuns(const std::vector<RunRecord>& runs, RunRecord& merged, std::string& error);

// matgo-sim --merge: reads the files, merges them and puts the report (JSON when `json` is set) in `out`.
// Returns the exit status: 0, 1 when a merged round was a fault, 2 (with the reason in `message`) for a file
// that cannot be read or merged.
int mergeFiles(const std::vector<std::string>& paths, bool json, std::string& out, std::string& message);

}  // namespace Tools::Sim
