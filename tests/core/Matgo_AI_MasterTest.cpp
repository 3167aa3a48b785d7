#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

#include "core/MatgoDriver.h"
#include "core/Matgo_AI.h"
#include "core/Matgo_AI_Master.h"
#include "core/StackedDeck.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::EngineTest;

constexpr long MAX_ACTIONS = 100000;

// The master thinks by a fixed number of rollouts here, so no clock is read and answers repeat.
class MasterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kept = masterBudget();
        setMasterBudget(MasterBudget{.fixedRollouts = 40});
        engine->random.seed(4242);
        ai.setSeatLevel(0, AI_MASTER);
        ai.setSeatLevel(1, AI_MASTER);
    }
    void TearDown() override { setMasterBudget(kept); }

    static int seatOf(const CoreMatgo& table, const S_EVENT& request) {
        return request.user == table.chairs[1].userId ? 1 : 0;
    }

    // The master's answer on a copy of the table (the copy's stream starts where the table's is).
    static int answerOnCopy(const CoreMatgo& table) {
        CoreMatgo copy = table;
        return Matgo_AI(copy).answer(*copy.getEventMessage(0));
    }

    // Deals the cards the seat cannot see (the other hand but its dummies and holes, and the pile) anew
    // from the stream: a table that only differs in what is hidden from the seat.
    static void reshuffleHidden(CoreMatgo& table, int seat, RandomStream& stream) {
        CoreCard& hand = table.chairs[1 - seat].hand;
        CoreCard& pile = table.board.pile;
        std::vector<unsigned char> hidden;
        std::vector<int> places;
        for (unsigned char pos = 0; pos < hand.getCount(); ++pos) {
            const unsigned char card = hand.getCard(pos);
            if (card == CARD_NONE || card == CARD_DUMMY) continue;
            hidden.push_back(card);
            places.push_back(pos);
        }
        for (unsigned char pos = 0; pos < pile.getCount(); ++pos) hidden.push_back(pile.getCard(pos));
        for (std::size_t i = hidden.size(); i > 1; --i)
            std::swap(hidden[i - 1], hidden[stream.below(static_cast<unsigned>(i))]);
        for (std::size_t i = 0; i < places.size(); ++i) hand.insertCard(places[i], hidden[i]);
        pile.assign(hidden.data() + places.size(), static_cast<int>(hidden.size() - places.size()));
    }

    static void expectLegal(const CoreMatgo& table, const S_EVENT& request, int answer) {
        if (request.type == REQUEST_HAND_CARD) {
            const CoreCard& hand = table.chairs[table.board.turn].hand;
            ASSERT_GE(answer, 0);
            ASSERT_LT(answer, hand.getCount());
            EXPECT_NE(hand.getCard(static_cast<unsigned char>(answer)), CARD_NONE);
        } else {
            EXPECT_TRUE(answer == 0 || answer == 1) << "request " << request.type << " answered " << answer;
        }
    }

    // Plays `rounds` whole rounds through the driver, both records topped up before each; every one must end.
    void playRounds(MatgoDriver& driver, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            player.money = 1000000;
            computer.money = 1000000;
            ASSERT_NE(driver.playRound(MAX_ACTIONS), RoundOutcome::UNFINISHED) << engine->toString();
            engine->setContinue();
        }
    }

    MasterBudget kept;
    Matgo_AI ai{*engine};
};

