/*
 * Checks how settings text and a player's record turn into ad choices, opponent styles,
 * multipliers, money and the counters of the current day. A test opens the database, puts text
 * into RemoteConfig, calls LocalDB and compares the result with expected values. A setting stays
 * in force until it is replaced, so the order of calls within a test matters. Where chance
 * decides, srand48 is called right before the method, so that its draws are known. The day key
 * tests also set the clock, as the key depends on hour and zone.
 */
#include <string>
#include <vector>

#include "tests/service/ServiceFixture.h"

namespace {

using Network::LocalDB;

class Tuning : public ServiceTest {};

TEST_F(Tuning, AdvertisementCycles) {
    LocalDB& db = openDatabase();
    struct Case {
        const char* key;
        const char* cycle;
        std::vector<int> perGame;  // games 0, 1, 2, ...
    };
    // The character at game mod length picks the value: a digit d gives d - 1, so "1112" gives 0,
    // 0, 0, 1 and starts over at game 4. The edges differ by kind. A 0 gives -1 for the
    // interstitial but 0 for the rewarded video, and an empty cycle gives 0 for these two but -1
    // for the native express ad. A 9 gives 1 for the interstitial and 0 for the other two.
    const Case cases[] = {
        {"interstitial_cycle", "1112", {0, 0, 0, 1, 0, 0, 0, 1}},
        {"interstitial_cycle", "", {0, 0, 0}},
        {"interstitial_cycle", "102", {0, -1, 1, 0}},
        {"native_express_cycle", "", {-1, -1, -1}},
        {"native_express_cycle", "21", {0, 0, 0}},
        {"rewarded_video_cycle", "0", {0, 0}},
        {"rewarded_video_cycle", "1", {0, 0}},
        {"rewarded_video_cycle", "3", {2, 2}},
        {"rewarded_video_cycle", "", {0}},
        {"rewarded_video_cycle", "1203", {0, 1, 0, 2}},
        // Operator text: every index stays one the screens hold.
        {"interstitial_cycle", "a~/ 91", {-1, -1, -1, -1, 1, 0}},
        {"native_express_cycle", "9a1", {0, -1, 0}},
        {"rewarded_video_cycle", "~a/93", {0, 0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        RemoteConfig::setValue(c.key, c.cycle);
        for (size_t n = 0; n < c.perGame.size(); ++n) {
            const int game = static_cast<int>(n);
            const std::string key = c.key;
            const int value = key == "interstitial_cycle"     ? db.calcInterstitial_ad(game)
                              : key == "native_express_cycle" ? db.calcNativeExpress_ad(game)
                                                              : db.calcRewardedVideo_ad(game);
            EXPECT_EQ(value, c.perGame[n]) << c.key << " \"" << c.cycle << "\" game " << n;
        }
    }
}

TEST_F(Tuning, NegativeGameCountsStayInsideTheCycle) {
    LocalDB& db = openDatabase();
    RemoteConfig::setValue("interstitial_cycle", "1112");
    // In C++ -1 % 4 is -1, which is no place in the text. The count has to wrap to index 3, where
    // the digit 2 gives 1.
    EXPECT_EQ(db.calcInterstitial_ad(-1), 1);
    // INT32_MIN cannot be negated in 32 bits. As a multiple of 4 it belongs to index 0.
    EXPECT_EQ(db.calcInterstitial_ad(INT32_MIN), 0);
}

TEST_F(Tuning, NotStartedRemoteConfigurationSelectsTheSafeValues) {
    LocalDB& db = openDatabase();
    RemoteConfig::terminate();
    EXPECT_EQ(db.calcInterstitial_ad(3), 0);
    EXPECT_EQ(db.calcNativeExpress_ad(3), -1);
    EXPECT_EQ(db.calcRewardedVideo_ad(0), 0);
    EXPECT_FALSE(db.calcShowReview(10));
    EXPECT_EQ(db.calcMaxMoney(3), 15000);
}

TEST_F(Tuning, OpponentStyleFollowsTheWinRate) {
    LocalDB& db = openDatabase();
    struct Case {
        int wins;
        int games;
        int d;  // the second draw mod 100
        const char* style;
    };
    // The rate is wins * 100 / games, so 19 of 20 gives 95. Neighbouring draws show on which side
    // a limit falls: at rate 95 a 39 is still hard and a 40 is easy.
    const Case cases[] = {
        // Rate 95: hard below 40, easy below 65.
        {19, 20, 0, "hard"},
        {19, 20, 39, "hard"},
        {19, 20, 40, "easy"},
        {19, 20, 64, "easy"},
        {19, 20, 65, "random"},
        {19, 20, 99, "random"},
        // Rate 96 and more: hard below 50, easy below 70.
        {24, 25, 49, "hard"},
        {24, 25, 50, "easy"},
        {24, 25, 69, "easy"},
        {24, 25, 70, "random"},
        // Rate 80 (76 to 80): hard below 10, easy below 50.
        {16, 20, 9, "hard"},
        {16, 20, 10, "easy"},
        {16, 20, 49, "easy"},
        {16, 20, 50, "random"},
        // Rate 75, 70, 65, 60, 55: never hard; easy below 45, 50, 55, 60, 65.
        {15, 20, 44, "easy"},
        {15, 20, 45, "random"},
        {14, 20, 49, "easy"},
        {14, 20, 50, "random"},
        {13, 20, 54, "easy"},
        {13, 20, 55, "random"},
        {12, 20, 59, "easy"},
        {12, 20, 60, "random"},
        {11, 20, 64, "easy"},
        {11, 20, 65, "random"},
        {11, 20, 0, "easy"},
        // Rate 50 or less: easy below 80.
        {10, 20, 79, "easy"},
        {10, 20, 80, "random"},
        {0, 20, 0, "easy"},
        // The first ten games: easy up to 74.
        {0, 9, 74, "easy"},
        {0, 9, 75, "random"},
        {9, 9, 0, "easy"},
        {0, 0, 74, "easy"},
        // Ten games count by the rate already.
        {10, 10, 49, "hard"},
    };
    for (const Case& c : cases) {
        // The style comes from the second draw because the first one goes to the forced hard mode,
        // as the draws 30 and 0 in ForcedHardModeComesFirst show.
        srand48(seedForDraws({-1, c.d}));
        EXPECT_STREQ(db.calcTypeAI(c.wins, c.games).c_str(), c.style)
            << c.wins << " of " << c.games << ", d " << c.d;
    }
}

TEST_F(Tuning, MasterModeOnlyWhenTheSettingAsks) {
    LocalDB& db = openDatabase();
    RemoteConfig::setValue("ratio_hard_mode", "0");
    RemoteConfig::setValue("ratio_master_mode", "100");
    for (long seed = 0; seed < 20; ++seed) {
        srand48(seed);
        EXPECT_EQ(db.calcTypeAI(19, 20), "master");
    }
    RemoteConfig::setValue("ratio_master_mode", "30");
    srand48(seedForDraws({29}));
    EXPECT_EQ(db.calcTypeAI(0, 5), "master");
    srand48(seedForDraws({30}));
    EXPECT_NE(db.calcTypeAI(0, 5), "master");
    // Unset, the other tests here see the draws they always saw.
    RemoteConfig::setValue("ratio_master_mode", "0");
}

TEST_F(Tuning, ForcedHardModeComesFirst) {
    LocalDB& db = openDatabase();
    RemoteConfig::setValue("ratio_hard_mode", "100");
    // With 0 wins in 5 games the rule for the first ten games applies, which gives easy or random.
    // A "hard" here can come from the forced mode alone.
    for (long seed = 0; seed < 50; ++seed) {
        srand48(seed);
        EXPECT_EQ(db.calcTypeAI(0, 5), "hard");
    }
    RemoteConfig::setValue("ratio_hard_mode", "30");
    srand48(seedForDraws({29}));
    EXPECT_EQ(db.calcTypeAI(0, 5), "hard");
    srand48(seedForDraws({30, 0}));
    EXPECT_EQ(db.calcTypeAI(0, 5), "easy");
}

TEST_F(Tuning, JackpotMultiplierTable) {
    LocalDB& db = openDatabase();
    // Both ends of each range of the draw. The ranges hold 27, 25, 20, 15, 10 and 3 of the 100
    // draws, which makes a mean multiplier of 2020 / 100 = 20.2.
    const std::pair<int, int> cases[] = {{0, 10},  {26, 10}, {27, 15}, {51, 15}, {52, 20},  {71, 20},
                                         {72, 25}, {86, 25}, {87, 30}, {96, 30}, {97, 100}, {99, 100}};
    for (const auto& [x, multiplier] : cases) {
        srand48(seedForDraws({x}));
        EXPECT_EQ(db.calcJackpotMult(), multiplier) << x;
    }
}

TEST_F(Tuning, ReviewCycle) {
    LocalDB& db = openDatabase();
    EXPECT_FALSE(db.calcShowReview(0));
    EXPECT_FALSE(db.calcShowReview(5));
    RemoteConfig::setValue("show_review_cycle", "5");
    for (int wins : {5, 10, 15}) EXPECT_TRUE(db.calcShowReview(wins)) << wins;
    for (int wins : {4, 6, 11}) EXPECT_FALSE(db.calcShowReview(wins)) << wins;
    // 10 % -5 is 0 in C++, so a bare remainder test would say yes. A negative cycle has to be
    // refused separately.
    RemoteConfig::setValue("show_review_cycle", "-5");
    EXPECT_FALSE(db.calcShowReview(10));
    RemoteConfig::setValue("show_review_cycle", "9000000000");
    EXPECT_FALSE(db.calcShowReview(5));
}

TEST_F(Tuning, OpponentMoney) {
    LocalDB& db = openDatabase();
    // These are 10000 * 1.2^(n - 1), rounded up to full thousands: n = 3 gives 14400 and so 15000,
    // n = 11 gives about 61917 and so 62000.
    const int64_t defaults[] = {10000, 12000, 15000, 18000, 21000, 25000, 30000, 36000, 43000, 52000, 62000};
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(db.calcMaxMoney(n), defaults[n - 1]) << n;
    EXPECT_EQ(db.calcMaxMoney(0), 10000);
    EXPECT_EQ(db.calcMaxMoney(-7), 10000);
    // A multiple of 1 would leave the money at 10000, yet 15000 comes out, so the default 1.2
    // replaces it. With 2 the result is 10000 * 2 * 2 = 40000.
    RemoteConfig::setValue("money_multiple", "1.0");
    EXPECT_EQ(db.calcMaxMoney(3), 15000);
    RemoteConfig::setValue("money_multiple", "2");
    EXPECT_EQ(db.calcMaxMoney(3), 40000);
}

TEST_F(Tuning, OpponentMoneySaturatesBelowTheInt64Limit) {
    LocalDB& db = openDatabase();
    const int64_t kMax = INT64_MAX / 1000 * 1000;
    EXPECT_EQ(db.calcMaxMoney(INT32_MAX), kMax);
    EXPECT_EQ(db.calcMaxMoney(200), kMax);
    // Converting a double beyond the int64_t range is undefined in C++, so the cap has to apply
    // before the conversion, for "inf" as well.
    for (const char* multiple : {"3", "1e300", "inf", "1.7976931348623157e308"}) {
        RemoteConfig::setValue("money_multiple", multiple);
        EXPECT_EQ(db.calcMaxMoney(40), kMax) << multiple;
        EXPECT_EQ(db.calcMaxMoney(INT32_MAX), kMax) << multiple;
    }
    // NaN compares false with every number. It has to end at the default 1.2, not at the limit.
    RemoteConfig::setValue("money_multiple", "nan");
    EXPECT_EQ(db.calcMaxMoney(3), 15000);
    RemoteConfig::setValue("money_multiple", "3");
    EXPECT_EQ(db.calcMaxMoney(3), 90000);
}

// Today's record in the zone of "interval_gmt" (with optional daylight saving) or the device's zone.
class TodayRecord : public ServiceTest {
protected:
    // The day key that one result at time t is counted under.
    int64_t dayKeyAt(int64_t t) {
        // Needs an open database. The call leaves its date and counters behind, and the next one
        // may be set to an earlier day, so the key has to follow the clock backward too.
        setNow(t);
        int plays = 0;
        int64_t total = 0;
        database_->retainTodayRecord(1, &plays, &total);
        return database_->getInt64("info_base", "date_today");
    }
};

TEST_F(TodayRecord, DayKeyInTheChosenZone) {
    openDatabase();
    struct Case {
        const char* zone;
        bool dst;
        int64_t utc;
        int64_t key;
    };
    // The offset in hours is added to UTC before the day is read. At 15:30 UTC, "9" gives 00:30 of
    // the next day. At 4:30 UTC, "-5" gives 23:30 of the day before, and the summer hour brings it
    // back to 00:30.
    const Case cases[] = {
        {"9", false, utcTime(2024, 3, 5, 15, 30), 20240306},
        {"9", false, utcTime(2024, 3, 5, 14, 59), 20240305},
        {"+9", false, utcTime(2024, 3, 5, 15, 0), 20240306},
        {"-5", false, utcTime(2024, 7, 1, 4, 30), 20240630},
        {"-5", true, utcTime(2024, 7, 1, 4, 30), 20240701},
        {"-5", true, utcTime(2024, 1, 1, 4, 30), 20231231},
        // The hour is added from the second Sunday of March ...
        {"0", true, utcTime(2024, 3, 9, 23, 30), 20240309},
        {"0", true, utcTime(2024, 3, 10, 23, 0), 20240311},
        {"0", true, utcTime(2025, 3, 8, 23, 30), 20250308},
        {"0", true, utcTime(2025, 3, 9, 23, 30), 20250310},
        // ... to the first Sunday of November.
        {"0", true, utcTime(2024, 11, 2, 23, 0), 20241103},
        {"0", true, utcTime(2024, 11, 3, 23, 30), 20241103},
        {"0", true, utcTime(2025, 11, 1, 23, 30), 20251102},
        {"0", true, utcTime(2025, 11, 2, 23, 30), 20251102},
        // Unreadable or out-of-range offsets stay within a day of UTC.
        {"abc", false, utcTime(2024, 3, 5, 23, 30), 20240305},
        {"99999999999999999999", false, utcTime(2024, 3, 5, 23, 30), 20240306},
    };
    for (const Case& c : cases) {
        RemoteConfig::setValue("interval_gmt", c.zone);
        RemoteConfig::setValue("is_dst", c.dst ? "true" : "false");
        EXPECT_EQ(dayKeyAt(c.utc), c.key) << c.zone << (c.dst ? " dst " : " ") << c.utc;
    }
}

TEST_F(TodayRecord, WithoutAZoneTheDeviceZoneCounts) {
    openDatabase();
    // In POSIX zone texts the sign counts westward, so KST-9 is nine hours east of UTC, like "9"
    // in interval_gmt.
    setZone("KST-9");
    EXPECT_EQ(dayKeyAt(utcTime(2024, 3, 5, 15, 30)), 20240306);
    EXPECT_EQ(dayKeyAt(utcTime(2024, 3, 5, 14, 30)), 20240305);
    setZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(dayKeyAt(utcTime(2024, 7, 1, 4, 30)), 20240701);
    EXPECT_EQ(dayKeyAt(utcTime(2024, 1, 1, 4, 30)), 20231231);
}

TEST_F(TodayRecord, CountsRestartWithTheFirstResultOfANewDay) {
    LocalDB& db = openDatabase();
    RemoteConfig::setValue("interval_gmt", "9");
    struct Step {
        int64_t utc;
        int64_t money;
        int plays;
        int64_t total;
    };
    // A loss lowers the total, and a result of 0 still counts as a play. The third step falls on a
    // new day, so it starts again at 700 instead of reaching 1000.
    const Step steps[] = {
        {utcTime(2024, 3, 5, 1, 0), 500, 1, 500},
        {utcTime(2024, 3, 5, 14, 59), -200, 2, 300},
        {utcTime(2024, 3, 5, 15, 0), 700, 1, 700},  // midnight in UTC+9
        {utcTime(2024, 3, 5, 15, 1), 0, 2, 700},
    };
    for (const Step& step : steps) {
        setNow(step.utc);
        int plays = 0;
        int64_t total = 0;
        db.retainTodayRecord(step.money, &plays, &total);
        EXPECT_EQ(plays, step.plays);
        EXPECT_EQ(total, step.total);
        EXPECT_EQ(db.getInt("info_base", "today_plays"), step.plays);
        EXPECT_EQ(db.getInt64("info_base", "today_money"), step.total);
    }
}

TEST_F(TodayRecord, EditedCountersStopAtTheirLimits) {
    LocalDB& db = openDatabase();
    int plays = 0;
    int64_t total = 0;
    // Stores today's date first, so that the edited counters below are taken as today's and are
    // not restarted by the next result.
    db.retainTodayRecord(1, &plays, &total);
    db.setInt("info_base", "today_plays", INT32_MAX);
    db.setInt64("info_base", "today_money", INT64_MAX - 1);
    db.retainTodayRecord(5, &plays, &total);
    EXPECT_EQ(plays, INT32_MAX);
    EXPECT_EQ(total, INT64_MAX);
}

}  // namespace
