/*
 * Drives the service through its member_ calls and checks what comes back in JSON, what the
 * database object holds and what reaches the stored file. A test usually stores an account with
 * open(), which puts a new service over it, makes a request, and then calls deliver() to run the
 * frame on which the answer arrives; answer() and field() read the latest one. Amounts that depend
 * on chance are pinned by seeding the lrand48 stream just before the request that draws from it.
 * Expected answers are often compared as whole strings, so the order of JSON members counts as
 * well as their values.
 */
#include <cstdio>
#include <string>

#include "core/Matgo_AI.h"
#include "lib/util/TavoDevice.h"
#include "platform/Paths.h"
#include "service/JsonFields.h"
#include "tests/service/ServiceFixture.h"

namespace {

using Network::MissionInfo;

// Takes int64_t so that int counters and money near the 64-bit limit go through the same helper
// into the JSON text.
std::string str(int64_t value) {
    return std::to_string(value);
}

// Requests answered from a prepared database.
class Requests : public ServiceTest {
protected:
    // The account a test starts from; a test changes the fields it cares about and keeps the rest.
    // A jackpotRemain of 3 means that two results pass before one draws a jackpot, so a single
    // result answers with a multiplier of 1.
    struct Account {
        int64_t player = 1000;
        int64_t opponent = 50000;
        int opponentId = 1;
        int wins = 0;
        int losses = 0;
        int draws = 0;
        int bet = 100;
        int jackpotRemain = 3;
        int64_t dateVideo = 0;
        int64_t dateItem = 0;
    };
    // Stores the account and opens the service over it.
    void open(const Account& a) {
        // The opponent's record is fixed at 4 wins, 5 losses and 6 draws. The three values differ
        // from each other and from 0, so a swapped or cleared counter shows. InquirySettlements
        // and PlayResults repeat these numbers and must change along with them.
        storeDatabase(
            R"({"info_mission":{"level":1,"mission":[]},"info_base":{"jackpot_remain":)" +
            str(a.jackpotRemain) + R"(,"date_video":)" + str(a.dateVideo) + R"(,"date_item":)" +
            str(a.dateItem) + R"(,"bet_money":)" + str(a.bet) +
            R"(,"today_plays":0,"today_money":0,"date_today":0},"info_player":{"user_id":1,"win":)" +
            str(a.wins) + R"(,"lose":)" + str(a.losses) + R"(,"draw":)" + str(a.draws) + R"(,"money":)" +
            str(a.player) + R"(},"info_com":{"user_id":)" + str(a.opponentId) +
            R"(,"win":4,"lose":5,"draw":6,"money":)" + str(a.opponent) + "}}");
        // The service is opened after the file is written, so it starts from this account. It
        // replaces the service and database of an earlier call, which lets the table tests call
        // open() once per row.
        openService();
    }
    // Reads the live database object, not the file; storedJson() is the way to see what was saved.
    int64_t playerMoney() { return database_->getInt64("info_player", "money"); }
    int64_t opponentMoney() { return database_->getInt64("info_com", "money"); }
    // Parses the last answer anew on each call, so it follows deliver() without being told.
    int64_t field(const char* key) { return Network::Json::getInt64(answer(), key); }
    // The inquiry's mission fields for the current mission.
    std::string missionFields() {
        // The mission is taken from the service itself, so this checks that the answer agrees with
        // the current mission, whichever cards that has. The level is written as 1, the level of
        // the accounts used here.
        const MissionInfo m = service_->getCurrentMission();
        std::string text = R"("mission_type":")" + m.type + R"(","mission_date_open":)" + str(m.dateOpen) +
                           R"(,"mission_date_clear":)" + str(m.dateClear) + R"(,"mission_level":1)";
        for (int j = 0; j < 3; ++j) {
            text += R"(,"mission_card_id_)" + str(j) + "\":" + str(m.cards[j].cardId) +
                    R"(,"mission_card_count_)" + str(j) + "\":" + str(m.cards[j].cardCount) +
                    R"(,"mission_curr_count_)" + str(j) + "\":" + str(m.cards[j].currCount);
        }
        return text;
    }
};

