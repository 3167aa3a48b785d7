/*
 * Turns a simulation's settings and tallies into text: a summary for a person, a JSON line that
 * can be read back, a warning about idle threads and a comparison of two runs. The summary and the
 * JSON grow one string through append and share strengthOf for the estimates, kEventColumns for
 * the event tallies and blockRanges for the blocks held, so they cannot disagree. Player names go
 * both ways through one table, PLAYERS. The functions keep nothing between calls and leave their
 * settings and results unchanged. They expect finished tallies with the blocks in index order and,
 * for a comparison, both runs' pairs in the order of play.
 */
#include "tools/sim/Report.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Tools::Sim {

namespace {

// printf onto the end of a string.
void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// One call adds at most 511 characters: vsnprintf returns the full length even when it had to cut,
// so a 600-character text is clipped to what the buffer holds. Lists of open length are therefore
// written one entry per call. A negative return, a formatting error, adds nothing.
void append(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0)
        out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n)
                                                                       : sizeof buffer - 1);
}

// An empty denominator gives 0 instead of NaN or infinity, neither of which is valid in JSON.
double ratio(double part, double whole) {
    return whole > 0 ? part / whole : 0.0;
}

// The decided rounds: runBlock counts a drawn round under nagari and a faulty one under faults, so
// neither is in here.
long wonRounds(const SimResult& r) {
    return r.wins[0] + r.wins[1];
}

// Seat 0's share of the rounds that had a winner, and its money per round, each with the half width of its
// 95% interval (normal approximation; in a duplicate run the money's spread is that of the pairs).
struct Strength {
    double winRate = 0, winHalf = 0;
    double moneyPerRound = 0, moneyHalf = 0;
};
// Works from the sums alone, so it serves a merged result as well as a single block. For example,
// 60 wins in 100 decided rounds give 0.6 with a half width of 1.96 * sqrt(0.6 * 0.4 / 100), about
// 0.096.
Strength strengthOf(const SimResult& r) {
    Strength s;
    const double decided = static_cast<double>(wonRounds(r));
    s.winRate = ratio(static_cast<double>(r.wins[0]), decided);
    s.winHalf = decided > 0 ? 1.96 * std::sqrt(s.winRate * (1 - s.winRate) / decided) : 0;
    const double units = static_cast<double>(r.moneyUnits);
    if (units > 0 && r.rounds > 0) {
        const double perUnit = static_cast<double>(r.money[0]) / units;
        // The variance is the mean of the squares less the square of the mean. Rounding can push
        // it just below zero when all units are nearly equal, and the max keeps sqrt from
        // returning NaN then.
        const double spread = std::sqrt(std::max(r.moneySquares / units - perUnit * perUnit, 0.0));
        // A unit is one round in a plain run and a pair in a duplicate run, so the spread has to
        // be scaled back to one round. With a spread of 400 over 100 pairs of two rounds, the half
        // width is 1.96 * 400 / 10 / 2 = 39.2.
        const double roundsPerUnit = static_cast<double>(r.rounds) / units;
        s.moneyPerRound = static_cast<double>(r.money[0]) / static_cast<double>(r.rounds);
        s.moneyHalf = 1.96 * spread / std::sqrt(units) / roundsPerUnit;
    }
    return s;
}

const char* policyName(PushPolicy policy) {
    return policy == PushPolicy::PUSH ? "push" : "continue";
}

const char* seat0Rules(const SimConfig& config) {
    return config.seat0GameRules ? "game" : "level";
}

// Writes no separator before or after the pair; the caller places the commas. Taking the array by
// reference makes the compiler refuse one of another length.
void jsonPair(std::string& out, const char* key, const long (&values)[SEATS]) {
    append(out, "\"%s\":[%ld,%ld]", key, values[0], values[1]);
}

// The special events per seat, in the order both reports list them.
struct EventColumn {
    const char* label;
    const char* key;
    // A pointer to the member array, so one row serves both seats: (r.*counts)[seat].
    long (SimResult::*counts)[SEATS];
};
// A row added here shows up in the summary's table and in the JSON's "events" object alike.
constexpr EventColumn kEventColumns[] = {
    {"Ppeok", "ppeok", &SimResult::ppeok},    {"Jjok", "jjok", &SimResult::jjok},
    {"Ddadak", "ddadak", &SimResult::ddadak}, {"Ssul", "ssul", &SimResult::ssul},
    {"bombs", "bombs", &SimResult::bombs},    {"shakes", "shakes", &SimResult::shakes},
    {"Go", "go_calls", &SimResult::goCalls},
};

