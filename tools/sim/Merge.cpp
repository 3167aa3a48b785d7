/*
 * Turns the JSON results of separately played parts back into records and combines them into one
 * run. Files are read one by one into a parsed document, from which settings, tallies, blocks and
 * timing are taken in that order, since the block checks need the settings and the round count.
 * The records are then merged if their settings agree and no block occurs twice, and the result is
 * reported as JSON or as a summary. The first problem stops the work and its reason is passed up
 * as text.
 */
#include "tools/sim/Merge.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/sim/Report.h"

namespace Tools::Sim {

namespace {

using rapidjson::Value;

// Strict reads: every member must be there with the right type, or the text is not one of our results.
class Reader {
public:
    // Keeps a reference to the caller's string, which must outlive the reader and be empty at the
    // start, because fail() does not overwrite a reason already there.
    explicit Reader(std::string& error) : error(error) {}

    // Checking for an object first lets callers pass nested values unchecked: a "score" that is a
    // plain number fails here instead of breaking FindMember's precondition. The pointer returned
    // belongs to the document.
    const Value* member(const Value& object, const char* key) {
        if (!object.IsObject()) return fail(key);
        const auto found = object.FindMember(key);
        return found == object.MemberEnd() ? fail(key) : &found->value;
    }
    bool integer(const Value& object, const char* key, std::int64_t& out) {
        const Value* value = member(object, key);
        // fail() returns a null pointer, so comparing it with nullptr gives false: one expression
        // notes the key and reports failure. The other reads use the same form. When member() has
        // already failed, the second call changes nothing.
        if (value == nullptr || !value->IsInt64()) return fail(key) != nullptr;
        out = value->GetInt64();
        return true;
    }
    template <typename T>
    bool integerAs(const Value& object, const char* key, T& out) {
        std::int64_t value = 0;
        if (!integer(object, key, value)) return false;
        out = static_cast<T>(value);
        return true;
    }
    bool unsignedInteger(const Value& object, const char* key, std::uint64_t& out) {
        const Value* value = member(object, key);
        // A negative number is refused, and values above the signed 64-bit range are still
        // accepted.
        if (value == nullptr || !value->IsUint64()) return fail(key) != nullptr;
        out = value->GetUint64();
        return true;
    }
    bool number(const Value& object, const char* key, double& out) {
        const Value* value = member(object, key);
        // Whole numbers pass too, so a time written as 1 reads as 1.0.
        if (value == nullptr || !value->IsNumber()) return fail(key) != nullptr;
        out = value->GetDouble();
        return true;
    }
    // An array of exactly N integers.
    template <typename T, std::size_t N>
    bool integers(const Value& object, const char* key, T (&out)[N]) {
        const Value* value = member(object, key);
        // A different length is refused, so a tally with an entry too many or too few cannot pass.
        // Elements are stored as they are checked, so a bad later one leaves the earlier ones
        // already written.
        if (value == nullptr || !value->IsArray() || value->Size() != N) return fail(key) != nullptr;
        for (rapidjson::SizeType i = 0; i < N; ++i) {
            if (!(*value)[i].IsInt64()) return fail(key) != nullptr;
            out[i] = static_cast<T>((*value)[i].GetInt64());
        }
        return true;
    }
    bool text(const Value& object, const char* key, std::string& out) {
        const Value* value = member(object, key);
        if (value == nullptr || !value->IsString()) return fail(key) != nullptr;
        out.assign(value->GetString(), value->GetStringLength());
        return true;
    }
    // A member that must be one of the given words; `index` is where it stands among them.
    bool word(const Value& object, const char* key, std::initializer_list<const char*> words, int& index) {
        // With the words "level" and "game", the text "game" gives index 1. After a failed match
        // the index equals the number of words, so it may be used only when the result is true.
        std::string found;
        if (!text(object, key, found)) return false;
        index = 0;
        for (const char* w : words) {
            if (found == w) return true;
            ++index;
        }
        return fail(key) != nullptr;
    }
    const Value* fail(const char* key) {
        // The first failure is kept because it lies closest to the cause; callers further up may
        // call this again with a broader key.
        if (error.empty()) error = std::string("no valid \"") + key + "\"";
        return nullptr;
    }

private:
    std::string& error;
};

bool readPlayer(Reader& read, const Value& doc, const char* key, SimConfig& config, int seat) {
    std::string name;
    if (!read.text(doc, key, name)) return false;
    // One name sets both the level and the master variant of the seat. A name that parsePlayer()
    // does not know is reported under the seat's key.
    return parsePlayer(name, config.seatLevel[seat], config.masterVariant[seat]) || read.fail(key) != nullptr;
}

bool readSettings(Reader& read, const Value& doc, SimConfig& config) {
    int rules = 0;
    int policy = 0;
    bool duplicate = false;
    const Value* duplicateValue = read.member(doc, "duplicate");
    if (duplicateValue == nullptr || !duplicateValue->IsBool()) return read.fail("duplicate") != nullptr;
    duplicate = duplicateValue->GetBool();
    const Value* master = read.member(doc, "master");
    // The null check must stay first in this chain: the reads of "ms" and "rollouts" at its end
    // dereference the pointer, and || stops before them.
    if (master == nullptr || !readPlayer(read, doc, "seat0", config, 0) ||
        !readPlayer(read, doc, "seat1", config, 1) ||
        !read.word(doc, "seat0_rules", {"level", "game"}, rules) ||
        !read.word(doc, "policy", {"continue", "push"}, policy) ||
        !read.integerAs(doc, "seed", config.seed) || !read.integerAs(doc, "stake", config.stake) ||
        !read.integerAs(doc, "run_rounds", config.rounds) ||
        !read.integerAs(doc, "block_rounds", config.blockRounds) ||
        !read.number(*master, "ms", config.master.milliseconds) ||
        !read.integerAs(*master, "rollouts", config.master.fixedRollouts))
        return false;
    // The thread's own clock is named; the wall clock is not.
    if (const auto clock = master->FindMember("clock"); clock != master->MemberEnd()) {
        // The budget is known to be an object here, since "ms" and "rollouts" were read from it.
        // Without a "clock" member the default clock stays; any value but "thread" is refused.
        if (!clock->value.IsString() || std::string_view(clock->value.GetString()) != "thread")
            return read.fail("clock") != nullptr;
        config.master.clock = &threadMilliseconds;
    }
    config.duplicate = duplicate;
    config.seat0GameRules = rules == 1;
    config.policy = policy == 1 ? PushPolicy::PUSH : PushPolicy::CONTINUE;
    // Has to be settled before readBlocks() runs, which works out the number of blocks and their
    // rounds from these two values.
    if (config.rounds < 1 || config.blockRounds < 1) return read.fail("run_rounds") != nullptr;
    return true;
}

// The blocks, their fingerprints and money spreads; they must lie in the run and hold its rounds.
bool readBlocks(Reader& read, const Value& doc, const SimConfig& config, SimResult& result) {
    // The ranges are a short form: [[0,2],[4,1]] stands for blocks 0, 1 and 4. The other two
    // arrays have one entry for each block so listed, in the same order. The tallies must be read
    // already, because the round count is checked at the end.
    const Value* ranges = read.member(doc, "blocks");
    const Value* prints = read.member(doc, "block_fingerprints");
    const Value* squares = read.member(doc, "block_money_squares");
    if (ranges == nullptr || prints == nullptr || squares == nullptr) return false;
    if (!ranges->IsArray() || !prints->IsArray() || !squares->IsArray())
        return read.fail("blocks") != nullptr;
    long rounds = 0;
    for (const Value& range : ranges->GetArray()) {
        if (!range.IsArray() || range.Size() != 2 || !range[0].IsInt64() || !range[1].IsInt64())
            return read.fail("blocks") != nullptr;
        const std::int64_t first = range[0].GetInt64();
        const std::int64_t count = range[1].GetInt64();
        // Each range must start after the last block listed so far, which keeps the blocks
        // ascending and free of duplicates. After [0,2] the last block is 1, so a range starting
        // at 1 is refused.
        if (first < 0 || count < 1 || first + count > blockCount(config) ||
            (!result.blocks.empty() && first <= result.blocks.back().index))
            return read.fail("blocks") != nullptr;
        for (std::int64_t b = first; b < first + count; ++b) {
            result.blocks.push_back(BlockFigures{static_cast<long>(b), 0, 0});
            // For 230 rounds in blocks of 50, the range [2,3] adds 50 + 50 + 30 = 130.
            rounds += roundsOfBlock(config, static_cast<long>(b));
        }
    }
    if (prints->Size() != result.blocks.size() || squares->Size() != result.blocks.size())
        return read.fail("block_fingerprints") != nullptr;
    for (rapidjson::SizeType i = 0; i < prints->Size(); ++i) {
        const Value& print = (*prints)[i];
        if (!print.IsString() || print.GetStringLength() != 16 || !(*squares)[i].IsNumber())
            return read.fail("block_fingerprints") != nullptr;
        char* end = nullptr;
        // strtoull() sets errno on failure but does not clear it on success, so an old value would
        // look like an error. The end pointer must reach the terminator, or the text holds
        // something other than hex digits.
        errno = 0;
        result.blocks[i].fingerprint = std::strtoull(print.GetString(), &end, 16);
        if (errno != 0 || *end != '\0') return read.fail("block_fingerprints") != nullptr;
        result.blocks[i].moneySquares = (*squares)[i].GetDouble();
    }
    if (rounds != result.rounds) return read.fail("rounds") != nullptr;
    return true;
}

// A histogram of decision times, when the run has one.
bool readTimes(Reader& read, const Value& timing, const char* key, DecisionTimes& times) {
    // A missing histogram is not an error; the times then stay empty. Entries are pairs of bucket
    // index and count.
    const auto histogram = timing.FindMember(key);
    if (histogram == timing.MemberEnd()) return true;
    if (!histogram->value.IsArray()) return read.fail(key) != nullptr;
    for (const Value& bucket : histogram->value.GetArray()) {
        if (!bucket.IsArray() || bucket.Size() != 2 || !bucket[0].IsInt64() || !bucket[1].IsInt64() ||
            bucket[0].GetInt64() < 0 || bucket[0].GetInt64() >= DecisionTimes::BUCKETS ||
            bucket[1].GetInt64() < 0)
            return read.fail(key) != nullptr;
        // The buckets are allocated at the first entry, so an empty list leaves the same state as
        // no histogram. The index was checked against BUCKETS above, and a repeated index adds to
        // its bucket.
        if (times.buckets.empty()) times.buckets.assign(DecisionTimes::BUCKETS, 0);
        times.buckets[static_cast<std::size_t>(bucket[0].GetInt64())] += bucket[1].GetInt64();
    }
    return true;
}

bool readTiming(Reader& read, const Value& doc, RunRecord& out) {
    // The thread count goes into the settings, while both histograms go into the result.
    const Value* timing = read.member(doc, "timing");
    if (timing == nullptr || !read.number(*timing, "seconds", out.seconds) ||
        !read.integerAs(*timing, "threads", out.config.threads))
        return false;
    return readTimes(read, *timing, "decision_ms_histogram", out.result.decisionTimes) &&
           readTimes(read, *timing, "decision_cpu_ms_histogram", out.result.decisionCpuTimes);
}

bool readTallies(Reader& read, const Value& doc, SimResult& r) {
    const Value* score = read.member(doc, "score");
    const Value* mult = read.member(doc, "mult_total");
    const Value* events = read.member(doc, "events");
    // The three nested values are dereferenced below, so they must be present first; whether they
    // are objects is checked by the reads themselves.
    if (score == nullptr || mult == nullptr || events == nullptr) return false;
    return read.integerAs(doc, "rounds", r.rounds) && read.integers(doc, "wins", r.wins) &&
           read.integerAs(doc, "nagari", r.nagari) && read.integerAs(doc, "chongtong", r.chongtong) &&
           read.integerAs(doc, "three_ppeok", r.threePpeok) && read.integerAs(doc, "faults", r.faults) &&
           read.integer(*score, "sum", r.scoreSum) && read.integerAs(*score, "max", r.scoreMax) &&
           read.unsignedInteger(*mult, "sum", r.multSum) && read.unsignedInteger(*mult, "max", r.multMax) &&
           read.integers(*events, "ppeok", r.ppeok) && read.integers(*events, "jjok", r.jjok) &&
           read.integers(*events, "ddadak", r.ddadak) && read.integers(*events, "ssul", r.ssul) &&
           read.integers(*events, "bombs", r.bombs) && read.integers(*events, "shakes", r.shakes) &&
           read.integers(*events, "go_calls", r.goCalls) &&
           read.integerAs(doc, "events_consumed", r.events) && read.integers(doc, "money", r.money) &&
           read.integers(*events, "winner_go_calls", r.goRounds) &&
           read.integerAs(doc, "money_units", r.moneyUnits);
}

// The settings a merge must agree on; the first that differs is named.
const char* differingSetting(const SimConfig& a, const SimConfig& b) {
    for (int seat = 0; seat < SEATS; ++seat) {
        // Comparing through string_view compares the characters and not the pointers. The player's
        // name covers the master variant as well as the level.
        if (std::string_view(playerName(a, seat)) != playerName(b, seat)) return "levels";
    }
    if (a.seat0GameRules != b.seat0GameRules) return "seat 0 rules";
    if (a.seed != b.seed) return "seed";
    if (a.stake != b.stake) return "stake";
    if (a.policy != b.policy) return "policy";
    if (a.rounds != b.rounds) return "rounds of the run";
    if (a.blockRounds != b.blockRounds) return "block size";
    if (a.duplicate != b.duplicate) return "duplicate mode";
    // Exact comparison of the milliseconds is intended: runs with the same setting carry the same
    // value. Clocks are compared by function address. Thread counts are not compared, as parts may
    // run on different machines.
    if (a.master.milliseconds != b.master.milliseconds || a.master.fixedRollouts != b.master.fixedRollouts ||
        a.master.clock != b.master.clock)
        return "master budget";
    return nullptr;
}

}  // namespace

bool readRunJson(std::string_view text, RunRecord& out, std::string& error) {
    out = RunRecord{};
    error.clear();
    rapidjson::Document doc;
    // Full precision makes the decimal text come back as the nearest double, so merged money
    // spreads do not drift from those of a whole run. Passing the size means the text needs no
    // terminator.
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "not JSON";
        return false;
    }
    Reader read(error);
    if (!readSettings(read, doc, out.config) || !readTallies(read, doc, out.result) ||
        !readBlocks(read, doc, out.config, out.result) || !readTiming(read, doc, out))
        return false;
    // The run-wide fingerprint and money spread follow from the blocks.
    SimResult folded;
    // The blocks are moved out and merged back into a record without any, so merge() derives the
    // totals from them and no block is counted twice. The tallies read earlier stay in place.
    folded.blocks = std::move(out.result.blocks);
    out.result.blocks.clear();
    out.result.merge(folded);
    std::string fingerprint;
    if (!read.text(doc, "fingerprint", fingerprint)) return false;
    // Sixteen hex digits and the terminator. Leading zeros are padded in, so the comparison is of
    // the exact text and a fingerprint with an extra digit fails.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(out.result.fingerprint));
    if (fingerprint != hex) {
        error = "the fingerprint does not match its blocks";
        return false;
    }
    return true;
}

