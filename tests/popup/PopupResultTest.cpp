/*
 * Checks the texts, buttons, sounds and answer codes of the popups that end a round: won, lost or
 * drawn. The two text tests call the static formatters on a bare S_CHAIR_ROUND; the others fill
 * the shared table and the two player records, create a popup from them and read its parts back. A
 * popup takes its texts at creation, so a test must set the state first. Answers are collected in
 * codes and sounds in sounds, both from the base fixture, and a test with several cases clears
 * codes before each. Time is counted in frames, 60 to the second, and the first 13 have run by the
 * time open returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup/PopupResultLose.h"
#include "popup/PopupResultNagari.h"
#include "popup/PopupResultWin.h"
#include "tests/popup/PopupGameTestSupport.h"

using Core::Gostop::S_CHAIR_ROUND;
using Popup::PopupResultLose;
using Popup::PopupResultNagari;
using Popup::PopupResultScore;
using Popup::PopupResultWin;

namespace {

// The expected texts fix the order gwang, meong, ddi, pee, go, with a comma between items and a
// line break in place of the comma after the third. Zero items take no place in that count: in the
// second case meong and pee stand side by side although ddi lies between them.
TEST(PopupResultText, PointsListTheNonZeroItemsThreeToALine) {
    struct Case {
        int gwang, meong, ddi, pee, go, score;
        std::string text;
        // Defaults to zero so that ordinary cases can leave it out. It is what separates the two
        // kinds of win without items: with 0 the text names three Ppeoks, with 10 the Chongtong.
        // The number printed is the score, as the last case shows with score 12 and instant 10.
        int instant = 0;
    };
    const Case cases[] = {
        {3, 0, 0, 0, 0, 3, "광3점"},
        {0, 1, 0, 2, 0, 3, "열1점, 피2점"},
        {3, 1, 1, 0, 0, 5, "광3점, 열1점, 띠1점"},
        {3, 1, 1, 2, 0, 7, "광3점, 열1점, 띠1점\n피2점"},
        {4, 2, 1, 5, 1, 13, "광4점, 열2점, 띠1점\n피5점, 고1점"},
        // Three Gos and more count two points on this line.
        {0, 0, 0, 1, 5, 9, "피1점, 고2점"},
        // No item: the win by three Ppeoks.
        {0, 0, 0, 0, 0, 7, "쓰리뻑7점"},
        // Four of a month dealt: the ten points of the Chongtong (and a bonus card's two).
        {0, 0, 0, 0, 0, 10, "총통10점", 10},
        {0, 0, 0, 0, 0, 12, "총통12점", 10},
    };
    for (const Case& c : cases) {
        S_CHAIR_ROUND seat;
        seat.gwangPoints = c.gwang;
        seat.meongPoints = c.meong;
        seat.ddiPoints = c.ddi;
        seat.peePoints = c.pee;
        seat.goCount = c.go;
        seat.score = c.score;
        seat.instantScore = c.instant;
        EXPECT_EQ(PopupResultScore::pointsText(seat), c.text);
    }
}

TEST(PopupResultText, MultipliersListThoseOfTwoAndMoreInTheirOrder) {
    // A seat with nothing set has no multiplier to list, and the text falls back to the basic 1x
    // instead of being empty.
    S_CHAIR_ROUND base;
    EXPECT_EQ(PopupResultScore::multipliersText(base), "기본[1배]");

    S_CHAIR_ROUND some;
    some.multGo = 2;
    some.multShake = 1;  // 1 is no multiplier
    some.multPeeBak = 2;
    EXPECT_EQ(PopupResultScore::multipliersText(some), "고[2배], 피박[2배]");

    // All ten at once show the wrapping: three to a line gives lines of 3, 3, 3 and 1. The values
    // differ where they can, so an exchanged pair such as Go and push at their neighbours' places
    // would show.
    S_CHAIR_ROUND all;
    all.multGo = 4;
    all.multShake = 2;
    all.multMeongBak = 2;
    all.multGoBak = 2;
    all.multGwangBak = 2;
    all.multPeeBak = 2;
    all.multNagari = 2;
    all.multPush = 4;
    all.multJackpot = 100;
    all.multRoulette = 100;
    EXPECT_EQ(PopupResultScore::multipliersText(all),
              "고[4배], 흔들[2배], 멍박[2배]\n고박[2배], 광박[2배], 피박[2배]\n무효[2배], 밀기[4배], "
              "찬스[100배]\n아이템[100배]");

    S_CHAIR_ROUND big;
    // Above 2147483647, the largest signed 32-bit value, so a conversion to int on the way to the
    // text would print a negative number.
    big.multPush = 4000000000u;
    EXPECT_EQ(PopupResultScore::multipliersText(big), "밀기[4000000000배]");
}

// A finished round on the table: seat `winner` won with the given figures; both records are the match
// information's, seated as the game seats them.
class PopupResultTest : public popuptest::GamePopupTest {
protected:
    // Starts every test from a round won by seat 0 with money left on both sides, which is the
    // plain case: no notice, the smaller box and a push on offer. Tests change single values from
    // there. The base set-up has to come first, since it prepares the state that is filled in
    // here.
    void SetUp() override {
        popuptest::GamePopupTest::SetUp();
        Data::InfoData* info = Data::InfoData::getInstance();
        seat(0, info->getPlayerRecord());
        seat(1, info->getComRecord());
        info->getPlayerRecord()->money = 500000;
        info->getPlayerRecord()->betPerPoint = 100;
        info->getPlayerRecord()->comId = 2;
        info->getComRecord()->money = 300000;
        info->getComRecord()->betPerPoint = 100;
        winRound(0, 12345);
    }
    // Money is given as a positive amount; the stored gain is seen from the player, so winRound(1,
    // 800) records -800. Only the fields named here are written. The other seat keeps its earlier
    // figures, and so do further items and multipliers of the winning seat, so a test that needs
    // them at zero must clear them itself.
    static void winRound(int winner, int64_t money) {
        Core::Gostop::S_CHAIR& seat = table()->chairs[winner];
        seat.gwangPoints = 3;
        seat.peePoints = 2;
        seat.score = 5;
        seat.multGo = 2;
        seat.multTotal = 2;
        table()->board.winner = winner;
        table()->board.turn = winner;
        table()->board.roundMoney = money;
        table()->board.roundMoneyFull = money;
        Data::InfoData::getInstance()->setRoundGain(winner == 0 ? money : -money);
    }
    // The box of a result popup is 540 wide; its height depends on the notice.
    static void tapButton(PopupResultScore* popup, engine::Button* button) {
        // A fatal assertion leaves only this helper, not the test that called it. The caller goes
        // on without a tap and then fails on its codes.
        ASSERT_NE(button, nullptr);
        // Button positions are relative to the box, and the box is 570 or 633 high, so the height
        // is read from the popup at hand.
        tapInBox(popup->background()->contentSize().height, button->position());
    }
    // Both edge helpers take the position as the middle of the button. A button at x 150 and 100
    // wide reaches from 100 to 200.
    static float leftEdge(engine::Button* b) { return b->position().x - b->contentSize().width / 2; }
    static float rightEdge(engine::Button* b) { return b->position().x + b->contentSize().width / 2; }
};

TEST_F(PopupResultTest, AWinShowsTheWinnersFiguresAndTheMoneyWon) {
    // Cleared first, so that the check further down proves that a win against a computer with
    // money left does not set the flag.
    Data::InfoMem::getInstance()->setInitPlay(false);
    auto* popup = open(PopupResultWin::create());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->background()->contentSize(), (engine::Size{540, 570}));
    EXPECT_EQ(popup->background()->position(), (engine::Vec2{360, 800}));
    EXPECT_EQ(popup->stamp()->texture(), engine::findTexture("img/game/game_stamp_01.png"));
    EXPECT_EQ(popup->stamp()->position(), (engine::Vec2{270, 497}));
    EXPECT_EQ(popup->noticeLabel(), nullptr);
    EXPECT_EQ(popup->pointsLabel()->text(), "광3점, 피2점");
    EXPECT_EQ(popup->multipliersLabel()->text(), "고[2배]");
    // The stake line is built from the bet, the score and the total multiplier, not from the
    // money: 100 x 5 x 2 is 1000, while the money won is the unrelated 12345 from the set-up. That
    // way neither label can pass by showing the other's source.
    EXPECT_EQ(popup->stakeLabel()->text(), "점100콩 x 5점 x 2배");
    EXPECT_EQ(popup->moneyLabel()->text(), "+ 1만 2345콩");
    EXPECT_EQ(popup->moneyLabel()->textColor(), (engine::Color{222, 255, 0, 255}));
    EXPECT_EQ(popup->jackpotMark(), nullptr);
    EXPECT_FALSE(Data::InfoMem::getInstance()->isInitPlay());
    EXPECT_EQ(sounds, (std::vector<std::string>{"music snd/game_win.mp3"}));
}

TEST_F(PopupResultTest, ALossShowsTheComputersFiguresInRed) {
    winRound(1, 800);
    // winRound gives the winner gwang and pee points; they are cleared so that ddi alone makes up
    // the score of 5. Seat 0 still holds the gwang, pee and doubled Go of the set-up, so a popup
    // reading the loser's seat would show other texts.
    table()->chairs[1].gwangPoints = 0;
    table()->chairs[1].peePoints = 0;
    table()->chairs[1].ddiPoints = 5;
    table()->chairs[1].multTotal = 1;
    table()->chairs[1].multGo = 0;
    // Differs from the player's 100, which proves that the stake line uses the bet of the winner's
    // record.
    Data::InfoData::getInstance()->getComRecord()->betPerPoint = 300;
    auto* popup = open(PopupResultLose::create());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stamp()->texture(), engine::findTexture("img/game/game_stamp_02.png"));
    EXPECT_EQ(popup->pointsLabel()->text(), "띠5점");
    EXPECT_EQ(popup->multipliersLabel()->text(), "기본[1배]");
    EXPECT_EQ(popup->stakeLabel()->text(), "점300콩 x 5점 x 1배");
    EXPECT_EQ(popup->moneyLabel()->text(), "- 800콩");
    EXPECT_EQ(popup->moneyLabel()->textColor(), (engine::Color{222, 50, 50, 255}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"music snd/game_lose.mp3"}));
}

TEST_F(PopupResultTest, TheStakeLineCarriesMultipliersPast32Bits) {
    // Push 10000, item 100, jackpot 100 and a doubled Go: 2 x 10^8 does not fit the low 32 bits' meaning.
    table()->chairs[0].multTotal = 20000000000ull;
    // Both factors are chosen beyond 4294967295, the largest unsigned 32-bit value. Cut to 32
    // bits, the bet would print as 705032704 and the multiplier as 2820130816.
    Data::InfoData::getInstance()->getPlayerRecord()->betPerPoint = 5000000000ll;
    auto* popup = PopupResultWin::create();
    EXPECT_EQ(popup->stakeLabel()->text(), "점5000000000콩 x 5점 x 20000000000배");
}

// The box grows by 63, from 570 to 633, and the stamp moves up by the same 63, from 497 to 560, so
// it stays 73 below the top edge. The notice takes the room gained beneath it.
TEST_F(PopupResultTest, BrokeLosersGetTheBiggerBoxWithTheirNotice) {
    struct Case {
        bool win;
        const char* stamp;
        std::string notice;
        engine::Color colour;
    };
    const Case cases[] = {
        {true, "img/game/game_stamp_05.png", "축하합니다. 레벨 3(으)로 승급하셨습니다.", {222, 255, 0, 255}},
        {false, "img/game/game_stamp_03.png", "개평 5만콩을 받았습니다.", {222, 50, 50, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        // Reset for each case, since the creation before has set the flag. The popups are only
        // created here and never opened, so the flag must be set during creation.
        Data::InfoMem::getInstance()->setInitPlay(false);
        Data::InfoData* info = Data::InfoData::getInstance();
        // Exactly one side is broke in each case, and it is the loser. That alone picks the bigger
        // box, another stamp and the notice.
        info->getComRecord()->money = c.win ? 0 : 300000;
        info->getPlayerRecord()->money = c.win ? 500000 : 0;
        // Set for the win as well, where the notice must still be the one about the level. The
        // 50000 are written as 5만, in units of ten thousand.
        info->setTipMoney(50000);
        winRound(c.win ? 0 : 1, 1000);
        PopupResultScore* popup = c.win ? static_cast<PopupResultScore*>(PopupResultWin::create())
                                        : static_cast<PopupResultScore*>(PopupResultLose::create());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->background()->contentSize(), (engine::Size{540, 633}));
        EXPECT_EQ(popup->stamp()->texture(), engine::findTexture(c.stamp));
        EXPECT_EQ(popup->stamp()->position(), (engine::Vec2{270, 560}));
        ASSERT_NE(popup->noticeLabel(), nullptr);
        EXPECT_EQ(popup->noticeLabel()->text(), c.notice);
        EXPECT_EQ(popup->noticeLabel()->textColor(), c.colour);
        EXPECT_EQ(popup->noticeLabel()->position(), (engine::Vec2{270, 475}));
        // The next inquiry answer seats both players again.
        EXPECT_TRUE(Data::InfoMem::getInstance()->isInitPlay());
    }
}

// The push label doubles with the pushes already standing: none gives 2x, one gives 4x. With two
// standing, or with nothing left to win from the computer, the button is absent and the other two
// keep their full size.
TEST_F(PopupResultTest, TheWinOffersAPushOnlyWhileTheComputerHasMoneyAndFewerThanTwoPushesStand) {
    struct Case {
        int pushCount;
        int64_t comMoney;
        const char* push;  // null: two buttons
    };
    const Case cases[] = {
        {0, 300000, "2배 밀기"}, {1, 300000, "4배 밀기"}, {2, 300000, nullptr}, {0, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushCount);
        table()->board.pushCount = c.pushCount;
        Data::InfoData::getInstance()->getComRecord()->money = c.comMoney;
        auto* popup = PopupResultWin::create();
        ASSERT_NE(popup, nullptr);
        engine::Button* stop = popup->stopButton();
        engine::Button* go = popup->continueButton();
        EXPECT_EQ(stop->titleLabel()->text(), "그만");
        EXPECT_EQ(go->titleLabel()->text(), "계속");
        // The layout with two buttons: both at the size of their picture, centred at 150 and 390.
        // These centres are also the base of the edge checks for three buttons below.
        if (!c.push) {
            EXPECT_EQ(popup->pushButton(), nullptr);
            EXPECT_EQ(stop->position(), (engine::Vec2{150, 75}));
            EXPECT_EQ(go->position(), (engine::Vec2{390, 75}));
            EXPECT_EQ(stop->contentSize(), stop->pictureSize());
            continue;
        }
        engine::Button* push = popup->pushButton();
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->titleLabel()->text(), c.push);
        // The outer edges stay where the full buttons would have them; the push button is centred between.
        const float full = stop->pictureSize().width;
        // With a picture W wide, stop ends at 150 + 0.15 W and push begins at 270 - 0.425 W, which
        // leaves a gap of 120 - 0.575 W. For W = 200 that is 5. A picture wider than about 208
        // would make the two overlap and fail the comparison further down.
        EXPECT_FLOAT_EQ(leftEdge(stop), 150 - full / 2);
        EXPECT_FLOAT_EQ(rightEdge(go), 390 + full / 2);
        EXPECT_FLOAT_EQ(stop->contentSize().width, 0.65f * full);
        EXPECT_FLOAT_EQ(push->contentSize().width, 0.85f * full);
        EXPECT_FLOAT_EQ(push->position().x, 270);
        EXPECT_FLOAT_EQ(push->position().y, 75);
        EXPECT_LT(rightEdge(stop), leftEdge(push));
        EXPECT_LT(rightEdge(push), leftEdge(go));
    }
}

// After the button under test, a second one is tapped while the popup is still closing. Its code
// must not be added, so one popup gives exactly one answer.
TEST_F(PopupResultTest, EachButtonReportsItsCodeOnce) {
    struct Case {
        bool win;
        int button;  // 0 continue, 1 push, 2 stop
        int code;
    };
    const Case cases[] = {
        {true, 0, PopupResultWin::CODE_CONTINUE}, {true, 1, PopupResultWin::CODE_PUSH},
        {true, 2, PopupResultWin::CODE_STOP},     {false, 0, PopupResultLose::CODE_CONTINUE},
        {false, 2, PopupResultLose::CODE_STOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + " " + std::to_string(c.button));
        codes.clear();
        winRound(c.win ? 0 : 1, 1000);
        // Indexed by the button number of the case. A loss has no push, so entry 1 stays null
        // there and no case may ask for it.
        engine::Button* buttons[3] = {};
        PopupResultScore* popup = nullptr;
        if (c.win) {
            auto* win = open(PopupResultWin::create());
            buttons[0] = win->continueButton();
            buttons[1] = win->pushButton();
            buttons[2] = win->stopButton();
            popup = win;
        } else {
            auto* lose = open(PopupResultLose::create());
            buttons[0] = lose->continueButton();
            buttons[2] = lose->stopButton();
            popup = lose;
        }
        tapButton(popup, buttons[c.button]);
        // The second tap goes to a different button: stop after continue, and continue after
        // either of the others. A repeated answer would thus show up with its own code.
        tapButton(popup, buttons[c.button == 0 ? 2 : 0]);
        runAnimation();
        EXPECT_EQ(codes, (std::vector<int>{c.code}));
        EXPECT_TRUE(host->popups().empty());
    }
}

// Without auto play the popup waits for as long as it takes, hence the case that expects no code
// at all. A tap on stop within the three seconds must also call off the waiting continue.
TEST_F(PopupResultTest, AutoPlayContinuesAfterThreeSecondsUnlessAButtonCameFirst) {
    struct Case {
        bool win;
        bool autoPlay;
        bool stopFirst;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {true, true, false, {PopupResultWin::CODE_CONTINUE}},
        {false, true, false, {PopupResultLose::CODE_CONTINUE}},
        {true, false, false, {}},
        {true, true, true, {PopupResultWin::CODE_STOP}},
        {false, true, true, {PopupResultLose::CODE_STOP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + std::to_string(c.autoPlay) + std::to_string(c.stopFirst));
        codes.clear();
        winRound(c.win ? 0 : 1, 1000);
        Data::InfoMem::getInstance()->setAutoPlayEnabled(c.autoPlay);
        PopupResultScore* popup = c.win ? static_cast<PopupResultScore*>(open(PopupResultWin::create()))
                                        : static_cast<PopupResultScore*>(open(PopupResultLose::create()));
        // The pointer is still handed to isOpen after the popup may have been closed. Without this
        // hold the object could be gone by then.
        engine::Retained<engine::Node> keep(popup);  // the callback closes it
        engine::Button* stop = c.win ? static_cast<PopupResultWin*>(popup)->stopButton()
                                     : static_cast<PopupResultLose*>(popup)->stopButton();
        engine::runFrames(150);  // 2.7 s after opening
        EXPECT_TRUE(codes.empty());
        if (c.stopFirst) {
            // The callback here does not close the popup at once: only the automatic Continue could add more.
            tapButton(popup, stop);
        }
        // 13 + 150 + 40 = 203 frames, or about 3.4 s, which is past the automatic continue at 3 s.
        engine::runFrames(40);
        EXPECT_EQ(codes, c.codes);
        // A further 3.3 s, longer than the whole waiting time, so that a timer that repeats or was
        // not called off would add a second code.
        engine::runFrames(200);
        EXPECT_EQ(codes, c.codes);
        // The case without auto play leaves its popup open; it is taken away so that the next case
        // starts with an empty host.
        if (host->isOpen(popup)) host->removePopup(popup);
        runAnimation();
    }
}

TEST_F(PopupResultTest, TheJackpotMarkBlinksOnBothPopups) {
    // Set before the popups are created. With the state of the plain win test, which leaves this
    // value alone, there is no mark.
    Data::InfoMem::getInstance()->setJackpotMulti(10);
    for (bool win : {true, false}) {
        winRound(win ? 0 : 1, 1000);
        PopupResultScore* popup = win ? static_cast<PopupResultScore*>(open(PopupResultWin::create()))
                                      : static_cast<PopupResultScore*>(open(PopupResultLose::create()));
        engine::Sprite* mark = popup->jackpotMark();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->position(), (engine::Vec2{433, 75}));
        EXPECT_EQ(mark->anchor(), (engine::Vec2{0, 0}));
        // It marks the button it lies on, so it is drawn over it.
        engine::Button* go = win ? static_cast<PopupResultWin*>(popup)->continueButton()
                                 : static_cast<PopupResultLose*>(popup)->continueButton();
        ASSERT_NE(go, nullptr);
        EXPECT_GT(mark->localZOrder(), go->localZOrder());
        // The three steps follow one blink by total frames since opening: visible at 53, hidden at
        // 63, just past one second, and visible again at 76.
        engine::runFrames(40);  // opened 13 frames ago
        EXPECT_TRUE(mark->isVisible());
        engine::runFrames(10);  // past 1 s after it entered
        EXPECT_FALSE(mark->isVisible());
        engine::runFrames(13);
        EXPECT_TRUE(mark->isVisible());
        host->removePopup(popup);
        runAnimation();
    }
}

// The frame starts on 계속, the keys reach every button (the push too) and Enter or Space presses
// the framed one once; the automatic continue is called off as by a tap.
TEST_F(PopupResultTest, TheKeyboardStartsOnContinueAndReachesEveryButton) {
    using engine::Key;
    struct Case {
        bool win;
        std::vector<Key> moves;
        Key press;
        int code;
    };
    // The moves fix the order stop, push, continue, with the ends joined: from continue, Left
    // reaches push, two BackTabs reach stop, and Tab wraps round to stop. With the two buttons of
    // a loss, Right wraps to stop in the same way.
    const Case cases[] = {
        {true, {}, Key::Enter, PopupResultWin::CODE_CONTINUE},
        {true, {Key::Left}, Key::Space, PopupResultWin::CODE_PUSH},
        {true, {Key::BackTab, Key::BackTab}, Key::Enter, PopupResultWin::CODE_STOP},
        {true, {Key::Tab}, Key::Enter, PopupResultWin::CODE_STOP},
        {false, {}, Key::Space, PopupResultLose::CODE_CONTINUE},
        {false, {Key::Right}, Key::Enter, PopupResultLose::CODE_STOP},
    };
    // Switched on for all cases, so that the wait at the end of each can show that an answer by
    // key cancels the automatic continue.
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + " " + std::to_string(c.moves.size()));
        codes.clear();
        winRound(c.win ? 0 : 1, 1000);
        // Keeps the push button on offer, which the win cases count on: without it, Left from
        // continue would land on stop.
        table()->board.pushCount = 0;
        PopupResultScore* popup = nullptr;
        engine::Button* go = nullptr;
        if (c.win) {
            auto* win = open(PopupResultWin::create());
            ASSERT_NE(win->pushButton(), nullptr);
            go = win->continueButton();
            popup = win;
        } else {
            auto* lose = open(PopupResultLose::create());
            go = lose->continueButton();
            popup = lose;
        }
        // The frame is a child of the button it marks, so its parent tells where the focus is
        // before any key is pressed.
        ASSERT_NE(popup->focus().marker(), nullptr);
        EXPECT_EQ(popup->focus().marker()->parent(), go);
        for (Key key : c.moves) engine::keyPress(key);
        engine::keyPress(c.press);
        // By now the answer has been reported but the closing animation has not run. This extra
        // Enter must not press the framed button again.
        engine::keyPress(engine::Key::Enter);  // the answer is given
        runAnimation();
        engine::runFrames(200);  // past the automatic continue
        EXPECT_EQ(codes, (std::vector<int>{c.code}));
    }
    Data::InfoMem::getInstance()->setAutoPlayEnabled(false);
}

TEST_F(PopupResultTest, EnterOrSpaceEndsTheNagariAtOnce) {
    for (engine::Key key : {engine::Key::Enter, engine::Key::Space}) {
        codes.clear();
        open(PopupResultNagari::create());
        engine::keyPress(key);
        // One frame is enough for the answer to arrive, long before the display time of the draw
        // popup runs out.
        engine::runFrames(1);
        EXPECT_EQ(codes, (std::vector<int>{PopupResultNagari::CODE_DONE}));
        runAnimation();
        engine::runFrames(100);  // its display time would have ended here
        EXPECT_EQ(codes.size(), 1u);
        EXPECT_TRUE(host->popups().empty());
    }
}

TEST_F(PopupResultTest, TheBackKeyStopsAtTheResultPopupsWithoutAnAnswer) {
    int screenHeard = 0;
    // Counts the keys that get through to the screen behind the popup. It must stay at 0: the
    // popup takes the back key for itself, though it gives no answer to it.
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    auto* win = open(PopupResultWin::create());
    engine::keyBack();
    engine::runFrames(1);
    EXPECT_TRUE(codes.empty());
    host->removePopup(win);
    runAnimation();
    auto* nagari = open(PopupResultNagari::create());
    engine::keyBack();
    engine::runFrames(1);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(host->isOpen(nagari));
    EXPECT_EQ(screenHeard, 0);
}

// The draw popup has no button to wait for. It reports its one code by itself and closes: not yet
// at 90 frames after opening, but by 100.
TEST_F(PopupResultTest, TheNagariPopupClosesByItselfAfterItsDisplayTime) {
    auto* popup = open(PopupResultNagari::create());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(sounds, (std::vector<std::string>{"effect snd/game_nagari.mp3"}));
    engine::runFrames(90 - 13);  // 1.5 s after it entered
    EXPECT_TRUE(codes.empty());
    engine::runFrames(10);
    EXPECT_EQ(codes, (std::vector<int>{PopupResultNagari::CODE_DONE}));
    runAnimation();
    EXPECT_TRUE(host->popups().empty());
    EXPECT_EQ(codes.size(), 1u);
}

TEST_F(PopupResultTest, WithoutTheBoxPictureThereIsNoPopup) {
    // The picture is dropped from the cache and the search path is pointed at an empty folder, so
    // that it can be had from neither. Each create must then return null instead of a popup
    // without its box.
    engine::removeTexture("img/menu/popup_bg_01.png");
    engine::setSearchPaths({uitest::freshTempDir("empty")});
    EXPECT_EQ(PopupResultWin::create(), nullptr);
    EXPECT_EQ(PopupResultLose::create(), nullptr);
    EXPECT_EQ(PopupResultNagari::create(), nullptr);
}

// Saves a picture of each form of the popups for the eye, with long texts, and checks by numbers
// that the parts stay inside the box.
TEST_F(PopupResultTest, Screenshots) {
    Data::InfoData* info = Data::InfoData::getInstance();
    Core::Gostop::S_CHAIR& player = table()->chairs[0];
    player.gwangPoints = 4;
    player.meongPoints = 2;
    player.ddiPoints = 1;
    player.peePoints = 5;
    player.goCount = 3;
    player.score = 15;
    player.multGo = 2;
    player.multShake = 2;
    player.multPeeBak = 2;
    player.multGwangBak = 2;
    player.multPush = 4;
    // The product of the five multipliers above: 2 x 2 x 2 x 2 x 4 = 64.
    player.multTotal = 64;
    table()->board.roundMoneyFull = 123456789;
    // The rows cover the layouts in turn: three buttons with a jackpot value set, two buttons
    // because two pushes stand, the notice after beating a broke computer, a plain loss, and a
    // loss with the player broke and a tip.
    const struct {
        const char* file;
        int winner;
        int pushCount;
        int64_t comMoney;
        int64_t playerMoney;
        int jackpot;
    } shots[] = {
        {"result_win_push.png", 0, 0, 300000, 500000, 20}, {"result_win.png", 0, 2, 300000, 500000, 1},
        {"result_win_levelup.png", 0, 0, 0, 500000, 1},    {"result_lose.png", 1, 0, 300000, 500000, 1},
        {"result_lose_tip.png", 1, 0, 300000, 0, 1},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        table()->board.pushCount = shot.pushCount;
        table()->board.winner = shot.winner;
        // Copies only the round part of the chair, so the computer's seat shows the same long
        // texts when it wins and keeps whatever else its chair holds.
        static_cast<S_CHAIR_ROUND&>(table()->chairs[1]) = player;
        info->getComRecord()->money = shot.comMoney;
        info->getPlayerRecord()->money = shot.playerMoney;
        info->setTipMoney(30000);
        Data::InfoMem::getInstance()->setJackpotMulti(shot.jackpot);
        PopupResultScore* popup = shot.winner == 0
                                      ? static_cast<PopupResultScore*>(open(PopupResultWin::create()))
                                      : static_cast<PopupResultScore*>(open(PopupResultLose::create()));
        ASSERT_NE(popup, nullptr);
        screenshot(shot.file);
        // The stamp and the one-line texts lie inside the box.
        const engine::Size box = popup->background()->contentSize();
        for (engine::Node* part :
             {static_cast<engine::Node*>(popup->stamp()), static_cast<engine::Node*>(popup->noticeLabel()),
              static_cast<engine::Node*>(popup->stakeLabel()),
              static_cast<engine::Node*>(popup->moneyLabel())}) {
            // There is a notice only when the loser is broke; in the other shots its label is
            // null.
            if (!part) continue;
            // The rectangle is in the coordinates of the box, whose lower left corner is 0, 0, so
            // it can be compared with the box size directly.
            const engine::Rect r = part->boundingBox();
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, box.width);
            EXPECT_LE(r.y + r.height, box.height);
        }
        host->removePopup(popup);
        runAnimation();
    }
    auto* nagari = open(PopupResultNagari::create());
    screenshot("result_nagari.png");
    host->removePopup(nagari);
    runAnimation();
}

}  // namespace
