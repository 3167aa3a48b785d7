// matgo-sim: plays complete rounds between two computer players through the game's queue driver and prints
// what happened. See README.md, "Simulator".
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/Matgo_AI_Master.h"
#include "tools/sim/Merge.h"
#include "tools/sim/Report.h"
#include "tools/sim/Simulator.h"

namespace {

using namespace Tools::Sim;
using Clock = std::chrono::steady_clock;
using Core::Gostop::MasterBudget;

// Turns the command line into a run configuration, a time budget for the master level and a
// Command, then either merges saved results or plays the run, twice for a comparison, and prints
// one report. parseArguments checks how options combine only after reading them all, so their
// order does not matter to those checks. Reports go to stdout, while errors, warnings and progress
// go to stderr, so a redirected report stays parseable. The exit status is 2 for a bad command
// line and 1 for missing blocks or rule faults; a merge returns the status of mergeFiles.
constexpr const char* USAGE =
    "usage: matgo-sim [options]\n"
    "  --rounds N          rounds to play (default 10000)\n"
    "  --seat0 LEVEL       random, easy, hard or master (default hard); to measure the master's parts\n"
    "                      also master-consistent (no weighting), master-points (money alone),\n"
    "                      master-uniform (the master before it read the table: uniform dealing and\n"
    "                      money alone) and master-peek (sees the other hand: the bound of inference)\n"
    "  --seat1 LEVEL       the same for seat 1\n"
    "  --seat0-rules R     level: seat 0 plays by its level (default); game: as the game's auto-play,\n"
    "                      the hard rules whatever the level\n"
    "  --seed N            seed of the random stream (default 1)\n"
    "  --policy P          after seat 0 wins: continue (take the money, default) or push\n"
    "  --stake N           stake per point, 1..1000000 (default 100)\n"
    "  --threads N         threads, 1..256 (default 1)\n"
    "  --block-rounds N    rounds per seeded block, 2..10000000 (default 10000); blocks spread over threads\n"
    "  --duplicate         every deal twice, the second time with the levels swapped\n"
    "  --compare LEVEL     with --duplicate: the run again with LEVEL as seat 0 on the same deals, and\n"
    "                      the two seat-0 players' difference pair by pair (summary only)\n"
    "  --master-ms X       the master level's time per decision in ms, 1..10000 (default 40)\n"
    "  --master-rollouts N the master level plays N rollouts a decision instead (reproducible)\n"
    "  --master-clock C    wall (default) or thread: the budget on the thread's own time, as on a\n"
    "                      core of its own however busy the machine is\n"
    "  --blocks FIRST:COUNT play only blocks FIRST .. FIRST+COUNT-1 of the run (to merge later)\n"
    "  --json              print one JSON object instead of the summary\n"
    "usage: matgo-sim --merge A.json B.json ... [--json]\n"
    "  adds the JSON results of runs with the same settings over different blocks into one\n";

// The whole text must be one decimal number within low..high; out is written only on success, so a
// caller's value survives a bad input.
bool parseLong(const char* text, long low, long high, long& out) {
    if (text == nullptr || *text == '\0') return false;
    // strtol never clears errno, and it reports overflow by returning LONG_MAX or LONG_MIN.
    // Without the reset and the later check, an overflowing --seed would pass, since its range is
    // the whole of long.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // A non-empty rest at end rejects both "12x" and "abc"; for the latter nothing is converted
    // and end stays at the start.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// FIRST:COUNT, a block number and a count of at least one.
bool parseBlocks(const char* text, SimConfig& config) {
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return false;
    // parseLong needs text that ends after the number, so the part before the colon is copied out.
    const std::string first(text, colon);
    long count = 0;
    // Halving the limit keeps firstBlock + blockLimit from overflowing when parseArguments adds
    // them. "3:5" gives firstBlock 3 and blockLimit 5, which is blocks 3 to 7.
    if (!parseLong(first.c_str(), 0, LONG_MAX / 2, config.firstBlock) ||
        !parseLong(colon + 1, 1, LONG_MAX / 2, count))
        return false;
    config.blockLimit = count;
    return true;
}

struct Command {
    bool json = false;
    bool help = false;
    // --compare: seat 0's other player.
    bool compare = false;
    TAG_AI compareLevel = Core::Gostop::AI_HARD;
    MasterVariant compareVariant = MasterVariant::FULL;
    std::vector<std::string> mergeFiles;  // --merge: the results to add up
};

// Returns false (after saying why) for a bad command line; help is set for --help.
bool parseArguments(int argc, char** argv, SimConfig& config, MasterBudget& budget, Command& command) {
    const char* runOption = nullptr;  // the last option of a run seen, which --merge does not take
    // Options without a value use continue; those with one fall through to the end of the loop,
    // which steps over the value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--json") {
            command.json = true;
            continue;
        }
        if (flag == "--merge") {
            // File names run up to the next argument starting with "--", so --json may stand
            // before or after them. A second --merge adds to the same list.
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
                command.mergeFiles.push_back(argv[++i]);
            if (command.mergeFiles.empty()) {
                std::fputs("matgo-sim: --merge needs the JSON files to merge\n", stderr);
                return false;
            }
            continue;
        }
        if (flag == "--duplicate") {
            config.duplicate = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            // Returning false stops the parsing at once; help is what lets main tell this from an
            // error and exit with 0.
            command.help = true;
            return false;
        }
        // A missing value becomes an empty string, which the number parsers and the word
        // comparisons refuse, so a trailing option is reported as a bad value instead of reading
        // the null at argv[argc].
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        long number = 0;
        bool ok = true;
        if (flag == "--rounds") {
            ok = parseLong(value, 1, 10'000'000'000L, number);
            // On a bad value this stores 0, but ok then ends the parsing before the configuration
            // is used.
            config.rounds = number;
        } else if (flag == "--seed") {
            ok = parseLong(value, LONG_MIN, LONG_MAX, number);
            config.seed = number;
        } else if (flag == "--stake") {
            ok = parseLong(value, 1, 1'000'000, number);
            config.stake = number;
        } else if (flag == "--threads") {
            ok = parseLong(value, 1, 256, number);
            config.threads = static_cast<int>(number);
        } else if (flag == "--block-rounds") {
            ok = parseLong(value, 2, 10'000'000, number);
            config.blockRounds = number;
        } else if (flag == "--master-ms") {
            ok = parseLong(value, 1, 10000, number);
            budget.milliseconds = static_cast<double>(number);
        } else if (flag == "--master-clock") {
            ok = std::strcmp(value, "wall") == 0 || std::strcmp(value, "thread") == 0;
            // A null clock stands for the wall clock; the word is assigned either way, so the last
            // --master-clock wins.
            budget.clock = std::strcmp(value, "thread") == 0 ? &threadMilliseconds : nullptr;
        } else if (flag == "--master-rollouts") {
            ok = parseLong(value, 1, 1'000'000, number);
            budget.fixedRollouts = static_cast<int>(number);
        } else if (flag == "--blocks") {
            // Whether the blocks exist is checked after the loop, because --rounds and
            // --block-rounds may still follow.
            ok = parseBlocks(value, config);
        } else if (flag == "--seat0") {
            ok = parsePlayer(value, config.seatLevel[0], config.masterVariant[0]);
        } else if (flag == "--compare") {
            ok = parsePlayer(value, command.compareLevel, command.compareVariant);
            command.compare = true;
        } else if (flag == "--seat1") {
            ok = parsePlayer(value, config.seatLevel[1], config.masterVariant[1]);
        } else if (flag == "--seat0-rules") {
            ok = std::strcmp(value, "game") == 0 || std::strcmp(value, "level") == 0;
            config.seat0GameRules = std::strcmp(value, "game") == 0;
        } else if (flag == "--policy") {
            ok = std::strcmp(value, "continue") == 0 || std::strcmp(value, "push") == 0;
            config.policy = std::strcmp(value, "push") == 0 ? PushPolicy::PUSH : PushPolicy::CONTINUE;
        } else {
            std::fprintf(stderr, "matgo-sim: unknown option %s\n", argv[i]);
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "matgo-sim: bad value for %s\n", argv[i]);
            return false;
        }
        // Must come before the step below, or it would name the value instead of the option.
        runOption = argv[i];
        ++i;
    }
    if (!command.mergeFiles.empty()) {
        if (runOption == nullptr) return true;
        // The parts' own settings are what a merge reports; one given here would be silently ignored.
        std::fprintf(stderr, "matgo-sim: --merge takes only --json, not %s\n", runOption);
        return false;
    }
    // blockLimit is positive exactly when --blocks was given: the default is -1 and parseBlocks
    // demands at least 1.
    if (command.compare && (!config.duplicate || command.json || config.blockLimit > 0)) {
        // Pairs line up only on duplicate deals; the pairs themselves are in no JSON, so no part merges.
        std::fputs("matgo-sim: --compare needs --duplicate, and takes neither --json nor --blocks\n", stderr);
        return false;
    }
    // firstBlock + blockLimit is one past the last block wanted. With 10 blocks, numbered 0 to 9,
    // "8:2" passes and "8:3" is refused.
    if (config.blockLimit > 0 && config.firstBlock + config.blockLimit > blockCount(config)) {
        std::fprintf(stderr, "matgo-sim: --blocks goes past the run's last block, %ld\n",
                     blockCount(config) - 1);
        return false;
    }
    return true;
}