// Over whole seeded rounds with both seats at the master level: every answer is legal, and a table that
// differs only in the cards the asking seat cannot see gets the same answer from the same stream.
TEST_F(MasterTest, AnswersAreLegalAndBlindToHiddenCards) {
    std::set<int> kinds;
    int hiddenChanged = 0, decisions = 0;
    RandomStream shuffles = RandomStream::seeded(77);
    MatgoDriver driver(*engine, [&](CoreMatgo& table, const S_EVENT& request) {
        const int seat = seatOf(table, request);
        CoreMatgo other = table;
        reshuffleHidden(other, seat, shuffles);
        hiddenChanged += other.board.pile.getCard(0) != table.board.pile.getCard(0);
        const int seen = answerOnCopy(table);
        EXPECT_EQ(answerOnCopy(other), seen) << "request " << request.type << "\n" << table.toString();
        expectLegal(table, request, seen);
        kinds.insert(request.type);
        ++decisions;
        return ai.answer(request);
    });
    playRounds(driver, 30);
    if (HasFatalFailure()) return;
    EXPECT_GT(hiddenChanged, decisions / 2) << "the reshuffle must change what is hidden";
    for (int kind : {REQUEST_HAND_CARD, REQUEST_GOSTOP, REQUEST_SHAKE, REQUEST_HAND_CHOICE,
                     REQUEST_DRAW_CHOICE, REQUEST_GUKJUN})
        EXPECT_EQ(kinds.count(kind), 1u) << "no request " << kind << " met: play more rounds";
}

// A dealt Chongtong is asked of the master like any other request and the round plays on to its end.
TEST_F(MasterTest, AnswersTheChongtongQuestion) {
    unsigned char deck[DECK_SIZE];
    ASSERT_TRUE(stackDeck({.floor = {1, 5, 13, 17, 21, 29, 33, 37},
                           .starter = {9, 10, 11, 12, 25, 26, 27, 28, 2, 6},
                           .other = {45, 46, 47, 48, 3, 7, 14, 18, 22, 30}},
                          deck));
    ASSERT_TRUE(engine->setStackedDeck(deck));
    engine->board.turn = 0;
    int asked = 0;
    MatgoDriver driver(*engine, [&](CoreMatgo& table, const S_EVENT& request) {
        const int given = ai.answer(request);
        expectLegal(table, request, given);
        asked += request.type == REQUEST_CHONGTONG;
        return given;
    });
    EXPECT_NE(driver.playRound(MAX_ACTIONS), RoundOutcome::UNFINISHED);
    EXPECT_GE(asked, 1);
}

// The same table and stream give the same answer, and the decision takes exactly one number from the
// table's stream, whatever the search does.
TEST_F(MasterTest, FixedRolloutsRepeatAndDrawOneNumberFromTheTable) {
    ai.setSeatLevel(0, AI_HARD);
    ai.setSeatLevel(1, AI_HARD);
    MatgoDriver driver(*engine, [&](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); });
    // On to the computer's first turn with a choice of cards.
    for (long i = 0; i < MAX_ACTIONS; ++i) {
        const S_EVENT* head = engine->getEventMessage(0);
        if (head != nullptr && head->kind == EVENT_REQUEST && head->type == REQUEST_HAND_CARD &&
            seatOf(*engine, *head) == 1)
            break;
        driver.advance();
    }
    ASSERT_EQ(engine->chairs[1].hand.getCount(), 10) << engine->toString();
    ai.setSeatLevel(1, AI_MASTER);

    CoreMatgo first = *engine, second = *engine;
    const int answer = Matgo_AI(first).answer(*first.getEventMessage(0));
    EXPECT_EQ(Matgo_AI(second).answer(*second.getEventMessage(0)), answer);
    RandomStream expected = engine->random;
    expected.next();
    EXPECT_EQ(first.random.currentState(), expected.currentState());
    EXPECT_EQ(first.toString(), engine->toString()) << "the search plays on copies only";
}

