// What the master level reads from a round's record: the facts every sampled hand keeps to, and the model
// that weighs the hands by the plays they explain.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/Matgo_AI.h"
#include "core/Matgo_AI_Master.h"
#include "core/OpponentModel.h"
#include "core/PublicFacts.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::EngineTest;

constexpr long MAX_ACTIONS = 100000;

// The hand's cards counted by month, dummies and holes aside.
void countByMonth(const CoreCard& hand, ByMonth& counts) {
    std::fill(std::begin(counts), std::end(counts), 0);
    for (unsigned char pos = 0; pos < hand.getCount(); ++pos) {
        const int month = cardMonth(hand.getCard(pos));
        if (month >= 1 && month <= MONTH_BONUS) ++counts[month];
    }
}

int seatOf(const CoreMatgo& table, const S_EVENT& request) {
    return request.user == table.chairs[1].userId ? 1 : 0;
}

// ---- Public facts ----

// One play of seat 1 onto a floor, in a log of its own.
S_PLAY playOf(unsigned char card, int onFloor, int cardsOut = 1, bool shakeAsked = false) {
    return S_PLAY{.seat = 1,
                  .card = card,
                  .onFloor = static_cast<unsigned char>(onFloor),
                  .cardsOut = static_cast<unsigned char>(cardsOut),
                  .shakeAsked = shakeAsked};
}

TEST(HandBounds, EachPlayBoundsItsMonth) {
    struct Case {
        const char* what;
        std::vector<S_PLAY> plays;
        int month, low, high;
    };
    const Case cases[] = {
        {"a shake showed three of February: two still held", {playOf(5, 0, 1, true)}, 2, 2, 4},
        {"and a later one by it without a bomb: just the third", {playOf(5, 0, 1, true), playOf(6, 1)}, 2, 1, 1},
        {"a card on an empty slot, no shake question: at most one more", {playOf(5, 0)}, 2, 0, 1},
        {"a card by one of its month, no bomb: at most one more", {playOf(5, 1)}, 2, 0, 1},
        {"a card by two of its month, no bomb: none more", {playOf(5, 2)}, 2, 0, 0},
        {"a bonus play drew a card since: one more allowed", {playOf(5, 2), playOf(49, 0)}, 2, 0, 1},
        {"a bomb showed all it had", {playOf(5, 1, 3)}, 2, 0, 4},
        {"a Ppeok taken tells nothing", {playOf(5, 3)}, 2, 0, 4},
        {"seat 0's plays say nothing of seat 1", {S_PLAY{.seat = 0, .card = 5, .onFloor = 2}}, 2, 0, 4},
    };
    for (const Case& c : cases) {
        S_PLAYLOG log;
        for (const S_PLAY& play : c.plays) log.add(play);
        const HandBounds bounds = handBounds(log, 1);
        EXPECT_EQ(bounds.low[c.month], c.low) << c.what;
        EXPECT_EQ(bounds.high[c.month], c.high) << c.what;
    }

    S_PLAYLOG lost;
    lost.add(playOf(5, 2));
    lost.complete = false;
    EXPECT_EQ(handBounds(lost, 1).high[2], 4) << "a log that lost plays proves nothing";
}

TEST(HandBounds, TheChongtongCheckOfTheDeal) {
    S_PLAYLOG log;
    log.chongtongChecked = 0x3;
    log.chongtongMonths[1] = 1u << 12;  // asked of December, played on
    log.add(playOf(45, 0, 1, true));
    const HandBounds bounds = handBounds(log, 1);
    EXPECT_EQ(bounds.low[12], 3) << "all four were there; one was played";
    for (int month = 1; month < 12; ++month) EXPECT_EQ(bounds.high[month], 3) << month;
    log.chongtongChecked = 0;
    EXPECT_EQ(handBounds(log, 1).low[12], 2) << "before the check only the shake is known";
}

// ---- The opponent model ----

// A floor of one January card and one March card, the opponent with pee to lose.
S_PLAY modelPlay(unsigned char card, int dummies = 0, bool otherHasPee = true) {
    S_PLAY play{.card = card, .dummies = static_cast<unsigned char>(dummies), .otherHasPee = otherHasPee};
    play.floor = MonthCounts{1} << 4 | MonthCounts{1} << 12;
    return play;
}

