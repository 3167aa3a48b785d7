/*
 * Feeds hand-written JSON answers to InfoData and checks which values reach the player record, the
 * computer record, the stake, the tip and the item times. Several tests load the same full inquiry
 * first and then a partial or malformed answer, so a value that was kept can be told from one that
 * was cleared. Those tests use a local InfoData and share nothing. The last one goes through the
 * process-wide InfoData and CoreMatgo instances, which is why it alone needs a fixture that resets
 * them.
 */
#include "data/InfoData.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "tests/support/GameTable.h"
#include "tests/support/InfoState.h"

namespace {

using Core::Gostop::CoreMatgo;
using Data::InfoData;

// A syntax error is not reported here: the new document simply stays null, so a typo in a literal
// shows up only as fields that were not set.
rapidjson::Document parse(const char* json) {
    rapidjson::Document doc;
    doc.Parse(json);
    return doc;
}

// An inquiry answer of the local service, with the fields InfoData reads.
constexpr const char* kInquiry =
    R"({"err_code":0,"code":102010,"user_id":1,"player_win":7,"player_lose":8,"player_draw":9,)"
    R"("player_money":12345678901,"info_com_id":3,"com_win":4,"com_lose":5,"com_draw":6,"com_money":15000,)"
    R"("bet_money":200,"info_com_id_prev":2,"tip_money":2500,"date_video":11,"date_item":22,"date_curr":33})";

TEST(InfoData, InquiryAnswerFillsBothRecords) {
    InfoData data;
    data.setGaemStartInfo(parse(kInquiry));
    const auto* player = data.getPlayerRecord();
    EXPECT_EQ(player->id, 1u);
    EXPECT_EQ(player->wins, 7u);
    EXPECT_EQ(player->losses, 8u);
    EXPECT_EQ(player->draws, 9u);
    // The amount is larger than 32 bits can hold; cut to 32 bits it would read 3755744309.
    EXPECT_EQ(player->money.ConvertToInt64(), 12345678901);
    EXPECT_EQ(player->comId, 3);
    EXPECT_EQ(player->betPerPoint, 200);
    // The game count is not derived from the results: 7 wins, 8 losses and 9 draws still leave it
    // at 0.
    EXPECT_EQ(player->games, 0u);
    const auto* computer = data.getComRecord();
    EXPECT_EQ(computer->id, 0xFFFFFFFFu);
    EXPECT_EQ(computer->wins, 4u);
    EXPECT_EQ(computer->losses, 5u);
    EXPECT_EQ(computer->draws, 6u);
    EXPECT_EQ(computer->money.ConvertToInt64(), 15000);
    EXPECT_EQ(computer->comId, 3);
    EXPECT_EQ(computer->betPerPoint, 200);
    EXPECT_EQ(data.getTipMoney().ConvertToInt64(), 2500);
    EXPECT_EQ(data.getBetMoney(), 200);
    // The level comes from info_com_id, padded to three digits, and not from info_com_id_prev,
    // which is 2 here.
    EXPECT_EQ(data.getUserLevel(), "lv:003");
}

TEST(InfoData, TheComputerIsAlwaysUserMinusOne) {
    InfoData data;
    // The answer names a com_user_id of 9 to show that it is ignored; the id stays -1 as an
    // unsigned number.
    data.setGaemStartInfo(parse(R"({"user_id":5,"com_user_id":9,"info_com_id":12})"));
    EXPECT_EQ(data.getComRecord()->id, 0xFFFFFFFFu);
    EXPECT_EQ(data.getPlayerRecord()->id, 5u);
    EXPECT_EQ(data.getUserLevel(), "lv:012");
}

TEST(InfoData, ResultAnswerChangesOnlyTipAndStake) {
    InfoData data;
    data.setGaemStartInfo(parse(kInquiry));
    // The player_money of 5 must not reach the record. The stake is held twice: getBetMoney moves
    // to 300 while betPerPoint in the record stays at 200.
    data.setGaemResultInfo(parse(R"({"err_code":0,"code":103020,"gain_money":-1000,"tip_money":12750,)"
                                 R"("bet_money":300,"player_money":5})"));
    EXPECT_EQ(data.getTipMoney().ConvertToInt64(), 12750);
    EXPECT_EQ(data.getBetMoney(), 300);
    EXPECT_EQ(data.getPlayerRecord()->money.ConvertToInt64(), 12345678901);
    EXPECT_EQ(data.getPlayerRecord()->betPerPoint, 200);
}

TEST(InfoData, FieldsOfTheWrongTypeOrMissingKeepTheirValues) {
    InfoData data;
    data.setGaemStartInfo(parse(kInquiry));
    // One wrong type per field: a string for a count, a fraction for money (not to be cut to 1)
    // and null for the stake.
    data.setGaemStartInfo(parse(R"({"player_win":"many","player_money":1.5,"bet_money":null})"));
    EXPECT_EQ(data.getPlayerRecord()->wins, 7u);
    EXPECT_EQ(data.getPlayerRecord()->money.ConvertToInt64(), 12345678901);
    EXPECT_EQ(data.getBetMoney(), 200);
    // RapidJSON allows member lookup on objects only, so the type of the root has to be checked
    // before any field is read.
    data.setGaemStartInfo(parse("[1, 2]"));
    EXPECT_EQ(data.getUserLevel(), "lv:003");
}

TEST(InfoData, ItemTimes) {
    InfoData data;
    data.setItemTimes(parse(kInquiry));
    EXPECT_EQ(data.getDateVideo(), 11);
    EXPECT_EQ(data.getDateItem(), 22);
    EXPECT_EQ(data.getDateCurr(), 33);
    data.setItemTimes(parse(R"({"date_item":44})"));
    EXPECT_EQ(data.getDateVideo(), 11);
    EXPECT_EQ(data.getDateItem(), 44);
}

// The game's instances and its table, as a new run has them, around each test.
class InfoDataInstance : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        testsupport::resetInfo();
        testsupport::resetGameTable();
    }
};

TEST_F(InfoDataInstance, PlayInitSeatsBothRecordsInTheEngine) {
    InfoData* data = InfoData::getInstance();
    data->setGaemStartInfo(parse(kInquiry));
    CoreMatgo* engine = CoreMatgo::getInstance();
    // Leftovers of an earlier match are dropped.
    engine->init(99, 99);
    data->setPlayInit();
    EXPECT_EQ(engine->myId, 1u);
    EXPECT_EQ(engine->serverId, 1u);
    // These compare pointers: the engine works on InfoData's own records, not on copies, so
    // InfoData must outlive the engine's use of them.
    EXPECT_EQ(engine->getRecord(0), data->getPlayerRecord());
    EXPECT_EQ(engine->getRecord(1), data->getComRecord());
    EXPECT_EQ(engine->chairs[0].userId, 1u);
    EXPECT_EQ(engine->chairs[1].userId, 0xFFFFFFFFu);
    EXPECT_EQ(engine->getEventCount(), 0);
    // Seating again after a match starts over with the same two records.
    data->setPlayInit();
    EXPECT_EQ(engine->getRecord(0), data->getPlayerRecord());
    EXPECT_EQ(engine->getRecord(1), data->getComRecord());
}

}  // namespace
