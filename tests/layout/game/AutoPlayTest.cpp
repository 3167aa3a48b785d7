// Whole rounds played by auto-play through the real screen, headless and without drawing, checked
// against what the service stored and what the screen shows.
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
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(nextResult()) << "round " << round << "\n" << core()->toString();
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

}  // namespace
}  // namespace gametest
