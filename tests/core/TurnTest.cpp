// Turns played from stacked deals. Month m holds ids 4m-3 .. 4m; 49..51 are bonus cards.
//
// The base deal (starting seat 0):
//   floor   3  7 11 15 19 23 27 31        one pee of each month 1..8 in slots 0..7
//   seat 0  1  5  9 13 17 21 33 37 41 45  one card of months 1..6, 9..12
//   seat 1  2  6 10 14 18 22 34 38 42 46  the same months
// so nothing special happens unless a test changes it.

#include <gtest/gtest.h>

#include <vector>

#include "core/CoreMatgo.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::Answer;
using Testing::PLAYER_ID;
using Testing::PositionTest;
using Testing::ScriptedTest;
using Cards = std::vector<unsigned char>;

const Cards BASE_FLOOR = {3, 7, 11, 15, 19, 23, 27, 31};
const Cards BASE_FIRST = {1, 5, 9, 13, 17, 21, 33, 37, 41, 45};
const Cards BASE_SECOND = {2, 6, 10, 14, 18, 22, 34, 38, 42, 46};

// Seat 1 starts and captures four single pee (7 8 on slot 1, 11 12 on slot 2), so seat 0 has pee to steal.
const Cards PEE_FOR_SEAT1 = {8, 6, 10, 14, 18, 22, 34, 38, 42, 46};

// Tests that play whole turns. deal() stacks the cards, answers() queues replies, and play() runs
// until a request finds no reply. A test can therefore stop right after the deal, change the
// engine's state and go on with the same round. The log keeps growing over those calls, so counts
// cover everything since the deal.
class TurnTest : public ScriptedTest {
protected:
    // Keeps the log order, so a test can compare a whole sequence and not just a count. A request
    // shows up in the log once it has been answered; the one the round is still waiting on is not
    // listed.
    std::vector<int> types(int kind) const {
        std::vector<int> out;
        for (const S_EVENT& event : log) {
            if (event.kind == kind) out.push_back(event.type);
        }
        return out;
    }

    const S_CHAIR& seat(int n) const { return engine->chairs[n]; }
};

// Seat 0 plays 1 onto 3 and draws 4, so three cards of month 1 pile up in slot 0. Seat 1's 46 and
// the drawn 39 match nothing. Seat 0 then does the same in month 2 with 5 and 8 on 7. The two
// draws for seat 0 are the first and third of the stacked pile because seat 1 draws in between.
TEST_F(TurnTest, PpeokOnTheFirstTwoTurnsPaysItsBonus) {
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {4, 39, 8}});
    answers({{REQUEST_HAND_CARD, 1}, {REQUEST_HAND_CARD, 46}, {REQUEST_HAND_CARD, 5}});
    play();

    const std::vector<S_EVENT> first = events(EVENT_NOTICE, NOTICE_PPEOK_FIRST);
    const std::vector<S_EVENT> second = events(EVENT_NOTICE, NOTICE_PPEOK_SECOND);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].value, 0);
    EXPECT_EQ(second[0].value, 1);
    // The board keeps only the latest bonus, not a sum: 700 for the first Ppeok is replaced by
    // 1400 for the second, while the money that changes hands is 2100 in all.
    EXPECT_EQ(engine->board.ppeokBonus, 1400);
    EXPECT_EQ(engine->board.ppeokBonusPaid, 1400);
    EXPECT_EQ(player.money, TavoInteger(1000000 + 700 + 1400));
    EXPECT_EQ(computer.money, TavoInteger(1000000 - 2100));
    EXPECT_EQ(seat(0).ppeokCount, 2);
    // Months are counted from zero here, so January is index 0 and February index 1.
    EXPECT_TRUE(seat(0).ppeokMonth[0]);
    EXPECT_TRUE(seat(0).ppeokMonth[1]);
    // Nothing is captured: the three cards stay on the floor.
    EXPECT_EQ(cards(*engine->board.slots[0]), (Cards{3, 1, 4}));
    // The slot keeps the order of arrival: floor card, hand card, drawn card.
    EXPECT_EQ(cards(*engine->board.slots[1]), (Cards{7, 5, 8}));
    EXPECT_EQ(seat(0).gwang.getCount() + seat(0).meong.getCount() + seat(0).pee.getCount(), 0);
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_NO_CAPTURE), 1);  // the second seat's turn in between
}

