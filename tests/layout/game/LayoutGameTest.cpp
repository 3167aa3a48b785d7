// The game screen driven as a player drives it: taps on the hand, the question popups answered by their
// buttons, the result popups, the back key; from stacked deals so that each situation comes up.
#include <algorithm>
#include <climits>
#include <set>

#include "core/Matgo_AI.h"
#include "functions/Functions.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/ui/TavoNumber.h"
#include "popup/PopupDetailCard.h"
#include "popup/PopupGameQ4Card.h"
#include "popup/PopupGameQChoice.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupGameQGoStop.h"
#include "popup/PopupGameQGukjun.h"
#include "popup/PopupGameQShake.h"
#include "popup/PopupGameQuestion.h"
#include "popup/PopupMenu.h"
#include "popup/PopupMission.h"
#include "popup/PopupResultLose.h"
#include "popup/PopupResultNagari.h"
#include "popup/PopupResultWin.h"
#include "shell/Shell.h"
#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

using namespace Core::Gostop;

// Frames a popup needs to grow to its full size before its buttons are where they will stay.
constexpr int kOpening = 20;

// The player holds four cards of January (Chongtong), three of February with none on the floor (Shake)
// and one of March onto two different March cards (a choice).
const DealPlan kQuestionsDeal{.floor = {10, 11, 21, 25, 29, 37, 41, 45},
                              .starter = {1, 2, 3, 4, 5, 6, 7, 9, 13, 17},
                              .other = {14, 15, 16, 18, 19, 20, 22, 23, 24, 26},
                              .draws = {27, 30, 33, 34}};

// Godori, five ribbons and nine pee with the September animal: 6 points, 8 with the animal as a double
// pee. Left in the draw pile by kGoStopDeal and given to the player at his first turn.
const std::initializer_list<unsigned char> kGukjunPosition = {33, 5, 13, 30, 2,  14, 22, 47, 26,
                                                              3,  4, 7,  8,  11, 12, 15, 16, 19};
const DealPlan kGoStopDeal{.floor = {1, 9, 17, 21, 25, 29, 34, 37},
                           .starter = {6, 10, 18, 23, 27, 31, 35, 38, 42, 46},
                           .other = {20, 24, 28, 32, 36, 39, 40, 43, 44, 48},
                           .draws = {41, 45, 49, 50, 51}};

class LayoutGameTest : public GameScreenTest {
protected:
    // Opens the game on a stacked deal that the player starts.
    LayoutGame* enterWithDeal(const DealPlan& plan) {
        LayoutGame* game = enterGame();
        unsigned char deck[DECK_SIZE];
        EXPECT_TRUE(stackDeck(plan, deck));
        EXPECT_TRUE(core()->setStackedDeck(deck));
        core()->board.turn = 0;
        return game;
    }
    static bool playerToPlay() {
        S_EVENT* head = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
        // A popup that is still closing keeps every touch from the table.
        return head && head->user == core()->chairs[0].userId && screen()->handArea(0)->isTouchEnabled() &&
               screen()->isTickScheduled() && popups()->popups().empty();
    }
    static bool waitPlayerTurn() { return runUntil(playerToPlay, 3000); }
    static int handPosition(unsigned char card) { return core()->chairs[0].hand.findCard(card); }
    static void tapHandCard(unsigned char card) {
        const int pos = handPosition(card);
        ASSERT_GE(pos, 0) << int(card) << "\n" << core()->toString();
        tapNode(screen()->handArea(pos));
        engine::runFrames(1);
    }
    // The open question popup once it has grown, or null.
    static Popup::PopupGameQuestion* openQuestion() {
        Popup::PopupGameQuestion* question = nullptr;
        if (!runUntil([&] { return (question = topPopupAs<Popup::PopupGameQuestion>()) != nullptr; }, 3000)) {
            return nullptr;
        }
        engine::runFrames(kOpening);
        return question;
    }
    static void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tapNode(button);
        engine::runFrames(1);
    }
    // From the open game menu, its "leave" row: the exit question.
    static Popup::PopupGameQuestion* leaveThroughMenu() {
        Popup::PopupMenu* menu = nullptr;
        if (!runUntil([&] { return (menu = topPopupAs<Popup::PopupMenu>()) != nullptr; }, 60)) return nullptr;
        engine::runFrames(kOpening);
        const engine::Vec2 leave = menu->background()->toWorld({268, 115});
        engine::tap(leave.x, leave.y);
        engine::runFrames(1);
        return openQuestion();
    }
    // The request at the head: its type and whose it is.
    static int pendingRequestType() {
        S_EVENT* head = headIs(EVENT_REQUEST);
        return head ? head->type : -1;
    }
    // From the player's first turn on kGoStopDeal: the position given, the animal turned into pee, and
    // Stop. The win popup once it has grown, or null.
    Popup::PopupResultWin* stopWithTheGivenPosition() {
        if (!waitPlayerTurn()) return nullptr;
        giveFromPile(0, kGukjunPosition);
        tapHandCard(6);
        Popup::PopupGameQuestion* question = openQuestion();
        if (!dynamic_cast<Popup::PopupGameQGukjun*>(question)) return nullptr;
        press(question->answerButton(1));
        question = openQuestion();
        if (!dynamic_cast<Popup::PopupGameQGoStop*>(question)) return nullptr;
        press(question->answerButton(0));
        Popup::PopupResultWin* win = nullptr;
        if (!runUntil([&] { return (win = topPopupAs<Popup::PopupResultWin>()) != nullptr; }, 2000))
            return nullptr;
        engine::runFrames(kOpening);
        return win;
    }
    // From the start of kGoStopDeal: the computer gets the position at its first turn and plays it out
    // while the player plays his first card each turn and answers every question by its second button.
    // The lose popup once it has grown, or null.
    Popup::PopupResultLose* loseToTheGivenPosition() {
        if (!runUntil(
                [] {
                    if (playerToPlay()) tapHandCard(core()->chairs[0].hand.getCard(0));
                    S_EVENT* head = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
                    return head && head->user != core()->chairs[0].userId;
                },
                3000))
            return nullptr;
        giveFromPile(1, kGukjunPosition);
        Popup::PopupResultLose* lose = nullptr;
        if (!runUntil(
                [&] {
                    if (playerToPlay()) tapHandCard(core()->chairs[0].hand.getCard(0));
                    if (auto* open = topPopupAs<Popup::PopupGameQuestion>()) {
                        engine::runFrames(kOpening);
                        press(open->answerButton(1));
                    }
                    return (lose = topPopupAs<Popup::PopupResultLose>()) != nullptr;
                },
                20000))
            return nullptr;
        engine::runFrames(kOpening);
        return lose;
    }
    // Leaves `money` to a seat, in the service's record and in the one the engine reads.
    static void setMoney(int seat, int64_t money) {
        database()->setInt64(seat == 0 ? "info_player" : "info_com", "money", money);
        database()->saveFile();
        Data::InfoData* info = Data::InfoData::getInstance();
        (seat == 0 ? info->getPlayerRecord() : info->getComRecord())->money = money;
    }
    // Moves cards from the draw pile into the seat's capture piles and scores the seat again: a position
    // of a later turn made out of a fresh deal.
    static void giveFromPile(int seat, std::initializer_list<unsigned char> cards) {
        CoreCard& pile = core()->board.pile;
        for (unsigned char card : cards) {
            const int at = pile.findCard(card);
            ASSERT_GE(at, 0) << int(card);
            core()->putCard(seat, 255, pile.popCard(at));
        }
        core()->calcScore(seat, false);
        for (int i = pile.getCount(); i < LayoutGame::CARD_PICTURES; ++i)
            screen()->deckSprite(i)->setVisible(false);
    }
};

