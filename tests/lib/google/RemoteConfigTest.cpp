/*
 * Checks which value a configuration read returns: the registered default, the one from the local
 * JSON file, one set by hand, or a plain zero value. The fixture gives each test its own
 * configuration folder and a started service, then stops the service and deletes the folder. A
 * typical test writes the file, calls fetch and reads keys through the typed getters. The service
 * keeps its state outside the fixture, so init and terminate must stay paired around each test.
 */
#include "lib/google/Remote_Config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "tests/lib/file/HostileFiles.h"

namespace {

namespace RC = TavoLib::Google::Firebase::Remote_Config;

// A fresh configuration folder and a started service for each test.
class RemoteConfig : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME has to be set before configDir() is asked for the folder and before init
    // runs, or the test would work on the user's real configuration.
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/matgo-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
        ASSERT_TRUE(platform::makeDirs(platform::configDir()));
        RC::init();
    }
    void TearDown() override {
        RC::terminate();
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        // The error_code overload reports a failed cleanup through its argument instead of
        // throwing out of the teardown.
        std::filesystem::remove_all(home_, ignored);
    }
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // carries on. The path is a plain concatenation, so any separator has to come from one of its
    // two parts.
    static void writeConfig(const std::string& json) {
        const std::string path = platform::configDir() + RC::kFileName;
        ASSERT_TRUE(platform::writeFileAtomically(path, json.data(), json.size()));
    }

    std::string home_;
};

TEST_F(RemoteConfig, RegisteredDefaults) {
    EXPECT_EQ(RC::getLong("code_min", "version"), 1);
    EXPECT_EQ(RC::getLong("code_curr", "version"), 1);
    EXPECT_EQ(RC::getString("interstitial_cycle", "AdMob"), "1");
    EXPECT_EQ(RC::getString("native_express_cycle", "AdMob"), "");
    EXPECT_EQ(RC::getString("rewarded_video_cycle", "AdMob"), "1");
    EXPECT_EQ(RC::getString("ad_space_key", "IgaWorks"), "");
    EXPECT_EQ(RC::getLong("show_review_cycle", "IgaWorks"), 0);
    EXPECT_EQ(RC::getString("interval_gmt", "google_play"), "");
    EXPECT_FALSE(RC::getBoolean("is_dst", "google_play"));
    // Keys without a registered default read as zero values.
    EXPECT_EQ(RC::getDouble("money_multiple", "setting"), 0.0);
    EXPECT_EQ(RC::getLong("mission_bet_max", "setting"), 0);
    EXPECT_FALSE(RC::getBoolean("is_show_more_games", "IgaWorks"));
}

// Stopping the service hides the registered defaults too: code_min reads 0 here, not 1, and a
// value set while stopped does not show up. TearDown then calls terminate a second time, so a
// repeated call must be harmless.
TEST_F(RemoteConfig, NotStartedReadsZeroValuesEvenForDefaults) {
    RC::terminate();
    EXPECT_FALSE(RC::isReady());
    RC::setValue("code_min", "7");
    EXPECT_EQ(RC::getLong("code_min", "version"), 0);
    EXPECT_EQ(RC::getString("interstitial_cycle", "AdMob"), "");
    EXPECT_EQ(RC::getDouble("money_multiple", "setting"), 0.0);
    EXPECT_FALSE(RC::getBoolean("is_dst", "google_play"));
}

TEST_F(RemoteConfig, LocalFileOverridesAtFetchOnly) {
    writeConfig(R"({"code_min": 4, "interstitial_cycle": "1112", "money_multiple": 1.5,
                    "is_show_more_games": true, "operator_note": "kept"})");
    // The file is already on disk, yet the default still answers, because reads do not look at the
    // file until fetch has taken it in.
    EXPECT_EQ(RC::getLong("code_min", "version"), 1);
    RC::fetch();
    EXPECT_EQ(RC::getLong("code_min", "version"), 4);
    EXPECT_EQ(RC::getString("interstitial_cycle", "AdMob"), "1112");
    EXPECT_DOUBLE_EQ(RC::getDouble("money_multiple", "setting"), 1.5);
    EXPECT_TRUE(RC::getBoolean("is_show_more_games", "IgaWorks"));
    // This key has no registered default and an arbitrary second argument, and the file's value is
    // still returned.
    EXPECT_EQ(RC::getString("operator_note", "any"), "kept");
    // Keys the file leaves out keep their defaults.
    EXPECT_EQ(RC::getString("rewarded_video_cycle", "AdMob"), "1");
}