// A progress line on a terminal, once the run has taken a couple of seconds.
class ProgressLine {
public:
    // Nothing is drawn when stderr goes to a file or pipe, where carriage returns would only pile
    // up.
    explicit ProgressLine(long rounds) : rounds(rounds), enabled(isatty(STDERR_FILENO) == 1) {}

    // Runs on whichever thread finished a block; it has no lock and relies on runSimulation making
    // these calls one at a time.
    void update(long doneBlocks, long totalBlocks) {
        if (!enabled) return;
        const auto now = Clock::now();
        if (now - start < std::chrono::seconds(2) || now - last < std::chrono::milliseconds(250)) return;
        last = now;
        // Progress is counted in blocks, so the rounds shown are an estimate when the last block
        // is short. With 30 of 120 blocks done after 10 s, the fraction is 0.25 and 10 * 0.75 /
        // 0.25 leaves 30 s.
        const double fraction = static_cast<double>(doneBlocks) / static_cast<double>(totalBlocks);
        const double seconds = std::chrono::duration<double>(now - start).count();
        // The carriage return redraws the same line, and the trailing spaces cover what a longer
        // previous text left behind.
        std::fprintf(stderr, "\r  %.0f / %ld rounds (%.0f%%), %.0f s left   ",
                     fraction * static_cast<double>(rounds), rounds, 100 * fraction,
                     fraction > 0 ? seconds * (1 - fraction) / fraction : 0.0);
        shown = true;
    }