// The bonus owed and the bonus paid are kept apart: the first Ppeok is worth 700, but only the 500
// the computer has can move, and its money stops at zero instead of going negative.
TEST_F(TurnTest, PpeokBonusIsCappedAtThePoorOpponentsMoney) {
    computer.money = 500;
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {4, 39, 8}});
    answers({{REQUEST_HAND_CARD, 1}});
    play();
    EXPECT_EQ(engine->board.ppeokBonus, 700);
    EXPECT_EQ(engine->board.ppeokBonusPaid, 500);
    EXPECT_EQ(player.money, TavoInteger(1000500));
    EXPECT_EQ(computer.money, TavoInteger(0));

    // With the computer at zero the second bonus is still worked out as 1400, yet nothing is paid
    // and the player's money stays at 1000500.
    answers({{REQUEST_HAND_CARD, 46}, {REQUEST_HAND_CARD, 5}});
    play();
    EXPECT_EQ(engine->board.ppeokBonus, 1400);
    EXPECT_EQ(engine->board.ppeokBonusPaid, 0);
    EXPECT_EQ(player.money, TavoInteger(1000500));
}

// The hand holds both 1 and 2, so seat 0 can make the Ppeok with one and collect it with the
// other. Seat 1 needs pee to lose, hence the 16 on the pile: it takes 15, and together with 11
// gives seat 1 three pee.
TEST_F(TurnTest, TakingBackOwnPpeokStealsTwo) {
    deal({.floor = BASE_FLOOR,
          .starter = {1, 2, 5, 13, 17, 21, 33, 37, 41, 45},
          .other = {6, 9, 10, 14, 18, 22, 34, 38, 42, 46},
          .draws = {4, 16, 35}});
    // Seat 0 makes a Ppeok of January; seat 1 takes 10 11 and 15 16; seat 0 takes its own Ppeok back.
    answers({{REQUEST_HAND_CARD, 1}, {REQUEST_HAND_CARD, 10}, {REQUEST_HAND_CARD, 2}});
    play();
    const std::vector<S_EVENT> back = events(EVENT_NOTICE, NOTICE_PPEOK_TAKEN_BACK);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].value, 0);
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_PPEOK_TAKEN), 0);
    const std::vector<S_EVENT> steals = events(EVENT_MOVE, MOVE_STEAL_PEE);
    ASSERT_EQ(steals.size(), 2u);
    // Pee is stolen from the end of the victim's list. Seat 1 holds 11 16 15, so position 2 goes
    // first and position 1 next, and 11 is left.
    EXPECT_EQ(steals[0].msg.fromPos, 2);
    EXPECT_EQ(steals[0].msg.card, 15);
    EXPECT_EQ(steals[1].msg.fromPos, 1);
    EXPECT_EQ(steals[1].msg.card, 16);
    EXPECT_EQ(cards(seat(1).pee), (Cards{11}));
    EXPECT_EQ(seat(1).peeCount, 1);
    // Stolen pee lands before the cards captured from the slot, so 15 and 16 come ahead of 4 and
    // 3.
    EXPECT_EQ(cards(seat(0).pee), (Cards{15, 16, 4, 3}));
    EXPECT_EQ(seat(0).peeCount, 4);
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(0).ddi), (Cards{2}));
    EXPECT_EQ(engine->board.slots[0]->getCount(), 0);
}

// Seat 1 collects slot 0 (3 1 4) with its 2, and the drawn 39 finds no match. Seat 0 has captured
// nothing by then, so there is no pee to move and seat 1 ends with just the 4 and 3 of the slot.
TEST_F(TurnTest, TakingTheOthersPpeokStealsOne) {
    deal({.floor = BASE_FLOOR,
          .starter = {1, 5, 9, 13, 17, 21, 33, 37, 41, 45},
          .other = {2, 6, 10, 14, 18, 22, 34, 38, 42, 46},
          .draws = {4, 39}});
    answers({{REQUEST_HAND_CARD, 1}, {REQUEST_HAND_CARD, 2}});
    play();
    const std::vector<S_EVENT> taken = events(EVENT_NOTICE, NOTICE_PPEOK_TAKEN);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].value, 0);
    // The notice goes to the seat that takes the Ppeok, not to the one that made it.
    EXPECT_EQ(taken[0].user, engine->chairs[1].userId);
    EXPECT_EQ(cards(seat(1).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(1).pee), (Cards{4, 3}));
}

