/*
 * Checks the computer opponent's answers on small tables set up by hand, without dealing or
 * playing a round. The fixture seats both players through the engine, empties the table, and lets
 * a test place hands, floor slots and captures before it asks the Matgo_AI for an answer. That
 * object works on the fixture's own table, so each piece placed and each level set is seen by the
 * next question. Random answers come from the process-wide lrand48 stream. The tests check them
 * either draw by draw, by seeding, predicting and seeding again, or as frequencies over many asks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Matgo_AI.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::EngineTest;
using Cards = std::initializer_list<unsigned char>;

// Card ids used below, by month and kind.
constexpr unsigned char JAN_GWANG = 1, JAN_HONGDAN = 2, JAN_PEE = 3;
// Ids run four to a month starting at 1, so (id - 1) / 4 is the month counted from 0: 5, 6 and 7
// give 1, and 48 gives 11.
constexpr unsigned char FEB_GODORI = 5, FEB_HONGDAN = 6, FEB_PEE = 7;
constexpr unsigned char MAR_GWANG = 9, MAR_HONGDAN = 10, MAR_PEE = 11, MAR_PEE_B = 12;
constexpr unsigned char APR_GODORI = 13, APR_PEE = 15;
constexpr unsigned char MAY_MEONG = 17, MAY_CHODAN = 18, MAY_PEE = 19, MAY_PEE_B = 20;
constexpr unsigned char JUN_PEE = 23;
constexpr unsigned char JUL_PEE = 27;
constexpr unsigned char AUG_GWANG = 29, AUG_GODORI = 30, AUG_PEE = 31, AUG_PEE_B = 32;
constexpr unsigned char SEP_GUKJUN = 33, SEP_PEE = 35;
constexpr unsigned char OCT_PEE = 39;
constexpr unsigned char NOV_GWANG = 41, NOV_PEE2 = 42, NOV_PEE = 43;
constexpr unsigned char DEC_RAIN = 45, DEC_MEONG = 46, DEC_DDI = 47, DEC_PEE2 = 48;
// Lies past the 48 month cards, so the month formula does not apply to it.
constexpr unsigned char BONUS_2 = 49;

// A table set up by hand: both seats seated, every pile empty, the pieces placed directly.
class AiTest : public EngineTest {
protected:
    // The base class seats both players by running the engine, so that comes first and the piles
    // are emptied afterwards. Seat 1 is raised to hard because a new table has it at easy; tests
    // of the other levels set their own.
    void SetUp() override {
        EngineTest::SetUp();
        engine->board.clean();
        for (S_CHAIR& chair : engine->chairs) chair.clean();
        ai.setSeatLevel(1, AI_HARD);
    }

    // Replaces the hand. The order of the list is the order of positions that the tests expect
    // back as answers.
    void hand(int seat, Cards cards) {
        engine->chairs[seat].hand.clean();
        for (unsigned char card : cards) engine->chairs[seat].hand.putCard(card);
    }
    // Replaces the slot's cards. They go straight into the pile, so the slot is refreshed
    // afterwards to let the board take note of the change.
    void floor(int slot, Cards cards) {
        engine->board.slots[slot]->clean();
        for (unsigned char card : cards) engine->board.slots[slot]->putCard(card);
        engine->board.refreshSlot(slot);
    }
    // Adds to the captures without clearing them, unlike hand() and floor(). A test that loops
    // over cases has to clean the chairs first, or one case's captures count in the next.
    void captured(int seat, Cards cards) {
        for (unsigned char card : cards) engine->putCard(seat, 255, card);
    }
    void turn(int seat) { engine->board.turn = seat; }
    // Turns the answered position into the card there. Tests can then name the card they expect,
    // and two equal cards such as dummies count as the same answer.
    unsigned char playedCard(int seat) {
        return engine->chairs[seat].hand.getCard(static_cast<unsigned char>(ai.request_ChoiceHandCard()));
    }
    // The event names no user, so a test picks the seat that answers with turn() before asking.
    static S_EVENT request(int type) {
        S_EVENT event;
        event.kind = EVENT_REQUEST;
        event.type = type;
        return event;
    }

    // How often each of `outcomes` answers (0 .. outcomes - 1) comes over many asks on one seeded stream.
    template <typename Ask>
    static std::vector<double> frequencies(int outcomes, Ask ask) {
        constexpr int ASKS = 6000;
        std::vector<double> seen(static_cast<std::size_t>(outcomes), 0.0);
        // The fixed seed makes the frequencies the same on each run, so a comparison cannot pass
        // one time and fail the next.
        srand48(1234);
        for (int i = 0; i < ASKS; ++i) {
            const int answer = ask();
            // Checked before the answer is used as an index. The partial counts are returned, so
            // the comparison that follows is likely to fail as well.
            if (answer < 0 || answer >= outcomes) {
                ADD_FAILURE() << "answer " << answer << " out of range";
                return seen;
            }
            seen[static_cast<std::size_t>(answer)] += 1.0 / ASKS;
        }
        return seen;
    }
    // Four standard deviations of a frequency over 6000 asks, at most.
    static void expectFrequencies(const std::vector<double>& seen, const std::vector<double>& expected,
                                  const char* why) {
        // The spread is widest at a probability of 0.5: sqrt(0.25 / 6000) is about 0.00645, and
        // four times that is 0.0258, rounded up to 0.026. Changing ASKS means working this out
        // again. The sizes are compared first because the loop indexes both vectors by the length
        // of one.
        ASSERT_EQ(seen.size(), expected.size()) << why;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], expected[i], 0.026) << why << ": " << i;
    }

    // Bound to the engine the base class creates with its members, so the table exists before this
    // object does. SetUp changes that table but does not replace it.
    Matgo_AI ai{*engine};
};

// Case matters: "Hard" is not read as hard but falls back to random, as other unmatched names here
// do.
TEST_F(AiTest, LevelNamesFromTheService) {
    EXPECT_EQ(Matgo_AI::levelFromName("easy"), AI_EASY);
    EXPECT_EQ(Matgo_AI::levelFromName("hard"), AI_HARD);
    EXPECT_EQ(Matgo_AI::levelFromName("random"), AI_RANDOM);
    EXPECT_EQ(Matgo_AI::levelFromName("Hard"), AI_RANDOM);
    EXPECT_EQ(Matgo_AI::levelFromName(""), AI_RANDOM);
}

TEST_F(AiTest, ANewTablePlaysSeatZeroHardAndTheComputerEasy) {
    // The fixture's table already has seat 1 set to hard, so the starting levels are read from a
    // new one.
    CoreMatgo fresh;
    const Matgo_AI opponent(fresh);
    EXPECT_EQ(opponent.levelFor(0), AI_HARD);
    EXPECT_EQ(opponent.levelFor(1), AI_EASY);
    EXPECT_EQ(opponent.levelFor(7), AI_EASY) << "any other seat reads as the computer's";
}

// The levels belong to the table: the game's level leaves every other table alone, two opponents of one
// table see the same levels, and a copied table keeps them.
TEST_F(AiTest, LevelsArePerTableAndSeat) {
    // The game's level outlives this test, so it is kept here and put back below; otherwise later
    // tests in the same process would see AI_RANDOM.
    const TAG_AI gameLevel = Matgo_AI::getAI();
    Matgo_AI::setAI(AI_RANDOM);
    EXPECT_EQ(Matgo_AI::getInstance()->levelFor(1), AI_RANDOM);
    EXPECT_EQ(ai.levelFor(1), AI_HARD);
    Matgo_AI::setAI(gameLevel);

    ai.setSeatLevel(0, AI_RANDOM);
    ai.setSeatLevel(2, AI_EASY);  // no such seat: ignored
    // A second opponent made on the spot reads what the first one wrote, which shows that the
    // level is stored in the table and not in the Matgo_AI object.
    EXPECT_EQ(Matgo_AI(*engine).levelFor(0), AI_RANDOM);
    EXPECT_EQ(Matgo_AI(*engine).levelFor(1), AI_HARD);
    CoreMatgo copy = *engine;
    Matgo_AI(copy).setSeatLevel(1, AI_EASY);
    EXPECT_EQ(Matgo_AI(copy).levelFor(0), AI_RANDOM);
    EXPECT_EQ(ai.levelFor(1), AI_HARD) << "the copy's level is its own";
}

TEST_F(AiTest, NeverDeclaresChongtongAlwaysShakesAlwaysMakesTheDoublePee) {
    for (TAG_AI level : {AI_RANDOM, AI_EASY, AI_HARD}) {
        // Only seat 1 changes level; seat 0 is asked each time at the level the table started
        // with.
        ai.setSeatLevel(1, level);
        for (int seat : {0, 1}) {
            turn(seat);
            EXPECT_EQ(ai.answer(request(REQUEST_CHONGTONG)), 0) << level << seat;
            EXPECT_EQ(ai.answer(request(REQUEST_SHAKE)), 0) << level << seat;
            EXPECT_EQ(ai.answer(request(REQUEST_GUKJUN)), 0) << level << seat;
        }
    }
}

// ---- Go or Stop ----

TEST_F(AiTest, HardAlwaysStopsOnceTheOpponentHasCalledGo) {
    turn(1);
    engine->chairs[0].goCount = 1;
    // By the score alone, 0 and 1 would mean go, 4 and 5 would leave it to a draw, and 9 would
    // mean stop. With 40 seeds for each score, an answer still left to a draw would show up as a
    // go.
    for (int score : {0, 1, 4, 5, 9}) {
        engine->chairs[0].score = score;
        for (long seed = 1; seed <= 40; ++seed) {
            srand48(seed);
            EXPECT_EQ(ai.answer(request(REQUEST_GOSTOP)), Matgo_AI::ANSWER_STOP) << score << " " << seed;
        }
    }
}

TEST_F(AiTest, EasyAndRandomIgnoreTheOpponentsGo) {
    turn(1);
    engine->chairs[0].goCount = 2;
    // A score below 3 means go without any draw, so no seed is needed, and a stop here could only
    // come from the opponent's go count.
    engine->chairs[0].score = 1;
    for (TAG_AI level : {AI_RANDOM, AI_EASY}) {
        ai.setSeatLevel(1, level);
        EXPECT_EQ(ai.request_GoStop(), Matgo_AI::ANSWER_GO) << level;
    }
}

TEST_F(AiTest, AutoPlayForTheLocalPlayerStopsAfterTheComputersGoAtAnyLevel) {
    // Seat 0 is the one asked, and it keeps its starting level of hard. Setting seat 1 to random
    // shows that the level of the seat that called go does not matter. The score of 0 would
    // otherwise mean go.
    ai.setSeatLevel(1, AI_RANDOM);
    turn(0);
    engine->chairs[1].goCount = 1;
    engine->chairs[1].score = 0;
    EXPECT_EQ(ai.request_GoStop(), Matgo_AI::ANSWER_STOP);
}

// The answer against an opponent of each score, with the draws it takes from the shared stream.
TEST_F(AiTest, GoStopFollowsTheOpponentsScoreAndDrawsFromTheSharedStream) {
    struct Case {
        int score;
        bool hard;
    };
    turn(1);
    // The scores sit on both sides of each threshold: 2 and 3 where the draws begin, 5 and 6 where
    // stopping becomes certain.
    for (const Case c : {Case{0, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{5, true},
                         Case{5, false}, Case{6, true}, Case{11, false}}) {
        ai.setSeatLevel(1, c.hard ? AI_HARD : AI_EASY);
        engine->chairs[0].score = c.score;
        for (long seed = 1; seed <= 60; ++seed) {
            srand48(seed);
            // Reads ahead the next three numbers of the stream. The rule uses two at most, so the
            // third is what must come next after the longest path.
            const long first = lrand48();
            const long second = lrand48();
            const long after = lrand48();
            int expected = Matgo_AI::ANSWER_GO;
            int draws = 0;
            if (c.score > 5) {
                expected = Matgo_AI::ANSWER_STOP;
            } else if (c.score == 5 && first % 4 != 0) {
                // Three first draws in four stop at once: a first draw of 6 leaves 2 when divided
                // by 4, so the answer is stop after one draw.
                expected = Matgo_AI::ANSWER_STOP;
                draws = 1;
            } else if (c.score == 5 && !c.hard) {
                // The remaining quarter. Easy goes on without looking at a second number.
                draws = 1;
            } else if (c.score == 5) {
                // Hard draws again in that quarter and still stops one time in three.
                expected = second % 3 == 0 ? Matgo_AI::ANSWER_STOP : Matgo_AI::ANSWER_GO;
                draws = 2;
            } else if (c.score >= 3) {
                // Scores 3 and 4 share one rule for both levels: a first draw of 9 stops, 10 goes
                // on.
                expected = first % 3 == 0 ? Matgo_AI::ANSWER_STOP : Matgo_AI::ANSWER_GO;
                draws = 1;
            }
            srand48(seed);
            EXPECT_EQ(ai.request_GoStop(), expected) << c.score << (c.hard ? " hard " : " easy ") << seed;
            const long next = lrand48();
            // The next number shows how many the answer used up: after no draw it is the first,
            // after one the second, after two the third. An extra draw would give a right answer
            // here and still shift the numbers for everything that uses the stream later.
            EXPECT_EQ(next, draws == 0 ? first : draws == 1 ? second : after) << c.score << " " << seed;
        }
    }
}

// How often each level stops against an opponent of each score: the odds of the rule, not its draws.
TEST_F(AiTest, GoStopOddsFollowTheOpponentsScore) {
    struct Case {
        int score;
        TAG_AI level;
        int opponentGoes;
        double stop;
    };
    // For hard at score 5, 3/4 + 1/4 * 1/3 = 10/12 = 5/6. The last two rows keep the score at 0
    // and give the opponent one go, which turns hard to a certain stop and leaves easy going on.
    const Case cases[] = {
        {0, AI_HARD, 0, 0.0},
        {2, AI_EASY, 0, 0.0},
        {2, AI_RANDOM, 0, 0.0},
        {3, AI_EASY, 0, 1.0 / 3},
        {4, AI_HARD, 0, 1.0 / 3},
        {5, AI_EASY, 0, 3.0 / 4},
        {5, AI_RANDOM, 0, 3.0 / 4},
        {5, AI_HARD, 0, 5.0 / 6},  // three in four at once, then one in three of
                                   // the rest
        {6, AI_EASY, 0, 1.0},
        {6, AI_HARD, 0, 1.0},
        {0, AI_HARD, 1, 1.0},
        {0, AI_EASY, 1, 0.0},
    };
    turn(1);
    for (const Case& c : cases) {
        ai.setSeatLevel(1, c.level);
        engine->chairs[0].score = c.score;
        engine->chairs[0].goCount = c.opponentGoes;
        // Answers are counted by value, index 0 for go and index 1 for stop, which is why the
        // expected pair is written in that order.
        const std::vector<double> seen = frequencies(2, [&] { return int{ai.request_GoStop()}; });
        expectFrequencies(seen, {1 - c.stop, c.stop},
                          ("score " + std::to_string(c.score) + " level " + std::to_string(c.level)).c_str());
    }
}

// ---- Two cards in a slot ----

TEST_F(AiTest, ChoiceBetweenTwoFloorCards) {
    struct Case {
        const char* why;
        Cards mine;    // the choosing seat's captures
        Cards theirs;  // the opponent's
        unsigned char a, b;
        unsigned char expected;
    };
    // The captures decide the value of a card. With one bright held, NOV_GWANG loses to a double
    // pee; with two, AUG_GWANG beats a pee. A set is dead once both seats hold a card of it: with
    // FEB_GODORI on one side and APR_GODORI on the other, AUG_GODORI loses even to a pee, but with
    // only the opponent holding a bird it still wins. The first two rows swap the pair, so a fixed
    // position cannot pass both.
    const Case cases[] = {
        {"bright over pee holding two brights", {JAN_GWANG, MAR_GWANG}, {}, AUG_PEE, AUG_GWANG, AUG_GWANG},
        {"the same with the bright first", {JAN_GWANG, MAR_GWANG}, {}, AUG_GWANG, AUG_PEE, AUG_GWANG},
        {"the third bird before the bright",
         {FEB_GODORI, APR_GODORI, JAN_GWANG, MAR_GWANG},
         {},
         AUG_GWANG,
         AUG_GODORI,
         AUG_GODORI},
        {"a bird of a Godori both seats broke into counts for nothing",
         {FEB_GODORI},
         {APR_GODORI},
         AUG_GODORI,
         AUG_PEE,
         AUG_PEE},
        {"the bird of a set still open", {}, {APR_GODORI}, AUG_PEE, AUG_GODORI, AUG_GODORI},
        {"the third Hongdan", {JAN_HONGDAN, FEB_HONGDAN}, {}, MAR_PEE, MAR_HONGDAN, MAR_HONGDAN},
        {"a lone bright is worth less than a double pee", {JAN_GWANG}, {}, NOV_GWANG, NOV_PEE2, NOV_PEE2},
        {"the September animal over pee", {}, {}, SEP_PEE, SEP_GUKJUN, SEP_GUKJUN},
        {"pee over a plain animal", {}, {}, MAY_MEONG, MAY_PEE, MAY_PEE},
        {"the rain bright holding two brights", {JAN_GWANG, MAR_GWANG}, {}, DEC_PEE2, DEC_RAIN, DEC_RAIN},
    };
    for (const Case& c : cases) {
        for (S_CHAIR& chair : engine->chairs) chair.clean();
        captured(1, c.mine);
        captured(0, c.theirs);
        const unsigned char pair[2] = {c.a, c.b};
        // This call answers with a card id, not with a position in the slot.
        EXPECT_EQ(ai.request_Choice_Hard(1, pair), c.expected) << c.why;
    }
}

TEST_F(AiTest, NothingToPreferIsACoinFromTheSharedStream) {
    // One Hongdan and one Chodan each: both sets are dead, and the cards are ribbons of them.
    captured(1, {JAN_HONGDAN});
    captured(0, {FEB_HONGDAN});
    const unsigned char pair[2] = {MAR_HONGDAN, MAY_CHODAN};
    // No Chodan card is captured here, so that set is made dead by writing the count of both
    // chairs directly.
    for (S_CHAIR& chair : engine->chairs) chair.chodanCount = 1;
    for (long seed = 1; seed <= 20; ++seed) {
        srand48(seed);
        const unsigned char expected = pair[lrand48() % 2];
        srand48(seed);
        EXPECT_EQ(ai.request_Choice_Hard(1, pair), expected) << seed;
    }
    // The call returns a card id, so it is mapped to 0 or 1 to be counted.
    expectFrequencies(frequencies(2, [&] { return ai.request_Choice_Hard(1, pair) == pair[1] ? 1 : 0; }),
                      {0.5, 0.5}, "a fair coin");
}

TEST_F(AiTest, SlotChoiceAnswersThePositionInTheRightSlot) {
    turn(1);
    captured(1, {JAN_GWANG, MAR_GWANG});
    // The best card is at position 1 in slot 4 and at position 0 in slot 7. The answers differ, so
    // mixing up the two slots would show.
    floor(4, {AUG_PEE, AUG_GWANG, AUG_PEE_B});
    floor(7, {NOV_GWANG, NOV_PEE});
    engine->board.handSlot = 4;
    engine->board.drawSlot = 7;
    EXPECT_EQ(ai.answer(request(REQUEST_HAND_CHOICE)), 1);
    EXPECT_EQ(ai.answer(request(REQUEST_DRAW_CHOICE)), 0);
    // One below the first slot and one past the last: with no valid slot to look at, both calls
    // must answer 0.
    engine->board.handSlot = -1;
    engine->board.drawSlot = SLOTS;
    EXPECT_EQ(ai.request_HandCard(), 0);
    EXPECT_EQ(ai.request_GiriCard(), 0);
}

// ---- Hand card, hard ----

TEST_F(AiTest, HardPlaysTheOnlyPlayableMatch) {
    turn(1);
    floor(0, {MAR_PEE});
    // 44 is the fourth November card, so with the two in the hand below the whole month is in
    // play.
    floor(1, {NOV_PEE2, 44});
    // The NOV pair against two NOV floor cards is a bomb, the other cards lie alone: the MAR card is the one
    // plain match.
    hand(1, {MAR_GWANG, APR_PEE, OCT_PEE, NOV_GWANG, NOV_PEE, DEC_DDI});
    for (long seed = 1; seed <= 10; ++seed) {
        srand48(seed);
        EXPECT_EQ(playedCard(1), MAR_GWANG) << seed;
    }
}

// Two hand cards of one month pair with the one floor card of it: either may go, as often as the other.
TEST_F(AiTest, HardPicksAmongMatchesOfASingleTargetEvenly) {
    turn(1);
    floor(0, {MAY_PEE});
    hand(1, {MAY_MEONG, MAY_CHODAN, DEC_DDI});
    // Positions 0 and 1 are the May cards and should each come about 3000 times in 6000 asks.
    // Position 2 has nothing to match.
    expectFrequencies(frequencies(3, [&] { return ai.request_ChoiceHandCard(); }), {0.5, 0.5, 0.0},
                      "two May cards, one May on the floor");
}

TEST_F(AiTest, HardHandCardTargets) {
    struct Case {
        const char* why;
        Cards mine;
        Cards theirs;
        // The hand card to be played, not the floor card it is meant to win: MAR_PEE goes out to
        // take MAR_HONGDAN from slot 0.
        unsigned char expected;
    };
    // Floor: the third Hongdan in slot 0, a bright in slot 1, plain pee in slot 2, the September animal in
    // slot 3; the hand matches each once.
    const Case cases[] = {
        {"the third Hongdan", {JAN_HONGDAN, FEB_HONGDAN, JAN_GWANG, AUG_GWANG}, {}, MAR_PEE},
        {"a bright while holding two, Hongdan dead",
         {JAN_HONGDAN, JAN_GWANG, AUG_GWANG},
         {FEB_HONGDAN},
         NOV_PEE},
        {"the Hongdan still open before the September animal", {JAN_GWANG}, {}, MAR_PEE},
        {"the September animal when no set is open", {JAN_HONGDAN}, {FEB_HONGDAN}, SEP_PEE},
    };
    for (const Case& c : cases) {
        for (S_CHAIR& chair : engine->chairs) chair.clean();
        turn(1);
        floor(0, {MAR_HONGDAN});
        floor(1, {NOV_GWANG});
        floor(2, {MAY_PEE});
        floor(3, {SEP_GUKJUN});
        hand(1, {MAR_PEE, MAY_PEE_B, SEP_PEE, NOV_PEE});
        captured(1, c.mine);
        captured(0, c.theirs);
        EXPECT_EQ(playedCard(1), c.expected) << c.why << "\n" << engine->toString();
    }
}

TEST_F(AiTest, HardPlaysADummyBeforeALoneCard) {
    turn(1);
    floor(0, {JAN_PEE});
    captured(0, {OCT_PEE});
    // Nothing here matches January. The opponent does have a pee to lose, but there is no bonus
    // card in this hand to steal it with.
    hand(1, {APR_PEE, JUN_PEE, DEC_MEONG, CARD_DUMMY, CARD_DUMMY});
    for (long seed = 1; seed <= 10; ++seed) {
        srand48(seed);
        EXPECT_EQ(playedCard(1), CARD_DUMMY) << seed;
    }
}

TEST_F(AiTest, HardWithoutAMatchStealsWhileTheOpponentHasPee) {
    turn(1);
    floor(0, {JAN_PEE});
    hand(1, {BONUS_2, APR_PEE, CARD_DUMMY});
    EXPECT_EQ(playedCard(1), CARD_DUMMY) << "nothing to steal: the dummy costs nothing";
    // Hand and floor stay as they were, so the opponent's new pee is the only reason for the
    // answer to change from the dummy to the bonus card.
    captured(0, {OCT_PEE});
    EXPECT_EQ(playedCard(1), BONUS_2);
}

TEST_F(AiTest, HardGivesAwayThePlainAnimalBeforePee) {
    turn(1);
    floor(0, {JAN_PEE});
    // With no match, no bonus card and no dummy, the question is only which card costs least to
    // give away.
    hand(1, {APR_PEE, DEC_MEONG, JUN_PEE});
    EXPECT_EQ(playedCard(1), DEC_MEONG);
}

TEST_F(AiTest, HardKeepsTheCardWhoseMonthIsUsedUpForLater) {
    // The last MAR card pairs safely later; the MAY card is the match to play now.
    turn(1);
    floor(0, {MAR_PEE});
    floor(1, {MAY_PEE});
    // Indexed by month from 0, so March is 2. It is written directly because cards placed by hand
    // do not come from play. Both MAR_GWANG and MAY_PEE_B have a partner on the floor, and this
    // count is what sets them apart.
    engine->board.monthSeen[2] = 3;
    hand(1, {MAR_GWANG, MAY_PEE_B, DEC_MEONG});
    EXPECT_EQ(playedCard(1), MAY_PEE_B);
}

TEST_F(AiTest, SearchRandGivesAwayTheCheapestCandidate) {
    struct Case {
        const char* why;
        Cards candidates;
        unsigned char expected;
    };
    // Together the rows give an order of sacrifice: plain animal, plain ribbon, single pee, rain
    // bright, double pee, and an ordinary bright after those. The bird of a dead Godori also goes
    // before a single pee.
    const Case cases[] = {
        {"plain animal first", {MAR_PEE, MAY_MEONG, DEC_DDI}, MAY_MEONG},
        {"then the plain ribbon", {MAR_PEE, DEC_DDI}, DEC_DDI},
        {"a bird of a dead Godori", {MAR_PEE, AUG_GODORI}, AUG_GODORI},
        {"single pee before the rain bright", {DEC_RAIN, MAR_PEE}, MAR_PEE},
        {"the rain bright before a double pee", {NOV_PEE2, DEC_RAIN}, DEC_RAIN},
        {"a double pee", {MAR_GWANG, NOV_PEE2}, NOV_PEE2},
    };
    // One bird on each side makes Godori dead, which the AUG_GODORI row depends on.
    captured(1, {FEB_GODORI});
    captured(0, {APR_GODORI});
    for (const Case& c : cases) {
        Matgo_AI::CardList list;
        for (unsigned char card : c.candidates) list.add(card);
        EXPECT_EQ(ai.searchRand_HandCard(1, list), c.expected) << c.why;
    }
    EXPECT_EQ(ai.searchRand_HandCard(1, Matgo_AI::CardList{}), Matgo_AI::NO_CARD);
}

TEST_F(AiTest, SearchByTypeAndPeeFollowsTheTargetOrder) {
    Matgo_AI::CardList targets, candidates;
    for (unsigned char card : {MAR_PEE, NOV_PEE2, JAN_GWANG, AUG_GWANG}) targets.add(card);
    for (unsigned char card : {AUG_PEE, JAN_PEE, MAR_PEE_B}) candidates.add(card);
    // The first bright among the targets is JAN_GWANG, so its partner JAN_PEE is chosen even
    // though AUG_PEE stands earlier among the candidates.
    EXPECT_EQ(Matgo_AI::searchType_HandCard(GWANG, targets, candidates), JAN_PEE);
    EXPECT_EQ(Matgo_AI::searchPee_HandCard(1, targets, candidates), MAR_PEE_B);
    // NOV_PEE2 is the only double pee among the targets, and no candidate is a November card. The
    // search by type below fails for the other reason: no target is a rain bright.
    EXPECT_EQ(Matgo_AI::searchPee_HandCard(2, targets, candidates), Matgo_AI::NO_CARD);
    EXPECT_EQ(Matgo_AI::searchType_HandCard(GWANG_RAIN, targets, candidates), Matgo_AI::NO_CARD);
}

TEST_F(AiTest, HardAnswersPositionZeroForAnEmptyHand) {
    turn(1);
    // The hard search speaks in cards and reports CARD_NONE; the outer request must answer with a
    // position and turns that into 0.
    EXPECT_EQ(ai.request_ChoiceHandCard_Hard(1), CARD_NONE);
    EXPECT_EQ(ai.request_ChoiceHandCard(), 0);
}

// ---- Hand card, easy and random ----

// Easy sorts the hand into matching, not matching and bonus positions and picks among them by the draws.
TEST_F(AiTest, EasyPicksFromItsThreeListsByTheDraws) {
    struct Case {
        const char* why;
        Cards hand;
        std::vector<int> matching, notMatching, bonus;
    };
    // Positions, not cards: with January and March on the floor, the first hand matches at 0 and
    // 2, APR_PEE at 1 lies alone and the bonus card is at 3. A dummy is in none of the lists.
    const Case cases[] = {
        {"all three lists", {JAN_PEE, APR_PEE, MAR_PEE, BONUS_2, CARD_DUMMY}, {0, 2}, {1}, {3}},
        {"no bonus", {JAN_PEE, APR_PEE, MAR_PEE, JUL_PEE}, {0, 2}, {1, 3}, {}},
        {"nothing matches", {APR_PEE, JUL_PEE, BONUS_2}, {}, {0, 1}, {2}},
        {"only matches and dummies", {JAN_PEE, MAR_PEE, CARD_DUMMY}, {0, 1}, {}, {}},
        {"only dummies", {CARD_DUMMY, CARD_DUMMY, CARD_DUMMY}, {}, {}, {}},
    };
    ai.setSeatLevel(1, AI_EASY);
    turn(1);
    floor(0, {JAN_GWANG});
    floor(5, {MAR_GWANG});
    // The expected lists above count no match with this slot, so a reserved card must pair with
    // nothing.
    floor(6, {CARD_RESERVED});
    // Uses one draw even for a list of one. The list must not be empty, since the remainder by its
    // size would then divide by zero.
    const auto pick = [](const std::vector<int>& list) { return list[lrand48() % list.size()]; };
    for (const Case& c : cases) {
        hand(1, c.hand);
        const int count = static_cast<int>(c.hand.size());
        for (long seed = 1; seed <= 60; ++seed) {
            srand48(seed);
            // One number serves both tests of r % 3 below. Drawing again for the second would
            // change the odds and the count of draws.
            const long r = lrand48();
            int expected;
            if (!c.notMatching.empty() && r % 3 == 0) {
                expected = pick(c.notMatching);
            } else if (c.matching.empty() || r % 3 == 0) {
                // Reached when nothing matches, or on the one-in-three draw when no card lies
                // alone. Without a bonus card any position may come, and this is the only way a
                // dummy is played.
                expected = c.bonus.empty() ? static_cast<int>(lrand48() % count) : pick(c.bonus);
            } else if (!c.bonus.empty() && lrand48() % 3 == 0) {
                expected = pick(c.bonus);
            } else {
                // The bonus draw before this is taken only when there is a bonus card. Getting
                // here therefore costs two draws without one and three with one, counting r and
                // the pick.
                expected = pick(c.matching);
            }
            // Read after the predicted path and compared below with the number that follows the
            // real answer, so the count of draws must agree as well as the position.
            const long next = lrand48();
            srand48(seed);
            EXPECT_EQ(ai.request_ChoiceHandCard(), expected) << c.why << " " << seed;
            EXPECT_EQ(lrand48(), next) << c.why << " " << seed;
        }
    }
}

// The odds of every hand position at the easy level: a card that lies alone one time in three, otherwise a
// match, and then a bonus card one time in three instead; a random position when no list applies.
TEST_F(AiTest, EasyOddsOfEachHandPosition) {
    struct Case {
        const char* why;
        Cards hand;
        std::vector<double> odds;
    };
    // With all three lists, 1/3 goes to the lone card; of the other 2/3 a third, 2/9, goes to the
    // bonus card and 4/9 is shared by two matches, 2/9 each. With only matches and dummies, each
    // match gets 1/3 of its own plus 1/9 from the random pick, 4/9 in all, and the dummy just 1/9.
    const Case cases[] = {
        {"all three lists",
         {JAN_PEE, APR_PEE, MAR_PEE, BONUS_2, CARD_DUMMY},
         {2.0 / 9, 1.0 / 3, 2.0 / 9, 2.0 / 9, 0}},
        {"no bonus", {JAN_PEE, APR_PEE, MAR_PEE, JUL_PEE}, {1.0 / 3, 1.0 / 6, 1.0 / 3, 1.0 / 6}},
        {"nothing matches", {APR_PEE, JUL_PEE, BONUS_2}, {1.0 / 6, 1.0 / 6, 2.0 / 3}},
        {"only matches and dummies", {JAN_PEE, MAR_PEE, CARD_DUMMY}, {4.0 / 9, 4.0 / 9, 1.0 / 9}},
        {"only dummies", {CARD_DUMMY, CARD_DUMMY, CARD_DUMMY}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
    };
    ai.setSeatLevel(1, AI_EASY);
    turn(1);
    floor(0, {JAN_GWANG});
    floor(5, {MAR_GWANG});
    for (const Case& c : cases) {
        hand(1, c.hand);
        expectFrequencies(
            frequencies(static_cast<int>(c.odds.size()), [&] { return ai.request_ChoiceHandCard(); }), c.odds,
            c.why);
    }
}

TEST_F(AiTest, RandomPlaysAnyPositionOfTheHand) {
    ai.setSeatLevel(1, AI_RANDOM);
    turn(1);
    floor(0, {JAN_GWANG});
    // From a single card to ten, one from each month from January to October.
    for (Cards cards :
         {Cards{JAN_PEE}, Cards{JAN_PEE, APR_PEE, CARD_DUMMY}, Cards{1, 5, 9, 13, 17, 21, 25, 29, 33, 37}}) {
        hand(1, cards);
        bool seen[CAPACITY_HAND] = {};
        // With ten cards, the chance that a given position stays away for 200 even draws is 0.9 to
        // the power 200, less than one in a billion.
        for (long seed = 1; seed <= 200; ++seed) {
            srand48(seed);
            const int pos = ai.request_ChoiceHandCard();
            // Both bounds are checked before the position is used to index seen, and a failure
            // ends the test there.
            ASSERT_GE(pos, 0);
            ASSERT_LT(pos, static_cast<int>(cards.size()));
            seen[pos] = true;
        }
        for (std::size_t pos = 0; pos < cards.size(); ++pos) EXPECT_TRUE(seen[pos]) << pos;
    }
    // With no card there is no valid position and no size to take a remainder by; the answer must
    // still be 0.
    hand(1, {});
    EXPECT_EQ(ai.request_ChoiceHandCard(), 0);
}

}  // namespace
}  // namespace Core::Gostop
