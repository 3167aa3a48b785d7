// Whole rounds played by auto-play through the real screen, headless and without drawing, checked
// against what the service stored and what the screen shows.
#include "lib/ui/TavoNumber.h"
#include "popup/PopupResultLose.h"
#include "popup/PopupResultNagari.h"
#include "popup/PopupResultScore.h"
#include "popup/PopupResultWin.h"
#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

class AutoPlayTest : public GameScreenTest {
protected:
    bool drawing() const override { return false; }
    void SetUp() override {
        GameScreenTest::SetUp();
        setSpeed(1);
        Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    }
    static bool resultShown() {
        return topPopupAs<Popup::PopupResultScore>() != nullptr ||
               topPopupAs<Popup::PopupResultNagari>() != nullptr;
    }
    // Frames until the next result popup is up.
    static bool nextResult() { return runUntil(resultShown, 20000); }
    // Frames until the result popup has gone and the next round has been dealt to the first question.
    static bool nextRoundStarted() {
        return runUntil(
            [] { return !resultShown() && !screen()->isPausedByPopup() && screen()->isTickScheduled(); },
            2000);
    }
    // Every card of the deck lies in exactly one place once the round is over, as the queue driver
    // checks after every round: the screen consumed each event once, in order.
    static void expectEveryCardOnce(int round) {
        std::vector<int> seen(Core::Gostop::DECK_SIZE + 1, 0);
        auto add = [&](const Core::Gostop::CoreCard& cards) {
            for (int i = 0; i < cards.getCount(); ++i) {
                unsigned char card = cards.getCard(static_cast<unsigned char>(i));
                if (card == Core::Gostop::CARD_GUKJUN_PEE) card = Core::Gostop::CARD_GUKJUN;
                if (card >= 1 && card <= Core::Gostop::DECK_SIZE) ++seen[card];
            }
        };
        const CoreMatgo* table = core();
        add(table->board.pile);
        for (const auto& slot : table->board.slots) add(*slot);
        for (const auto& chair : table->chairs) {
            for (const Core::Gostop::CoreCard* pile :
                 {&chair.hand, &chair.gwang, &chair.meong, &chair.ddi, &chair.pee})
                add(*pile);
        }
        for (int card = 1; card <= Core::Gostop::DECK_SIZE; ++card)
            EXPECT_EQ(seen[card], 1) << "card " << card << " round " << round;
    }
    static int64_t moneyOnTheTable() {
        const Data::InfoData* info = Data::InfoData::getInstance();
        return const_cast<Data::InfoData*>(info)->getPlayerRecord()->money.ConvertToInt64() +
               const_cast<Data::InfoData*>(info)->getComRecord()->money.ConvertToInt64();
    }
    // The records the engine settled, the database and the labels tell the same money and record.
    void expectAgreement(const char* when, int round) {
        const Core::Gostop::S_RECORD& player = *Data::InfoData::getInstance()->getPlayerRecord();
        const Core::Gostop::S_RECORD& computer = *Data::InfoData::getInstance()->getComRecord();
        EXPECT_EQ(player.money.ConvertToInt64(), database()->getInt64("info_player", "money"))
            << when << round;
        EXPECT_EQ(computer.money.ConvertToInt64(), database()->getInt64("info_com", "money"))
            << when << round;
        EXPECT_EQ(int(player.wins), database()->getInt("info_player", "win")) << when << round;
        EXPECT_EQ(int(player.losses), database()->getInt("info_player", "lose")) << when << round;
        EXPECT_EQ(player.comId, database()->getInt("info_com", "user_id")) << when << round;
    }
};