TEST_F(Requests, FirstInquiryOpensTheAccountAndIgnoresTheArgument) {
    openService();
    // A non-zero argument on an account that does not exist yet: both sides must still show the
    // opening 10000, not 9500 and 10500.
    service_->member_inquiry_info(-500);
    const std::string delivered = deliver();
    // The callback receives request and answer together, so the request can be read only after
    // deliver(). It keeps the -500 although the settlement ignores it.
    EXPECT_EQ(requests_.back(), R"({"code":102010,"user_id":0,"money":-500})");
    EXPECT_EQ(delivered,
              R"({"err_code":0,"code":102010,"user_id":1,"player_win":0,"player_lose":0,)"
              R"("player_draw":0,"player_money":10000,"info_com_id":1,"com_win":0,"com_lose":0,)"
              R"("com_draw":0,"com_money":10000,"bet_money":100,"info_com_id_prev":0,"tip_money":0,)"
              R"("date_video":)" +
                  str(now_) + R"(,"date_item":)" + str(now_) + R"(,"date_curr":)" + str(now_) + "," +
                  missionFields() + "}");
    const MissionInfo mission = service_->getCurrentMission();
    // The fixture's clock stands at 10:00 on 5 March 2024, and the mission in force opened at
    // 04:00 local time that day.
    EXPECT_EQ(mission.type, "morning");
    EXPECT_EQ(mission.index, 0);
    EXPECT_EQ(mission.dateOpen, localTime(2024, 3, 5, 4));
    EXPECT_NE(storedJson().find(R"("info_com":{"user_id":1,"win":0,"lose":0,"draw":0,"money":10000})"),
              std::string::npos);
}

TEST_F(Requests, InquirySettlements) {
    // One settlement: the money before, the argument, and the money after. The tip is what a
    // player without money receives from the opponent; opponentIdAfter differs from opponentId
    // when a broke opponent is replaced.
    struct Case {
        const char* name;
        int64_t player;
        int64_t opponent;
        int opponentId;
        int64_t argument;
        int64_t playerAfter;
        int64_t opponentAfter;
        int opponentIdAfter;
        int64_t tip;
    };
    // The tip is a quarter of the opponent's money, rounded down: 10001 / 4 gives 2500 and leaves
    // 7501. A player at -20 also ends at 2500, so the debt is not deducted. A broke opponent 2
    // makes way for number 3 with 15000. In both cases the argument is ignored. Otherwise the
    // argument moves money between the two, limited by what the paying side has: asking 8000 of an
    // opponent with 5000 moves 5000. INT64_MIN has no positive counterpart in int64_t, so the
    // limit must hold without negating it.
    const Case cases[] = {
        {"broke player", 0, 10001, 2, 0, 2500, 7501, 2, 2500},
        {"broke player ignores the argument", -20, 10001, 2, 900, 2500, 7501, 2, 2500},
        {"broke opponent", 300, 0, 2, 0, 300, 15000, 3, 0},
        {"broke opponent ignores the argument", 300, 0, 2, -100, 300, 15000, 3, 0},
        {"payment capped at the player's money", 300, 5000, 2, -1000, 0, 5300, 2, 0},
        {"gain capped at the opponent's money", 300, 5000, 2, 8000, 5300, 0, 2, 0},
        {"no change", 300, 5000, 2, 0, 300, 5000, 2, 0},
        {"payment", 300, 5000, 2, -100, 200, 5100, 2, 0},
        {"the most negative argument", 300, 5000, 2, INT64_MIN, 0, 5300, 2, 0},
    };
    for (const Case& c : cases) {
        Account account;
        account.player = c.player;
        account.opponent = c.opponent;
        account.opponentId = c.opponentId;
        open(account);
        service_->member_inquiry_info(c.argument);
        deliver();
        rapidjson::Document reply = answer();
        EXPECT_EQ(field("player_money"), c.playerAfter) << c.name;
        EXPECT_EQ(field("com_money"), c.opponentAfter) << c.name;
        EXPECT_EQ(field("info_com_id"), c.opponentIdAfter) << c.name;
        // The previous number is the one before the settlement, so it equals info_com_id when the
        // opponent stays.
        EXPECT_EQ(field("info_com_id_prev"), c.opponentId) << c.name;
        EXPECT_EQ(field("tip_money"), c.tip) << c.name;
        EXPECT_EQ(playerMoney(), c.playerAfter) << c.name;
        EXPECT_EQ(opponentMoney(), c.opponentAfter) << c.name;
        // A new opponent starts with an empty record, while one who stays keeps the 4, 5 and 6
        // that open() stored.
        const bool newOpponent = c.opponentIdAfter != c.opponentId;
        EXPECT_EQ(field("com_win"), newOpponent ? 0 : 4) << c.name;
        EXPECT_EQ(field("com_lose"), newOpponent ? 0 : 5) << c.name;
        EXPECT_EQ(field("com_draw"), newOpponent ? 0 : 6) << c.name;
        EXPECT_EQ(reply["player_money"].GetInt64(), playerMoney());
    }
}