TEST_F(TurnTest, ThirdPpeokWinsTheRound) {
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {4}});
    play();
    // The count is set by hand once the deal is done, so one more Ppeok is the third and a single
    // turn is enough to end the round.
    engine->chairs[0].ppeokCount = 2;
    answers({{REQUEST_HAND_CARD, 1}});
    play();
    ASSERT_TRUE(roundOver());
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_WIN), 1);
    const std::vector<S_EVENT> ends = events(EVENT_END, END_WIN);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].user, PLAYER_ID);
    EXPECT_EQ(engine->board.winner, 0);
    // The win scores a fixed 7 points although nothing was captured. With a multiplier of 1 that
    // makes 700, which is paid on top of the 700 bonus because this Ppeok also falls on the first
    // turn.
    EXPECT_EQ(seat(0).score, 7);
    EXPECT_EQ(seat(0).multTotal, 1u);
    EXPECT_EQ(engine->board.roundMoney, TavoInteger(700));
    EXPECT_EQ(player.money, TavoInteger(1000000 + 700 + 700));  // first-turn bonus and the round
    EXPECT_EQ(player.wins, 1u);
    EXPECT_EQ(computer.losses, 1u);
    EXPECT_EQ(engine->step, STEP_WAIT_SEATS);
}

// Slot 0 starts with 3 and 4. The hand's 1 and the drawn 2 complete the month, so all four cards
// are captured at once and no choice between the two floor cards is asked.
TEST_F(TurnTest, DdadakTakesAllFour) {
    deal({.floor = {3, 4, 7, 11, 15, 19, 23, 27},
          .starter = BASE_FIRST,
          .other = {6, 10, 14, 18, 22, 31, 34, 38, 42, 46},
          .draws = {2}});
    answers({{REQUEST_HAND_CARD, 1}});
    play();
    const std::vector<S_EVENT> ddadak = events(EVENT_NOTICE, NOTICE_DDADAK);
    ASSERT_EQ(ddadak.size(), 1u);
    EXPECT_EQ(ddadak[0].value, 0);
    EXPECT_EQ(seat(0).ddadakCount, 1);
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(0).ddi), (Cards{2}));
    EXPECT_EQ(cards(seat(0).pee), (Cards{3, 4}));
    EXPECT_EQ(engine->board.slots[0]->getCount(), 0);
}

// No card of month 9 is on the floor, so 33 goes to slot 8, the first empty one, and the drawn 35
// matches it there.
TEST_F(TurnTest, JjokTakesTheCardAndItsMatch) {
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {35}});
    answers({{REQUEST_HAND_CARD, 33}});
    play();
    const std::vector<S_EVENT> jjok = events(EVENT_NOTICE, NOTICE_JJOK);
    ASSERT_EQ(jjok.size(), 1u);
    EXPECT_EQ(jjok[0].value, 8);
    EXPECT_EQ(seat(0).jjokCount, 1);
    EXPECT_EQ(cards(seat(0).meong), (Cards{33}));
    EXPECT_EQ(cards(seat(0).pee), (Cards{35}));
    // 33 is the Gukjun card. Capturing it sets the flag, but the question about its use is not put
    // at this low score.
    EXPECT_TRUE(seat(0).hasGukjun);
    EXPECT_EQ(count(EVENT_REQUEST, REQUEST_GUKJUN), 0);  // far from any target
}

// Both floor months come as four, so the starting seat takes the whole floor at the deal.
const Cards SWEPT_FLOOR = {1, 2, 3, 4, 5, 6, 7, 8};
// Each hand has one card of every month from 3 to 12, so no hand holds a set that would raise a
// question. 10 is kept out of both hands because it is the first card of the pile and must match
// the 9.
const Cards SWEEPER = {9, 13, 17, 21, 25, 29, 33, 37, 41, 45};
const Cards SWEPT_OTHER = {11, 14, 18, 22, 26, 30, 34, 38, 42, 46};

// The floor is already empty when 9 is played, so the drawn 10 makes a Jjok and clears the table
// in the same turn. 10 also completes Hongdan with the 2 and 6 swept up at the deal, which is
// where the score of 3 comes from.
TEST_F(TurnTest, SsulSweepsTheFloor) {
    deal({.floor = SWEPT_FLOOR, .starter = SWEEPER, .other = SWEPT_OTHER, .draws = {10}});
    answers({{REQUEST_HAND_CARD, 9}});
    play();
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_JJOK), 1);
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_SSUL), 1);
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_HONGDAN), 1);
    EXPECT_EQ(seat(0).ssulCount, 1);
    EXPECT_EQ(seat(0).hongdanCount, 3);
    EXPECT_EQ(seat(0).score, 3);
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1, 9}));
}

TEST_F(TurnTest, NoSsulOrJjokOnTheLastTurn) {
    deal({.floor = SWEPT_FLOOR, .starter = SWEEPER, .other = SWEPT_OTHER, .draws = {10}});
    play();
    // Leaves 9 as the only card in the hand, which makes this the seat's last turn. Trimming has
    // to wait until play() has dealt.
    trimHand(0, {9});
    answers({{REQUEST_HAND_CARD, 9}});
    play();
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_JJOK), 0);
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_SSUL), 0);
    EXPECT_EQ(seat(0).ssulCount, 0);
    EXPECT_EQ(seat(0).jjokCount, 0);
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1, 9}));  // the pair is still captured
    for (const auto& slot : engine->board.slots) EXPECT_EQ(slot->getCount(), 0);
}