TEST_F(AutoPlayTest, ThirtyRoundsAgreeInDatabaseEngineAndLabels) {
    constexpr int kRounds = 30;
    ASSERT_NE(enterGame(), nullptr);
    int wins = 0, losses = 0, draws = 0;
    int64_t money = moneyOnTheTable();
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(nextResult()) << "round " << round << "\n" << core()->toString();
        expectEveryCardOnce(round);
        EXPECT_EQ(moneyOnTheTable(), money) << "money only changes hands in a round " << round;
        // The result is stored before the popup opens.
        ASSERT_EQ(storedGames(), round + 1);
        if (topPopupAs<Popup::PopupResultNagari>()) {
            ++draws;
        } else if (core()->board.winner == 0) {
            ++wins;
        } else {
            ++losses;
        }
        expectAgreement("at the result of round ", round);
        ASSERT_TRUE(nextRoundStarted()) << "round " << round;
        expectAgreement("at the start after round ", round);
        money = moneyOnTheTable();  // a refill or a new opponent brings new money
        LayoutGame* game = screen();
        ASSERT_NE(game, nullptr);
        const Data::InfoData* info = Data::InfoData::getInstance();
        EXPECT_EQ(game->infoLabel(0)->text(),
                  LayoutGame::playerInfoText(*const_cast<Data::InfoData*>(info)->getPlayerRecord()));
        EXPECT_EQ(game->infoLabel(1)->text(),
                  LayoutGame::computerInfoText(*const_cast<Data::InfoData*>(info)->getComRecord()));
    }
    EXPECT_EQ(database()->getInt("info_player", "win"), wins);
    EXPECT_EQ(database()->getInt("info_player", "lose"), losses);
    EXPECT_EQ(database()->getInt("info_player", "draw"), draws);
    std::printf("wins %d losses %d draws %d, money %lld : %lld, opponent %d, frames %ld\n", wins, losses,
                draws, static_cast<long long>(database()->getInt64("info_player", "money")),
                static_cast<long long>(database()->getInt64("info_com", "money")),
                database()->getInt("info_com", "user_id"), engine::frameNumber());
}

TEST_F(AutoPlayTest, ANagariClosesByItselfAndDoublesTheNextRound) {
    ASSERT_NE(enterGame(), nullptr);
    int rounds = 0;
    Popup::PopupResultNagari* nagari = nullptr;
    while (!nagari && rounds < 3000) {
        ASSERT_TRUE(nextResult()) << "round " << rounds;
        ++rounds;
        nagari = topPopupAs<Popup::PopupResultNagari>();
        if (!nagari) {
            ASSERT_TRUE(nextRoundStarted());
        }
    }
    ASSERT_NE(nagari, nullptr) << rounds << " rounds without a Nagari";
    EXPECT_EQ(database()->getInt("info_player", "draw"), 1);
    // Without auto-play too it goes by itself, and the back key meanwhile opens nothing.
    Data::InfoMem::getInstance()->setAutoPlayEnabled(false);
    engine::keyBack();
    ASSERT_TRUE(runUntil([] { return popups()->popups().empty(); }, 150));
    EXPECT_FALSE(screen()->isPausedByPopup());
    ASSERT_TRUE(runUntil(
        [] { return core()->chairs[0].multNagari == 2 && core()->chairs[1].multNagari == 2; }, 2000));
    std::printf("Nagari after %d rounds\n", rounds);
}

TEST_F(AutoPlayTest, ALossThatEmptiesThePlayerShowsTheTipAndRefillsHim) {
    ASSERT_NE(enterGame(), nullptr);
    // The player has little left: any loss empties him.
    database()->setInt64("info_player", "money", 200);
    database()->saveFile();
    Data::InfoData::getInstance()->getPlayerRecord()->money = 200;
    Popup::PopupResultLose* lose = nullptr;
    for (int rounds = 0; !lose && rounds < 50; ++rounds) {
        ASSERT_TRUE(nextResult());
        lose = topPopupAs<Popup::PopupResultLose>();
        if (!lose) {
            ASSERT_TRUE(nextRoundStarted());
        }
    }
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(database()->getInt64("info_player", "money"), 0);
    const int64_t tip = database()->getInt64("info_com", "money") / 4;
    ASSERT_NE(lose->noticeLabel(), nullptr);
    EXPECT_EQ(
        lose->noticeLabel()->text(),
        "개평 " + TavoLib::Ui::TavoNumber::ToMoney(std::to_string(tip).c_str(), 2, "콩") + "을 받았습니다.");
    EXPECT_TRUE(Data::InfoMem::getInstance()->isInitPlay());
    // Auto-play continues by itself; the refill reaches the database, the records and the engine.
    ASSERT_TRUE(nextRoundStarted());
    EXPECT_EQ(database()->getInt64("info_player", "money"), tip);
    EXPECT_EQ(Data::InfoData::getInstance()->getPlayerRecord()->money.ConvertToInt64(), tip);
    EXPECT_EQ(core()->getRecord(0), Data::InfoData::getInstance()->getPlayerRecord());
    EXPECT_EQ(screen()->infoLabel(0)->text(),
              LayoutGame::playerInfoText(*Data::InfoData::getInstance()->getPlayerRecord()));
    EXPECT_EQ(Data::InfoData::getInstance()->getTipMoney().ConvertToInt64(), 0)
        << "cleared at the round start";
}

}  // namespace
}  // namespace gametest