TEST_F(LayoutGameTest, ScriptedRoundAnswersEveryQuestionByItsButtons) {
    setSpeed(1);
    LayoutGame* game = enterWithDeal(kQuestionsDeal);
    ASSERT_NE(game, nullptr);

    // Chongtong at the deal: "계속" plays on (answer 0).
    Popup::PopupGameQuestion* question = openQuestion();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQ4Card*>(question), nullptr) << core()->toString();
    EXPECT_EQ(pendingRequestType(), REQUEST_CHONGTONG);
    EXPECT_TRUE(game->isPausedByPopup());
    screenshot("question_chongtong.png");
    press(question->answerButton(1));
    EXPECT_NE(pendingRequestType(), REQUEST_CHONGTONG);
    EXPECT_EQ(core()->board.turn, 0);

    ASSERT_TRUE(waitPlayerTurn()) << core()->toString();
    screenshot("table_first_turn.png");
    // Shake: three Februaries and none on the floor. A tap on the table while it is up changes nothing.
    tapHandCard(5);
    question = openQuestion();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQShake*>(question), nullptr) << core()->toString();
    screenshot("question_shake.png");
    S_EVENT* asked = headIs(EVENT_REQUEST, REQUEST_SHAKE);
    ASSERT_NE(asked, nullptr);
    const int handBefore = core()->chairs[0].hand.getCount();
    tapNode(game->handArea(0));
    engine::runFrames(2);
    EXPECT_EQ(headIs(EVENT_REQUEST, REQUEST_SHAKE), asked);
    EXPECT_EQ(core()->chairs[0].hand.getCount(), handBefore);
    EXPECT_EQ(topPopupAs<Popup::PopupGameQShake>(), question);
    press(question->answerButton(1));  // "예": shake (answer 0)
    EXPECT_TRUE(runUntil([] { return core()->chairs[0].shakeCount == 1; }, 200));

    // The computer's turn: a tap where the hand lies answers nothing.
    ASSERT_TRUE(
        runUntil([] { return headIs(EVENT_REQUEST, REQUEST_HAND_CARD) && core()->board.turn == 1; }, 3000));
    const int playerCards = core()->chairs[0].hand.getCount();
    tapNode(game->handArea(0));
    engine::runFrames(1);
    EXPECT_EQ(core()->chairs[0].hand.getCount(), playerCards);
    EXPECT_EQ(core()->board.turn, 1);
    // The touch reached the table itself, which opens the card detail; the back key closes it.
    ASSERT_NE(topPopupAs<Popup::PopupDetailCard>(), nullptr);
    engine::keyBack();
    engine::runFrames(kOpening);

    // March onto the ribbon and the pee of March: the first card of the choice is taken.
    ASSERT_TRUE(waitPlayerTurn()) << core()->toString();
    tapHandCard(9);
    question = openQuestion();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQChoice*>(question), nullptr) << core()->toString();
    screenshot("question_choice.png");
    ASSERT_EQ(question->answerButtonCount(), 2u);
    const int slot = core()->board.handSlot;
    const unsigned char first = core()->board.slots[slot]->getCard(0);
    press(question->answerButton(0));
    ASSERT_TRUE(runUntil(
        [&] { return core()->chairs[0].ddi.hasCard(first) || core()->chairs[0].pee.hasCard(first); }, 400))
        << int(first) << "\n"
        << core()->toString();

    engine::runFrames(30);
    screenshot("table_mid_round.png");
    // The rest of the round: the first card in hand, the left button of every question.
    std::set<int> seen;
    ASSERT_TRUE(runUntil(
        [&] {
            if (topPopupAs<Popup::PopupResultScore>() || topPopupAs<Popup::PopupResultNagari>()) return true;
            if (auto* open = topPopupAs<Popup::PopupGameQuestion>()) {
                seen.insert(pendingRequestType());
                engine::runFrames(kOpening);
                press(open->answerButton(0));
            } else if (playerToPlay()) {
                tapHandCard(core()->chairs[0].hand.getCard(0));
            }
            return false;
        },
        20000))
        << core()->toString();
    EXPECT_EQ(storedGames(), 1);
}

