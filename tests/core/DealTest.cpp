/*
 * Checks the start of a round, from shuffling to the first turn: the order of the deal, bonus
 * cards on the floor, equal months gathered in one slot, and four of a month on the floor or in a
 * hand. Tests either seed the random stream or lay out a known deck with deal(), then let the
 * scripted fixture answer questions until a wanted step is reached. Results are read from the
 * piles and from the log of events that passed through the queue. Cards move as events are
 * consumed, so a step counts as reached only once the queue is empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/CoreMatgo.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::Answer;
using Testing::ScriptedTest;
using Cards = std::vector<unsigned char>;

// The helpers look at a table at rest. With a move still waiting, a card could be missing from
// every pile or lie in its old place.
class DealTest : public ScriptedTest {
protected:
    bool atStep(int wanted) const { return engine->step == wanted && engine->getEventCount() == 0; }
    void playToStep(int wanted) {
        playUntil([&] { return atStep(wanted); });
    }

    // Every id 1..51 exactly once among pile, hands, floor and capture piles.
    void expectEveryCardOnce() const {
        // Indexed by card id, with holes counted harmlessly at index 0. Call it only while ids up
        // to DECK_SIZE are on the table: a dummy or the converted September animal has a higher id
        // and no entry here.
        int seen[DECK_SIZE + 1] = {};
        const auto add = [&](const CoreCard& pile) {
            for (int i = 0; i < pile.getCount(); ++i) ++seen[pile.getCard(static_cast<unsigned char>(i))];
        };
        add(engine->board.pile);
        for (const auto& slot : engine->board.slots) add(*slot);
        for (const S_CHAIR& chair : engine->chairs) {
            for (const CoreCard* pile : {&chair.hand, &chair.gwang, &chair.meong, &chair.ddi, &chair.pee})
                add(*pile);
        }
        for (int id = 1; id <= DECK_SIZE; ++id)
            EXPECT_EQ(seen[id], 1) << "card " << id << "\n" << engine->toString();
    }
};

// The first two calls change the state without any event; only the third gives the screen
// something to show. It queues four cards, the first half of the floor, for slots 0 to 3.
TEST_F(DealTest, FirstProcessCallsLeadToTheDeal) {
    engine->process();
    EXPECT_EQ(engine->step, STEP_SHUFFLE);
    engine->process();
    EXPECT_EQ(engine->step, STEP_DEAL_FLOOR_FIRST);
    EXPECT_EQ(engine->getEventCount(), 0);
    EXPECT_EQ(engine->board.pile.getCount(), DECK_SIZE);
    EXPECT_TRUE(engine->roundNotice);
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const S_EVENT* move = engine->getEventMessage(i);
        EXPECT_EQ(move->kind, EVENT_MOVE);
        EXPECT_EQ(move->type, MOVE_DEAL_SLOT);
        // -1 stands for the top of the pile, just as popCard(-1) takes the last card.
        EXPECT_EQ(move->msg.fromPos, -1);
        EXPECT_EQ(move->msg.toSlot, i);
    }
}

TEST_F(DealTest, ShuffleIsTheForwardSwapOverTheSharedStream) {
    srand48(20240611);
    unsigned char expected[DECK_SIZE];
    for (int i = 0; i < DECK_SIZE; ++i) expected[i] = static_cast<unsigned char>(i + 1);
    // Place i is swapped with a place from i to the end. The last round has DECK_SIZE - i = 1 and
    // can only swap the card with itself, yet it still draws a number, which makes 51 draws.
    for (int i = 0; i < DECK_SIZE; ++i) std::swap(expected[i], expected[i + lrand48() % (DECK_SIZE - i)]);
    // The number after the shuffle serves as a probe: one draw more or less in the engine would
    // give a different one below.
    const long next = lrand48();

    // Seeding again puts the engine at the same point of the stream. Nothing it does before the
    // shuffle may draw a number.
    srand48(20240611);
    playToStep(STEP_DEAL_FLOOR_FIRST);
    EXPECT_EQ(cards(engine->board.pile), Cards(std::begin(expected), std::end(expected)));
    EXPECT_EQ(lrand48(), next) << "the shuffle draws exactly 51 numbers";
}

// Every card as likely in every place of the pile: the counts of 5100 shuffles against the 100 each place
// should get, as one chi-square figure (2500 degrees of freedom: mean 2500, deviation about 71).
TEST_F(DealTest, TheShuffleFavoursNoPlace) {
    constexpr int SHUFFLES = DECK_SIZE * 100;
    // A 51 by 51 table laid out flat: the row is the id minus one, the column the place in the
    // pile.
    std::vector<int> counts(DECK_SIZE * DECK_SIZE, 0);
    // A fixed seed gives the same figure on every run, so the test cannot fail by chance from time
    // to time.
    srand48(31);
    for (int n = 0; n < SHUFFLES; ++n) {
        engine->settingBoard();
        for (int pos = 0; pos < DECK_SIZE; ++pos)
            ++counts[(engine->board.pile.getCard(static_cast<unsigned char>(pos)) - 1) * DECK_SIZE + pos];
    }
    const double expected = static_cast<double>(SHUFFLES) / DECK_SIZE;
    double chiSquare = 0;
    for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    // Five deviations to either side allow figures between 2145 and 2855.
    EXPECT_LT(chiSquare, 2500 + 5 * 71);
    EXPECT_GT(chiSquare, 2500 - 5 * 71) << "too even for a random shuffle";
}

TEST_F(DealTest, AnyShuffleDealsTenEachAndEightToTheFloor) {
    for (long seed : {1L, 2L, 3L, 77L, 4096L}) {
        srand48(seed);
        seatBoth();
        // Stops before bonus cards leave the floor, so the counts hold for every shuffle: 10 + 10
        // + 8 cards are dealt and 51 - 28 = 23 remain.
        playToStep(STEP_BONUS_CHECK);
        EXPECT_EQ(engine->chairs[0].hand.getCount(), 10) << seed;
        EXPECT_EQ(engine->chairs[1].hand.getCount(), 10) << seed;
        EXPECT_EQ(engine->board.pile.getCount(), 23) << seed;
        for (int slot = 0; slot < DEAL_SLOTS; ++slot)
            EXPECT_EQ(engine->board.slots[slot]->getCount(), 1) << seed;
        expectEveryCardOnce();
    }
}

TEST_F(DealTest, DealOrderFollowsTheStartingSeat) {
    deal({.floor = {1, 5, 9, 13, 17, 21, 25, 29},
          .starter = {2, 6, 10, 14, 18, 22, 26, 30, 33, 37},
          .other = {3, 7, 11, 15, 19, 23, 27, 31, 34, 38}},
         1);
    playToStep(STEP_BONUS_CHECK);
    const std::vector<S_EVENT> handMoves = events(EVENT_MOVE, MOVE_DEAL_HAND);
    ASSERT_EQ(handMoves.size(), 20u);
    const int seats[] = {0, 1, 0, 1};  // the opponent of the starting seat gets five first
    for (int i = 0; i < 20; ++i) {
        // Five cards go out at a time, and the second round fills positions 5 to 9. Move 12, for
        // example, goes to seats[2] = 0 at position 12 % 5 + 5 = 7.
        EXPECT_EQ(handMoves[i].msg.toSeat, seats[i / 5]) << i;
        EXPECT_EQ(handMoves[i].msg.toPos, i % 5 + (i >= 10 ? 5 : 0)) << i;
        EXPECT_EQ(handMoves[i].msg.fromPos, -1);
    }
    EXPECT_EQ(cards(engine->chairs[1].hand), (Cards{2, 6, 10, 14, 18, 22, 26, 30, 33, 37}));
    EXPECT_EQ(cards(engine->chairs[0].hand), (Cards{3, 7, 11, 15, 19, 23, 27, 31, 34, 38}));
    // The floor list follows the slots in order, so its fifth card lies in slot 4.
    EXPECT_EQ(engine->board.slots[4]->getCard(0), 17);
}

TEST_F(DealTest, BonusCardOnTheFloorGoesToTheStarterAndTheSlotIsRefilled) {
    deal({.floor = {10, 20, 30, 49, 5, 15, 25, 35},
          .starter = {1, 6, 11, 14, 18, 22, 26, 31, 37, 41},
          .other = {2, 7, 12, 16, 19, 23, 27, 32, 38, 42},
          .draws = {50, 45}},
         1);
    playToStep(STEP_FLOOR_FOUR);
    // The refill for 49 is 50, again a bonus card, so the exchange has to repeat until an ordinary
    // card, 45, lies in the slot. The starter gets both, worth 2 + 2 pee.
    EXPECT_EQ(cards(engine->chairs[1].pee), (Cards{49, 50}));
    EXPECT_EQ(engine->chairs[1].peeCount, 4);
    EXPECT_EQ(engine->chairs[0].pee.getCount(), 0);
    EXPECT_EQ(cards(*engine->board.slots[3]), (Cards{45}));
    // Two refills came from the pile: 23 - 2 = 21.
    EXPECT_EQ(engine->board.pile.getCount(), 21);

    // After the eight floor deals: bonus away, refill (a bonus again), away, refill, then the floor layout.
    std::vector<int> sequence;
    int floorDeals = 0;
    for (const S_EVENT& event : log) {
        if (event.kind != EVENT_MOVE || event.type == MOVE_DEAL_HAND) continue;
        // The counter rises only for floor deals, since the type is tested first. This skips the
        // eight regular ones and keeps the refills.
        if (event.type == MOVE_DEAL_SLOT && ++floorDeals <= 8) continue;
        sequence.push_back(event.type);
        if (event.type == MOVE_DEAL_BONUS) {
            EXPECT_EQ(event.msg.fromSlot, 3);
            EXPECT_EQ(event.msg.toSeat, 1);
        }
        if (event.type == MOVE_DEAL_SLOT) {
            EXPECT_EQ(event.msg.toSlot, 3);
        }
    }
    // The merge event is sent although all eight floor months differ here, so its presence does
    // not mean that cards were moved together.
    EXPECT_EQ(sequence, (std::vector<int>{MOVE_DEAL_BONUS, MOVE_DEAL_SLOT, MOVE_DEAL_BONUS, MOVE_DEAL_SLOT,
                                          MOVE_FLOOR_MERGED, MOVE_HAND_SORTED}));
    expectEveryCardOnce();
}

TEST_F(DealTest, SameMonthFloorCardsGatherInTheLowestSlot) {
    deal({.floor = {3, 10, 20, 30, 5, 1, 25, 35},
          .starter = {2, 6, 11, 14, 18, 22, 26, 31, 37, 41},
          .other = {4, 7, 12, 16, 19, 23, 27, 32, 38, 42}});
    playToStep(STEP_FLOOR_FOUR);
    // 3 and 1 are both month 1. Slot 0 keeps its place and takes in the card from slot 5, which is
    // left empty.
    EXPECT_EQ(cards(*engine->board.slots[0]), (Cards{3, 1}));
    EXPECT_EQ(engine->board.slots[5]->getCount(), 0);
    EXPECT_EQ(count(EVENT_MOVE, MOVE_FLOOR_MERGED), 1);
    // Each card counts once, when it lands; gathering them in one slot must not count it again.
    EXPECT_EQ(engine->board.monthSeen[0], 2);
}

TEST_F(DealTest, FourOfAMonthOnTheFloorGoToTheStarter) {
    deal({.floor = {1, 10, 2, 20, 3, 30, 4, 35},
          .starter = {5, 6, 9, 13, 17, 21, 25, 29, 37, 41},
          .other = {7, 11, 14, 18, 22, 26, 31, 38, 42, 45}},
         1);
    playToStep(STEP_HAND_CARD);
    std::vector<S_EVENT> captures;
    for (const S_EVENT& event : log) {
        // Relies on the order of the move constants: no move of the deal other than a capture may
        // have a value from MOVE_CAPTURE_GWANG upwards.
        if (event.kind == EVENT_MOVE && event.type >= MOVE_CAPTURE_GWANG) captures.push_back(event);
    }
    ASSERT_EQ(captures.size(), 4u);
    const int types[] = {MOVE_CAPTURE_GWANG, MOVE_CAPTURE_DDI, MOVE_CAPTURE_PEE, MOVE_CAPTURE_PEE};
    const unsigned char ids[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(captures[i].type, types[i]);
        EXPECT_EQ(captures[i].msg.card, ids[i]);
        EXPECT_EQ(captures[i].msg.toSeat, 1);
        EXPECT_EQ(captures[i].msg.fromSlot, 0);
        // Positions run from 3 down to 0, so each capture takes the last card of the slot and the
        // positions still to come do not shift.
        EXPECT_EQ(captures[i].msg.fromPos, 3 - i);
    }
    EXPECT_EQ(cards(engine->chairs[1].pee), (Cards{3, 4}));
    EXPECT_EQ(engine->chairs[1].peeCount, 2);
    EXPECT_EQ(engine->board.slots[0]->getCount(), 0);
    EXPECT_EQ(engine->chairs[0].gwang.getCount(), 0);
}

// The starter holds months 3 and 7 complete, the other seat month 12. Questions go through the
// starter's months first, then the opponent's. A 1 declares and ends the questions, a 0 moves on
// to the next one, and after three refusals the first turn begins.
TEST_F(DealTest, ChongtongQuestionsComeMonthByMonthForBothSeats) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int finalStep;
        int winner;  // turn at the end; -1: the first turn begins
        int noticeMonth;
    };
    const Case cases[] = {
        {"both months declined, then the opponent's", {{2, 0}, {2, 0}, {2, 0}}, STEP_HAND_CARD, -1, 0},
        {"first month declared", {{2, 1}}, STEP_CHONGTONG, 0, 3},
        {"second month declared", {{2, 0}, {2, 1}}, STEP_CHONGTONG, 0, 7},
        {"opponent declares", {{2, 0}, {2, 0}, {2, 1}}, STEP_CHONGTONG, 1, 12},
    };
    for (const Case& c : cases) {
        seatBoth();
        // events() reads the log, so questions from the previous case would otherwise be counted
        // again.
        log.clear();
        script.assign(c.answers.begin(), c.answers.end());
        deal({.floor = {1, 5, 13, 17, 21, 29, 33, 37},
              .starter = {9, 10, 11, 12, 25, 26, 27, 28, 2, 6},
              .other = {45, 46, 47, 48, 3, 7, 14, 18, 22, 30}});
        // Waits for either outcome, since both STEP_HAND_CARD and STEP_CHONGTONG satisfy the
        // comparison.
        playUntil([&] { return engine->getEventCount() == 0 && engine->step >= STEP_HAND_CARD; });
        EXPECT_EQ(engine->step, c.finalStep) << c.name;
        EXPECT_TRUE(script.empty()) << c.name;
        const std::vector<S_EVENT> asked = events(EVENT_REQUEST, REQUEST_CHONGTONG);
        const int months[] = {3, 7, 12};
        // Runs over the questions really asked, as a case that declares early has fewer than
        // three.
        for (std::size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].value, months[i]) << c.name;
            EXPECT_EQ(asked[i].user, i < 2 ? engine->chairs[0].userId : engine->chairs[1].userId) << c.name;
        }
        const std::vector<S_EVENT> declared = events(EVENT_NOTICE, NOTICE_CHONGTONG);
        if (c.winner < 0) {
            EXPECT_TRUE(declared.empty()) << c.name;
            EXPECT_EQ(engine->board.turn, 0);
        } else {
            ASSERT_EQ(declared.size(), 1u) << c.name;
            EXPECT_EQ(declared[0].value, c.noticeMonth) << c.name;
            EXPECT_EQ(declared[0].user, engine->chairs[c.winner].userId) << c.name;
            EXPECT_EQ(engine->board.turn, c.winner) << c.name;
        }
        // A used answer has to be cleared, or the next question would find it and take it as its
        // own.
        EXPECT_EQ(engine->board.answer, ANSWER_NONE) << c.name;
    }
}

// 5 is neither yes nor no. The engine must repeat the question for the same month, 3, and not
// treat the answer as a refusal.
TEST_F(DealTest, ChongtongQuestionIsAskedAgainAfterAnUnusableAnswer) {
    answers({{REQUEST_CHONGTONG, 5}, {REQUEST_CHONGTONG, 0}});
    deal({.floor = {1, 5, 13, 17, 21, 29, 33, 37},
          .starter = {9, 10, 11, 12, 25, 2, 6, 14, 18, 22},
          .other = {45, 46, 47, 3, 7, 26, 30, 34, 38, 41}});
    playToStep(STEP_HAND_CARD);
    const std::vector<S_EVENT> asked = events(EVENT_REQUEST, REQUEST_CHONGTONG);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].value, 3);
    EXPECT_EQ(asked[1].value, 3);
}

// Sorts by id, drops holes and so shortens the hand: six entries with one hole become five.
// Dummies have the highest id here and therefore end up behind the bonus cards, and equal ids are
// all kept.
TEST_F(DealTest, SortHandCard) {
    struct Case {
        Cards hand;
        Cards sorted;
    };
    const Case cases[] = {
        {{12, 0, 1, 49, 53, 2}, {1, 2, 12, 49, 53}},
        {{0, 0, 48, 45, 50, 49}, {45, 48, 49, 50}},  // two holes in a row both go
        {{53, 51, 33, 36}, {33, 36, 51, 53}},
        {{53, 1, 0, 53, 2}, {1, 2, 53, 53}},  // the dummies of a bomb
        {{12, 7, 12, 0}, {7, 12, 12}},        // an id twice cannot be dealt, but is kept
        {{}, {}},
    };
    for (const Case& c : cases) {
        CoreCard& hand = engine->chairs[0].hand;
        hand.clean();
        for (unsigned char card : c.hand) hand.putCard(card);
        // The hand is filled directly and sorted by a direct call, so no move event takes part.
        engine->sortHandCard(0);
        EXPECT_EQ(cards(hand), c.sorted);
    }
}

TEST_F(DealTest, FindIndexSlot) {
    engine->board.slots[0]->putCard(13);
    engine->board.slots[2]->putCard(45);
    engine->board.slots[2]->putCard(50);
    // The cards were put into the slots without a move, so the board has to be refreshed before
    // the lookups. The same goes for the second refresh below.
    engine->board.refreshSlots();
    EXPECT_EQ(engine->findIndexSlot(CARD_NONE), -1);
    EXPECT_EQ(engine->findIndexSlot(14), 0);
    // 48 is month 12 and matches slot 2 by its first card, 45, although the bonus card 50 lies on
    // top of it.
    EXPECT_EQ(engine->findIndexSlot(48), 2);
    EXPECT_EQ(engine->findIndexSlot(1), 1);   // first empty slot
    EXPECT_EQ(engine->findIndexSlot(49), 1);  // no slot starts with a bonus card
    EXPECT_TRUE(engine->isPairCard(16));
    // Card 1 would find an empty slot to lie in, but a pair needs a card of the same month on the
    // floor.
    EXPECT_FALSE(engine->isPairCard(1));
    EXPECT_FALSE(engine->isPairCard(50));
    EXPECT_FALSE(engine->isPairCard(CARD_NONE));
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (engine->board.slots[slot]->getCount() == 0)
            engine->board.slots[slot]->putCard(static_cast<unsigned char>(4 * slot + 1));
    }
    engine->board.refreshSlots();
    EXPECT_EQ(engine->findIndexSlot(49), -1);  // every slot holds another month
}

}  // namespace
}  // namespace Core::Gostop