// The same cards as a first-turn Ppeok, but played as the last card. The drawn 4 is not put on 3
// and 1 in slot 0; it goes to the empty slot 8, so the pair is captured normally and no Ppeok is
// counted.
TEST_F(TurnTest, LastCardDrawnCardIsLaidApart) {
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {4}});
    play();
    trimHand(0, {1});
    answers({{REQUEST_HAND_CARD, 1}});
    play();
    const std::vector<S_EVENT> drawn = events(EVENT_MOVE, MOVE_DRAW_SLOT);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].msg.toSlot, 8);
    EXPECT_EQ(cards(*engine->board.slots[8]), (Cards{4}));
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(0).pee), (Cards{3}));
    EXPECT_EQ(seat(0).ppeokCount, 0);
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_PPEOK_FIRST) + count(EVENT_NOTICE, NOTICE_PPEOK), 0);
}

TEST_F(TurnTest, LastCardWithNoEmptySlotStaysOnItsMonth) {
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {4}});
    play();
    trimHand(0, {1});
    int slot = 8;
    // One card each of months 9 to 12 fills slots 8 to 11, so the drawn 4 has nowhere to be laid
    // apart and must go to slot 0.
    for (unsigned char card : {35, 39, 43, 47}) pileCardToSlot(card, slot++);
    answers({{REQUEST_HAND_CARD, 1}, {REQUEST_DRAW_CHOICE, 1}});
    play();
    for (const S_EVENT& event : log) {
        if (event.kind != EVENT_MOVE) continue;
        // Moves that have no target slot carry -1. Any other value must be a real slot, even
        // though the search for an empty one fails in this turn.
        EXPECT_GE(event.msg.toSlot, -1);
        EXPECT_LT(event.msg.toSlot, SLOTS);
        if (event.type == MOVE_DRAW_SLOT) {
            EXPECT_EQ(event.msg.toSlot, 0);
        }
    }
    const std::vector<S_EVENT> choice = events(EVENT_REQUEST, REQUEST_DRAW_CHOICE);
    ASSERT_EQ(choice.size(), 1u);
    // The question is about slot 0, where the 4 can pair with either 3 or 1. Answer 1 takes the
    // bright.
    EXPECT_EQ(choice[0].value, 0);
    // Two of the three are taken, the other stays: no Ppeok on the last card.
    EXPECT_EQ(cards(*engine->board.slots[0]), (Cards{3}));
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(0).pee), (Cards{4}));
    EXPECT_EQ(seat(0).ppeokCount, 0);
}

// Seat 1 starts and ends its turn with the pee 8 7 12 11. Seat 0 then plays 1 while also holding
// 2, with 3 and 4 on the floor, so both hand cards go down together. The bomb takes the whole
// month and steals 11, the last pee of seat 1.
TEST_F(TurnTest, TwoCardBombLeavesADummyAndStealsAPee) {
    deal({.floor = {3, 4, 7, 11, 15, 19, 23, 27},
          .starter = PEE_FOR_SEAT1,
          .other = {1, 2, 5, 9, 13, 17, 21, 33, 37, 41},
          .draws = {12, 45}},
         1);
    answers({{REQUEST_HAND_CARD, 8}, {REQUEST_HAND_CARD, 1}});
    play();
    EXPECT_EQ(cards(seat(1).pee), (Cards{8, 7, 12}));
    EXPECT_EQ(seat(1).peeCount, 3);
    EXPECT_EQ(count(EVENT_MOVE, MOVE_BOMB2_FIRST), 1);
    const std::vector<S_EVENT> second = events(EVENT_MOVE, MOVE_BOMB2_SECOND);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].msg.card, 2);
    EXPECT_EQ(second[0].msg.toSlot, 0);
    const std::vector<S_EVENT> bomb = events(EVENT_NOTICE, NOTICE_BOMB);
    ASSERT_EQ(bomb.size(), 1u);
    EXPECT_EQ(bomb[0].value, 0);
    // A bomb counts as a shake as well, so it raises both counters and doubles the multiplier.
    EXPECT_EQ(seat(0).shakeCount, 1);
    EXPECT_EQ(seat(0).bombCount, 1);
    EXPECT_EQ(seat(0).multShake, 2u);
    EXPECT_EQ(cards(seat(0).pee), (Cards{11, 3, 4}));
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(0).ddi), (Cards{2}));
    // The played card's hole is gone after the turn; the dummy stays, sorted last.
    EXPECT_EQ(seat(0).hand.getCount(), 9);
    EXPECT_EQ(seat(0).hand.getCard(8), CARD_DUMMY);
    EXPECT_EQ(seat(0).hand.getMonthCount(MONTH_DUMMY), 1);
}