// Four Januaries dealt and declared: the round is won by the Chongtong, and the result says so.
TEST_F(LayoutGameTest, ADeclaredChongtongWinsTheRoundAndIsNamedSo) {
    setSpeed(1);
    enterWithDeal(kQuestionsDeal);
    Popup::PopupGameQuestion* question = openQuestion();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQ4Card*>(question), nullptr) << core()->toString();
    press(question->answerButton(0));  // "그만": the Chongtong ends the round
    Popup::PopupResultWin* win = nullptr;
    ASSERT_TRUE(runUntil([&] { return (win = topPopupAs<Popup::PopupResultWin>()) != nullptr; }, 2000))
        << core()->toString();
    engine::runFrames(kOpening);
    screenshot("result_chongtong.png");
    EXPECT_EQ(win->pointsLabel()->text(), "총통" + std::to_string(core()->chairs[0].score) + "점");
}

TEST_F(LayoutGameTest, GukjunAndGoStopQuestionsThenAWinWithItsPopup) {
    setSpeed(1);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn()) << core()->toString();
    giveFromPile(0, kGukjunPosition);
    EXPECT_EQ(core()->chairs[0].score, 6);
    tapHandCard(6);

    // The animal as a double pee reaches the target: "피" (code 1) turns it (answer 0).
    Popup::PopupGameQuestion* question = openQuestion();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQGukjun*>(question), nullptr) << core()->toString();
    screenshot("question_gukjun.png");
    press(question->answerButton(1));
    ASSERT_TRUE(runUntil([] { return core()->chairs[0].pee.hasCard(CARD_GUKJUN_PEE); }, 400));

    question = openQuestion();
    auto* goStop = dynamic_cast<Popup::PopupGameQGoStop*>(question);
    ASSERT_NE(goStop, nullptr) << core()->toString();
    const S_CHAIR& player = core()->chairs[0];
    const int64_t stop = int64_t(player.score) * int64_t(player.multTotal) * player.record()->betPerPoint;
    ASSERT_NE(goStop->stakeLabel(), nullptr);
    EXPECT_NE(goStop->stakeLabel()->text().find(Functions::toCommaNum(stop)), std::string::npos)
        << goStop->stakeLabel()->text();
    screenshot("question_gostop.png");
    press(question->answerButton(0));  // "스톱"

    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupResultWin>() != nullptr; }, 2000))
        << core()->toString();
    engine::runFrames(kOpening);
    screenshot("result_win.png");
    // Nothing but the popup answers now: the table's buttons are off and the back key stays with it.
    EXPECT_FALSE(game->menuButton()->isEnabled());
    EXPECT_FALSE(game->autoPlayButton()->isEnabled());
    engine::keyBack();
    engine::runFrames(2);
    EXPECT_NE(topPopupAs<Popup::PopupResultWin>(), nullptr);
    EXPECT_EQ(popups()->popups().size(), 1u);
    EXPECT_EQ(core()->board.winner, 0);
    EXPECT_EQ(database()->getInt("info_player", "win"), 1);
    // The labels follow the records every tick: the settled win shows with the popup.
    EXPECT_EQ(game->infoLabel(0)->text(),
              LayoutGame::playerInfoText(*Data::InfoData::getInstance()->getPlayerRecord()));
    EXPECT_NE(game->infoLabel(0)->text().find("(1승 0패)"), std::string::npos) << game->infoLabel(0)->text();
}

TEST_F(LayoutGameTest, PushAfterAWinCarriesTheNegatedWinningsIntoTheNextRound) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    Popup::PopupResultWin* win = stopWithTheGivenPosition();
    ASSERT_NE(win, nullptr) << core()->toString();
    ASSERT_NE(win->pushButton(), nullptr);
    const int64_t won = core()->board.roundMoney.ConvertToInt64();
    const int64_t afterWin = database()->getInt64("info_player", "money");
    ASSERT_GT(won, 0);
    press(win->pushButton());
    EXPECT_EQ(screen()->pushedMoney(), won);
    ASSERT_TRUE(runUntil([] { return screen()->isTickScheduled() && popups()->popups().empty(); }, 300));
    EXPECT_EQ(database()->getInt64("info_player", "money"), afterWin - won);
    EXPECT_EQ(core()->board.pushCount, 1);
    ASSERT_TRUE(runUntil([] { return core()->chairs[0].multPush >= 2; }, 3000));
}

TEST_F(LayoutGameTest, AWinThatEmptiesTheComputerShowsTheLevelUpAndSeatsTheNextOpponent) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    // The computer has little left: any win empties it.
    database()->setInt64("info_com", "money", 300);
    database()->saveFile();
    Data::InfoData::getInstance()->getComRecord()->money = 300;
    Popup::PopupResultWin* win = stopWithTheGivenPosition();
    ASSERT_NE(win, nullptr) << core()->toString();
    screenshot("result_level_up.png");
    ASSERT_NE(win->noticeLabel(), nullptr);
    EXPECT_NE(win->noticeLabel()->text().find("레벨 2"), std::string::npos) << win->noticeLabel()->text();
    EXPECT_EQ(win->pushButton(), nullptr);
    EXPECT_TRUE(Data::InfoMem::getInstance()->isInitPlay());
    press(win->continueButton());
    ASSERT_TRUE(runUntil([] { return screen()->isTickScheduled() && popups()->popups().empty(); }, 300));
    EXPECT_FALSE(Data::InfoMem::getInstance()->isInitPlay());
    EXPECT_EQ(database()->getInt("info_com", "user_id"), 2);
    EXPECT_EQ(Data::InfoData::getInstance()->getComRecord()->comId, 2);
    // Seated again: a new match whose computer record is the new opponent's.
    EXPECT_EQ(core()->getRecord(1), Data::InfoData::getInstance()->getComRecord());
    EXPECT_EQ(core()->getRecord(1)->money.ConvertToInt64(), database()->getInt64("info_com", "money"));
    EXPECT_NE(screen()->infoLabel(1)->text().find("(Lv.2)"), std::string::npos)
        << screen()->infoLabel(1)->text();
}