// The median, the 99th percentile and the histogram's filled buckets, (bucket, decisions), so merged runs
// give exact quantiles.
void jsonTimes(std::string& out, const char* key, const DecisionTimes& times) {
    append(out, "\"%s_median\":%.1f,\"%s_p99\":%.1f,\"%s_histogram\":[", key, times.quantile(0.5), key,
           times.quantile(0.99), key);
    // The separator stays empty until the first filled bucket is written, because the loop cannot
    // tell beforehand which bucket that will be.
    const char* comma = "";
    for (std::size_t i = 0; i < times.buckets.size(); ++i) {
        if (times.buckets[i] == 0) continue;
        append(out, "%s[%zu,%ld]", comma, i, times.buckets[i]);
        comma = ",";
    }
    out += ']';
}

}  // namespace

// Relies on the blocks being sorted by index, as SimResult::merge leaves them. Blocks 0, 1, 2, 5,
// 6 become (0,3) and (5,2): 5 is not 0 + 3, so it opens a new range. A repeated index would open
// one too.
std::vector<std::pair<long, long>> blockRanges(const SimResult& result) {
    std::vector<std::pair<long, long>> ranges;
    for (const BlockFigures& block : result.blocks) {
        if (!ranges.empty() && ranges.back().first + ranges.back().second == block.index) {
            ++ranges.back().second;
        } else {
            ranges.emplace_back(block.index, 1);
        }
    }
    return ranges;
}

// The default covers AI_RANDOM and any value without a case of its own.
const char* levelName(TAG_AI level) {
    switch (level) {
        case Core::Gostop::AI_EASY:
            return "easy";
        case Core::Gostop::AI_HARD:
            return "hard";
        case Core::Gostop::AI_MASTER:
            return "master";
        default:
            return "random";
    }
}

namespace {

struct Player {
    const char* name;
    TAG_AI level;
    MasterVariant variant;
};
// playerName and parsePlayer both search this table, so a name found here parses back to the same
// level and variant. Levels below master carry FULL, which is what parsing their names yields.
constexpr Player PLAYERS[] = {
    {"random", Core::Gostop::AI_RANDOM, MasterVariant::FULL},
    {"easy", Core::Gostop::AI_EASY, MasterVariant::FULL},
    {"hard", Core::Gostop::AI_HARD, MasterVariant::FULL},
    {"master", Core::Gostop::AI_MASTER, MasterVariant::FULL},
    {"master-consistent", Core::Gostop::AI_MASTER, MasterVariant::CONSISTENT},
    {"master-points", Core::Gostop::AI_MASTER, MasterVariant::POINTS},
    {"master-uniform", Core::Gostop::AI_MASTER, MasterVariant::UNIFORM},
    {"master-peek", Core::Gostop::AI_MASTER, MasterVariant::PEEK},
};

}  // namespace

// The variant matters for the master level only, so for the others it is ignored, whatever it
// holds. A master variant without a row falls back to plain "master".
const char* playerName(TAG_AI level, MasterVariant variant) {
    if (level != Core::Gostop::AI_MASTER) return levelName(level);
    for (const Player& player : PLAYERS) {
        if (player.level == level && player.variant == variant) return player.name;
    }
    return levelName(level);
}

// The mask keeps the index within the two seats.
const char* playerName(const SimConfig& config, int seat) {
    return playerName(config.seatLevel[seat & 1], config.masterVariant[seat & 1]);
}

// The whole name has to match, case included. On false, `level` and `variant` keep what they held.
bool parsePlayer(std::string_view name, TAG_AI& level, MasterVariant& variant) {
    for (const Player& player : PLAYERS) {
        if (name != player.name) continue;
        level = player.level;
        variant = player.variant;
        return true;
    }
    return false;
}