// Seat 0 holds 1, 2 and 4 against the single 3 on the floor. Three cards leave the hand and two
// dummies come in, so the count is 9 here too. The drawn 45 stays on the floor, where seat 1 takes
// it with 46 in the next turn.
TEST_F(TurnTest, ThreeCardBombThenTheDummiesArePlayed) {
    deal({.floor = BASE_FLOOR,
          .starter = PEE_FOR_SEAT1,
          .other = {1, 2, 4, 5, 9, 13, 17, 21, 33, 37},
          .draws = {12, 45, 39, 40}},
         1);
    answers({{REQUEST_HAND_CARD, 8}, {REQUEST_HAND_CARD, 1}});
    play();
    EXPECT_EQ(count(EVENT_MOVE, MOVE_BOMB3_FIRST), 1);
    EXPECT_EQ(count(EVENT_MOVE, MOVE_BOMB3_MORE), 2);
    EXPECT_EQ(seat(0).bombCount, 1);
    EXPECT_EQ(seat(0).hand.getCount(), 9);
    EXPECT_EQ(seat(0).hand.getMonthCount(MONTH_DUMMY), 2);
    EXPECT_EQ(cards(seat(0).gwang), (Cards{1}));
    EXPECT_EQ(cards(seat(0).ddi), (Cards{2}));
    EXPECT_EQ(seat(0).peeCount, 3);  // 3 and 4 captured, 11 stolen

    // A dummy only discards; then the seat draws as usual (40 takes 39).
    answers({{REQUEST_HAND_CARD, 46}, {REQUEST_HAND_CARD, CARD_DUMMY}});
    play();
    const std::vector<S_EVENT> discarded = events(EVENT_MOVE, MOVE_HAND_DUMMY);
    ASSERT_EQ(discarded.size(), 1u);
    EXPECT_EQ(discarded[0].msg.card, CARD_DUMMY);
    EXPECT_EQ(seat(0).hand.getCount(), 8);
    EXPECT_EQ(seat(0).hand.getMonthCount(MONTH_DUMMY), 1);
    EXPECT_TRUE(seat(0).pee.hasCard(39));
    EXPECT_TRUE(seat(0).pee.hasCard(40));
}

// Three cards of month 12 in the hand and none on the floor bring up the shake question as soon as
// one of them is played. Answer 0 accepts it. The shake only changes the multiplier; 45 is then
// laid in slot 8 like any other unmatched card.
TEST_F(TurnTest, ShakeThenPlay) {
    deal({.floor = BASE_FLOOR,
          .starter = {1, 5, 9, 13, 17, 21, 33, 45, 46, 47},
          .other = {2, 6, 10, 14, 18, 22, 34, 37, 38, 42},
          .draws = {35}});
    answers({{REQUEST_HAND_CARD, 45}, {REQUEST_SHAKE, 0}});
    play();
    const std::vector<S_EVENT> asked = events(EVENT_REQUEST, REQUEST_SHAKE);
    ASSERT_EQ(asked.size(), 1u);
    // The request and the notice name the month counted from one, unlike the zero-based index of
    // ppeokMonth.
    EXPECT_EQ(asked[0].value, 12);
    const std::vector<S_EVENT> shake = events(EVENT_NOTICE, NOTICE_SHAKE);
    ASSERT_EQ(shake.size(), 1u);
    EXPECT_EQ(shake[0].value, 12);
    EXPECT_EQ(seat(0).shakeCount, 1);
    EXPECT_EQ(seat(0).bombCount, 0);
    EXPECT_EQ(seat(0).multShake, 2u);
    EXPECT_EQ(seat(0).multTotal, 2u);
    EXPECT_EQ(cards(*engine->board.slots[8]), (Cards{45}));
    const std::vector<S_EVENT> nothing = events(EVENT_NOTICE, NOTICE_NO_CAPTURE);
    ASSERT_EQ(nothing.size(), 1u);
    EXPECT_EQ(nothing[0].value, 9);
}