TEST_F(LayoutGameTest, ALossThatEmptiesThePlayerShowsTheTip) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    setMoney(0, 200);
    Popup::PopupResultLose* lose = loseToTheGivenPosition();
    ASSERT_NE(lose, nullptr) << core()->toString();
    screenshot("result_lose_tip.png");
    ASSERT_NE(lose->noticeLabel(), nullptr);
    EXPECT_NE(lose->noticeLabel()->text().find("개평"), std::string::npos);
    press(lose->stopButton());
    engine::runFrames(30);
    EXPECT_EQ(screen(), nullptr) << "stop leaves for the title";
}

// The loser holds less than the round is worth: every figure shows what the service moves, with the
// line that says whose money held it, and the record moves by exactly that.
TEST_F(LayoutGameTest, AWinBeyondTheComputersMoneyShowsWhatChangesHands) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    setMoney(1, 300);
    const int64_t before = database()->getInt64("info_player", "money");
    ASSERT_TRUE(waitPlayerTurn()) << core()->toString();
    giveFromPile(0, kGukjunPosition);
    tapHandCard(6);
    Popup::PopupGameQuestion* question = openQuestion();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQGukjun*>(question), nullptr) << core()->toString();
    press(question->answerButton(1));
    auto* goStop = dynamic_cast<Popup::PopupGameQGoStop*>(openQuestion());
    ASSERT_NE(goStop, nullptr) << core()->toString();
    ASSERT_GT(core()->chairs[0].score * 100, 300) << "the round is worth more than the computer has";
    EXPECT_EQ(goStop->stakeLabel()->text(), "스톱 시 300콩 획득");
    ASSERT_NE(goStop->heldMoneyLabel(), nullptr);
    EXPECT_EQ(goStop->heldMoneyLabel()->text(), "상대 보유 한도 (전체 800콩)");
    screenshot("question_gostop_held.png");
    press(goStop->answerButton(0));

    Popup::PopupResultWin* win = nullptr;
    ASSERT_TRUE(runUntil([&] { return (win = topPopupAs<Popup::PopupResultWin>()) != nullptr; }, 2000));
    engine::runFrames(kOpening);
    screenshot("result_win_held.png");
    EXPECT_EQ(database()->getInt64("info_player", "money") - before, 300);
    EXPECT_EQ(win->moneyLabel()->text(), "+ 300콩");
    ASSERT_NE(win->heldMoneyLabel(), nullptr);
    EXPECT_EQ(win->heldMoneyLabel()->text(), "상대 보유 한도 (전체 800콩)");
    EXPECT_EQ(win->stakeLabel()->text(), "점100콩 x 8점 x 1배");
}

TEST_F(LayoutGameTest, ALossBeyondThePlayersMoneyShowsWhatChangesHandsAndTheTipHeGets) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    setMoney(0, 200);
    const int64_t computerBefore = database()->getInt64("info_com", "money");
    Popup::PopupResultLose* lose = loseToTheGivenPosition();
    ASSERT_NE(lose, nullptr) << core()->toString();
    const int64_t full = core()->board.roundMoneyFull.ConvertToInt64();
    ASSERT_GT(full, 200);
    EXPECT_EQ(database()->getInt64("info_com", "money") - computerBefore, 200);
    EXPECT_EQ(lose->moneyLabel()->text(), "- 200콩");
    ASSERT_NE(lose->heldMoneyLabel(), nullptr);
    EXPECT_EQ(lose->heldMoneyLabel()->text(),
              "내 보유 한도 (전체 " +
                  TavoLib::Ui::TavoNumber::ToMoney(std::to_string(full).c_str(), 2, "콩") + ")");
    // The tip it announces is what the next round starts with.
    const int64_t tip = (computerBefore + 200) / 4;
    EXPECT_EQ(
        lose->noticeLabel()->text(),
        "개평 " + TavoLib::Ui::TavoNumber::ToMoney(std::to_string(tip).c_str(), 2, "콩") + "을 받았습니다.");
    press(lose->continueButton());
    ASSERT_TRUE(runUntil([] { return screen()->isTickScheduled() && popups()->popups().empty(); }, 300));
    EXPECT_EQ(database()->getInt64("info_player", "money"), tip);
    EXPECT_EQ(Data::InfoData::getInstance()->getPlayerRecord()->money.ConvertToInt64(), tip);
}

// A round whose winner had nothing less than the loser: no line under the money.
TEST_F(LayoutGameTest, AWinTheComputerCanPayHasNoHeldLine) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    Popup::PopupResultWin* win = stopWithTheGivenPosition();
    ASSERT_NE(win, nullptr) << core()->toString();
    EXPECT_EQ(win->moneyLabel()->text(), "+ 800콩");
    EXPECT_EQ(win->heldMoneyLabel(), nullptr);
}