bool mergeRuns(const std::vector<RunRecord>& runs, RunRecord& merged, std::string& error) {
    error.clear();
    if (runs.empty()) {
        error = "nothing to merge";
        return false;
    }
    merged = RunRecord{};
    merged.config = runs.front().config;
    merged.config.threads = 0;
    for (const RunRecord& run : runs) {
        // Comparing each run with the first is enough, since runs that all equal the first equal
        // one another. On failure the merged record holds only the runs before this one and must
        // not be used.
        if (const char* setting = differingSetting(merged.config, run.config)) {
            error = std::string("the runs differ in their ") + setting;
            return false;
        }
        merged.result.merge(run.result);
        merged.seconds += run.seconds;
        merged.config.threads = std::max(merged.config.threads, run.config.threads);
    }
    const auto& blocks = merged.result.blocks;
    // Only neighbours are compared, so this relies on merge() keeping the blocks in index order.
    // Runs with blocks 0-1 and 1-2 give 0, 1, 1, 2, and block 1 is named.
    const auto twice =
        std::adjacent_find(blocks.begin(), blocks.end(),
                           [](const BlockFigures& a, const BlockFigures& b) { return a.index == b.index; });
    if (twice != blocks.end()) {
        error = "block " + std::to_string(twice->index) + " is in more than one run";
        return false;
    }
    return true;
}

// Returns 0 for a merge without faults, 1 when the merged rounds had faults, and 2 when a file or
// the merge was refused. The report is filled in for 0 and 1, the message for 2.
int mergeFiles(const std::vector<std::string>& paths, bool json, std::string& out, std::string& message) {
    std::vector<RunRecord> runs(paths.size());
    std::string error;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::ifstream file(paths[i], std::ios::binary);
        std::ostringstream text;
        // An empty file sets the fail state of the text stream, not of the file, so it goes on to
        // the parser and is reported as not JSON. The file test below catches a path that could
        // not be opened.
        text << file.rdbuf();
        if (!file || !readRunJson(text.str(), runs[i], error)) {
            message = "matgo-sim: " + paths[i] + ": not a matgo-sim JSON result (" +
                      (file ? error : std::string("cannot read it")) + ")\n";
            return 2;
        }
    }
    RunRecord merged;
    if (!mergeRuns(runs, merged, error)) {
        message = "matgo-sim: cannot merge: " + error + "\n";
        return 2;
    }
    out = reportText(json, merged.config, merged.result, merged.seconds);
    return merged.result.faults == 0 ? 0 : 1;
}

}  // namespace Tools::Sim