// Takes the settings beside the tallies because the result does not hold the players' names, stake
// or thread count.
std::string summaryText(const SimConfig& config, const SimResult& r, double seconds) {
    std::string out;
    const double rounds = static_cast<double>(r.rounds);
    const double won = static_cast<double>(wonRounds(r));
    append(out,
           "matgo-sim: %ld rounds, seed %ld, seat 0 %s (%s rules), seat 1 %s, %s after a win, stake %" PRId64
           "\n",
           r.rounds, config.seed, playerName(config, 0), seat0Rules(config), playerName(config, 1),
           policyName(config.policy), config.stake);
    // These shares are of all rounds, while the line from strengthOf further down is of the
    // decided ones. With 45 and 40 wins and 15 drawn in 100 rounds, seat 0 has 45.00% here and
    // 52.94% there.
    append(out, "  wins       seat 0 %ld (%.2f%%)   seat 1 %ld (%.2f%%)\n", r.wins[0],
           100 * ratio(static_cast<double>(r.wins[0]), rounds), r.wins[1],
           100 * ratio(static_cast<double>(r.wins[1]), rounds));
    const auto ranges = blockRanges(r);
    // A result holding the whole run is a single range from block 0 to the last, and the line is
    // left out. It appears for a part of a run, for example " 2-3 of 0-7".
    if (ranges.size() != 1 || ranges[0].first != 0 || ranges[0].second != blockCount(config)) {
        out += "  blocks    ";
        for (const auto& [first, count] : ranges) append(out, " %ld-%ld", first, first + count - 1);
        append(out, " of 0-%ld\n", blockCount(config) - 1);
    }
    const Strength strength = strengthOf(r);
    // Both interval figures are half widths; the win rate is scaled to per cent, the money is left
    // in its own unit.
    append(out, "  seat 0 of the rounds won %.2f%% +- %.2f   money per round %+.1f +- %.1f%s\n",
           100 * strength.winRate, 100 * strength.winHalf, strength.moneyPerRound, strength.moneyHalf,
           config.duplicate ? "   (duplicate deals: by level, not chair)" : "");
    append(out, "  nagari     %ld (%.2f%%)   chongtong %ld   three Ppeok %ld\n", r.nagari,
           100 * ratio(static_cast<double>(r.nagari), rounds), r.chongtong, r.threePpeok);
    append(out, "  winner's score      mean %.3f   max %d\n", ratio(static_cast<double>(r.scoreSum), won),
           r.scoreMax);
    append(out, "  winner's multTotal  mean %.3f   max %" PRIu64 "\n",
           ratio(static_cast<double>(r.multSum), won), r.multMax);
    append(out, "  money won  seat 0 %+" PRId64 "   seat 1 %+" PRId64 "\n", r.money[0], r.money[1]);
    out += "  events    ";
    for (const EventColumn& column : kEventColumns) append(out, " %8s", column.label);
    out += '\n';
    for (int seat = 0; seat < SEATS; ++seat) {
        append(out, "    seat %d  ", seat);
        for (const EventColumn& column : kEventColumns) append(out, " %8ld", (r.*column.counts)[seat]);
        out += '\n';
    }
    // The last bucket is open-ended: runBlock puts every higher count of calls into it.
    append(out, "  winner's Go calls  0: %ld   1: %ld   2: %ld   3: %ld   4: %ld   5+: %ld\n", r.goRounds[0],
           r.goRounds[1], r.goRounds[2], r.goRounds[3], r.goRounds[4], r.goRounds[5]);
    append(out, "  faults %ld   fingerprint %016" PRIx64 "\n", r.faults, r.fingerprint);
    append(out, "  %.2f s, %.0f rounds/s, %d thread%s\n", seconds, ratio(rounds, seconds), config.threads,
           config.threads == 1 ? "" : "s");
    // The histograms are empty unless the run timed its master decisions, so an untimed run shows
    // neither line. The second line gives processor time, which leaves out time spent waiting for
    // a core.
    if (r.decisionTimes.count() > 0)
        append(out, "  master decisions %ld   median %.1f ms   99th percentile %.1f ms\n",
               r.decisionTimes.count(), r.decisionTimes.quantile(0.5), r.decisionTimes.quantile(0.99));
    if (r.decisionCpuTimes.count() > 0)
        append(out, "    on its core        median %.1f ms   99th percentile %.1f ms\n",
               r.decisionCpuTimes.quantile(0.5), r.decisionCpuTimes.quantile(0.99));
    return out;
}