// The busiest table: a full hand with its key numbers, and a pee pile past twenty cards, all on the
// canvas; the detail view over it hides the table.
TEST_F(LayoutGameTest, ALongPeePileAndAFullHandStayOnTheTable) {
    setSpeed(1);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn()) << core()->toString();
    // Every pee of the pile and of the computer's hand into the player's pile.
    std::vector<unsigned char> pees;
    for (const CoreCard* from : {&core()->board.pile, &core()->chairs[1].hand})
        for (int i = 0; i < from->getCount(); ++i) {
            const unsigned char card = from->getCard(static_cast<unsigned char>(i));
            if (card != CARD_NONE && (cardType(card) == PEE || card > 48)) pees.push_back(card);
        }
    for (unsigned char card : pees) {
        for (CoreCard* from : {&core()->board.pile, &core()->chairs[1].hand})
            if (const int at = from->findCard(card); at >= 0) core()->putCard(0, 255, from->popCard(at));
    }
    core()->calcScore(0, false);
    ASSERT_GT(core()->chairs[0].pee.getCount(), 20);
    game->Matgo_Process_Sort_PeeCard();
    engine::keyPress(engine::Key::Up);  // the keyboard, used: the key numbers show
    engine::runFrames(2);
    const CoreCard& pile = core()->chairs[0].pee;
    for (int i = 0; i < pile.getCount(); ++i) {
        const engine::Rect box =
            game->faceSprite(cardPicture(pile.getCard(static_cast<unsigned char>(i))))->boundingBox();
        EXPECT_GE(box.x, 0) << i;
        EXPECT_LE(box.x + box.width, 720) << i;
    }
    for (int i = 0; i < LayoutGame::HAND_PLACES; ++i) {
        if (core()->chairs[0].hand.getCard(static_cast<unsigned char>(i)) == CARD_NONE) continue;
        const engine::Rect card = game->handArea(i)->boundingBox();
        EXPECT_GE(card.y, 0) << "the whole hand above the bottom edge";
        EXPECT_TRUE(game->keyBadge(i)->isVisible()) << i;
    }
    screenshot("table_busiest.png");
    tapNode(game->detailArea());
    engine::runFrames(20);
    ASSERT_NE(topPopupAs<Popup::PopupDetailCard>(), nullptr);
    screenshot("detail_busiest.png");
}

TEST_F(LayoutGameTest, TheNagariPopupTellsTheDrawAndGoesByItself) {
    setSpeed(1);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn());
    core()->roulette_MakeEvent(core()->chairs[0].userId, EVENT_NOTICE, 0, NOTICE_NAGARI, S_MSG{});
    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupResultNagari>() != nullptr; }, 10));
    EXPECT_TRUE(game->isPausedByPopup());
    engine::runFrames(kOpening);
    screenshot("result_nagari.png");
    EXPECT_EQ(database()->getInt("info_player", "draw"), 1);
    ASSERT_TRUE(runUntil([] { return popups()->popups().empty(); }, 120)) << "about 1.6 s";
}

TEST_F(LayoutGameTest, AutoPlayAnswersTheHandCardOnTheEleventhTickAndATapBeatsIt) {
    setSpeed(3);
    enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn());
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    S_EVENT* asked = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
    int ticks = 0;
    while (headIs(EVENT_REQUEST, REQUEST_HAND_CARD) == asked && ticks < 50) {
        engine::runFrames(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_FALSE(screen()->handArea(0)->isVisible());

    // The next own question: a tap in the waiting ticks answers it with the tapped card.
    ASSERT_TRUE(runUntil(
        [] {
            S_EVENT* head = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
            return head && head->user == core()->chairs[0].userId;
        },
        5000));
    engine::runFrames(4);
    const unsigned char tapped = core()->chairs[0].hand.getCard(3);
    tapHandCard(tapped);
    EXPECT_EQ(headIs(EVENT_REQUEST, REQUEST_HAND_CARD), nullptr);
    EXPECT_EQ(core()->chairs[0].hand.findCard(tapped), -1) << "the tapped card is on its way";
}

TEST_F(LayoutGameTest, AutoPlayFromTheStartPlaysByItselfAndItsButtonTurnsItOff) {
    setSpeed(1);
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    EXPECT_TRUE(game->autoPlayLamp()->isVisible());
    // The player's first cards go by themselves.
    ASSERT_TRUE(runUntil(
        [] { return core()->step >= STEP_HAND_CARD && core()->chairs[0].hand.getCount() == 8; }, 3000))
        << core()->toString();
    ASSERT_TRUE(game->autoPlayButton()->isEnabled());
    press(game->autoPlayButton());
    EXPECT_FALSE(Data::InfoMem::getInstance()->isAutoPlayEnabled());
    EXPECT_FALSE(game->autoPlayLamp()->isVisible());
    // The next hand card waits for a touch however long it takes.
    ASSERT_TRUE(waitPlayerTurn());
    const int cards = core()->chairs[0].hand.getCount();
    engine::runFrames(120);
    EXPECT_TRUE(playerToPlay());
    EXPECT_EQ(core()->chairs[0].hand.getCount(), cards);
    tapHandCard(core()->chairs[0].hand.getCard(0));
    EXPECT_EQ(headIs(EVENT_REQUEST, REQUEST_HAND_CARD), nullptr);
}

TEST_F(LayoutGameTest, HandCardOntoASlotLiftsHitsAndSettlesInTheTicksOfSpeedThree) {
    setSpeed(3);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn());
    // The prompt sounds once for the question, however many ticks it waits.
    engine::runFrames(30);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "snd/game_popup.mp3"), 1);
    ASSERT_EQ(game->getMovingTime_CurrentSetting(), 6);
    ASSERT_EQ(game->getDelayTime_CurrentSetting(), 9);
    ASSERT_EQ(game->getHittingTime_CurrentSetting(), 4);
    // 10 (March ribbon) onto the March bright at slot 1 (355, 800), which holds one card.
    const int pos = handPosition(10);
    ASSERT_GE(pos, 0);
    const engine::Vec2 start = game->handArea(pos)->position();
    const int slot = core()->findIndexSlot(10);
    ASSERT_GE(slot, 0);
    ASSERT_EQ(core()->board.slots[slot]->getCount(), 1);
    tapHandCard(10);
    engine::Sprite* card = game->faceSprite(cardPicture(10));
    // The tap's frame popped the question and queued the move; the next frame takes the card.
    S_EVENT* move = headIs(EVENT_MOVE, MOVE_HAND_SLOT);
    ASSERT_NE(move, nullptr) << core()->toString();
    EXPECT_EQ(move->msg.card, 10) << "taken in the tap's tick";
    EXPECT_EQ(move->spare, 0) << "a taken card first moves in the next tick";

    int lift = 0, hit = 0, settle = 0;
    while (headIs(EVENT_MOVE, MOVE_HAND_SLOT) == move && move->tick == 0) {
        engine::runFrames(1);
        ++lift;
        if (move->tick == 0 && move->spare == 7) {
            // t = 6 = M: at the staging point.
            EXPECT_FLOAT_EQ(card->position().x, 360);
            EXPECT_FLOAT_EQ(card->position().y, 600);
        }
        if (lift == 1) {
            EXPECT_FLOAT_EQ(card->position().x, start.x);
            EXPECT_FLOAT_EQ(card->position().y, start.y);
            EXPECT_FLOAT_EQ(card->scaleX(), 1.0f);
        }
    }
    EXPECT_EQ(lift, 16);
    EXPECT_FLOAT_EQ(card->scaleX(), 2.0f);
    while (headIs(EVENT_MOVE, MOVE_HAND_SLOT) == move && move->tick == 1) {
        engine::runFrames(1);
        ++hit;
    }
    EXPECT_EQ(hit, 5);
    const Layout::Game::Point landing = Layout::Game::landingPosition(slot, 1);
    EXPECT_FLOAT_EQ(card->position().x, float(landing.x));
    EXPECT_FLOAT_EQ(card->position().y, float(landing.y));
    EXPECT_FLOAT_EQ(card->scaleX(), 0.55f);
    while (headIs(EVENT_MOVE, MOVE_HAND_SLOT) == move) {
        engine::runFrames(1);
        ++settle;
    }
    EXPECT_EQ(settle, 9);
    EXPECT_TRUE(core()->board.slots[slot]->hasCard(10));
    EXPECT_GE(card->rotation(), -5.0f);
    EXPECT_LT(card->rotation(), 5.0f);
}

