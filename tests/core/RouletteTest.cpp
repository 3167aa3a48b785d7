/*
 * Checks how the engine takes cards from one seat for the other, through pee steals and roulette
 * operations, and how item multipliers and bonus points enter the score. A test lays out piles
 * directly, calls an engine method and inspects the moves it queued. The piles change only when
 * those events are consumed, so the plan is checked before that and the piles and counters after
 * it. A move names its card by position in the pile, which makes the order of the queue part of
 * the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreMatgo.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::PositionTest;
using Cards = std::vector<unsigned char>;

// Keeps the pile's order, so comparing with an expected list checks where the cards lie as well as
// which ones are there.
Cards contents(const CoreCard& pile) {
    Cards out;
    for (int i = 0; i < pile.getCount(); ++i) out.push_back(pile.getCard(static_cast<unsigned char>(i)));
    return out;
}

class StealTest : public PositionTest {
protected:
    // fromPos of the queued pee steals, in queue order.
    std::vector<int> queuedSteals() const {
        // Reads the queue without consuming it, so it has to be called before consumeAll.
        std::vector<int> out;
        for (int i = 0; i < engine->getEventCount(); ++i) {
            const S_EVENT* event = engine->getEventMessage(i);
            if (event->kind == EVENT_MOVE && event->type == MOVE_STEAL_PEE) out.push_back(event->msg.fromPos);
        }
        return out;
    }
};

TEST_F(StealTest, PeeStealPlans) {
    struct Case {
        const char* name;
        Cards victim;
        int owed;
        std::vector<int> positions;
        Cards taken;  // in the thief's pile afterwards
    };
    // What is owed is a pee value, not a number of cards: 42, 48 and 49 count two, 51 counts
    // three. An exact fit beats overpaying, so {3, 4, 51} owing 2 gives up both singles, while
    // {51} owing 1 loses the triple. Positions fall within a plan: {3, 4, 42, 48, 51} owing 4
    // queues 3 and then 2, because taking 48 first leaves 42 still at position 2.
    const Case cases[] = {
        {"one from single and double: the single", {3, 42}, 1, {0}, {3}},
        {"two from single and double: the double", {3, 42}, 2, {1}, {42}},
        {"one from a lone double: the double", {42}, 1, {0}, {42}},
        {"four from two doubles: both", {42, 48}, 4, {1, 0}, {48, 42}},
        {"four with two doubles among others: the doubles", {3, 4, 42, 48, 51}, 4, {3, 2}, {48, 42}},
        {"three: the triple", {3, 51}, 3, {1}, {51}},
        {"two with a triple: two singles", {3, 4, 51}, 2, {1, 0}, {4, 3}},
        {"one from a lone triple: the triple", {51}, 1, {0}, {51}},
        {"two from one single: what there is", {3}, 2, {0}, {3}},
        {"from nothing", {}, 1, {}, {}},
        {"nothing owed", {3, 42}, 0, {}, {}},
        {"the last single first", {3, 42, 4}, 1, {2}, {4}},
        {"three from double, single, bonus double", {42, 3, 49}, 3, {2, 1}, {49, 3}},
    };
    for (const Case& c : cases) {
        seatBoth();
        give(1, c.victim);
        engine->getPeeCard(0, 1, c.owed);
        EXPECT_EQ(queuedSteals(), c.positions) << c.name;
        consumeAll();
        EXPECT_EQ(contents(engine->chairs[0].pee), c.taken) << c.name;
        // peeCount sums values rather than cards: 48 and 42 are two cards but make 4.
        int value = 0;
        for (unsigned char card : c.taken) value += cardPee(card);
        EXPECT_EQ(engine->chairs[0].peeCount, value) << c.name;
    }
}

// Both calls come before any move is consumed, so the pile still looks full to the second one,
// which has to allow for the moves already queued. After 4 leaves position 1, card 42 slides down
// into it.
TEST_F(StealTest, SecondStealInAStepPlansOnWhatTheFirstLeaves) {
    // Both owe one single: the second must not aim at the position the first empties (a double by then).
    give(1, {3, 4, 42});
    engine->getPeeCard(0, 1, 1);
    engine->getPeeCard(0, 1, 1);
    EXPECT_EQ(queuedSteals(), (std::vector<int>{1, 0}));
    consumeAll();
    EXPECT_EQ(contents(engine->chairs[0].pee), (Cards{4, 3}));
    EXPECT_EQ(contents(engine->chairs[1].pee), (Cards{42}));

    // The first takes the whole pile: the second has nothing left to plan on, and no move past the end.
    seatBoth();
    give(1, {3, 4});
    engine->getPeeCard(0, 1, 2);
    engine->getPeeCard(0, 1, 1);
    EXPECT_EQ(queuedSteals(), (std::vector<int>{1, 0}));
}

// Each captured bonus card steals one pee, and both steals are planned in the same step against
// {11, 12, 42}. They take 12 at position 1, then 11 at position 0, and the double stays behind
// with its value of 2.
TEST_F(StealTest, BonusCardsCapturedFromBothSlotsStealFromTheRightPile) {
    // The hand card's slot and the drawn card's slot each hold a pair and a bonus card.
    for (unsigned char card : {1, 3, 49}) engine->board.slots[0]->putCard(card);
    for (unsigned char card : {5, 7, 50}) engine->board.slots[1]->putCard(card);
    engine->board.refreshSlots();
    give(1, {11, 12, 42});
    handOf(0, 5);
    engine->board.turn = 0;
    engine->board.handSlot = 0;
    engine->board.drawSlot = 1;
    runStep(STEP_CAPTURE, EVENT_MOVE);
    EXPECT_EQ(queuedSteals(), (std::vector<int>{1, 0}));
    consumeAll();
    EXPECT_EQ(contents(engine->chairs[1].pee), (Cards{42}));
    EXPECT_EQ(engine->chairs[1].peeCount, 2);
    EXPECT_TRUE(engine->chairs[0].pee.hasCard(11));
    EXPECT_TRUE(engine->chairs[0].pee.hasCard(12));
    EXPECT_EQ(engine->step, STEP_SSUL_CHECK);
}

TEST_F(PositionTest, RouletteCardOperations) {
    using Operation = void (CoreMatgo::*)();
    struct Case {
        const char* name;
        Operation operation;
        // A pointer to member lets one case read the same pile on both chairs, since a card moves
        // between piles of the same sort.
        CoreCard S_CHAIR::*pile;
        Cards theirs;
        Cards left;   // the other seat keeps
        Cards taken;  // the seat to play receives, played back from the last position
    };
    // Some operations take only part of a pile. The double pee case moves 42, 48 and 52 but leaves
    // the bonus double 49, which belongs to the bonus pee case.
    const Case cases[] = {
        {"brights", &CoreMatgo::roulette_Gwang, &S_CHAIR::gwang, {1, 45}, {}, {45, 1}},
        {"animals", &CoreMatgo::roulette_Meong, &S_CHAIR::meong, {33, 5, 17}, {}, {17, 5, 33}},
        {"Godori", &CoreMatgo::roulette_Godori, &S_CHAIR::meong, {17, 5, 13}, {17}, {13, 5}},
        {"ribbons", &CoreMatgo::roulette_Ddi, &S_CHAIR::ddi, {2, 47}, {}, {47, 2}},
        {"Hongdan",
         &CoreMatgo::roulette_HongDan,
         &S_CHAIR::ddi,
         {2, 14, 6, 18, 22, 10},
         {14, 18, 22},
         {10, 6, 2}},
        {"Cheongdan", &CoreMatgo::roulette_ChuengDan, &S_CHAIR::ddi, {22, 2, 34, 38}, {2}, {38, 34, 22}},
        {"Chodan", &CoreMatgo::roulette_ChoDan, &S_CHAIR::ddi, {14, 47, 26}, {47}, {26, 14}},
        {"bonus pee", &CoreMatgo::roulette_BonusPee, &S_CHAIR::pee, {49, 3, 51}, {3}, {51, 49}},
        {"double pee", &CoreMatgo::roulette_2Pee, &S_CHAIR::pee, {42, 49, 3, 48, 52}, {49, 3}, {52, 48, 42}},
    };
    for (const Case& c : cases) {
        seatBoth();
        give(1, c.theirs);
        engine->calcScore(1, false);
        engine->board.turn = 0;
        // With a request already waiting, the operation has to put its moves ahead of it;
        // otherwise the player would be asked before the cards had moved.
        engine->makeEvent(Testing::PLAYER_ID, EVENT_REQUEST, 0, REQUEST_HAND_CARD, S_MSG{});
        (engine.get()->*c.operation)();
        const int moved = engine->getEventCount() - 1;
        EXPECT_EQ(moved, static_cast<int>(c.taken.size())) << c.name;
        for (int i = 0; i < moved; ++i) {
            const S_EVENT* move = engine->getEventMessage(i);
            EXPECT_EQ(move->kind, EVENT_MOVE) << c.name;
            EXPECT_EQ(move->msg.fromSeat, 1);
            EXPECT_EQ(move->msg.toSeat, 0);
            EXPECT_EQ(move->user, Testing::PLAYER_ID);
            // Positions must fall strictly, because each removal shifts the later cards down.
            // Hongdan takes positions 5, 2 and 0 of {2, 14, 6, 18, 22, 10}, and each is still
            // right when its turn comes.
            if (i > 0) {
                EXPECT_LT(move->msg.fromPos, engine->getEventMessage(i - 1)->msg.fromPos) << c.name;
            }
        }
        EXPECT_EQ(engine->getEventMessage(moved)->kind, EVENT_REQUEST) << "the waiting request stays behind";
        // Applies the head event and then pops it, exactly once per move, so the waiting request
        // is left unapplied.
        for (int i = 0; i < moved; ++i) {
            engine->setEventMessage(engine->getEventMessage(0));
            engine->popEventMessage();
        }
        EXPECT_EQ(contents(engine->chairs[1].*c.pile), c.left) << c.name;
        EXPECT_EQ(contents(engine->chairs[0].*c.pile), c.taken) << c.name;
    }
}

TEST_F(PositionTest, RouletteMovesKeepTheCountersAndScores) {
    give(1, {2, 6, 10, 22});
    give(1, {33, 5, 13});
    give(1, {42, 3});
    engine->calcScore(1, false);
    EXPECT_EQ(engine->chairs[1].score, 3);
    // The three operations are queued together without consuming in between. Each draws on a
    // different pile, so none of them shifts the positions another has planned.
    engine->roulette_HongDan();
    engine->roulette_Meong();
    engine->roulette_2Pee();
    consumeAll();
    const S_CHAIR& mine = engine->chairs[0];
    const S_CHAIR& theirs = engine->chairs[1];
    EXPECT_EQ(mine.hongdanCount, 3);
    EXPECT_EQ(theirs.hongdanCount, 0);
    EXPECT_EQ(theirs.cheongdanCount, 1);
    EXPECT_EQ(mine.godoriCount, 2);
    EXPECT_TRUE(mine.hasGukjun);
    EXPECT_FALSE(theirs.hasGukjun);
    EXPECT_EQ(mine.peeCount, 2);
    EXPECT_EQ(theirs.peeCount, 1);
    EXPECT_EQ(mine.score, 3);    // rescored by the putting half
    EXPECT_EQ(theirs.score, 0);  // and the taking half
}

TEST_F(PositionTest, ItemJackpotAndBonusPoints) {
    // Repeated roulette multipliers multiply instead of replacing each other: 100 * 100 = 10000,
    // for the seat to play only.
    engine->setMult_Roulette(100);
    engine->setMult_Roulette(100);
    EXPECT_EQ(engine->chairs[0].multRoulette, 10000u);
    EXPECT_EQ(engine->chairs[0].multTotal, 10000u);
    EXPECT_EQ(engine->chairs[1].multRoulette, 1u);

    // The jackpot applies to both seats, and the rescoring also picks up the Nagari doubling: 3 *
    // 2 = 6 for seat 1 and 10000 * 3 * 2 = 60000 for seat 0.
    engine->board.nagariCount = 1;
    engine->setMult_Jackpot(3);
    EXPECT_EQ(engine->chairs[0].multJackpot, 3u);
    EXPECT_EQ(engine->chairs[1].multJackpot, 3u);
    EXPECT_EQ(engine->chairs[1].multTotal, 6u);
    EXPECT_EQ(engine->chairs[0].multTotal, 60000u);

    // Hongdan gives 3 points and the bonus adds 4, for this seat alone.
    give(0, {2, 6, 10});
    engine->roulette_Score(4);
    EXPECT_EQ(engine->chairs[0].bonusPoints, 4);
    EXPECT_EQ(engine->chairs[0].score, 7);
    EXPECT_EQ(engine->chairs[1].bonusPoints, 0);

    // A new round starts from 1 again.
    engine->settingBoard();
    EXPECT_EQ(engine->chairs[0].multRoulette, 1u);
    EXPECT_EQ(engine->chairs[0].multJackpot, 1u);
    EXPECT_EQ(engine->chairs[0].bonusPoints, 0);
    EXPECT_EQ(engine->chairs[0].multTotal, 2u);  // the Nagari carried over
}

}  // namespace
}  // namespace Core::Gostop