std::string jsonText(const SimConfig& config, const SimResult& r, double seconds) {
    std::string out;
    const double rounds = static_cast<double>(r.rounds);
    const double won = static_cast<double>(wonRounds(r));
    append(out, "{\"rounds\":%ld,\"seed\":%ld,\"seat0\":\"%s\",\"seat0_rules\":\"%s\",\"seat1\":\"%s\",",
           r.rounds, config.seed, playerName(config, 0), seat0Rules(config), playerName(config, 1));
    append(out, "\"policy\":\"%s\",\"stake\":%" PRId64 ",\"duplicate\":%s,", policyName(config.policy),
           config.stake, config.duplicate ? "true" : "false");
    // The 17 significant digits let a double be read back to exactly the same value. "run_rounds"
    // is the size of the whole run, while "rounds" above is what this result really played; they
    // differ when only some blocks were run.
    append(out, "\"master\":{\"ms\":%.17g,\"rollouts\":%d%s},\"run_rounds\":%ld,\"block_rounds\":%ld,\"blocks\":[",
           config.master.milliseconds, config.master.fixedRollouts,
           config.master.clock != nullptr ? ",\"clock\":\"thread\"" : "", config.rounds, config.blockRounds);
    const char* comma = "";
    for (const auto& [first, count] : blockRanges(r)) {
        append(out, "%s[%ld,%ld]", comma, first, count);
        comma = ",";
    }
    // The fingerprints and the money squares each have one entry per block, in the order the
    // ranges above spell out, so a reader matches them by position. The hashes are strings because
    // many JSON readers hold numbers as doubles, which are exact only up to 2^53.
    out += "],\"block_fingerprints\":[";
    comma = "";
    for (const BlockFigures& block : r.blocks) {
        append(out, "%s\"%016" PRIx64 "\"", comma, block.fingerprint);
        comma = ",";
    }
    out += "],\"block_money_squares\":[";
    comma = "";
    for (const BlockFigures& block : r.blocks) {
        append(out, "%s%.17g", comma, block.moneySquares);
        comma = ",";
    }
    append(out, "],\"money_units\":%ld,", r.moneyUnits);
    const Strength strength = strengthOf(r);
    append(out, "\"seat0_decided_win_rate\":[%.6f,%.6f],\"seat0_money_per_round\":[%.3f,%.3f],",
           strength.winRate, strength.winHalf, strength.moneyPerRound, strength.moneyHalf);
    jsonPair(out, "wins", r.wins);
    append(out, ",\"win_rate\":[%.6f,%.6f],\"nagari\":%ld,\"nagari_rate\":%.6f,",
           ratio(static_cast<double>(r.wins[0]), rounds), ratio(static_cast<double>(r.wins[1]), rounds),
           r.nagari, ratio(static_cast<double>(r.nagari), rounds));
    append(out, "\"chongtong\":%ld,\"three_ppeok\":%ld,\"faults\":%ld,", r.chongtong, r.threePpeok, r.faults);
    // The mean is rounded for reading; the sum next to it is what lets several runs be combined
    // without loss.
    append(out, "\"score\":{\"mean\":%.6f,\"max\":%d,\"sum\":%" PRId64 "},",
           ratio(static_cast<double>(r.scoreSum), won), r.scoreMax, r.scoreSum);
    append(out, "\"mult_total\":{\"mean\":%.6f,\"max\":%" PRIu64 ",\"sum\":%" PRIu64 "},",
           ratio(static_cast<double>(r.multSum), won), r.multMax, r.multSum);
    append(out, "\"money\":[%" PRId64 ",%" PRId64 "],\"events\":{", r.money[0], r.money[1]);
    for (const EventColumn& column : kEventColumns) {
        // Finds the first row by its address, so `column` has to stay a reference; a copy would
        // never compare equal and the object would begin with a comma.
        if (&column != kEventColumns) out += ',';
        jsonPair(out, column.key, r.*column.counts);
    }
    append(out, ",\"winner_go_calls\":[%ld,%ld,%ld,%ld,%ld,%ld]},", r.goRounds[0], r.goRounds[1],
           r.goRounds[2], r.goRounds[3], r.goRounds[4], r.goRounds[5]);
    append(out, "\"events_consumed\":%ld,\"fingerprint\":\"%016" PRIx64 "\",", r.events, r.fingerprint);
    // Opens "timing" and leaves it open, so the optional decision figures land inside it. The two
    // closing braces at the end finish this object and the outer one.
    append(out, "\"timing\":{\"seconds\":%.3f,\"rounds_per_second\":%.0f,\"threads\":%d", seconds,
           ratio(rounds, seconds), config.threads);
    if (r.decisionTimes.count() > 0) {
        append(out, ",\"master_decisions\":%ld,", r.decisionTimes.count());
        jsonTimes(out, "decision_ms", r.decisionTimes);
    }
    if (r.decisionCpuTimes.count() > 0) {
        // Whatever came before ended with a complete value, the thread count or a histogram, so
        // one comma is right in both cases.
        out += ',';
        jsonTimes(out, "decision_cpu_ms", r.decisionCpuTimes);
    }
    out += "}}\n";
    return out;
}

