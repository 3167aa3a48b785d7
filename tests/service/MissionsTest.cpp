/*
 * Checks the cycle of three missions: how a set is made, when each mission opens and how reported
 * cards count towards it. The slots open at 04:00 (morning), 12:00 (afternoon) and 20:00
 * (evening), and a mission gets its opening time only once the one before it is cleared. The first
 * fixture works on the database directly and edits its JSON to fake a clear; the second goes
 * through the service, where an inquiry has to schedule a mission before cards can be reported.
 */
#include <algorithm>
#include <set>
#include <string>

#include "service/JsonFields.h"
#include "tests/service/ServiceFixture.h"

namespace {

using Network::LocalDB;
using Network::MissionInfo;

class Missions : public ServiceTest {
protected:
    // The "type" of each mission of the set.
    std::vector<std::string> types() {
        std::vector<std::string> names;
        const rapidjson::Value& missions = database_->getJsonData()["info_mission"]["mission"];
        for (const auto& mission : missions.GetArray())
            names.push_back(Network::Json::getString(mission, "type"));
        return names;
    }
    // Looks the mission up in the live document on each call, so edits are seen by the database at
    // once. Do not keep the reference across nextMission, which may build a new set.
    rapidjson::Value& mission(int k) { return database_->getJsonData()["info_mission"]["mission"][k]; }
    int64_t dateOpen(int k) { return Network::Json::getInt64(mission(k), "date_open"); }
    // Marks the mission as cleared without playing it; a "date_clear" of 0 means not cleared yet.
    void clearMission(int k, int64_t at) { mission(k)["date_clear"].SetInt64(at); }
    // A fresh set for the current hour, its first mission scheduled, as the inquiry makes it.
    void startSet() {
        // With nullptr the current hour chooses the first type, while a name fixes it. The opening
        // time is set by nextMission, so both calls are needed, in this order.
        database_->makeMission(nullptr);
        database_->nextMission();
    }
};

TEST_F(Missions, AFreshSetStartsWithTheCurrentSlot) {
    struct Case {
        int hour;
        int minute;
        std::vector<std::string> types;
        int64_t opensAt;  // local time of the day of the case; hour -4 is 20:00 of the day before
    };
    const std::vector<std::string> fromEvening = {"evening", "morning", "afternoon"};
    const std::vector<std::string> fromMorning = {"morning", "afternoon", "evening"};
    const std::vector<std::string> fromAfternoon = {"afternoon", "evening", "morning"};
    // The times lie on both sides of each slot boundary: 11:59 still gives morning, 12:00
    // afternoon. Hours before 04:00 belong to the evening slot of the day before, so 03:30 on the
    // 5th gives -4, that is 20:00 on the 4th.
    const Case cases[] = {
        {3, 30, fromEvening, -4},   {4, 0, fromMorning, 4},      {11, 59, fromMorning, 4},
        {12, 0, fromAfternoon, 12}, {19, 59, fromAfternoon, 12}, {20, 0, fromEvening, 20},
        {23, 59, fromEvening, 20},  {0, 0, fromEvening, -4},
    };
    for (const Case& c : cases) {
        setNow(localTime(2024, 3, 5, c.hour, c.minute));
        openDatabase();
        startSet();
        EXPECT_EQ(types(), c.types) << c.hour << ":" << c.minute;
        EXPECT_EQ(dateOpen(0), localTime(2024, 3, 5, 0) + c.opensAt * 3600) << c.hour << ":" << c.minute;
        // Later missions keep 0 as their opening time until their turn comes.
        EXPECT_EQ(dateOpen(1), 0);
        EXPECT_EQ(dateOpen(2), 0);
        const MissionInfo current = database_->getCurrentMission();
        EXPECT_EQ(current.index, 0);
        EXPECT_EQ(current.type, c.types[0]);
        EXPECT_LE(current.dateOpen, now_);
    }
}

TEST_F(Missions, TheNextMissionOpensAtTheSlotAfterTheClear) {
    struct Case {
        const char* first;
        int clearDay;
        int clearHour;
        int opensDay;
        int opensHour;
    };
    const Case cases[] = {
        {"morning", 5, 9, 5, 12},    // cleared at 09:00: the afternoon of the same day
        {"morning", 5, 21, 6, 12},   // cleared at 21:00: the afternoon of the next day
        {"afternoon", 6, 2, 5, 20},  // cleared at 02:00: the evening of the day before, open at once
        {"afternoon", 5, 15, 5, 20},
        {"evening", 5, 22, 6, 4},  // cleared at 22:00: the morning of the next day
        {"evening", 5, 1, 5, 4},   // cleared at 01:00: the morning of the same day
    };
    for (const Case& c : cases) {
        setNow(localTime(2024, 3, 5, 8));
        openDatabase();
        database_->makeMission(c.first);
        database_->nextMission();
        const int64_t clearedAt = localTime(2024, 3, c.clearDay, c.clearHour);
        clearMission(0, clearedAt);
        // One minute after the clear, most of the openings are still ahead. The next mission
        // becomes current all the same: cleared at 09:00, the afternoon mission has index 1 at
        // 09:01 although it opens at 12:00.
        setNow(clearedAt + 60);
        database_->nextMission();
        EXPECT_EQ(dateOpen(1), localTime(2024, 3, c.opensDay, c.opensHour))
            << c.first << " cleared on " << c.clearDay << " at " << c.clearHour;
        EXPECT_EQ(database_->getCurrentMission().index, 1);
        // Scheduling again changes nothing.
        database_->nextMission();
        EXPECT_EQ(dateOpen(1), localTime(2024, 3, c.opensDay, c.opensHour));
    }
}

TEST_F(Missions, ThreeClearsStartANewSetOfTheSameFirstType) {
    // The set starts at 13:00 with the afternoon, continues with the evening at 20:00 and ends
    // with the morning at 04:00 on the 6th. Each clear has to be followed by nextMission, which
    // dates the mission after it.
    setNow(localTime(2024, 3, 5, 13));
    openDatabase();
    startSet();
    ASSERT_EQ(types()[0], "afternoon");
    clearMission(0, localTime(2024, 3, 5, 14));
    database_->nextMission();
    clearMission(1, localTime(2024, 3, 5, 21));
    database_->nextMission();
    ASSERT_EQ(dateOpen(2), localTime(2024, 3, 6, 4));
    clearMission(2, localTime(2024, 3, 6, 5));
    // At 06:00 the clock alone would choose a morning set, so getting afternoon first shows that
    // the type is carried over from the finished set.
    setNow(localTime(2024, 3, 6, 6));
    database_->nextMission();
    EXPECT_EQ(types(), (std::vector<std::string>{"afternoon", "evening", "morning"}));
    // The new first mission opens at the slot after the last clear.
    EXPECT_EQ(dateOpen(0), localTime(2024, 3, 6, 12));
    EXPECT_EQ(Network::Json::getInt64(mission(0), "date_clear"), 0);
}

TEST_F(Missions, CardsAreDistinctAndCountsFollowTheRemoteRange) {
    openDatabase();
    struct Case {
        const char* min;
        const char* max;
        int lowest;
        int highest;
    };
    // The expected bounds follow from a minimum of at least 1 and a maximum at least two above it:
    // -40..1 becomes 1..3, 5..5 becomes 5..7, and 2..6 stays as it is. Empty settings give 1..3.
    const Case cases[] = {
        {"", "", 1, 3},
        {"2", "6", 2, 6},
        {"-40", "1", 1, 3},
        {"5", "5", 5, 7},
        // Remote values far outside an int: counts stay ints, nothing wraps.
        {"-9223372036854775808", "9223372036854775807", 1, INT32_MAX},
        {"9223372036854775807", "9223372036854775807", INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        RemoteConfig::setValue("mission_bet_min", c.min);
        RemoteConfig::setValue("mission_bet_max", c.max);
        for (long seed = 0; seed < 40; ++seed) {
            // A fixed seed per round makes a failing draw repeatable.
            srand48(seed);
            database_->makeMission("morning");
            std::set<int> cards;
            for (int k = 0; k < 3; ++k) {
                int singles = 0;
                for (const auto& entry : mission(k)["list"].GetArray()) {
                    const int id = entry["card_id"].GetInt();
                    const int count = entry["card_count"].GetInt();
                    EXPECT_GE(id, 1);
                    EXPECT_LE(id, 48);
                    cards.insert(id);
                    EXPECT_GE(count, c.lowest) << c.min << ".." << c.max;
                    EXPECT_LE(count, c.highest) << c.min << ".." << c.max;
                    EXPECT_EQ(entry["curr_count"].GetInt(), 0);
                    singles += count == 1;
                }
                // At most one card of a mission may be finished by a single capture.
                EXPECT_LE(singles, 1);
            }
            // The ids are gathered over all three missions, so a card that appears in two of them
            // would bring the number below nine.
            EXPECT_EQ(cards.size(), 9u);
        }
    }
}

// Reports of captured cards (request 102130) through the service.
class MissionCards : public ServiceTest {
protected:
    // The inquiry creates and schedules the first set; before it there is no mission to report
    // cards for.
    void SetUp() override {
        ServiceTest::SetUp();
        openService();
        service_->member_inquiry_info(0);
        deliver();
        current_ = service_->getCurrentMission();
        ASSERT_EQ(current_.index, 0);
    }
    // Reports the card and hands back the answer.
    rapidjson::Document report(int cardId) {
        service_->member_increase_mission_card(cardId);
        deliver();
        return answer();
    }
    // Reports every card of the current mission as often as it asks.
    rapidjson::Document completeCurrent() {
        // Counting starts from the progress already made, so a card that needs 3 and has 1 is
        // reported twice more. The result is the answer to the last report, the one that clears
        // the mission; if nothing was left to report, it is a null document.
        const MissionInfo current = service_->getCurrentMission();
        rapidjson::Document last;
        for (const auto& card : current.cards) {
            for (int i = card.currCount; i < card.cardCount; ++i) last = report(card.cardId);
        }
        return last;
    }
    // Taken once in SetUp. Tests that need the present counts ask the service again.
    MissionInfo current_;
};

TEST_F(MissionCards, ProgressClearsAndRaisesTheStakeAfterTheThirdClear) {
    const int card = current_.cards[0].cardId;
    rapidjson::Document first = report(card);
    EXPECT_EQ(compactJson(first),
              R"({"err_code":0,"code":102130,"is_clear":false,"is_all_clear":false,"mission_type":"morning",)"
              R"("bet_money":100})");
    EXPECT_EQ(service_->getCurrentMission().cards[0].currCount, 1);
    // Progress is written to the file with the report itself, not only when the mission is
    // cleared.
    EXPECT_NE(storedJson().find("\"curr_count\":1"), std::string::npos);

    rapidjson::Document cleared = completeCurrent();
    EXPECT_TRUE(cleared["is_clear"].GetBool());
    EXPECT_FALSE(cleared["is_all_clear"].GetBool());
    EXPECT_EQ(service_->getCurrentMission().dateClear, now_);

    for (int k = 1; k < 3; ++k) {
        // A full day later the next slot has opened whatever the hour of the clear. The inquiry is
        // still needed, since it is what moves on to the next mission.
        setNow(now_ + 86400);
        service_->member_inquiry_info(0);
        deliver();
        ASSERT_EQ(service_->getCurrentMission().index, k);
        cleared = completeCurrent();
    }
    EXPECT_TRUE(cleared["is_clear"].GetBool());
    EXPECT_TRUE(cleared["is_all_clear"].GetBool());
    // The stake stays at 100 through the first two clears; the third raises it to 200 and stores
    // it in the database.
    EXPECT_EQ(cleared["bet_money"].GetInt(), 200);
    EXPECT_EQ(database_->getInt("info_base", "bet_money"), 200);

    // The next inquiry starts a new set: morning first again, counts back at 0, and the raised
    // stake kept.
    service_->member_inquiry_info(0);
    deliver();
    EXPECT_EQ(answer()["mission_type"].GetString(), std::string("morning"));
    EXPECT_EQ(answer()["bet_money"].GetInt(), 200);
    EXPECT_EQ(service_->getCurrentMission().index, 0);
    EXPECT_EQ(service_->getCurrentMission().cards[0].currCount, 0);
}

TEST_F(MissionCards, ReportsThatDoNotCountChangeNothing) {
    std::set<int> inMission;
    for (const auto& card : current_.cards) inMission.insert(card.cardId);
    // Finds the lowest id that the mission does not ask for, a real card as opposed to 0, -1 and
    // 99, which lie outside 1 to 48.
    int stranger = 1;
    while (inMission.count(stranger)) ++stranger;
    const std::string before = storedBytes().value();
    for (int card : {stranger, 0, -1, 99}) {
        rapidjson::Document reply = report(card);
        EXPECT_FALSE(reply["is_clear"].GetBool());
        EXPECT_FALSE(reply["is_all_clear"].GetBool());
    }
    EXPECT_EQ(storedBytes().value(), before);

    // A card whose count is reached counts no more.
    const auto& full = current_.cards[0];
    // Fills just one card. The others are still open, so the mission is not cleared, and the extra
    // report is ignored only because this card's count is full.
    for (int i = 0; i < full.cardCount; ++i) report(full.cardId);
    const std::string afterFull = storedBytes().value();
    rapidjson::Document again = report(full.cardId);
    EXPECT_FALSE(again["is_clear"].GetBool());
    EXPECT_EQ(service_->getCurrentMission().cards[0].currCount, full.cardCount);
    EXPECT_EQ(storedBytes().value(), afterFull);
}

TEST_F(MissionCards, AClearedMissionCountsNoMoreUntilTheNextInquiry) {
    completeCurrent();
    const MissionInfo cleared = service_->getCurrentMission();
    // The clear was announced by the last report of completeCurrent; a further report must not
    // announce it again, and the answer still names the cleared mission.
    rapidjson::Document reply = report(cleared.cards[0].cardId);
    EXPECT_FALSE(reply["is_clear"].GetBool());
    EXPECT_EQ(reply["mission_type"].GetString(), std::string("morning"));
}

}  // namespace