TEST_F(Requests, NewOpponentsBringTheMoneyTable) {
    // Starting money by opponent number, from number 1. The figures equal 10000 times 1.2 to the
    // power of the number less one, rounded up to a whole thousand: number 3 gives 14400, hence
    // 15000, and number 4 gives 17280, hence 18000.
    const int64_t table[] = {10000, 12000, 15000, 18000, 21000, 25000, 30000, 36000, 43000, 52000, 62000};
    Account account;
    account.opponent = 0;
    account.opponentId = 1;
    open(account);
    for (int next = 2; next <= 11; ++next) {
        // Each replacement arrives with money, so it has to be emptied again before the next
        // inquiry will bring in another.
        database_->setInt64("info_com", "money", 0);
        service_->member_inquiry_info(0);
        deliver();
        EXPECT_EQ(field("info_com_id"), next);
        // The table starts at opponent 1, so opponent 2 is found at index 1.
        EXPECT_EQ(field("com_money"), table[next - 1]) << next;
    }
}

TEST_F(Requests, NewOpponentMoneySaturatesForAnyMultipleAndNumber) {
    // A multiple this large takes the money formula far beyond int64_t, and the opponent number
    // below is already the largest an int holds. Both must stop at their limit instead of
    // wrapping.
    RemoteConfig::setValue("money_multiple", "1e300");
    Account account;
    account.opponent = 0;
    account.opponentId = INT32_MAX;
    open(account);
    service_->member_inquiry_info(0);
    deliver();
    EXPECT_EQ(field("info_com_id"), INT32_MAX);
    // The largest whole thousand that fits into int64_t, which is 807 below INT64_MAX.
    EXPECT_EQ(field("com_money"), INT64_MAX / 1000 * 1000);
    // The player wins it all and keeps his own: the sum would pass the limit, so only what fits moves.
    database_->setInt64("info_player", "money", 5000);
    service_->member_increase_money(INT64_MAX);
    deliver();
    EXPECT_EQ(playerMoney(), INT64_MAX);
    // The player has room for INT64_MAX - 5000, slightly less than the opponent owns. The opponent
    // therefore keeps 4193, which is 5000 less the 807 lost to the rounding.
    EXPECT_EQ(opponentMoney(), INT64_MAX / 1000 * 1000 - (INT64_MAX - 5000));
    EXPECT_EQ(field("gain_money"), INT64_MAX - 5000);
}

TEST_F(Requests, PlayGameAnswer) {
    Account account;
    // 19 wins and 1 loss make 20 matches on record, with few defeats.
    account.wins = 19;
    account.losses = 1;
    account.dateVideo = 111;
    account.dateItem = 222;
    open(account);
    RemoteConfig::setValue("interstitial_cycle", "12");
    RemoteConfig::setValue("native_express_cycle", "1");
    // Seeded after open(), so nothing drawn while opening can shift the stream. The first draw may
    // be anything (-1); the second, taken mod 100, settles the level here: 39 answers hard, and 40
    // further down answers easy.
    srand48(seedForDraws({-1, 39}));
    service_->member_play_game();
    EXPECT_EQ(deliver(), R"({"err_code":0,"code":103010,"ai_type":"hard","date_video":111,"date_item":222,)"
                         R"("date_curr":)" +
                             str(now_) + R"(,"interstitial_ad":0,"native_express_ad":0})");
    // One stored draw raises the matches on record from 20 to 21. With the two cycles unchanged,
    // interstitial_ad turns from 0 to 1 and native_express_ad stays 0.
    database_->setInt("info_player", "draw", 1);
    srand48(seedForDraws({-1, 40}));
    service_->member_play_game();
    EXPECT_EQ(deliver(), R"({"err_code":0,"code":103010,"ai_type":"easy","date_video":111,"date_item":222,)"
                         R"("date_curr":)" +
                             str(now_) + R"(,"interstitial_ad":1,"native_express_ad":0})");
    EXPECT_EQ(requests_.back(), R"({"code":103010,"user_id":0,"version_code":)" +
                                    str(TavoLib::Util::TavoDevice::getVersionCode()) + "}");
}

