// Parts of a run played apart (--blocks) and merged (--merge) must give what one run over all of them gives.

#include "tools/sim/Merge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/sim/Report.h"

namespace Tools::Sim {
namespace {

using namespace Core::Gostop;

// 230 rounds in blocks of 50: five blocks, the last one short.
SimConfig smallRun() {
    // Blocks 0 to 3 hold 50 rounds each and block 4 the remaining 30. Seat 1 keeps its default
    // level, which later tests expect to find written as "seat1":"hard".
    SimConfig run;
    run.rounds = 230;
    run.blockRounds = 50;
    run.seatLevel[0] = AI_EASY;
    run.seed = 5;
    return run;
}

// The settings are taken by value, so the block window is set on the copy and the caller's run
// still describes the whole.
SimResult play(SimConfig run, long first, long count) {
    run.firstBlock = first;
    run.blockLimit = count;
    SimResult result;
    EXPECT_TRUE(runSimulation(run, result));
    return result;
}

std::string partJson(const SimConfig& run, long first, long count) {
    return jsonText(run, play(run, first, count), 1.0);
}

// Seconds and threads may differ between a merged run and a whole one, so the comparison stops
// where they begin. Whatever must match has to be written before "timing".
std::string withoutTiming(const std::string& json) {
    return json.substr(0, json.find(",\"timing\":"));
}

// A failed read is reported with its reason but does not stop the test; the caller then works on a
// partly filled record.
RunRecord read(const std::string& json) {
    RunRecord record;
    std::string error;
    EXPECT_TRUE(readRunJson(json, record, error)) << error;
    return record;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned.
// Writing the same name again replaces the file, which the loops below rely on.
std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "matgo_merge_" + name + ".json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct Split {
    const char* name;
    std::vector<std::pair<long, long>> parts;  // (first, count), in the order they are merged
};

TEST(SimulatorMerge, PartsMergedInAnyOrderEqualTheWhole) {
    SimConfig pushing = smallRun();
    pushing.policy = PushPolicy::PUSH;
    pushing.stake = 300;
    SimConfig duplicate = smallRun();
    duplicate.seatLevel[1] = AI_RANDOM;
    duplicate.duplicate = true;
    // Each split covers blocks 0 to 4 exactly once. "backwards", for example, takes 4, then 1 to
    // 3, then 0, so the merge has to put the blocks in order itself.
    const Split splits[] = {
        {"halves", {{0, 2}, {2, 3}}},
        {"backwards", {{4, 1}, {1, 3}, {0, 1}}},
        {"interleaved", {{1, 1}, {3, 2}, {0, 1}, {2, 1}}},
    };
    for (const SimConfig& run : {smallRun(), pushing, duplicate}) {
        const std::string whole = partJson(run, 0, 5);
        for (const Split& split : splits) {
            std::vector<RunRecord> parts;
            // Each part goes through its JSON text and back, so a field lost by the writer or the
            // reader shows up here as well as one lost by the merge.
            for (const auto& [first, count] : split.parts) parts.push_back(read(partJson(run, first, count)));
            RunRecord merged;
            std::string error;
            ASSERT_TRUE(mergeRuns(parts, merged, error)) << error;
            EXPECT_EQ(withoutTiming(jsonText(merged.config, merged.result, merged.seconds)),
                      withoutTiming(whole))
                << split.name;
            // Each part was written with 1.0 seconds and the merge adds them up, so three parts
            // must give exactly 3.
            EXPECT_EQ(merged.seconds, static_cast<double>(split.parts.size())) << split.name;
        }
    }
}

// The fingerprint pinned for a plain run stays what it was when the run is played in two parts.
TEST(SimulatorMerge, TwoHalvesKeepThePinnedFingerprint) {
    // The block size stays at its default, and blocks 0 and 1 together must hold all 20000 rounds.
    // Block 1 comes first, so the fingerprint may not depend on the order of merging.
    SimConfig run;
    run.rounds = 20000;
    SimResult merged = play(run, 1, 1);
    merged.merge(play(run, 0, 1));
    EXPECT_EQ(merged.fingerprint, 0x60b9b03d1c5fe078ull);
    EXPECT_EQ(merged.rounds, 20000);
}

TEST(SimulatorMerge, APartRecordsItsBlocks) {
    // Blocks 2, 3 and 4 hold 50 + 50 + 30 = 130 rounds, while "run_rounds" still gives the 230 of
    // the whole run.
    const std::string json = partJson(smallRun(), 2, 3);
    EXPECT_NE(json.find("\"rounds\":130,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"run_rounds\":230,\"block_rounds\":50,\"blocks\":[[2,3]]"), std::string::npos)
        << json;
    const RunRecord record = read(json);
    ASSERT_EQ(record.result.blocks.size(), 3u);
    EXPECT_EQ(record.result.blocks.front().index, 2);
}

// Parts played on different machines report the most threads any of them ran; a master variant comes back
// under its own name and merges only with itself.
TEST(SimulatorMerge, TheMergeKeepsTheMostThreadsAndTheVariants) {
    SimConfig few = smallRun(), many = smallRun();
    few.threads = 2;
    many.threads = 6;
    // Only the name in the text changes; no master game is played. The reader checks fingerprints
    // against the blocks, not against the levels, so the edited text is still accepted.
    const auto asPlayer = [](std::string json, const char* name) {
        const std::string hard = "\"seat1\":\"hard\"";
        return json.replace(json.find(hard), hard.size(), std::string("\"seat1\":\"") + name + "\"");
    };
    // The part with 6 threads comes first, so a merge that kept the last value would give 2 and
    // one that added them would give 8.
    const std::vector<RunRecord> parts = {read(asPlayer(partJson(many, 0, 2), "master-peek")),
                                          read(asPlayer(partJson(few, 2, 3), "master-peek"))};
    RunRecord merged;
    std::string error;
    ASSERT_TRUE(mergeRuns(parts, merged, error)) << error;
    EXPECT_EQ(merged.config.threads, 6);
    EXPECT_EQ(merged.config.seatLevel[1], AI_MASTER);
    EXPECT_EQ(merged.config.masterVariant[1], MasterVariant::PEEK);
    EXPECT_NE(jsonText(merged.config, merged.result, 1).find("\"seat1\":\"master-peek\""), std::string::npos);

    // Both names are of the master level, so the variant alone must be enough for a refusal.
    const std::vector<RunRecord> mixed = {parts[0], read(asPlayer(partJson(few, 2, 3), "master-uniform"))};
    EXPECT_FALSE(mergeRuns(mixed, merged, error));
    EXPECT_NE(error.find("levels"), std::string::npos) << error;
}

TEST(SimulatorMerge, DecisionTimesMergeBucketByBucket) {
    SimResult first = play(smallRun(), 0, 1);
    SimResult second = play(smallRun(), 1, 1);
    // 12.3 is in both lists, so at least one bucket needs counts from both parts.
    for (double ms : {0.05, 12.3, 39.9, 250.0}) first.decisionTimes.add(ms);
    for (double ms : {12.3, 41.0, 99999.0}) second.decisionTimes.add(ms);
    std::vector<RunRecord> parts = {read(jsonText(smallRun(), first, 1)),
                                    read(jsonText(smallRun(), second, 1))};
    EXPECT_EQ(parts[0].result.decisionTimes.buckets, first.decisionTimes.buckets);
    RunRecord merged;
    std::string error;
    ASSERT_TRUE(mergeRuns(parts, merged, error)) << error;
    // This changes the first histogram, so the check above that it survives the JSON has to come
    // before it.
    first.decisionTimes.merge(second.decisionTimes);
    EXPECT_EQ(merged.result.decisionTimes.buckets, first.decisionTimes.buckets);
    EXPECT_EQ(merged.result.decisionTimes.quantile(0.99), first.decisionTimes.quantile(0.99));
}

TEST(SimulatorMerge, RefusesRunsThatDoNotBelongTogether) {
    struct Case {
        const char* setting;  // named in the message
        std::function<void(SimConfig&)> change;
        std::pair<long, long> second = {2, 3};
    };
    // The default second part, blocks 2 to 4, completes blocks 0 and 1 of the first, so the
    // changed setting is the one reason to refuse. The last case changes no setting but plays
    // blocks 1 and 2, which overlap in block 1. The master budget is compared even though no seat
    // here plays at that level.
    const Case cases[] = {
        {"levels", [](SimConfig& c) { c.seatLevel[1] = AI_EASY; }},
        {"seat 0 rules", [](SimConfig& c) { c.seat0GameRules = true; }},
        {"seed", [](SimConfig& c) { c.seed = 6; }},
        {"stake", [](SimConfig& c) { c.stake = 200; }},
        {"policy", [](SimConfig& c) { c.policy = PushPolicy::PUSH; }},
        {"rounds of the run", [](SimConfig& c) { c.rounds = 240; }},
        {"block size", [](SimConfig& c) { c.blockRounds = 40; }},
        {"duplicate mode", [](SimConfig& c) { c.duplicate = true; }},
        {"master budget", [](SimConfig& c) { c.master.milliseconds = 20; }},
        {"master budget", [](SimConfig& c) { c.master.fixedRollouts = 100; }},
        {"master budget", [](SimConfig& c) { c.master.clock = &threadMilliseconds; }},
        {"block 1 is in more than one run", [](SimConfig&) {}, {1, 2}},
    };
    const std::string first = writeFile("first", partJson(smallRun(), 0, 2));
    for (const Case& c : cases) {
        SimConfig other = smallRun();
        c.change(other);
        const std::string second = writeFile("second", partJson(other, c.second.first, c.second.second));
        std::string out, message;
        EXPECT_EQ(mergeFiles({first, second}, true, out, message), 2) << c.setting;
        EXPECT_NE(message.find(c.setting), std::string::npos) << message;
        // The report is written only after a successful merge, so a refusal leaves the output
        // empty.
        EXPECT_EQ(out, "");
    }
}

TEST(SimulatorMerge, RefusesWhatIsNotOneOfOurResults) {
    const std::string good = partJson(smallRun(), 0, 2);
    // Works on a copy, so each case starts from the same good text. The check names a pattern that
    // has gone missing before replace() throws on it.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The good text covers blocks 0 and 1 of five, 100 rounds. [[4,2]] would need a block 5, and
    // [[0,3]] names three blocks for two fingerprints. The "nagari" edit moves the old number to a
    // new key, so the text remains valid JSON and only the type is wrong.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"text", "rounds 230", "not JSON"},
        {"other JSON", "{\"rounds\":230}", "no valid"},
        {"an array", "[1,2]", "not JSON"},
        {"a level we do not have", replaced("\"seat1\":\"hard\"", "\"seat1\":\"expert\""), "seat1"},
        {"a block past the run", replaced("\"blocks\":[[0,2]]", "\"blocks\":[[4,2]]"), "blocks"},
        {"fewer fingerprints than blocks", replaced("\"blocks\":[[0,2]]", "\"blocks\":[[0,3]]"), "block_"},
        {"rounds that are not the blocks'", replaced("{\"rounds\":100", "{\"rounds\":99"), "rounds"},
        {"a fingerprint that is not the blocks'", replaced("\"fingerprint\":\"", "\"fingerprint\":\"0"),
         "fingerprint"},
        {"a tally of the wrong type", replaced("\"nagari\":", "\"nagari\":\"x\",\"was\":"), "nagari"},
    };
    const std::string partner = writeFile("partner", partJson(smallRun(), 2, 3));
    for (const Case& c : cases) {
        const std::string path = writeFile("bad", c.text);
        std::string out, message;
        // The partner is read first and is good, so the message must name the second path.
        EXPECT_EQ(mergeFiles({partner, path}, false, out, message), 2) << c.name;
        EXPECT_NE(message.find(path + ": not a matgo-sim JSON result"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
    std::string out, message;
    EXPECT_EQ(mergeFiles({partner, ::testing::TempDir() + "matgo_merge_missing.json"}, false, out, message),
              2);
    EXPECT_NE(message.find("cannot read it"), std::string::npos) << message;
}

TEST(SimulatorMerge, MergedFilesGiveTheSummaryOrTheJson) {
    const std::string first = writeFile("a", partJson(smallRun(), 0, 2));
    const std::string second = writeFile("b", partJson(smallRun(), 2, 3));
    std::string out, message;
    // The later blocks are given first, yet the JSON must equal that of the whole run.
    ASSERT_EQ(mergeFiles({second, first}, true, out, message), 0) << message;
    EXPECT_EQ(withoutTiming(out), withoutTiming(partJson(smallRun(), 0, 5)));
    // A single part is a valid merge, and its summary tells which blocks of the run it covers.
    ASSERT_EQ(mergeFiles({first}, false, out, message), 0) << message;
    EXPECT_NE(out.find("  blocks     0-1 of 0-4\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace Tools::Sim