// The seat's share of a settled round: the winner's score times its multipliers and the bonus, for the
// winner and against the loser; nothing without a winner.
TEST_F(MasterTest, RoundValueIsTheWinnersPointsWithTheSeatsSign) {
    engine->board.winner = 1;
    engine->chairs[1].score = 9;
    engine->chairs[1].multTotal = 4;
    struct Case {
        RoundOutcome outcome;
        int seat;
        double bonus;
        double value;
    };
    const Case cases[] = {{RoundOutcome::WIN, 1, 0, 36},        {RoundOutcome::WIN, 0, 0, -36},
                          {RoundOutcome::CHONGTONG, 0, 0, -36}, {RoundOutcome::NAGARI, 1, 0, 0},
                          {RoundOutcome::UNFINISHED, 0, 0, 0},  {RoundOutcome::WIN, 1, 30, 66},
                          {RoundOutcome::WIN, 0, 30, -66},      {RoundOutcome::NAGARI, 0, 30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MasterSearch::roundValue(*engine, c.outcome, c.seat, c.bonus), c.value)
            << c.seat << " " << c.bonus;
}

// A sampled world keeps everything the seat sees and deals the rest; a table whose cards do not add up is
// refused and left alone.
TEST_F(MasterTest, SampledWorldKeepsWhatTheSeatSees) {
    MatgoDriver driver(*engine, [&](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); });
    ai.setSeatLevel(0, AI_HARD);
    ai.setSeatLevel(1, AI_HARD);
    for (int i = 0; i < 200; ++i) driver.advance();
    CoreMatgo world = *engine;
    RandomStream stream = RandomStream::seeded(5);
    ASSERT_TRUE(MasterSearch::sampleWorld(world, 0, stream));
    EXPECT_EQ(world.chairs[0].hand.monthCounts(), engine->chairs[0].hand.monthCounts());
    for (int slot = 0; slot < SLOTS; ++slot)
        EXPECT_EQ(world.board.slots[slot]->monthCounts(), engine->board.slots[slot]->monthCounts());
    EXPECT_EQ(world.chairs[1].hand.getCount(), engine->chairs[1].hand.getCount());
    EXPECT_EQ(world.board.pile.getCount(), engine->board.pile.getCount());
    EXPECT_NE(world.board.pile.monthCounts() + world.chairs[1].hand.monthCounts(), 0u);
    EXPECT_EQ(world.board.pile.monthCounts() + world.chairs[1].hand.monthCounts(),
              engine->board.pile.monthCounts() + engine->chairs[1].hand.monthCounts());
    // Seat 1 waits for its turn, so its dealt hand is sorted as the engine sorts it.
    CoreMatgo sorted = world;
    sorted.sortHandCard(1);
    EXPECT_EQ(world.chairs[1].hand.getCount(), sorted.chairs[1].hand.getCount());
    for (unsigned char pos = 0; pos < world.chairs[1].hand.getCount(); ++pos)
        EXPECT_EQ(world.chairs[1].hand.getCard(pos), sorted.chairs[1].hand.getCard(pos)) << int(pos);

    CoreMatgo broken = *engine;
    broken.board.pile.putCard(broken.board.pile.getCard(0));
    const std::string before = broken.toString();
    EXPECT_FALSE(MasterSearch::sampleWorld(broken, 0, stream));
    EXPECT_EQ(broken.toString(), before);
}

// On a fixed budget the rollouts of a decision add up to the budget, less what the split over the levels
// of successive halving and over the answers still in leaves over: never more, and never a level short.
TEST_F(MasterTest, FixedRolloutsSpendTheBudgetOverEveryLevel) {
    constexpr long BUDGET = 300;
    setMasterBudget(MasterBudget{.fixedRollouts = BUDGET});
    std::set<int> answerCounts;
    MatgoDriver driver(*engine, [&](CoreMatgo& table, const S_EVENT& request) {
        int count = 2;
        if (request.type == REQUEST_HAND_CARD) {
            std::set<unsigned char> cards;
            const CoreCard& hand = table.chairs[table.board.turn].hand;
            for (unsigned char pos = 0; pos < hand.getCount(); ++pos) {
                if (hand.getCard(pos) != CARD_NONE) cards.insert(hand.getCard(pos));
            }
            count = static_cast<int>(cards.size());
        }
        MasterSearch search(table);
        const int given = search.answer(request);
        const long levels = std::bit_width(static_cast<unsigned>(count - 1));
        if (count < 2) {
            EXPECT_EQ(search.rolloutsPlayed(), 0);
        } else {
            EXPECT_LE(search.rolloutsPlayed(), BUDGET) << count << " answers";
            EXPECT_GE(search.rolloutsPlayed(), BUDGET - levels * count) << count << " answers";
        }
        answerCounts.insert(count);
        return given;
    });
    playRounds(driver, 3);
    if (HasFatalFailure()) return;
    for (int count : {3, 5, 7}) EXPECT_EQ(answerCounts.count(count), 1u) << "no decision of " << count << " answers";
}