TEST(OpponentModel, ChancesOfPlaysOnPreparedHands) {
    constexpr double E = OpponentModel::NOISE;
    struct Case {
        const char* what;
        S_PLAY play;
        std::vector<unsigned char> hand;  // held then, the played card among them
        double chance;
    };
    // Cards: 1 January bright, 5 February bird, 7 February pee, 9 March bright, 13 April bird, 16 April
    // pee, 17 May animal, 49 a bonus card, 53 the dummy.
    const Case cases[] = {
        {"the one match", modelPlay(1), {1, 5, 13}, (1 - E) + E / 3},
        {"one of two matches", modelPlay(1), {1, 9, 13}, (1 - E) / 2 + E / 3},
        {"a lone card while a match was there", modelPlay(5), {1, 5, 13}, E / 3},
        {"lone birds: either, nothing to tell them apart", modelPlay(5), {5, 13}, (1 - E) / 2 + E / 2},
        {"a plain animal is given away before pee", modelPlay(17), {7, 17}, (1 - E) + E / 2},
        {"the first pee in hand order", modelPlay(7), {7, 16}, (1 - E) + E / 2},
        {"not the second", modelPlay(16), {7, 16}, E / 2},
        {"the bonus card to steal with", modelPlay(49), {49, 5, 13}, (1 - E) + E / 3},
        {"a dummy while a bonus card steals", modelPlay(53, 1), {49, 5}, E / 3},
        {"the dummy with no pee to steal", modelPlay(53, 1, false), {49, 5}, (1 - E) + E / 3},
        {"three of a month on an empty slot: a shake before a lone card", modelPlay(13), {5, 6, 7, 13},
         E / 4},
        {"and of the shake's cards the pee first", modelPlay(7), {5, 6, 7, 13}, (1 - E) + E / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(OpponentModel::playChance(c.play, c.hand.data(), static_cast<int>(c.hand.size())), c.chance,
                    1e-12)
            << c.what;
    }
}

// The hand held now, with the plays since added back, is what each play is weighed with: a hand that would
// have paired the thrown card's turn is far less likely than one that could not.
TEST(OpponentModel, HandChanceWeighsEveryPlayOfTheHolder) {
    S_PLAYLOG log;
    S_PLAY thrown = modelPlay(5);  // the February bird, nothing of February on the floor
    thrown.seat = 1;
    log.add(thrown);
    log.add(S_PLAY{.seat = 0, .card = 2});  // the other seat's plays weigh nothing
    const unsigned char couldPair[] = {1, 13};  // the January bright would have paired
    const unsigned char couldNot[] = {13, 14};
    const double pairing = OpponentModel::handChance(log, 1, couldPair, 2);
    const double notPairing = OpponentModel::handChance(log, 1, couldNot, 2);
    EXPECT_NEAR(pairing, OpponentModel::NOISE / 3, 1e-12);
    EXPECT_NEAR(notPairing, 1.0 / 3, 1e-12);
}

// ---- Sampled worlds ----

class SampledWorlds : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->random.seed(99);
    }

    // Plays a stacked round: seat 1 plays its scripted cards in order (shaking when asked), everything else
    // by the hard rules; before every request of seat 0, `check` sees the table.
    void playRound(const DealPlan& plan, std::vector<unsigned char> seatOnePlays,
                   const std::function<void(const CoreMatgo&)>& check) {
        unsigned char deck[DECK_SIZE];
        ASSERT_TRUE(stackDeck(plan, deck));
        ASSERT_TRUE(engine->setStackedDeck(deck));
        engine->board.turn = 0;
        Matgo_AI ai(*engine);
        ai.setSeatLevel(1, AI_HARD);
        MatgoDriver driver(*engine, [&](CoreMatgo& table, const S_EVENT& request) {
            const int seat = seatOf(table, request);
            if (seat == 0) check(table);
            if (seat == 1 && request.type == REQUEST_HAND_CARD && !seatOnePlays.empty()) {
                const int pos = table.chairs[1].hand.findCard(seatOnePlays.front());
                seatOnePlays.erase(seatOnePlays.begin());
                EXPECT_GE(pos, 0) << table.toString();
                return pos;
            }
            if (seat == 1 && request.type == REQUEST_SHAKE) return int{SHAKE_YES};
            return ai.answer(request);
        });
        ASSERT_NE(driver.playRound(MAX_ACTIONS), RoundOutcome::UNFINISHED);
        EXPECT_TRUE(seatOnePlays.empty()) << "the script was not played out";
    }

    // Worlds seat 0 samples of the table, each passed to `check`.
    static void sample(const CoreMatgo& table, const std::function<void(const CoreMatgo&)>& check) {
        RandomStream stream = RandomStream::seeded(17);
        for (int i = 0; i < 200; ++i) {
            CoreMatgo world = table;
            ASSERT_TRUE(MasterSearch::sampleWorld(world, 0, stream));
            check(world);
        }
    }

    static bool seen(const CoreMatgo& table, unsigned char card) {
        if (table.chairs[0].hand.findCard(card) >= 0) return true;
        for (const SlotCards& slot : table.board.slots) {
            if (slot->findCard(card) >= 0) return true;
        }
        for (const S_CHAIR& chair : table.chairs) {
            for (const CoreCard* pile : {&chair.gwang, &chair.meong, &chair.ddi, &chair.pee}) {
                if (pile->findCard(card) >= 0) return true;
            }
        }
        return false;
    }
};