std::string idleThreadsWarning(const SimConfig& config) {
    const long blocks = blocksToPlay(config);
    // blocksToPlay is never negative, so a thread count of zero or less also leaves here and the
    // division below has a positive divisor.
    if (blocks >= config.threads) return "";
    std::string out;
    append(out, "matgo-sim: %ld of %d threads sit idle: %ld block%s of %ld rounds to play", config.threads - blocks,
           config.threads, blocks, blocks == 1 ? "" : "s", config.blockRounds);
    // A size is suggested only for a run of all its blocks. With a first block or a limit set,
    // another block size would change which rounds those block numbers stand for.
    if (config.firstBlock == 0 && config.blockLimit < 0) {
        // Pairs of a duplicate run stay within a block.
        const long step = config.duplicate ? 2 : 1;
        // Rounds up twice: to a full share per thread, then to a whole step. With 1000 rounds and
        // 8 threads the share is 125, and a duplicate run makes that 126.
        const long perThread = (config.rounds + config.threads - 1) / config.threads;
        const long size = std::max(2L, (perThread + step - 1) / step * step);
        append(out, "; --block-rounds %ld gives every thread a block", size);
    }
    out += '\n';
    return out;
}

PairedDifference pairedDifference(const SimResult& one, const SimResult& other) {
    PairedDifference d;
    const std::size_t n = one.pairs.size();
    // Comparing position by position only makes sense when both runs kept equally many pairs over
    // equally many rounds. Otherwise the zeroed result goes back, and its `pairs` of 0 tells the
    // caller.
    if (n == 0 || n != other.pairs.size() || one.rounds != other.rounds) return d;
    // Each share is a ratio of sums; its difference is spread as the pairs' linearised terms are.
    double wins[2] = {}, decided[2] = {};
    for (std::size_t i = 0; i < n; ++i) {
        wins[0] += one.pairs[i].wins;
        decided[0] += one.pairs[i].decided;
        wins[1] += other.pairs[i].wins;
        decided[1] += other.pairs[i].decided;
    }
    const double count = static_cast<double>(n);
    const double share[2] = {ratio(wins[0], decided[0]), ratio(wins[1], decided[1])};
    const double meanDecided[2] = {decided[0] / count, decided[1] / count};
    double termSquares = 0, money = 0, moneySquares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PairFigures& a = one.pairs[i];
        const PairFigures& b = other.pairs[i];
        // How far this pair pulls the first run's share from its average, less the same for the
        // other run. With both shares at 0.5 and 2 decided rounds per pair, 2 wins against 1 give
        // (2 - 1) / 2 - 0 = 0.5. These terms sum to zero over the run, so no mean has to be taken
        // off their squares.
        const double term = ratio(a.wins - share[0] * a.decided, meanDecided[0]) -
                            ratio(b.wins - share[1] * b.decided, meanDecided[1]);
        termSquares += term * term;
        // Subtracting within the pair comes first, so the luck of a deal that both runs share
        // drops out before the spread is measured.
        const double gap = static_cast<double>(a.money - b.money);
        money += gap;
        moneySquares += gap * gap;
    }
    // The gaps are per pair and the report is per round: a mean gap of 300 over two-round pairs
    // becomes 150.
    const double roundsPerPair = static_cast<double>(one.rounds) / count;
    const double meanGap = money / count;
    d.pairs = static_cast<long>(n);
    d.share = share[0] - share[1];
    d.shareHalf = 1.96 * std::sqrt(termSquares / count / count);
    d.moneyPerRound = meanGap / roundsPerPair;
    d.moneyHalf =
        1.96 * std::sqrt(std::max(moneySquares / count - meanGap * meanGap, 0.0) / count) / roundsPerPair;
    return d;
}

std::string comparisonText(const SimConfig& config, const SimResult& result, double seconds,
                           const SimConfig& compared, const SimResult& comparedResult,
                           double comparedSeconds) {
    std::string out = summaryText(config, result, seconds);
    out += summaryText(compared, comparedResult, comparedSeconds);
    const PairedDifference d = pairedDifference(result, comparedResult);
    // When the pairs do not line up this prints 0 pairs and zero differences; the two summaries
    // above it still stand.
    append(out, "side by side on the same %ld %s: %s less %s\n", d.pairs,
           config.duplicate ? "pairs" : "rounds", playerName(config, 0), playerName(compared, 0));
    append(out, "  of the rounds won %+.2f points +- %.2f   money per round %+.1f +- %.1f\n", 100 * d.share,
           100 * d.shareHalf, d.moneyPerRound, d.moneyHalf);
    return out;
}

std::string reportText(bool json, const SimConfig& config, const SimResult& result, double seconds) {
    return json ? jsonText(config, result, seconds) : summaryText(config, result, seconds);
}

}  // namespace Tools::Sim