// A shake doubles what the seat wins and costs nothing when it loses, and it changes no play: in every
// world the shaking answer is worth at least the other and more whenever the seat wins. The search must
// keep the better answer, not the worse.
TEST_F(MasterTest, ShakesWhenAsked) {
    setMasterBudget(MasterBudget{.fixedRollouts = 200});
    unsigned char deck[DECK_SIZE];
    ASSERT_TRUE(stackDeck({.floor = {1, 9, 13, 17, 21, 25, 29, 37},
                           .starter = {5, 6, 7, 2, 10, 14, 18, 22, 26, 30}},
                          deck));
    ASSERT_TRUE(engine->setStackedDeck(deck));
    engine->board.turn = 0;
    ai.setSeatLevel(0, AI_HARD);
    MatgoDriver driver(*engine, [&](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); });
    const auto runTo = [&](int type) {
        for (long i = 0; i < MAX_ACTIONS; ++i) {
            S_EVENT* head = engine->getEventMessage(0);
            if (head != nullptr && head->kind == EVENT_REQUEST && head->type == type) return head;
            driver.advance();
        }
        return static_cast<S_EVENT*>(nullptr);
    };
    S_EVENT* handCard = runTo(REQUEST_HAND_CARD);
    ASSERT_NE(handCard, nullptr);
    ASSERT_EQ(seatOf(*engine, *handCard), 0);
    handCard->answer = engine->chairs[0].hand.findCard(5);
    engine->popEventMessage();
    const S_EVENT* shake = runTo(REQUEST_SHAKE);
    ASSERT_NE(shake, nullptr) << engine->toString();
    EXPECT_EQ(MasterSearch(*engine).answer(*shake), SHAKE_YES) << engine->toString();
}

// A Stop wins the round for its points in every world; a Go may win more, or lose. A bonus for winning adds
// the same to every Stop and at most as much to a Go, so it never turns a Stop into a Go, and it turns some
// Go into a Stop. The worlds are the same with and without it, so this holds answer by answer.
TEST_F(MasterTest, ABonusForWinningTurnsGoesIntoStopsAndNeverBack) {
    setMasterBudget(MasterBudget{.fixedRollouts = 60});
    ai.setSeatLevel(0, AI_HARD);
    ai.setSeatLevel(1, AI_HARD);
    int asked = 0, turned = 0;
    MatgoDriver driver(*engine, [&](CoreMatgo& table, const S_EVENT& request) {
        if (request.type == REQUEST_GOSTOP) {
            const auto answerWith = [&](double bonus) {
                CoreMatgo copy = table;
                return MasterSearch(copy, MasterOptions{.winBonus = bonus}).answer(*copy.getEventMessage(0));
            };
            const int plain = answerWith(0);
            const int keen = answerWith(1e6);
            ++asked;
            if (plain == GOSTOP_STOP) {
                EXPECT_EQ(keen, GOSTOP_STOP) << table.toString();
            }
            turned += plain == GOSTOP_GO && keen == GOSTOP_STOP;
        }
        return ai.answer(request);
    });
    playRounds(driver, 40);
    if (HasFatalFailure()) return;
    EXPECT_GE(asked, 20) << "too few Go or Stop questions: play more rounds";
    EXPECT_GT(turned, 0);
}

TEST(MasterLevelName, TheServiceNamesIt) {
    EXPECT_EQ(Matgo_AI::levelFromName("master"), AI_MASTER);
    EXPECT_EQ(Matgo_AI::levelFromName("Master"), AI_RANDOM);
}

}  // namespace
}  // namespace Core::Gostop