TEST_F(TurnTest, DeclinedChongtongIsAskedToShake) {
    deal({.floor = BASE_FLOOR,
          .starter = {1, 5, 9, 13, 17, 21, 45, 46, 47, 48},
          .other = {2, 6, 10, 14, 18, 22, 33, 34, 37, 38},
          .draws = {35}});
    // The two answers read in opposite ways: 0 turns down the Chongtong, so the round goes on,
    // while 1 turns down the shake.
    answers({{REQUEST_CHONGTONG, 0}, {REQUEST_HAND_CARD, 45}, {REQUEST_SHAKE, 1}});
    play();
    EXPECT_EQ(types(EVENT_REQUEST), (std::vector<int>{REQUEST_CHONGTONG, REQUEST_HAND_CARD, REQUEST_SHAKE}));
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_SHAKE), 0);
    EXPECT_EQ(seat(0).shakeCount, 0);
    EXPECT_EQ(cards(*engine->board.slots[8]), (Cards{45}));
}

// Slot 0 holds two cards of January and a third one arrives, either from the hand or from the
// pile. The player is asked only when the two differ in kind; for 3 and 4 the engine picks by
// itself, taking 3 and leaving 4. In these deals answer 1 takes the bright 1 and answer 0 the pee
// 3.
TEST_F(TurnTest, ChoiceBetweenTwoFloorCards) {
    struct Case {
        const char* name;
        Cards floor;
        Cards first;
        Cards second;
        unsigned char play;
        unsigned char draw;
        int request;  // 0: no question
        int answer;
        Cards left;  // what stays in slot 0
        Cards pee;   // seat 0's pee afterwards
    };
    const Case cases[] = {
        {"hand card, take the bright",
         {1, 3, 7, 11, 15, 19, 23, 27},
         {4, 5, 9, 13, 17, 21, 33, 37, 41, 45},
         BASE_SECOND,
         4,
         35,
         REQUEST_HAND_CHOICE,
         1,
         {3},
         {4}},
        {"hand card, take the pee",
         {1, 3, 7, 11, 15, 19, 23, 27},
         {4, 5, 9, 13, 17, 21, 33, 37, 41, 45},
         BASE_SECOND,
         4,
         35,
         REQUEST_HAND_CHOICE,
         0,
         {1},
         {4, 3}},
        {"two plain pee: no question",
         {3, 4, 7, 11, 15, 19, 23, 27},
         BASE_FIRST,
         {2, 6, 10, 14, 18, 22, 31, 34, 38, 42},
         1,
         35,
         0,
         0,
         {4},
         {3}},
        {"drawn card",
         {1, 3, 7, 11, 15, 19, 23, 27},
         {2, 5, 9, 13, 17, 21, 33, 37, 41, 45},
         {6, 10, 14, 18, 22, 31, 34, 38, 42, 46},
         33,
         4,
         REQUEST_DRAW_CHOICE,
         1,
         {3},
         {4}},
    };
    // Every case plays a round of its own, so the seats are set up afresh and the log is emptied;
    // otherwise requests of earlier cases would be counted again.
    for (const Case& c : cases) {
        seatBoth();
        log.clear();
        deal({.floor = c.floor, .starter = c.first, .other = c.second, .draws = {c.draw}});
        answers({{REQUEST_HAND_CARD, c.play}});
        if (c.request != 0) answers({{c.request, c.answer}});
        play();
        const int asked =
            count(EVENT_REQUEST, REQUEST_HAND_CHOICE) + count(EVENT_REQUEST, REQUEST_DRAW_CHOICE);
        EXPECT_EQ(asked, c.request != 0 ? 1 : 0) << c.name;
        if (c.request != 0) {
            const std::vector<S_EVENT> request = events(EVENT_REQUEST, c.request);
            ASSERT_EQ(request.size(), 1u) << c.name;
            EXPECT_EQ(request[0].value, 0) << c.name;
        }
        EXPECT_EQ(cards(*engine->board.slots[0]), c.left) << c.name;
        EXPECT_EQ(cards(seat(0).pee), c.pee) << c.name;
    }
}