TEST_F(RemoteConfig, ValuesOfTheWrongKindAreIgnored) {
    // The kinds must match without conversion: "9" is text, 2.5 is not whole, and
    // 18446744073709551615 is 2^64 - 1, which is more than an int64_t holds. A bad entry is
    // skipped by itself, so the valid money_multiple in the same file still counts.
    writeConfig(R"({"code_min": "9", "code_curr": 2.5, "interstitial_cycle": 12, "is_dst": "yes",
                    "mission_bet_max": [5], "interval_gmt": {"hours": 9}, "money_multiple": 3,
                    "ratio_hard_mode": null, "show_review_cycle": 18446744073709551615})");
    RC::fetch();
    EXPECT_EQ(RC::getLong("code_min", "version"), 1);
    EXPECT_EQ(RC::getLong("code_curr", "version"), 1);
    EXPECT_EQ(RC::getString("interstitial_cycle", "AdMob"), "1");
    EXPECT_FALSE(RC::getBoolean("is_dst", "google_play"));
    EXPECT_EQ(RC::getLong("mission_bet_max", "setting"), 0);
    EXPECT_EQ(RC::getString("interval_gmt", "google_play"), "");
    EXPECT_EQ(RC::getLong("ratio_hard_mode", "setting"), 0);
    EXPECT_EQ(RC::getLong("show_review_cycle", "IgaWorks"), 0);
    // An integer is a fine real.
    EXPECT_DOUBLE_EQ(RC::getDouble("money_multiple", "setting"), 3.0);
}

TEST_F(RemoteConfig, DamagedOrMissingFileKeepsThePreviousValues) {
    writeConfig(R"({"code_curr": 12})");
    RC::fetch();
    // The first and third texts are not complete JSON. The second and fourth are well formed but
    // have an array and a string at the top, where an object is needed.
    for (const char* damaged : {"{\"code_curr\": ", "[1, 2]", "", "\"text\""}) {
        writeConfig(damaged);
        RC::fetch();
        EXPECT_EQ(RC::getLong("code_curr", "version"), 12) << damaged;
    }
    std::filesystem::remove(platform::configDir() + RC::kFileName);
    RC::fetch();
    EXPECT_EQ(RC::getLong("code_curr", "version"), 12);
}

// Each of these once crashed, hung or filled the memory at every start.
TEST_F(RemoteConfig, HostileFilesKeepThePreviousValues) {
    writeConfig(R"({"code_curr": 12})");
    RC::fetch();
    const std::string path = platform::configDir() + RC::kFileName;
    // The first file is balanced and well formed, so its depth alone must be enough to refuse it.
    // In the number case 400 nines are about 1e400, beyond the largest double of about 1.8e308,
    // and the good code_curr of 1 beside it must not be taken either. The writers capture this
    // string by reference, so it has to outlive the list.
    const std::string deep = std::string(100000, '[');
    std::vector<HostileFile> files = {
        {"100000 nested arrays",
         [&](const std::string&) { writeConfig("{\"code_curr\":" + deep + std::string(100000, ']') + "}"); }},
        {"100000 unclosed arrays", [&](const std::string&) { writeConfig("{\"a\":" + deep); }},
        {"a number past the doubles",
         [&](const std::string&) { writeConfig("{\"code_curr\":1,\"x\":" + std::string(400, '9') + "}"); }},
    };
    for (HostileFile& special : specialFiles()) files.push_back(std::move(special));
    withEachFile(path, files, [] {
        RC::fetch();
        EXPECT_EQ(RC::getLong("code_curr", "version"), 12);
    });
}

// A successful fetch replaces the whole earlier set and does not merge into it: ad_space_key is
// absent from the second file and falls back to its empty default.
TEST_F(RemoteConfig, ANewFetchReplacesTheOldOne) {
    writeConfig(R"({"code_curr": 12, "ad_space_key": "space"})");
    RC::fetch();
    writeConfig(R"({"code_curr": 13})");
    RC::fetch();
    EXPECT_EQ(RC::getLong("code_curr", "version"), 13);
    EXPECT_EQ(RC::getString("ad_space_key", "IgaWorks"), "");
}

TEST_F(RemoteConfig, TextConversions) {
    struct Case {
        const char* text;
        bool asBoolean;
        int64_t asLong;
        double asDouble;
    };
    // The whole text must parse: "1.2" is no long but a fine double, and "12abc" is neither. A
    // number too large for int64_t gives 0 instead of being clamped, while the double still reads
    // 1e20. Words for true match in any letter case, and a number such as -42 is not true merely
    // because it is not zero.
    const Case cases[] = {
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"TRUE", true, 0, 0.0},
        {"on", true, 0, 0.0},
        {"Yes", true, 0, 0.0},
        {"no", false, 0, 0.0},
        {"-42", false, -42, -42.0},
        {"1.2", false, 0, 1.2},
        {"12abc", false, 0, 0.0},
        {"", false, 0, 0.0},
        {"99999999999999999999", false, 0, 1e20},
        {"9223372036854775807", false, INT64_MAX, 9223372036854775807.0},
    };
    for (const Case& c : cases) {
        // The same key is used for each case, so a new value must fully replace the last one under
        // all four getters.
        RC::setValue("probe", c.text);
        EXPECT_EQ(RC::getBoolean("probe", ""), c.asBoolean) << c.text;
        EXPECT_EQ(RC::getLong("probe", ""), c.asLong) << c.text;
        EXPECT_DOUBLE_EQ(RC::getDouble("probe", ""), c.asDouble) << c.text;
        EXPECT_EQ(RC::getString("probe", ""), c.text);
    }
}

}  // namespace