// Seat 1 shakes February (5, 6, 7; seat 0 holds 8), then lays 11 by the two March cards on the floor without
// a bomb. From then on no sampled world moves a shown February card out of seat 1's hand, nor gives it the
// last March card, 12, while seat 0 cannot see it. Dealing every unseen card anywhere breaks both at once.
TEST_F(SampledWorlds, NeverContradictAShakeOrAPlayWithoutABomb) {
    const DealPlan plan{.floor = {1, 9, 10, 13, 17, 21, 25, 37},
                        .starter = {8, 2, 14, 18, 22, 26, 30, 38, 41, 43},
                        .other = {5, 6, 7, 11, 3, 15, 19, 23, 42, 45},
                        .draws = {33, 46, 34, 47, 35, 48, 36, 44}};
    int checked = 0;
    playRound(plan, {5, 11}, [&](const CoreMatgo& table) {
        const S_PLAYLOG& log = table.board.plays;
        const auto played = [&](unsigned char card) {
            return std::any_of(log.plays, log.plays + log.count,
                               [card](const S_PLAY& p) { return p.seat == 1 && p.card == card; });
        };
        if (!played(5)) return;
        ++checked;
        const bool laidMarch = played(11);
        sample(table, [&](const CoreMatgo& world) {
            const CoreCard& hand = world.chairs[1].hand;
            for (unsigned char shown : {6, 7}) {
                if (!seen(table, shown)) {
                    EXPECT_GE(hand.findCard(shown), 0) << int(shown) << table.toString();
                }
            }
            if (laidMarch && !seen(table, 12)) {
                EXPECT_LT(hand.findCard(12), 0) << table.toString();
            }
        });
    });
    EXPECT_GE(checked, 3);
}

// Over whole rounds of the hard rules, the facts read from the record always admit the hand seat 1 truly
// holds, and the model gives it a weight: inference never rules out the truth.
TEST_F(SampledWorlds, TheTrueHandKeepsToEveryFactRead) {
    Matgo_AI ai(*engine);
    ai.setSeatLevel(0, AI_HARD);
    ai.setSeatLevel(1, AI_HARD);
    int checked = 0;
    MatgoDriver driver(*engine, [&](CoreMatgo& table, const S_EVENT& request) {
        for (int holder : {0, 1}) {
            ByMonth truth;
            countByMonth(table.chairs[holder].hand, truth);
            EXPECT_TRUE(handBounds(table.board.plays, holder).admit(truth)) << table.toString();
            unsigned char cards[CAPACITY_HAND];
            int count = 0;
            const CoreCard& hand = table.chairs[holder].hand;
            for (unsigned char pos = 0; pos < hand.getCount(); ++pos) {
                const unsigned char card = hand.getCard(pos);
                if (card != CARD_NONE && card != CARD_DUMMY) cards[count++] = card;
            }
            EXPECT_GT(OpponentModel::handChance(table.board.plays, holder, cards, count), 0) << table.toString();
        }
        ++checked;
        return ai.answer(request);
    });
    for (int round = 0; round < 60; ++round) {
        player.money = 1000000;
        computer.money = 1000000;
        ASSERT_NE(driver.playRound(MAX_ACTIONS), RoundOutcome::UNFINISHED);
        engine->setContinue();
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace Core::Gostop