// The master opponent is chosen by the configuration file alone: at 100 every match gets it, and the name the
// service answers is the one the engine seats; without the setting the usual levels come back.
TEST_F(Requests, MasterOpponentFromTheConfigurationFile) {
    Account account;
    account.wins = 19;
    account.losses = 1;
    open(account);
    // Points the configuration folder into the scratch folder, so the file written below is the
    // one fetch() finds and the user's own is left alone.
    setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    ASSERT_TRUE(platform::makeDirs(platform::configDir()));
    const std::string path = platform::configDir() + RemoteConfig::kFileName;
    // One match under a given configuration file. The order matters: the file must be in place
    // before fetch() reads it, and the seed is set last so that the match begins at a known point
    // of the stream.
    const auto typeWith = [&](const std::string& config, long seed) {
        EXPECT_TRUE(platform::writeFileAtomically(path, config.data(), config.size()));
        RemoteConfig::fetch();
        srand48(seed);
        service_->member_play_game();
        deliver();
        return Network::Json::getString(answer(), "ai_type");
    };
    // Several seeds, because a single one could give the expected name by chance: at 100 no draw
    // may miss the master, at 0 none may reach it.
    for (long seed = 0; seed < 10; ++seed) {
        const std::string type = typeWith(R"({ "ratio_master_mode": 100 })", seed);
        EXPECT_EQ(type, "master") << seed;
        // Ties the name in the answer to the engine's own lookup, so a name the engine does not
        // know as the master would fail here.
        EXPECT_EQ(Core::Gostop::Matgo_AI::levelFromName(type), Core::Gostop::AI_MASTER);
        EXPECT_NE(typeWith(R"({ "ratio_master_mode": 0 })", seed), "master") << seed;
    }
    // The variable belongs to the whole process; left set, it would send later tests to this
    // scratch folder.
    unsetenv("XDG_CONFIG_HOME");
}

// The opponent the player chose is the one the answer names, whatever the service would have drawn; an
// empty or unknown choice leaves it to the service.
TEST_F(Requests, PlayGameAnswerNamesTheChosenOpponent) {
    Account account;
    account.wins = 19;
    account.losses = 1;
    open(account);
    // Reseeding on each call fixes the service's own draw at hard, so an answer of easy or master
    // can come only from the choice.
    const auto typeFor = [&](std::string_view chosen) {
        srand48(seedForDraws({-1, 39}));  // the service itself would seat hard
        service_->member_play_game(chosen);
        deliver();
        return Network::Json::getString(answer(), "ai_type");
    };
    struct Case {
        std::string_view chosen;
        std::string answered;
    };
    // Names are matched with their case: "Master" is unknown, just like "random", and falls back
    // to the drawn hard.
    const Case cases[] = {{"easy", "easy"},   {"hard", "hard"}, {"master", "master"},
                          {"", "hard"},       {"random", "hard"}, {"Master", "hard"}};
    for (const Case& c : cases) EXPECT_EQ(typeFor(c.chosen), c.answered) << c.chosen;
}