// Seat 1 first collects the pee 8 7 12 11. Playing 49 puts it straight into seat 0's pee and
// steals 11, and seat 0 keeps the turn.
TEST_F(TurnTest, BonusCardFromTheHandStealsAndIsReplaced) {
    deal({.floor = BASE_FLOOR,
          .starter = PEE_FOR_SEAT1,
          .other = {1, 5, 9, 13, 17, 21, 33, 37, 41, 49},
          .draws = {12, 45, 35}},
         1);
    answers({{REQUEST_HAND_CARD, 8}, {REQUEST_HAND_CARD, 49}});
    play();
    // The same seat is asked again, with the pile's top card in the bonus card's place.
    ASSERT_NE(pendingRequest(), nullptr);
    EXPECT_EQ(pendingRequest()->type, REQUEST_HAND_CARD);
    EXPECT_EQ(pendingRequest()->user, PLAYER_ID);
    EXPECT_EQ(cards(seat(0).pee), (Cards{49, 11}));
    // The bonus card counts as two pee, so 49 and 11 make 3. The list length and peeCount can
    // therefore differ.
    EXPECT_EQ(seat(0).peeCount, 3);
    EXPECT_EQ(seat(1).peeCount, 3);
    EXPECT_FALSE(seat(0).hand.hasCard(49));
    EXPECT_TRUE(seat(0).hand.hasCard(45));
    EXPECT_EQ(seat(0).hand.getCount(), 10);
    const std::vector<S_EVENT> replacement = events(EVENT_MOVE, MOVE_DRAW_HAND);
    ASSERT_EQ(replacement.size(), 1u);
    // 49 sat at the end of the hand, position 9, and 45 is drawn into that same position before
    // the hand is sorted again.
    EXPECT_EQ(replacement[0].msg.toPos, 9);
    EXPECT_EQ(replacement[0].msg.card, 45);
    EXPECT_EQ(log.back().kind, EVENT_MOVE);
    EXPECT_EQ(log.back().type, MOVE_HAND_SORTED);

    answers({{REQUEST_HAND_CARD, 45}});
    play();
    // Slot 1 is the lowest empty slot, since seat 1 took 7 and 8 from it.
    EXPECT_EQ(cards(*engine->board.slots[1]), (Cards{45}));
    EXPECT_EQ(seat(0).hand.getCount(), 9);
}

// Seat 0 draws 50 after its hand card. If that card met a match, 50 lies on the same slot and is
// captured with the pair; if not, it goes directly to the pee. In both cases it steals 11 from
// seat 1.
TEST_F(TurnTest, DrawnBonusCard) {
    struct Case {
        const char* name;
        unsigned char play;
        int bonusMove;
        Cards pee;
    };
    const Case cases[] = {
        {"captured with the hand card's slot", 1, MOVE_DRAW_SLOT, {50, 3, 11}},
        {"to the own pee when the hand card took nothing", 45, MOVE_DRAW_BONUS, {50, 11}},
    };
    for (const Case& c : cases) {
        seatBoth();
        log.clear();
        deal({.floor = BASE_FLOOR, .starter = PEE_FOR_SEAT1, .other = BASE_FIRST, .draws = {12, 50, 35}}, 1);
        answers({{REQUEST_HAND_CARD, 8}, {REQUEST_HAND_CARD, c.play}});
        play();
        bool bonusMoved = false;
        for (const S_EVENT& event : log) {
            bonusMoved |= event.kind == EVENT_MOVE && event.type == c.bonusMove && event.msg.card == 50;
        }
        EXPECT_TRUE(bonusMoved) << c.name;
        EXPECT_EQ(cards(seat(0).pee), c.pee) << c.name;
        EXPECT_EQ(cards(seat(1).pee), (Cards{8, 7, 12})) << c.name;
        // After a bonus card the seat draws once more. 35 has no match and goes to the lowest slot
        // emptied by seat 1: slot 1 in the first case, slot 2 in the second, where 45 already lies
        // in slot 1.
        EXPECT_TRUE(engine->board.slots[1]->hasCard(35) || engine->board.slots[2]->hasCard(35)) << c.name;
    }
}

TEST_F(TurnTest, InvalidHandCardAnswersAreAskedAgain) {
    deal({.floor = BASE_FLOOR, .starter = BASE_FIRST, .other = BASE_SECOND, .draws = {4}});
    play();
    // Taking the card out leaves a hole at position 3, and the hand still counts 10. The answers
    // flagged true are passed on as raw positions: one too high, one negative and one pointing at
    // the hole.
    const unsigned char hole = engine->chairs[0].hand.pickCard(3);
    answers({{REQUEST_HAND_CARD, 99, true}, {REQUEST_HAND_CARD, -1, true}, {REQUEST_HAND_CARD, 3, true}});
    play();
    EXPECT_EQ(count(EVENT_REQUEST, REQUEST_HAND_CARD), 3);
    // Asking again does not announce the turn again.
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_FIRST_TURN), 1);
    ASSERT_NE(pendingRequest(), nullptr);
    EXPECT_EQ(pendingRequest()->type, REQUEST_HAND_CARD);
    EXPECT_EQ(types(EVENT_MOVE).size(), events(EVENT_MOVE, MOVE_DEAL_SLOT).size() +
                                            events(EVENT_MOVE, MOVE_DEAL_HAND).size() + 2);  // the deal only
    EXPECT_EQ(engine->chairs[0].hand.getCount(), 10);
    // 51 cards less 8 on the floor and 20 in the hands: no card was drawn for a refused answer.
    EXPECT_EQ(engine->board.pile.getCount(), 23);

    engine->chairs[0].hand.insertCard(3, hole);
    answers({{REQUEST_HAND_CARD, 1}});
    play();
    EXPECT_EQ(count(EVENT_MOVE, MOVE_HAND_SLOT), 1);
}

