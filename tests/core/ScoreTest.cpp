/*
 * Checks scoring, from the points and multipliers of a position to the money and records of
 * finished rounds. The position tests lay out piles and counters, then call calcScore or
 * calcResult directly, or run the Go or Stop step and answer its requests. An answer takes effect
 * at the next process call, and queued events have to be consumed before the step can build on
 * them. The round tests at the end script whole deals instead and follow what carries over from
 * one round to the next, such as the Nagari and push doublings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreMatgo.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::Answer;
using Testing::PositionTest;
using Testing::ScriptedTest;
using Cards = std::vector<unsigned char>;

// These 22 cards count one pee each. The doubles 42 and 48 are left out, so the number of cards
// taken from here equals their pee value.
const Cards SINGLE_PEE = {3, 4, 7, 8, 11, 12, 15, 16, 19, 20, 23, 24, 27, 28, 31, 32, 35, 36, 39, 40, 43, 44};

// The range is not checked, so from + n must not exceed 22. Seats sharing a position need slices
// that do not overlap, as with (0, 12) and (12, 8).
Cards singlePee(int from, int n) {
    return Cards(SINGLE_PEE.begin() + from, SINGLE_PEE.begin() + from + n);
}

Cards join(std::initializer_list<Cards> parts) {
    Cards out;
    for (const Cards& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST_F(PositionTest, ScoringTable) {
    // Rows are filled by position, so a row that sets a late field must spell out the defaults
    // before it. The order of these members is therefore part of the table.
    struct Case {
        const char* name;
        Cards mine;
        Cards theirs;
        int score;
        std::uint64_t mult;
        int goCount = 0;
        int shakeCount = 0;
        int ppeokCount = 0;
        int instantScore = 0;
        int bonusPoints = 0;
        int theirGoCount = 0;
        bool withGoBak = false;
        int nagari = 0;
        int push = 0;
    };
    // Ribbons and animals score from five cards and pee from ten, one point more for each further
    // one: ten ribbons give 6 and 12 pee give 3. Three Go calls add 2 points and double once, five
    // add 2 and double three times. Each shake, Nagari and push doubles too, but the push factor
    // stops at 10000, where 14 pushes would give 16384. Three Ppeok or a Chongtong replace the
    // points of the piles: the Ppeok row scores 7 although it holds three brights, and only its
    // Nagari still doubles.
    const Case cases[] = {
        {"three brights", {1, 9, 29}, {41}, 3, 1},
        {"three brights with the rain bright", {1, 9, 45}, {41}, 2, 1},
        {"four brights", {1, 9, 29, 45}, {41}, 4, 1},
        {"five brights, Gwang-bak", {1, 9, 29, 41, 45}, {}, 15, 2},
        {"three brights against none: Gwang-bak", {1, 9, 29}, {}, 3, 2},
        {"two brights", {1, 9}, {}, 0, 1},
        {"ten ribbons with every set", {2, 6, 10, 14, 18, 26, 22, 34, 38, 47}, {}, 6 + 9, 1},
        {"five ribbons, no set", {2, 6, 14, 22, 47}, {}, 1, 1},
        {"Hongdan", {2, 6, 10}, {}, 3, 1},
        {"seven animals with Godori: Meong-bak", {5, 13, 17, 21, 25, 30, 37}, {}, 3 + 5, 2},
        {"five animals", {17, 21, 25, 37, 46}, {}, 1, 1},
        {"September animal is an animal, not pee", {33, 17, 21, 25, 37}, {}, 1, 1},
        {"12 pee against none: no Pee-bak", singlePee(0, 12), {}, 3, 1},
        {"12 pee against 7: Pee-bak", singlePee(0, 12), singlePee(12, 7), 3, 2},
        {"12 pee against 8: no Pee-bak", singlePee(0, 12), singlePee(12, 8), 3, 1},
        {"10 pee with doubles and bonus against 1", join({{42, 48, 51}, singlePee(0, 3)}), singlePee(3, 1), 1,
         2},
        {"9 pee", singlePee(0, 9), singlePee(9, 1), 0, 1},
        {"converted September animal counts two", join({{52}, singlePee(0, 8)}), {}, 1, 1},
        {"three Go calls", {}, {}, 2, 2, 3},
        {"five Go calls", {}, {}, 2, 8, 5},
        {"one shake and one bomb", {}, {}, 0, 4, 0, 2},
        {"Nagari twice and a push", {}, {}, 0, 8, 0, 0, 0, 0, 0, 0, false, 2, 1},
        {"push multiplier capped", {}, {}, 0, 10000, 0, 0, 0, 0, 0, 0, false, 0, 14},
        {"push multiplier stays capped", {}, {}, 0, 10000, 0, 0, 0, 0, 0, 0, false, 0, 40},
        {"three Ppeok: 7 points, no category or shake", {1, 9, 29}, {}, 7, 2, 3, 1, 3, 0, 0, 0, true, 1},
        {"Chongtong", {5, 13, 30}, {}, 10, 1, 0, 1, 0, 10},
        {"bonus points", {2, 6, 10}, {}, 3 + 4, 1, 0, 0, 0, 0, 4},
        {"Go-bak for the winner", {}, {}, 0, 2, 0, 0, 0, 0, 0, 1, true},
        {"no Go-bak while playing", {}, {}, 0, 1, 0, 0, 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The rows share one position, so both chairs are emptied first. The board's Nagari and
        // push counts are not part of a chair and are overwritten in every row below.
        engine->chairs[0].clean();
        engine->chairs[1].clean();
        give(0, c.mine);
        give(1, c.theirs);
        S_CHAIR& chair = engine->chairs[0];
        chair.goCount = c.goCount;
        chair.shakeCount = c.shakeCount;
        chair.ppeokCount = c.ppeokCount;
        chair.instantScore = c.instantScore;
        chair.bonusPoints = c.bonusPoints;
        engine->chairs[1].goCount = c.theirGoCount;
        engine->board.nagariCount = c.nagari;
        engine->board.pushCount = c.push;
        // The flag decides whether the other seat's Go calls count: with one such call the total
        // is 2 when it is set and 1 when it is not.
        engine->calcScore(0, c.withGoBak);
        EXPECT_EQ(chair.score, c.score) << c.name;
        EXPECT_EQ(chair.multTotal, c.mult) << c.name;
        EXPECT_EQ(chair.opponent, 1) << c.name;
    }
}

// The total is the product of the separate factors, here 4 * 2 * 4 * 2 = 64 for Go, shake, Nagari
// and push.
TEST_F(PositionTest, MultiplierFields) {
    S_CHAIR& chair = engine->chairs[0];
    chair.goCount = 4;
    chair.shakeCount = 1;
    engine->board.nagariCount = 2;
    engine->board.pushCount = 1;
    engine->calcScore(0, false);
    EXPECT_EQ(chair.multGo, 4u);
    EXPECT_EQ(chair.multShake, 2u);
    EXPECT_EQ(chair.multNagari, 4u);
    EXPECT_EQ(chair.multPush, 2u);
    EXPECT_EQ(chair.multTotal, 64u);
    EXPECT_EQ(chair.score, 2);

    // A third Ppeok wipes the seat's Go calls and brings the target back to 7. The Go and shake
    // factors fall to 1, so only the Nagari's 4 and the push's 2 remain, giving 8.
    chair.ppeokCount = 3;
    chair.goTarget = 12;
    engine->calcScore(0, false);
    EXPECT_EQ(chair.goCount, 0);
    EXPECT_EQ(chair.goTarget, 7);
    EXPECT_EQ(chair.multGo, 1u);
    EXPECT_EQ(chair.multShake, 1u);
    EXPECT_EQ(chair.multTotal, 8u);
}

// The full amount is score times multiplier times 100, so 7 * 4 * 100 = 2800. A loser with less
// pays what is there, while roundMoneyFull still records the uncapped sum.
TEST_F(PositionTest, StopMovesTheMoneyUpToTheLosersMoney) {
    struct Case {
        long loserMoney;
        long moved;
    };
    for (const Case& c : {Case{1000000, 2800}, Case{1000, 1000}, Case{0, 0}}) {
        seatBoth();
        computer.money = c.loserMoney;
        // The player's money carries over between cases, so the gain is measured from its value at
        // the start of each case.
        const TavoInteger playerBefore = player.money;
        give(0, singlePee(0, 16));  // 7 points
        engine->chairs[0].shakeCount = 2;
        engine->board.turn = 0;
        engine->calcResult();
        EXPECT_EQ(engine->chairs[0].score, 7);
        EXPECT_EQ(engine->chairs[0].multTotal, 4u);
        EXPECT_EQ(engine->board.roundMoneyFull, TavoInteger(2800));
        EXPECT_EQ(engine->board.roundMoney, TavoInteger(c.moved));
        EXPECT_EQ(player.money, playerBefore + TavoInteger(c.moved));
        EXPECT_EQ(computer.money, TavoInteger(c.loserMoney - c.moved));
        EXPECT_EQ(engine->board.winner, 0);
    }
    // seatBoth resets the position but not the players' records, so these add up over the three
    // cases. The round that moved no money counts as a win as well.
    EXPECT_EQ(player.games, 3u);
    EXPECT_EQ(player.wins, 3u);
    EXPECT_EQ(player.winStreak, 3u);
    EXPECT_EQ(player.bestMultiplier, 4u);
    EXPECT_EQ(computer.losses, 3u);
    EXPECT_EQ(computer.winStreak, 0u);
}

TEST_F(PositionTest, RoundRecordsAcrossRounds) {
    computer.winStreak = 3;
    player.bestMultiplier = 9;
    engine->board.nagariCount = 2;
    // calcResult takes the seat to play as the winner, so setting the turn is what makes the
    // computer win here.
    engine->board.turn = 1;
    engine->calcResult();
    EXPECT_EQ(engine->board.nagariCount, 0);
    EXPECT_EQ(computer.wins, 1u);
    EXPECT_EQ(computer.winStreak, 4u);
    EXPECT_EQ(player.losses, 1u);
    EXPECT_EQ(player.bestMultiplier, 9u);
    EXPECT_EQ(computer.bestMultiplier, 4u);  // the Nagari doublings of the won round

    // A draw raises the Nagari count again, from the 0 that the won round left to 1, and counts as
    // a game for both players.
    engine->calcDraw();
    EXPECT_EQ(player.games, 2u);
    EXPECT_EQ(player.draws, 1u);
    EXPECT_EQ(computer.draws, 1u);
    EXPECT_EQ(engine->board.nagariCount, 1);
}

TEST_F(PositionTest, LosersSeptemberAnimalKeepsItOutOfPeeBak) {
    struct Case {
        const char* name;
        int loserPee;
        int winnerPee;
        bool converted;
    };
    // Pee-bak hits a loser with 1 to 7 pee once the winner has at least 10. The animal adds two as
    // pee, so it is turned only where that helps: 6 becomes 8 and 7 becomes 9, but 5 would only
    // reach 7. With 8, or against a winner with 9, there is nothing to escape.
    const Case cases[] = {
        {"6 pee", 6, 12, true},
        {"7 pee", 7, 12, true},
        {"5 pee", 5, 12, false},
        {"8 pee", 8, 12, false},
        {"winner without pee points", 6, 9, false},
    };
    for (const Case& c : cases) {
        seatBoth();
        give(0, singlePee(0, c.winnerPee));
        give(1, join({{33}, singlePee(c.winnerPee, c.loserPee)}));
        engine->calcScore(0, false);  // as every turn leaves it
        engine->calcScore(1, false);
        engine->board.turn = 0;
        engine->calcResult();
        const S_CHAIR& loser = engine->chairs[1];
        EXPECT_EQ(loser.pee.hasCard(CARD_GUKJUN_PEE), c.converted) << c.name;
        EXPECT_EQ(loser.meong.hasCard(CARD_GUKJUN), !c.converted) << c.name;
        EXPECT_EQ(loser.hasGukjun, !c.converted) << c.name;
        EXPECT_EQ(loser.peeCount, c.loserPee + (c.converted ? 2 : 0)) << c.name;
        // Uses the loser's count after any conversion, because that is the count the multiplier
        // has to reflect.
        const bool peeBak = c.winnerPee >= 10 && loser.peeCount >= 1 && loser.peeCount <= 7;
        EXPECT_EQ(engine->chairs[0].multPeeBak, peeBak ? 2u : 1u) << c.name;
        EXPECT_EQ(engine->getEventCount(), 0) << "moved directly, without an event";
    }
}

// score 7, as double pee 9: {33 5 13 30} Godori 5 + 11 pee 2.
const Cards GUKJUN_BOTH = join({{33, 5, 13, 30}, singlePee(0, 11)});
// score 7, as double pee 6: five animals with Godori 6, five ribbons 1, 7 pee.
const Cards GUKJUN_ONLY_AS_ANIMAL = join({{33, 5, 13, 30, 17, 2, 14, 22, 47, 26}, singlePee(0, 7)});
// score 6, as double pee 8: Godori 5, five ribbons 1, 9 pee.
const Cards GUKJUN_ONLY_AS_PEE = join({{33, 5, 13, 30, 2, 14, 22, 47, 26}, singlePee(0, 9)});
// Scores nothing either way: one animal with 5 pee, or 7 pee once the card is turned.
const Cards GUKJUN_NEITHER = join({{33}, singlePee(0, 5)});

// The step compares both readings of the card with the target of 7. On the last card a single
// reading that reaches it is chosen without asking, and the question comes only if both do. With
// cards left in hand, one reading that reaches it is enough to ask. If neither does, the card
// stays undecided and the turn ends.
TEST_F(PositionTest, SeptemberAnimalQuestionAndItsAutomaticCases) {
    struct Case {
        const char* name;
        int handCount;
        Cards piles;
        std::vector<int> requests;
        std::vector<int> moves;
        std::vector<int> notices;
        int nextStep;
        bool undecided;  // hasGukjun afterwards
    };
    const Case cases[] = {
        {"last card, both reach: asked", 1, GUKJUN_BOTH, {REQUEST_GUKJUN}, {}, {}, STEP_GOSTOP, true},
        {"last card, only as an animal: kept, then stop",
         1,
         GUKJUN_ONLY_AS_ANIMAL,
         {},
         {},
         {NOTICE_WIN},
         STEP_ROUND_WON,
         false},
        {"last card, only as pee: turned",
         1,
         GUKJUN_ONLY_AS_PEE,
         {},
         {MOVE_GUKJUN_PEE},
         {},
         STEP_GOSTOP,
         false},
        {"last card, neither: left for later", 1, GUKJUN_NEITHER, {}, {}, {}, STEP_END_TURN, true},
        {"not last, one reaches: asked", 5, GUKJUN_ONLY_AS_PEE, {REQUEST_GUKJUN}, {}, {}, STEP_GOSTOP, true},
        {"not last, neither: not asked", 5, GUKJUN_NEITHER, {}, {}, {}, STEP_END_TURN, true},
    };
    for (const Case& c : cases) {
        seatBoth();
        give(0, c.piles);
        handOf(0, c.handCount);
        handOf(1, 5);
        engine->board.turn = 0;
        EXPECT_EQ(runStep(STEP_GOSTOP, EVENT_REQUEST), c.requests) << c.name;
        EXPECT_EQ(engine->step, c.nextStep) << c.name;
        // The flag falls as soon as the choice is made: in the case that turns the card it is
        // already false while the move still waits in the queue.
        EXPECT_EQ(engine->chairs[0].hasGukjun, c.undecided) << c.name;
        std::vector<int> moves, notices;
        // runStep reported only the requests, so the other events are collected here from the
        // queue, which scanning leaves untouched.
        for (int i = 0; i < engine->getEventCount(); ++i) {
            const S_EVENT* event = engine->getEventMessage(i);
            if (event->kind == EVENT_MOVE) moves.push_back(event->type);
            if (event->kind == EVENT_NOTICE) notices.push_back(event->type);
        }
        EXPECT_EQ(moves, c.moves) << c.name;
        EXPECT_EQ(notices, c.notices) << c.name;
    }
}

TEST_F(PositionTest, SeptemberAnimalAnswers) {
    // Turned into a double pee: the card moves, the step runs again and then asks Go or Stop.
    give(0, GUKJUN_BOTH);
    handOf(0, 5);
    handOf(1, 5);
    runStep(STEP_GOSTOP, EVENT_REQUEST);
    // Answer 0 turns the card and 1 keeps it as an animal.
    answerHead(0);
    ASSERT_EQ(engine->getEventCount(), 0);
    // This call queues only the move. The score has to rise from 7 to 9 first, so Go or Stop is
    // asked by a second process call, after the move has been consumed.
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->type, MOVE_GUKJUN_PEE);
    consumeAll();
    EXPECT_TRUE(engine->chairs[0].pee.hasCard(CARD_GUKJUN_PEE));
    EXPECT_EQ(engine->chairs[0].score, 9);
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->type, REQUEST_GOSTOP);

    // Kept as an animal: Go or Stop is asked in the same step, and the animal is never asked about again.
    seatBoth();
    give(0, GUKJUN_BOTH);
    handOf(0, 5);
    handOf(1, 5);
    runStep(STEP_GOSTOP, EVENT_REQUEST);
    answerHead(1);
    // No card has to move when the animal is kept, so a single process call both settles it and
    // asks Go or Stop.
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->type, REQUEST_GOSTOP);
    EXPECT_FALSE(engine->chairs[0].hasGukjun);
    EXPECT_TRUE(engine->chairs[0].meong.hasCard(CARD_GUKJUN));

    // An answer that is neither: asked again.
    seatBoth();
    give(0, GUKJUN_BOTH);
    handOf(0, 5);
    runStep(STEP_GOSTOP, EVENT_REQUEST);
    answerHead(ANSWER_PENDING);
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->type, REQUEST_GUKJUN);
}

// Each case starts from 16 single pee, worth 7 points, plus extraPee; -1 leaves 15 pee and 6
// points, below the target.
TEST_F(PositionTest, GoOrStop) {
    struct Case {
        const char* name;
        int handCount;
        int extraPee;  // above the 7 points of 16 pee
        int answer;    // -2: nothing to answer
        std::vector<int> queued;
        int nextStep;
    };
    const Case cases[] = {
        {"below the target", 5, -1, ANSWER_NONE, {}, STEP_END_TURN},
        {"Go", 5, 0, 0, {NOTICE_GO}, STEP_END_TURN},
        {"Stop", 5, 0, 1, {NOTICE_WIN}, STEP_ROUND_WON},
        {"unusable answer: asked again", 5, 0, 3, {REQUEST_GOSTOP}, STEP_GOSTOP},
        {"last card at the target: Stop without asking", 1, 0, ANSWER_NONE, {NOTICE_WIN}, STEP_ROUND_WON},
    };
    for (const Case& c : cases) {
        seatBoth();
        give(0, singlePee(0, 16 + c.extraPee));
        handOf(0, c.handCount);
        handOf(1, 5);
        const std::vector<int> asked = runStep(STEP_GOSTOP, EVENT_REQUEST);
        // Where nothing was asked, the queue already holds the outcome of the first run, and
        // processing again would go past the step under test.
        if (c.answer != ANSWER_NONE) {
            EXPECT_EQ(asked, std::vector<int>{REQUEST_GOSTOP}) << c.name;
            answerHead(c.answer);
            engine->process();
        }
        std::vector<int> queued;
        for (int i = 0; i < engine->getEventCount(); ++i) queued.push_back(engine->getEventMessage(i)->type);
        EXPECT_EQ(queued, c.queued) << c.name;
        EXPECT_EQ(engine->step, c.nextStep) << c.name;
    }
    // After the Go: one more point for the call, and the next question comes one point higher.
    seatBoth();
    give(0, singlePee(0, 16));
    handOf(0, 5);
    runStep(STEP_GOSTOP, EVENT_REQUEST);
    answerHead(0);
    engine->process();
    // The call adds a point, 7 + 1 = 8, and the new target is one above that, 9. Without the
    // higher target the same pile would be asked about again at once.
    EXPECT_EQ(engine->chairs[0].goCount, 1);
    EXPECT_EQ(engine->chairs[0].score, 8);
    EXPECT_EQ(engine->chairs[0].goTarget, 9);
    consumeAll();
    EXPECT_TRUE(runStep(STEP_GOSTOP, EVENT_REQUEST).empty()) << "8 points stay below the new target";
}

TEST_F(PositionTest, GoThenStopAndGoBak) {
    // Seat 0 calls Go at 7 points.
    give(0, singlePee(0, 16));
    handOf(0, 5);
    handOf(1, 5);
    runStep(STEP_GOSTOP, EVENT_REQUEST);
    answerHead(0);
    engine->process();
    consumeAll();
    // Seat 1 reaches 7 and stops: Go-bak doubles what seat 0 pays.
    give(1, join({{5, 13, 30, 2, 14, 22, 47, 26, 42, 48}, singlePee(16, 6)}));  // Godori 5, ribbons 1, pee 1
    // Hands the turn to seat 1 directly, so the step judges the pile it has just been given.
    engine->board.turn = 1;
    EXPECT_EQ(runStep(STEP_GOSTOP, EVENT_REQUEST), std::vector<int>{REQUEST_GOSTOP});
    answerHead(1);
    engine->process();
    const S_CHAIR& winner = engine->chairs[1];
    EXPECT_EQ(engine->board.winner, 1);
    EXPECT_EQ(winner.score, 7);
    EXPECT_EQ(winner.multGoBak, 2u);
    EXPECT_EQ(winner.multTotal, 2u);
    // The result is settled on the Stop itself. The next process call, once the notice is
    // consumed, only announces the end and returns to waiting for seats.
    EXPECT_EQ(engine->board.roundMoneyFull, TavoInteger(7 * 2 * 100));
    EXPECT_EQ(engine->step, STEP_ROUND_WON);
    consumeAll();
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->kind, EVENT_END);
    EXPECT_EQ(engine->getEventMessage(0)->type, END_WIN);
    EXPECT_EQ(engine->getEventMessage(0)->user, COMPUTER_USER_ID);
    EXPECT_EQ(engine->step, STEP_WAIT_SEATS);
}

TEST_F(PositionTest, GoThenStopOfTheSameSeat) {
    give(0, singlePee(0, 16));
    handOf(0, 5);
    handOf(1, 5);
    runStep(STEP_GOSTOP, EVENT_REQUEST);
    answerHead(0);  // Go: 8 points, next question at 9
    engine->process();
    consumeAll();
    // A 17th pee makes 8 points, and the earlier Go adds one, which just reaches the target of 9.
    give(0, {43});
    EXPECT_EQ(runStep(STEP_GOSTOP, EVENT_REQUEST), std::vector<int>{REQUEST_GOSTOP});
    answerHead(1);
    engine->process();
    EXPECT_EQ(engine->chairs[0].score, 9);
    EXPECT_EQ(engine->chairs[0].multGoBak, 1u) << "the seat's own Go is no Go-bak";
    EXPECT_EQ(engine->board.roundMoney, TavoInteger(900));
    EXPECT_EQ(player.money, TavoInteger(1000900));
}

// Plays scripted deals through to the end of a round, so that what one round leaves on the board
// can be seen in the next.
class RoundTest : public ScriptedTest {
protected:
    // Seat 0 wins its first turn with a third Ppeok (1 on 3, then 4 drawn).
    void winWithThirdPpeok() {
        // The log gathers events over several plays, so it is emptied to keep an earlier round out
        // of the counts.
        log.clear();
        deal({.floor = {3, 7, 11, 15, 19, 23, 27, 31},
              .starter = {1, 5, 9, 13, 17, 21, 33, 37, 41, 45},
              .other = {2, 6, 10, 14, 18, 22, 34, 38, 42, 46},
              .draws = {4}});
        play();
        // Set after the deal and before the hand card is answered, so the Ppeok made in this turn
        // raises the count from 2 to 3, which wins at once with 7 points.
        engine->chairs[0].ppeokCount = 2;
        answers({{REQUEST_HAND_CARD, 1}});
        play();
        ASSERT_TRUE(roundOver());
    }
};

TEST_F(RoundTest, ChongtongDeclaredWinsWithTenPoints) {
    // Seat 0 starts in both passes, so the second one shows a declaration by the seat that is not
    // to play; the turn has to pass to it before the result is settled.
    for (int declarer : {0, 1}) {
        seatBoth();
        log.clear();
        const Cards four = {9, 10, 11, 12, 1, 5, 13, 17, 21, 33};
        const Cards plain = {2, 6, 14, 18, 22, 25, 34, 37, 41, 45};
        deal({.floor = {3, 7, 15, 19, 23, 27, 31, 35},
              .starter = declarer == 0 ? four : plain,
              .other = declarer == 0 ? plain : four});
        answers({{REQUEST_CHONGTONG, 1}});
        play();
        ASSERT_TRUE(roundOver()) << declarer;
        const std::vector<S_EVENT> notice = events(EVENT_NOTICE, NOTICE_CHONGTONG);
        ASSERT_EQ(notice.size(), 1u);
        // The value is the month of the four cards: 9 to 12 belong to the third.
        EXPECT_EQ(notice[0].value, 3);
        const std::vector<S_EVENT> end = events(EVENT_END, END_CHONGTONG);
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0].user, engine->chairs[declarer].userId);
        EXPECT_EQ(engine->board.winner, declarer);
        EXPECT_EQ(engine->board.turn, declarer);
        EXPECT_EQ(engine->chairs[declarer].instantScore, 10);
        EXPECT_EQ(engine->chairs[declarer].score, 10);
        EXPECT_EQ(engine->board.roundMoney, TavoInteger(1000));
        EXPECT_EQ(count(EVENT_REQUEST, REQUEST_HAND_CARD), 0);
    }
    EXPECT_EQ(player.wins, 1u);
    EXPECT_EQ(player.losses, 1u);
}

TEST_F(RoundTest, NagariDoublesTheNextRound) {
    deal({.floor = {3, 7, 11, 15, 19, 23, 27, 31},
          .starter = {1, 5, 9, 13, 17, 21, 33, 37, 41, 45},
          .other = {2, 6, 10, 14, 18, 22, 34, 38, 42, 46},
          .draws = {39, 40}});
    play();
    // One card is left in each hand, so the round runs out after two turns with neither seat at 7
    // points.
    trimHand(0, {45});
    trimHand(1, {46});
    answers({{REQUEST_HAND_CARD, 45}, {REQUEST_HAND_CARD, 46}});
    play();
    ASSERT_TRUE(roundOver());
    EXPECT_EQ(count(EVENT_NOTICE, NOTICE_NAGARI), 1);
    EXPECT_EQ(count(EVENT_END, END_WIN), 0);
    EXPECT_EQ(player.draws, 1u);
    EXPECT_EQ(computer.draws, 1u);
    EXPECT_EQ(player.games, 1u);
    EXPECT_EQ(engine->board.nagariCount, 1);
    EXPECT_EQ(engine->board.turn, 0) << "the seat that started the drawn round starts again";

    // The Nagari doubles this win to 1400 and is then used up, so the count is back at 0.
    winWithThirdPpeok();
    EXPECT_EQ(engine->chairs[0].multNagari, 2u);
    EXPECT_EQ(engine->chairs[1].multNagari, 2u) << "shown from the first card";
    EXPECT_EQ(engine->chairs[0].multTotal, 2u);
    EXPECT_EQ(engine->board.roundMoney, TavoInteger(7 * 2 * 100));
    EXPECT_EQ(engine->board.nagariCount, 0);
}

TEST_F(RoundTest, PushDoublesTheNextRoundUntilContinue) {
    winWithThirdPpeok();
    EXPECT_EQ(engine->board.roundMoney, TavoInteger(700));
    engine->setPush();
    EXPECT_EQ(engine->board.pushCount, 1);
    EXPECT_EQ(engine->board.turn, 0);
    EXPECT_EQ(engine->board.winner, 0);

    winWithThirdPpeok();
    EXPECT_EQ(engine->chairs[0].multPush, 2u);
    EXPECT_EQ(engine->board.roundMoney, TavoInteger(1400));
    // Winning does not clear the push count, unlike the Nagari's, so a second push makes the next
    // factor 4.
    engine->setPush();
    winWithThirdPpeok();
    EXPECT_EQ(engine->chairs[0].multPush, 4u);

    // Continuing drops the pushes, and the next win is back at a factor of 1.
    engine->setContinue();
    EXPECT_EQ(engine->board.pushCount, 0);
    winWithThirdPpeok();
    EXPECT_EQ(engine->chairs[0].multPush, 1u);

    // Choosing Nagari trades the push count for one Nagari doubling and leaves the recorded winner
    // in place.
    engine->setNagari();
    EXPECT_EQ(engine->board.nagariCount, 1);
    EXPECT_EQ(engine->board.pushCount, 0);
    EXPECT_EQ(engine->board.winner, 0);
}

}  // namespace
}  // namespace Core::Gostop