TEST_F(Requests, PlayResults) {
    // result is the amount asked for and gain the signed amount that really moved; they differ
    // when the losing side has too little.
    struct Case {
        const char* name;
        int64_t player;
        int64_t opponent;
        int64_t result;
        int64_t gain;
        int64_t playerAfter;
        int64_t opponentAfter;
        int64_t tip;
        int winsAfter, lossesAfter, drawsAfter;
        bool draw;
    };
    // In the first row the player owes 3000 but has 1000, so 1000 moves and the opponent reaches
    // 51000. The tip, 51000 / 4 = 12750, is only announced: the player still stands at 0
    // afterwards, and it is member_inquiry_info that pays a broke player. The third row is the
    // same limit on the opponent's side: 5000 is asked, 2000 moves, and no tip is named because
    // the player has money.
    const Case cases[] = {
        {"loss larger than the player's money", 1000, 50000, -3000, -1000, 0, 51000, 12750, 3, 4, 5, false},
        {"loss", 5000, 50000, -3000, -3000, 2000, 53000, 0, 3, 4, 5, false},
        {"win larger than the opponent's money", 1000, 2000, 5000, 2000, 3000, 0, 0, 4, 3, 5, false},
        {"win", 1000, 20000, 5000, 5000, 6000, 15000, 0, 4, 3, 5, false},
        {"draw", 1000, 2000, 0, 0, 1000, 2000, 0, 3, 3, 6, true},
    };
    for (const Case& c : cases) {
        Account account;
        account.player = c.player;
        account.opponent = c.opponent;
        account.wins = 3;
        account.losses = 3;
        account.draws = 5;
        account.bet = 300;
        open(account);
        service_->member_play_result(42, c.result);
        const std::string delivered = deliver();
        EXPECT_EQ(requests_.back(),
                  R"({"code":103020,"user_id":0,"score":42,"money":)" + str(c.result) + "}");
        // money and today_money carry the amount asked for, gain_money the amount moved. For the
        // first row that is -3000, -3000 and -1000.
        EXPECT_EQ(delivered, R"({"err_code":0,"code":103020,"score":42,"money":)" + str(c.result) +
                                 R"(,"gain_money":)" + str(c.gain) + R"(,"tip_money":)" + str(c.tip) +
                                 R"(,"bet_money":300,"today_plays":1,"today_money":)" + str(c.result) +
                                 R"(,"jackpot_mult":1,"is_show_review":false,"is_draw":)" +
                                 (c.draw ? "true" : "false") + "}")
            << c.name;
        EXPECT_EQ(playerMoney(), c.playerAfter) << c.name;
        EXPECT_EQ(opponentMoney(), c.opponentAfter) << c.name;
        EXPECT_EQ(database_->getInt("info_player", "win"), c.winsAfter) << c.name;
        EXPECT_EQ(database_->getInt("info_player", "lose"), c.lossesAfter) << c.name;
        EXPECT_EQ(database_->getInt("info_player", "draw"), c.drawsAfter) << c.name;
        // The opponent's counters mirror the player's.
        EXPECT_EQ(database_->getInt("info_com", "win") - 4, c.lossesAfter - 3) << c.name;
        // Each side takes off its starting counter, leaving the change made by this one result: a
        // win of the player is a loss of the opponent.
        EXPECT_EQ(database_->getInt("info_com", "lose") - 5, c.winsAfter - 3) << c.name;
        EXPECT_EQ(database_->getInt("info_com", "draw") - 6, c.drawsAfter - 5) << c.name;
        // Saved before the answer.
        EXPECT_NE(storedJson().find(R"("money":)" + str(c.playerAfter) + "}"), std::string::npos) << c.name;
    }
}

TEST_F(Requests, JackpotCountdownAndDraw) {
    Account account;
    // With 2 left, the first result only counts down to 1 and the second one draws.
    account.jackpotRemain = 2;
    open(account);
    service_->member_play_result(1, 100);
    deliver();
    EXPECT_EQ(field("jackpot_mult"), 1);
    EXPECT_EQ(database_->getInt("info_base", "jackpot_remain"), 1);

    // The draw: r for the next countdown (r mod 3 = 1 here), then the multiplier's own draw (x = 90).
    long seed = 0;
    for (;; ++seed) {
        // The draws are made here in the order the service makes them, so a seed that fits here
        // gives the service the same r and x.
        srand48(seed);
        const long r = lrand48();
        if (r % 3 == 1 && lrand48() % 100 == 90) break;
    }
    // The search has used up draws, so the stream is put back to its start before the service
    // reads it.
    srand48(seed);
    service_->member_play_result(1, 100);
    deliver();
    // x = 90 lies in the band from 87 to 96, which gives 30; the new countdown is 3 + 1 = 4.
    EXPECT_EQ(field("jackpot_mult"), 30);
    EXPECT_EQ(database_->getInt("info_base", "jackpot_remain"), 4);
}