TEST_F(LayoutGameTest, WhenTheComputerStartsThePlayersHandIsShownSortedFromTheDeal) {
    setSpeed(1);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    core()->board.turn = 1;
    ASSERT_TRUE(runUntil(
        [] {
            S_EVENT* head = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
            return head && head->user == COMPUTER_USER_ID;
        },
        3000));
    const CoreCard& hand = core()->chairs[0].hand;
    ASSERT_EQ(hand.getCount(), 10);
    for (int i = 0; i < hand.getCount(); ++i) {
        const engine::Sprite* card =
            game->faceSprite(cardPicture(hand.getCard(static_cast<unsigned char>(i))));
        // The first lay of a deal: the hand's order fills the upper row, then the lower one.
        const Layout::Game::Point at = Layout::Game::handPlacePosition(i);
        EXPECT_FLOAT_EQ(card->position().x, float(at.x)) << i;
        EXPECT_FLOAT_EQ(card->position().y, float(at.y)) << i;
        EXPECT_FALSE(game->handArea(i)->isTouchEnabled()) << "not the player's turn";
        EXPECT_FALSE(game->yellowLamp(i)->isVisible()) << "no lamps while the computer is to play";
    }
    screenshot("table_computer_starts.png");
}

TEST_F(LayoutGameTest, TheBackKeyWaitsWhileTheMenuButtonIsOffAndAsksBeforeLeaving) {
    setSpeed(3);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    // During the deal the menu button is off: the back key does nothing.
    ASSERT_TRUE(runUntil([] { return headIs(EVENT_MOVE) != nullptr; }, 10));
    EXPECT_FALSE(game->menuButton()->isEnabled());
    engine::keyBack();
    engine::runFrames(2);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_FALSE(game->isPausedByPopup());

    ASSERT_TRUE(waitPlayerTurn());
    ASSERT_TRUE(game->menuButton()->isEnabled());
    engine::keyBack();
    Popup::PopupGameQuestion* exit = leaveThroughMenu();
    ASSERT_NE(dynamic_cast<Popup::PopupGameQExit*>(exit), nullptr);
    screenshot("question_exit.png");
    EXPECT_FALSE(game->isTickScheduled());
    // "아니요" resumes with the speed as the menu left it.
    setSpeed(1);
    press(exit->answerButton(0));
    engine::runFrames(15);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_TRUE(game->isTickScheduled());
    EXPECT_EQ(game->speedSetting(), 1);

    // The back key in the question closes it and resumes, too.
    press(game->menuButton());
    exit = leaveThroughMenu();
    ASSERT_NE(exit, nullptr);
    engine::keyBack();
    engine::runFrames(15);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_TRUE(game->isTickScheduled());

    // "예" leaves for the title with nothing reported for the round.
    press(game->menuButton());
    exit = leaveThroughMenu();
    ASSERT_NE(exit, nullptr);
    press(exit->answerButton(1));
    engine::runFrames(30);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_EQ(storedGames(), 0);
    // The thirteen sounds were loaded on entry and are let go on leaving.
    const auto count = [this](const char* prefix) {
        return std::count_if(sounds.begin(), sounds.end(),
                             [prefix](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("preload snd/"), 13);
    EXPECT_EQ(count("unload snd/"), 13);
}

TEST_F(LayoutGameTest, EventsTheScreenDoesNotKnowArePoppedSoTheRoundGoesOn) {
    setSpeed(1);
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn());
    struct Case {
        int kind;
        int value;
        int type;
    };
    const Case cases[] = {{EVENT_ERROR, PACKET_TABLE_FULL, 0},
                          {EVENT_ERROR, 9, 0},
                          {EVENT_LEAVE, 0, 0},
                          {42, 0, 0},
                          {EVENT_NOTICE, 0, 99},
                          {EVENT_MOVE, 0, 77}};
    for (const Case& c : cases) {
        core()->roulette_MakeEvent(core()->chairs[0].userId, c.kind, c.value, c.type, S_MSG{});
        engine::runFrames(3);
        EXPECT_NE(headIs(EVENT_REQUEST, REQUEST_HAND_CARD), nullptr) << c.kind << " " << c.type;
    }
    EXPECT_TRUE(game->isTickScheduled());
}

TEST_F(LayoutGameTest, AJackpotResultTurnsTheTableGoldOnlyWhenAskedAndFailedAnswersChangeNothing) {
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn());
    Data::InfoFile::getInstance()->setColor(2);
    game->changeBG(false);
    EXPECT_EQ(game->background()->texture(), engine::loadTexture("img/game/game_bg_02.jpg"));
    rapidjson::Document request, answer;
    request.SetObject();
    answer.Parse(R"({"err_code": 0, "code": 103020, "jackpot_mult": 3, "is_draw": true})");
    game->onSocketCallBack(request, answer);
    EXPECT_TRUE(game->isJackpotMode());
    EXPECT_EQ(Data::InfoMem::getInstance()->getJackpotMulti(), 3);
    auto* board = dynamic_cast<Popup::PopupMission*>(game->popupNode());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->board()->texture(), engine::loadTexture("img/game/game_mission_02.png"));
    game->changeBG(true);
    EXPECT_EQ(game->background()->texture(), engine::loadTexture("img/game/game_bg_05.jpg"));
    EXPECT_EQ(board->board()->texture(), engine::loadTexture("img/game/game_mission_05.png"))
        << "the mission board turns gold with the table";
    EXPECT_EQ(Data::InfoFile::getInstance()->getColor(), 2) << "the stored colour stays";
    game->changeBG(false);
    EXPECT_EQ(game->background()->texture(), engine::loadTexture("img/game/game_bg_02.jpg"));
    EXPECT_EQ(board->board()->texture(), engine::loadTexture("img/game/game_mission_02.png"));

    // An answer with an error is the service's to tell: the screen shows no result on it.
    ASSERT_TRUE(runUntil([] { return popups()->popups().empty(); }, 300));
    answer.Parse(R"({"err_code": 5, "code": 103020, "jackpot_mult": 1, "is_draw": true})");
    game->onSocketCallBack(request, answer);
    engine::runFrames(2);
    EXPECT_TRUE(popups()->popups().empty());
    EXPECT_TRUE(game->isJackpotMode());
}