// Runs the notice step alone on positions built by hand. A warning needs two cards of a set, the
// third not captured by the other seat, and more than one card left in the hand.
TEST_F(PositionTest, NoticesOfBrightsSetsAndWarnings) {
    struct Case {
        const char* name;
        Cards mine;
        Cards theirs;
        std::vector<int> notices;  // in queue order
        int handCount = 5;
        bool gwang3Given = false;
        bool theirHongdanWarned = false;
    };
    const Case cases[] = {
        {"three brights", {1, 9, 29}, {}, {NOTICE_GWANG3}},
        {"three with the rain bright", {1, 9, 45}, {}, {NOTICE_GWANG3_RAIN}},
        {"four brights", {1, 9, 29, 41}, {}, {NOTICE_GWANG4}},
        {"five brights", {1, 9, 29, 41, 45}, {}, {NOTICE_GWANG5}},
        {"three brights told before", {1, 9, 29}, {}, {}, 5, true},
        {"Hongdan", {2, 6, 10}, {}, {NOTICE_HONGDAN}},
        {"Cheongdan", {22, 34, 38}, {}, {NOTICE_CHEONGDAN}},
        {"Chodan", {14, 18, 26}, {}, {NOTICE_CHODAN}},
        {"Godori", {5, 13, 30}, {}, {NOTICE_GODORI}},
        {"Hongdan warning", {2, 6}, {}, {NOTICE_WARN_HONGDAN}},
        {"no warning when the other holds one", {2, 6}, {10}, {}},
        {"no warning on the last card", {2, 6}, {}, {}, 1},
        {"Godori warning", {5, 13}, {}, {NOTICE_WARN_GODORI}},
        {"cancelled warning", {10}, {2, 6}, {NOTICE_CANCEL_HONGDAN}, 5, false, true},
        {"all at once, in order",
         {1, 9, 29, 2, 6, 10, 5, 13},
         {},
         {NOTICE_GWANG3, NOTICE_HONGDAN, NOTICE_WARN_GODORI}},
    };
    for (const Case& c : cases) {
        seatBoth();
        give(0, c.mine);
        give(1, c.theirs);
        handOf(0, c.handCount);
        // The cases start in the middle of a round, so what was told on earlier turns is set
        // through these flags.
        engine->chairs[0].noticeGwang3 = c.gwang3Given;
        engine->chairs[1].reachHongdan = c.theirHongdanWarned;
        EXPECT_EQ(runStep(STEP_NOTICES, EVENT_NOTICE), c.notices) << c.name;
        EXPECT_EQ(engine->step, STEP_GOSTOP) << c.name;
        for (int i = 0; i < engine->getEventCount(); ++i) {
            const S_EVENT* event = engine->getEventMessage(i);
            // A cancel notice goes to the seat whose set was broken, the others to the seat on
            // turn. The test relies on the cancel types being numbered in one run from Hongdan to
            // Godori.
            const bool toOther = event->type >= NOTICE_CANCEL_HONGDAN && event->type <= NOTICE_CANCEL_GODORI;
            EXPECT_EQ(event->user, engine->chairs[toOther ? 1 : 0].userId) << c.name;
        }
        // Each is told once.
        EXPECT_TRUE(runStep(STEP_NOTICES, EVENT_NOTICE).size() == c.notices.size()) << c.name;
    }
    // The same cancellation without preset flags: the warning itself marks seat 0, and seat 1's
    // capture of 10 then clears the mark.
    seatBoth();
    give(0, {2, 6});
    handOf(0, 5);
    runStep(STEP_NOTICES, EVENT_NOTICE);
    EXPECT_TRUE(engine->chairs[0].reachHongdan);
    give(1, {10});
    engine->board.turn = 1;
    handOf(1, 5);
    // runStep reports every notice still in the queue, so the earlier warning must be removed
    // first.
    engine->events.clear();
    EXPECT_EQ(runStep(STEP_NOTICES, EVENT_NOTICE), std::vector<int>{NOTICE_CANCEL_HONGDAN});
    EXPECT_FALSE(engine->chairs[0].reachHongdan);
}

}  // namespace
}  // namespace Core::Gostop