// A seed whose first two draws are r (r mod 3 given: the next countdown is 3 + it) and x (x mod 100 given:
// the multiplier's draw).
long jackpotSeed(int countdownDraw, int multiplierDraw) {
    // Differs from seedForDraws in that the first draw is taken mod 3 and the second mod 100. A
    // seed whose first draw does not fit is dropped without drawing again, which is harmless
    // because each seed restarts the stream.
    for (long seed = 0;; ++seed) {
        srand48(seed);
        const long r = lrand48();
        if (r % 3 == countdownDraw && lrand48() % 100 == multiplierDraw) return seed;
    }
}

// The third result of a fresh account draws; the multiplier bands are read at their edges (x of 0..99: below
// 27 gives 10, then 15 from 27, 20 from 52, 25 from 72, 30 from 87 and 100 from 97).
TEST_F(Requests, AFreshAccountDrawsItsFirstJackpotWithTheThirdResult) {
    struct Case {
        int countdownDraw, multiplierDraw;
        int64_t multiplier;
        int remain;
    };
    // Read {1, 26, 10, 4} as: r mod 3 = 1 makes the next countdown 3 + 1 = 4, and x = 26 is the
    // last value below 27, so the multiplier is 10. The next row has x = 27 and gets 15. Each band
    // appears with its lowest and highest value.
    const Case cases[] = {{0, 0, 10, 3},  {1, 26, 10, 4}, {2, 27, 15, 5},  {0, 51, 15, 3},
                          {1, 52, 20, 4}, {2, 71, 20, 5}, {0, 72, 25, 3},  {1, 86, 25, 4},
                          {2, 87, 30, 5}, {0, 96, 30, 3}, {1, 97, 100, 4}, {2, 99, 100, 5}};
    for (const Case& c : cases) {
        // With the file left in place, the next row would open the previous row's account, whose
        // countdown has already been drawn again.
        std::remove(dir_.file(Network::LocalDB::kFileName).c_str());  // a fresh account every time
        openService();
        service_->member_inquiry_info(0);
        deliver();
        // Two results use up the opening countdown, and both must answer 1, so the third is the
        // first that can draw.
        for (int result = 1; result <= 2; ++result) {
            service_->member_play_result(1, 10);
            deliver();
            EXPECT_EQ(field("jackpot_mult"), 1) << result;
        }
        // The seed is set right before the third result, so draws made by the calls above do not
        // count.
        srand48(jackpotSeed(c.countdownDraw, c.multiplierDraw));
        service_->member_play_result(1, 10);
        deliver();
        EXPECT_EQ(field("jackpot_mult"), c.multiplier) << c.multiplierDraw;
        EXPECT_EQ(database_->getInt("info_base", "jackpot_remain"), c.remain) << c.countdownDraw;
    }
}

TEST_F(Requests, ReviewPromptOnTheCycleOfWins) {
    // With a cycle of 5 and 3 wins stored, the first win makes 4 and asks nothing, and the second
    // makes 5 and asks. The loss that follows leaves the wins at 5 and must not ask again, so the
    // prompt needs a win as well as the right count.
    RemoteConfig::setValue("show_review_cycle", "5");
    Account account;
    account.wins = 3;
    open(account);
    service_->member_play_result(1, 100);
    deliver();
    EXPECT_FALSE(answer()["is_show_review"].GetBool());
    service_->member_play_result(1, 100);
    deliver();
    EXPECT_TRUE(answer()["is_show_review"].GetBool());
    service_->member_play_result(1, -100);
    deliver();
    EXPECT_FALSE(answer()["is_show_review"].GetBool());
}