    void clear() {
        if (shown) std::fprintf(stderr, "\r%60s\r", "");
    }

private:
    long rounds;
    bool enabled;
    bool shown = false;
    Clock::time_point start = Clock::now();
    // Initialised from start, so start must stay declared before it.
    Clock::time_point last = start;
};

}  // namespace

int main(int argc, char** argv) {
    SimConfig config;
    Command command;
    MasterBudget budget;
    if (!parseArguments(argc, argv, config, budget, command)) {
        std::fputs(USAGE, command.help ? stdout : stderr);
        return command.help ? 0 : 2;
    }
    if (!command.mergeFiles.empty()) {
        std::string text, message;
        // The report and the messages come back separately, so that each can go to its own stream.
        const int status = mergeFiles(command.mergeFiles, command.json, text, message);
        std::fputs(text.c_str(), stdout);
        std::fputs(message.c_str(), stderr);
        return status;
    }
    std::fputs(idleThreadsWarning(config).c_str(), stderr);
    setMasterBudget(budget);
    // The budget is also kept in the configuration so that results carry it and a merge can
    // compare it.
    config.master = budget;
    config.timeDecisions = true;

    // Kept only for a comparison, since the list grows with every pair played.
    config.keepPairs = command.compare;
    // Copied only once everything else is set, so the two runs differ in nothing but seat 0's
    // player. The shared seed gives both the same deals, which is what lets their pairs line up.
    SimConfig compared = config;
    compared.seatLevel[0] = command.compareLevel;
    compared.masterVariant[0] = command.compareVariant;

    const int runs = command.compare ? 2 : 1;
    ProgressLine progress(config.rounds * runs);
    // Without --compare the second result stays at its defaults, with zero faults, so the exit
    // check can read both.
    SimResult results[2];
    double seconds[2] = {};
    bool complete = true;
    for (int run = 0; run < runs; ++run) {
        const auto started = Clock::now();
        // The &= still makes the second run when the first was incomplete. Both runs share one
        // progress scale: with 10 blocks each, block 3 of the second run shows as 13 of 20.
        complete &= runSimulation(run == 0 ? config : compared, results[run], [&](long done, long total) {
            progress.update(run * total + done, runs * total);
        });
        seconds[run] = std::chrono::duration<double>(Clock::now() - started).count();
    }
    progress.clear();

    const std::string report =
        command.compare ? comparisonText(config, results[0], seconds[0], compared, results[1], seconds[1])
                        : reportText(command.json, config, results[0], seconds[0]);
    std::fputs(report.c_str(), stdout);
    if (!complete) std::fputs("matgo-sim: blocks are missing; the figures are incomplete\n", stderr);
    // An incomplete or faulty run still prints its report; only the status and the message on
    // stderr tell a script not to rely on it.
    return complete && results[0].faults == 0 && results[1].faults == 0 ? 0 : 1;
}