TEST_F(LayoutGameTest, AHugeMultiplierIsReportedHeldToTheServicesField) {
    LayoutGame* game = enterWithDeal(kGoStopDeal);
    ASSERT_NE(game, nullptr);
    engine::runFrames(2);
    int reported = 0;
    Network::SocketLocal::getInstance()->setCallback(
        [&](const rapidjson::Document& request, const rapidjson::Document&) {
            reported = Network::Json::getInt(request, "score");
        });
    struct Case {
        int score;
        uint64_t multTotal;
        int expected;
    };
    const Case cases[] = {
        {7, 4, 28},
        {100, 0xFFFFFFFFull, INT_MAX},              // the low 32 bits times the score passes 2^31
        {3, (uint64_t{1} << 32) + 5, 15},           // only the low 32 bits count
        {50, uint64_t{100} * 100 * 10000, INT_MAX}  // item, jackpot and push together
    };
    for (const Case& c : cases) {
        core()->board.winner = 0;
        core()->chairs[0].score = c.score;
        core()->chairs[0].multTotal = c.multTotal;
        game->reportRoundResult();
        engine::runFrames(1);
        EXPECT_EQ(reported, c.expected) << c.score << " x " << c.multTotal;
    }
}

// Keeps the achievement steps the screen reports and lets every other call through to nothing.
class AchievementLog final : public shell::Shell {
public:
    shell::ShellResult call(shell::ShellCall call, std::span<const shell::ShellValue> arguments) override {
        if (call == shell::ShellCall::Play_incrementAchievement && !arguments.empty() && arguments[0].text) {
            ids.emplace_back(arguments[0].text);
        }
        return {};
    }
    std::vector<std::string> ids;
};