TEST_F(Requests, MoneyChangesDuringARound) {
    Account account;
    account.player = 1000;
    account.opponent = 2000;
    open(account);
    // Pairs of asked and moved, each step starting from the last. From 1000 and 2000: +500 gives
    // 1500 and 1500; -300 gives 1200 and 1800; -5000 is cut to 1200, giving 0 and 3000; +9000 is
    // cut to 3000, giving 3000 and 0. The sum stays 3000, and a player who reaches 0 gets no tip
    // during a round.
    const std::pair<int64_t, int64_t> steps[] = {{500, 500}, {-300, -300}, {-5000, -1200}, {9000, 3000}};
    for (const auto& [asked, moved] : steps) {
        service_->member_increase_money(asked);
        EXPECT_EQ(deliver(), R"({"err_code":0,"code":102110,"money":)" + str(asked) + R"(,"gain_money":)" +
                                 str(moved) + "}");
        EXPECT_EQ(requests_.back(), R"({"code":102110,"user_id":0,"money":)" + str(asked) + "}");
    }
    EXPECT_EQ(playerMoney(), 3000);
    EXPECT_EQ(opponentMoney(), 0);
    // A change of 0 is still answered but must leave the file as it was, byte for byte.
    const std::string before = storedBytes().value();
    service_->member_increase_money(0);
    EXPECT_EQ(deliver(), R"({"err_code":0,"code":102110,"money":0,"gain_money":0})");
    EXPECT_EQ(storedBytes().value(), before);
}

TEST_F(Requests, StakeRaises) {
    Account account;
    account.bet = 300;
    open(account);
    // Pairs of raise and resulting stake, starting at 300. Zero and negative raises leave it
    // alone, 250 makes 550, and INT32_MAX on top of 550 stops at the largest int.
    const std::pair<int, int> steps[] = {{0, 300}, {-50, 300}, {250, 550}, {INT32_MAX, INT32_MAX}};
    for (const auto& [amount, after] : steps) {
        service_->member_increase_bet_money(amount);
        EXPECT_EQ(deliver(), R"({"err_code":0,"code":102120,"bet_money":)" + str(after) + "}") << amount;
        EXPECT_EQ(database_->getInt("info_base", "bet_money"), after);
    }
}

TEST_F(Requests, ItemConsumeAndCharge) {
    Account account;
    // Both times equal the clock, so the item is usable at exactly this second.
    account.dateVideo = now_;
    account.dateItem = now_;
    open(account);
    service_->member_consume_item();
    // Using the item moves its time 72000 seconds ahead, which is 20 hours, and leaves date_video
    // alone.
    EXPECT_EQ(deliver(), R"({"err_code":0,"code":102140,"is_success":true,"date_video":)" + str(now_) +
                             R"(,"date_item":)" + str(now_ + 72000) + R"(,"date_curr":)" + str(now_) + "}");
    // One second before the wait ends. setNow also changes now_, so the expected times below count
    // from the new clock: now_ - 71999 is the original video time and now_ + 1 the moment the item
    // returns.
    setNow(now_ + 71999);
    const std::string before = storedBytes().value();
    service_->member_consume_item();
    EXPECT_EQ(deliver(), R"({"err_code":0,"code":102140,"is_success":false,"date_video":)" +
                             str(now_ - 71999) + R"(,"date_item":)" + str(now_ + 1) + R"(,"date_curr":)" +
                             str(now_) + "}");
    // A refused use writes nothing.
    EXPECT_EQ(storedBytes().value(), before);

    service_->member_charge_item();
    // Charging sets the item's time to the present, so it can be used at once, and starts a wait
    // of 72000 seconds on date_video instead.
    EXPECT_EQ(deliver(), R"({"err_code":0,"code":102150,"date_video":)" + str(now_ + 72000) +
                             R"(,"date_item":)" + str(now_) + R"(,"date_curr":)" + str(now_) + "}");
    EXPECT_EQ(requests_.back(), R"({"code":102150,"user_id":0})");
    service_->member_consume_item();
    deliver();
    EXPECT_TRUE(answer()["is_success"].GetBool());
    EXPECT_EQ(database_->getInt64("info_base", "date_item"), now_ + 72000);
}

TEST_F(Requests, EditedCountersDoNotWrap) {
    Account account;
    // Counters at the limit, as an edited file could hold them. No int holds their total, so the
    // match request has to cope with that, and one more win must leave the counter at INT32_MAX.
    account.wins = INT32_MAX;
    account.losses = INT32_MAX;
    account.draws = INT32_MAX;
    open(account);
    service_->member_play_game();
    deliver();
    service_->member_play_result(1, 10);
    deliver();
    EXPECT_EQ(database_->getInt("info_player", "win"), INT32_MAX);
}

}  // namespace
