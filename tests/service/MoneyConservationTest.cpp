/*
 * Drives 3000 random requests through the service and keeps its own ledger beside the stored
 * balances. A step moves the clock, sends one request, runs the frame that answers it, then reads
 * both balances back from the database. The ledger grows only by what an inquiry brings in, so a
 * transfer that loses or creates money shows at the very step that made it.
 */
#include <string>

#include "service/JsonFields.h"
#include "tests/service/ServiceFixture.h"

namespace {

using Network::Json::getInt;
using Network::Json::getInt64;

class MoneyConservation : public ServiceTest {};

// Money enters only when the account opens and when a new opponent sits down; every other request
// moves it between the two, and neither side ever goes below 0.
TEST_F(MoneyConservation, LongSeededSequenceOfRequests) {
    openService();
    srand48(20240305);
    // Covers both signs, ends included: a range of 5000 gives lrand48() % 10001 - 5000, so -5000
    // to 5000.
    auto amount = [](long range) { return static_cast<int64_t>(lrand48() % (2 * range + 1)) - range; };
    int64_t total = 0;
    int opponentsMet = 0;
    for (int step = 0; step < 3000; ++step) {
        setNow(now_ + lrand48() % 7200);
        const int64_t playerBefore = database_->getInt64("info_player", "money");
        const long op = lrand48() % 4;
        if (op == 0) {
            service_->member_play_result(static_cast<int>(lrand48() % 50),
                                         lrand48() % 5 == 0 ? 0 : amount(30000));
        } else if (op == 1) {
            service_->member_increase_money(amount(20000));
        } else if (op == 2) {
            service_->member_inquiry_info(lrand48() % 2 == 0 ? 0 : amount(5000));
        } else {
            service_->member_play_game();
        }
        deliver();
        const rapidjson::Document reply = answer();
        const int64_t player = database_->getInt64("info_player", "money");
        const int64_t opponent = database_->getInt64("info_com", "money");
        ASSERT_GE(player, 0) << "step " << step;
        ASSERT_GE(opponent, 0) << "step " << step;

        int64_t entered = 0;
        if (op == 2) {
            const int before = getInt(reply, "info_com_id_prev");
            const int after = getInt(reply, "info_com_id");
            if (before == 0) {
                // The first inquiry opens both sides with 10000 each; until then the ledger is 0
                // and both balances must be too.
                entered = 20000;
            } else if (after != before) {
                EXPECT_EQ(after, before + 1);
                EXPECT_EQ(getInt64(reply, "com_money"), database_->calcMaxMoney(after));
                entered = getInt64(reply, "com_money");
                ++opponentsMet;
            }
            EXPECT_EQ(getInt64(reply, "player_money"), player);
            EXPECT_EQ(getInt64(reply, "com_money"), opponent);
        } else if (op <= 1) {
            // Holds even when a loss empties the player, since a play result only announces the
            // tip and leaves that money with the opponent.
            EXPECT_EQ(player - playerBefore, getInt64(reply, "gain_money")) << "step " << step;
        }
        total += entered;
        ASSERT_EQ(player + opponent, total) << "step " << step;
    }
    // The sequence must have gone through refills and new opponents to mean anything.
    EXPECT_GT(opponentsMet, 3);
}

}  // namespace