TEST_F(LayoutGameTest, AchievementsGoForThePlayersOwnSetsOnlyWhileSignedIn) {
    setSpeed(1);
    enterWithDeal(kGoStopDeal);
    ASSERT_TRUE(waitPlayerTurn());
    AchievementLog log;
    shell::setShell(&log);
    struct Case {
        int notice;
        bool own;
        bool signedIn;
        std::vector<std::string> ids;
    };
    namespace Games = TavoLib::Google::Games;
    const Case cases[] = {
        {NOTICE_HONGDAN,
         true,
         true,
         {Games::ACHIEVEMENT_HONGDAN_1, Games::ACHIEVEMENT_HONGDAN_2, Games::ACHIEVEMENT_HONGDAN_3,
          Games::ACHIEVEMENT_HONGDAN_4}},
        {NOTICE_HONGDAN, false, true, {}},
        {NOTICE_GODORI, true, false, {}},
        {NOTICE_GWANG5,
         true,
         true,
         {Games::ACHIEVEMENT_FIVE_GWANG_1, Games::ACHIEVEMENT_FIVE_GWANG_2, Games::ACHIEVEMENT_FIVE_GWANG_3,
          Games::ACHIEVEMENT_FIVE_GWANG_4}},
        {NOTICE_GWANG3, true, true, {}},
    };
    for (const Case& c : cases) {
        log.ids.clear();
        Data::InfoMem::getInstance()->enabledGoogleLogin(c.signedIn);
        core()->roulette_MakeEvent(c.own ? core()->chairs[0].userId : COMPUTER_USER_ID, EVENT_NOTICE, 0,
                                   c.notice, S_MSG{});
        engine::runFrames(2);
        EXPECT_EQ(log.ids, c.ids) << c.notice << " own " << c.own << " signed in " << c.signedIn;
        // The notice's effect holds the tick until it ends.
        EXPECT_TRUE(runUntil([] { return !screen()->isPausedByEffect(); }, 120));
    }
    shell::setShell(nullptr);
    Data::InfoMem::getInstance()->enabledGoogleLogin(false);
}

TEST(LayoutGameFormats, LabelsAndSpeedTicks) {
    struct ScoreCase {
        int score;
        uint64_t mult;
        const char* text;
    };
    const ScoreCase scores[] = {{0, 0, "0점"},
                                {7, 1, "7점"},
                                {7, 2, "2배 x 7점"},
                                {12, 4096, "4096배 x 12점"},
                                {3, 10000000000ull, "10000000000배 x 3점"}};
    for (const ScoreCase& c : scores) EXPECT_EQ(LayoutGame::scoreText(c.score, c.mult), c.text);

    S_RECORD player;
    player.money = 123456789;
    player.wins = 12;
    player.losses = 3;
    EXPECT_EQ(LayoutGame::playerInfoText(player), "1억 2345만콩 (12승 3패)");
    S_RECORD computer;
    computer.money = 5000;
    computer.comId = 4;
    EXPECT_EQ(LayoutGame::computerInfoText(computer), "5000콩 (Lv.4)");
    EXPECT_EQ(LayoutGame::stakeText(100), "점100콩");

    struct SpeedCase {
        int speed, delay, moving, hitting;
    };
    const SpeedCase speeds[] = {{1, 2, 4, 2},  {2, 5, 5, 3}, {3, 9, 6, 4}, {4, 14, 7, 5},
                                {5, 20, 8, 6}, {0, 9, 6, 6}, {6, 9, 6, 6}};
    for (const SpeedCase& c : speeds) {
        EXPECT_EQ(LayoutGame::delayTicks(c.speed), c.delay) << c.speed;
        EXPECT_EQ(LayoutGame::movingTicks(c.speed), c.moving) << c.speed;
        EXPECT_EQ(LayoutGame::hittingTicks(c.speed), c.hitting) << c.speed;
    }
}

TEST(LayoutGameGeometry, FloorHandAndPilePlaces) {
    using Layout::Game::Point;
    EXPECT_EQ(Layout::Game::landingPosition(1, 1), (Point{383, 786})) << "a second card";
    EXPECT_EQ(Layout::Game::landingPosition(1, 2), (Point{383, 772})) << "a third card";
    EXPECT_EQ(Layout::Game::landingPosition(7, 0), (Point{495, 980}));
    EXPECT_EQ(Layout::Game::slotCardPosition(0, 1, 2), (Point{243, 786}));
    EXPECT_EQ(Layout::Game::slotCardPosition(0, 2, 3), (Point{243, 772}));
    // Both rows whole above the bottom edge, the lower one over the upper one's foot only.
    EXPECT_EQ(Layout::Game::handPlacePosition(2), (Point{360, 262}));
    EXPECT_EQ(Layout::Game::handPlacePosition(9), (Point{648, 110}));
    EXPECT_GE(Layout::Game::handPlacePosition(5).y - LayoutGame::CARD_HEIGHT / 2, 0);
    EXPECT_LE(Layout::Game::handPlacePosition(0).y - Layout::Game::handPlacePosition(5).y,
              LayoutGame::CARD_HEIGHT);
    EXPECT_EQ(Layout::Game::handPlaceKey(0), 1);
    EXPECT_EQ(Layout::Game::handPlaceKey(9), 0);
    EXPECT_EQ(Layout::Game::pilePosition(1, 3, 12, 13), (Point{572, 1189}));
    EXPECT_EQ(Layout::Game::pileTop(51), (Point{675, 950}));
    EXPECT_EQ(Layout::Game::interpolate({360, 1498}, {360, 1000}, 1, 6), (Point{360, 1415}));
    EXPECT_EQ(Layout::Game::interpolate({100, 100}, {93, 93}, 1, 2), (Point{97, 97})) << "toward zero";
}

// A pee pile of any length keeps every card on the table, in at most two rows.
TEST(LayoutGameGeometry, PeePilesOfAnyLengthStayOnTheTable) {
    using Layout::Game::Point;
    for (int count = 1; count <= 30; ++count) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(std::to_string(count) + " " + std::to_string(i));
            const Point at = Layout::Game::pilePosition(0, 3, i, count);
            EXPECT_LE(at.x + 0.45f * LayoutGame::CARD_WIDTH / 2, 720);
            EXPECT_GE(at.x, Layout::Game::kPeeFirstX);
            EXPECT_GE(at.y, 420 - 40);
            if (i > 0) {
                const Point before = Layout::Game::pilePosition(0, 3, i - 1, count);
                EXPECT_TRUE(at.y < before.y || at.x > before.x) << "each card after the one before";
            }
        }
    }
}

}  // namespace
}  // namespace gametest
