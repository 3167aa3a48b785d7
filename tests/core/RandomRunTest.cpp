// A long seeded run of complete rounds with random legal answers, checking the engine's invariants after
// every event. MATGO_RANDOM_ROUNDS sets the number of rounds (the default keeps the sanitizer build quick).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "core/CoreMatgo.h"
#include "core/MatgoDriver.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::EngineTest;

// strtol gives 0 for text without a leading number, so an unset, empty, non-numeric, zero or
// negative setting falls back to 10000, while "25x" runs 25 rounds.
long roundsToRun() {
    const char* text = std::getenv("MATGO_RANDOM_ROUNDS");
    const long rounds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return rounds > 0 ? rounds : 10000;
}

// n must be positive: the result is 0 to n - 1, and zero would divide by zero. Each call advances
// the one lrand48 sequence, so an added or removed call changes every later choice of the run.
long randomBelow(long n) {
    return lrand48() % n;
}

// The score and multiplier of a seat counted again from its piles alone.
struct Recount {
    int score;
    std::uint64_t multTotal;
};

// Sums what each card is worth by cardPee rather than counting cards, so the result may differ
// from the pile's size.
int peeValue(const CoreCard& pile) {
    int total = 0;
    for (int i = 0; i < pile.getCount(); ++i) total += cardPee(pile.getCard(static_cast<unsigned char>(i)));
    return total;
}

// Each listed id is looked up once, so a result equal to the list's length means the whole set is
// in the pile.
int countOf(const CoreCard& pile, std::initializer_list<unsigned char> ids) {
    int found = 0;
    for (unsigned char id : ids) found += pile.hasCard(id);
    return found;
}

// nagariCount: the board's count as the round was scored (the round's end resets it).
Recount recount(const CoreMatgo& engine, int seat, bool withGoBak, int nagariCount) {
    // The seat's own counters and piles give the score; the other seat's are read only for the
    // doublings at the end.
    const S_CHAIR& chair = engine.chairs[seat];
    const S_CHAIR& other = engine.chairs[1 - seat];
    // The clamp turns a negative exponent into a factor of 1, which lets the Go factor below pass
    // goCount - 2 without a test.
    const auto power = [](int exponent) { return std::uint64_t{1} << std::clamp(exponent, 0, 31); };
    // These factors apply however the round was won. The push factor stops at 10000: 13 pushes
    // give 8192, 14 would give 16384 and count as 10000.
    std::uint64_t mult = power(nagariCount) * std::min<std::uint64_t>(power(engine.board.pushCount), 10000) *
                         chair.multRoulette * chair.multJackpot;
    int score = chair.instantScore + chair.bonusPoints;
    // Three ppeoks are worth a flat 7 points on top of the instant and bonus points; piles, Gos
    // and shakes are left out of both score and multiplier.
    if (chair.ppeokCount >= 3) return {score + 7, mult};
    // An instant score likewise stands without the piles. This test must follow the ppeok one,
    // which takes precedence when both hold.
    if (chair.instantScore != 0) return {score, mult};

    const int brights = chair.gwang.getCount();
    const int animals = chair.meong.getCount();
    const int ribbons = chair.ddi.getCount();
    const int pee = peeValue(chair.pee);
    // Three brights are worth 3 points, or 2 when card 45 is among them; four are worth 4 and five
    // 15, with no regard to card 45.
    score += brights == 3 ? (chair.gwang.hasCard(45) ? 2 : 3) : brights == 4 ? 4 : brights == 5 ? 15 : 0;
    // Animals score from the fifth on, and the set 5, 13, 30 adds 5: six animals including that
    // set make 2 + 5 = 7.
    score += std::max(animals - 4, 0) + (countOf(chair.meong, {5, 13, 30}) == 3 ? 5 : 0);
    score += std::max(ribbons - 4, 0);
    // The same three ribbon sets that checkCards counts; a change to one list must be made in the
    // other too.
    for (auto set : {std::initializer_list<unsigned char>{2, 6, 10}, {22, 34, 38}, {14, 18, 26}}) {
        if (countOf(chair.ddi, set) == 3) score += 3;
    }
    // Pee scores from the tenth point on, and the first two Gos add a point each.
    score += std::max(pee - 9, 0) + std::min(chair.goCount, 2);
    // From the third Go on each Go doubles instead of adding: four Gos give 2 points and a factor
    // of 4. Each shake doubles as well.
    mult *= power(chair.shakeCount) * power(chair.goCount - 2);
    if (brights >= 3 && other.gwang.getCount() == 0) mult *= 2;
    if (animals >= 7) mult *= 2;
    const int otherPee = peeValue(other.pee);
    // The loser's pee must be worth 1 to 7 for this doubling; a loser with no pee at all is
    // exempt.
    if (pee >= 10 && otherPee >= 1 && otherPee <= 7) mult *= 2;
    if (withGoBak && other.goCount > 0) mult *= 2;
    return {score, mult};
}

class RandomRun : public EngineTest {
protected:
    // Every violation is counted but only the first five are reported with the table's dump, so
    // one broken round cannot flood the output. The nonzero count also ends the run after the
    // current round.
    void fail(const std::string& what) {
        if (++violations <= 5)
            ADD_FAILURE() << "round " << round << ": " << what << "\n" << engine->toString();
    }

    // Tallies every pile, slot and hand plus the card in transit, then demands each id from 1 to
    // DECK_SIZE exactly once: 0 means a lost card, 2 a duplicated one. The counters kept beside
    // the piles are then compared with the cards.
    void checkCards() {
        int seen[DECK_SIZE + 1] = {};
        const auto add = [&](const CoreCard& pile) {
            if (pile.getCount() > pile.getCapacity()) fail("pile over capacity");
            for (int i = 0; i < pile.getCount(); ++i) {
                unsigned char card = pile.getCard(static_cast<unsigned char>(i));
                // Both ids stand for one card of the deck, so they share one tally entry;
                // otherwise the card would look missing after it changes to its pee form.
                if (card == CARD_GUKJUN_PEE) card = CARD_GUKJUN;
                if (card == CARD_NONE || card == CARD_DUMMY) continue;
                // Skipping the card here also keeps the index inside the seen array.
                if (card > DECK_SIZE) {
                    fail("unknown card " + std::to_string(card));
                    continue;
                }
                ++seen[card];
            }
        };
        add(engine->board.pile);
        for (const auto& slot : engine->board.slots) add(*slot);
        for (const S_CHAIR& chair : engine->chairs) {
            for (const CoreCard* pile : {&chair.hand, &chair.gwang, &chair.meong, &chair.ddi, &chair.pee})
                add(*pile);
        }
        // A card being moved belongs to no pile: between taking and putting, the head move carries it.
        if (const S_EVENT* head = engine->getEventMessage(0); head != nullptr && head->kind == EVENT_MOVE) {
            unsigned char card = head->msg.card;
            if (card == CARD_GUKJUN_PEE) card = CARD_GUKJUN;
            if (card != CARD_NONE && card != CARD_DUMMY && card <= DECK_SIZE) ++seen[card];
        }
        for (int id = 1; id <= DECK_SIZE; ++id) {
            if (seen[id] != 1)
                fail("card " + std::to_string(id) + " seen " + std::to_string(seen[id]) + " times");
        }
        for (const S_CHAIR& chair : engine->chairs) {
            if (chair.peeCount != peeValue(chair.pee)) fail("peeCount differs from the pee pile");
            if (chair.hongdanCount != countOf(chair.ddi, {2, 6, 10}) ||
                chair.cheongdanCount != countOf(chair.ddi, {22, 34, 38}) ||
                chair.chodanCount != countOf(chair.ddi, {14, 18, 26}) ||
                chair.godoriCount != countOf(chair.meong, {5, 13, 30})) {
                fail("set counters differ from the piles");
            }
            // Checked in one direction only: the card may lie in the animal pile while the flag is
            // off.
            if (chair.hasGukjun && !chair.meong.hasCard(CARD_GUKJUN)) fail("hasGukjun without the card");
        }
        // The floor summary must always say what the slots hold, counted here the slow way.
        for (int slot = 0; slot < SLOTS; ++slot) {
            const CoreCard& cards = *engine->board.slots[slot];
            MonthCounts counts = 0;
            for (int i = 0; i < cards.getCount(); ++i) {
                const unsigned char month = cardMonth(cards.getCard(static_cast<unsigned char>(i)));
                // Each month has its own four bits, starting at bit 4 * month: two cards of month
                // 3 add up to 2 << 12. Cards without a valid month are left out.
                if (month >= 1 && month <= MONTHS) counts += MonthCounts{1} << (4 * month);
            }
            const unsigned char first =
                cards.getCount() == 0 ? S_BOARD::SLOT_EMPTY : cardMonth(cards.getCard(0));
            if (engine->board.slotMonthCounts[slot] != counts || engine->board.slotFirstMonth[slot] != first)
                fail("floor summary of slot " + std::to_string(slot) + " differs from its cards");
        }
    }

    // withGoBak also picks the Nagari count: at the round's end the board's own count may already
    // be reset, so the one saved before the round is used.
    void checkScore(int seat, bool withGoBak) {
        const Recount expected =
            recount(*engine, seat, withGoBak, withGoBak ? roundNagari : engine->board.nagariCount);
        const S_CHAIR& chair = engine->chairs[seat];
        if (chair.score != expected.score || chair.multTotal != expected.multTotal) {
            std::ostringstream what;
            what << "seat " << seat << " scored " << chair.score << " x" << chair.multTotal << ", recount "
                 << expected.score << " x" << expected.multTotal;
            fail(what.str());
        }
    }

    // Winnings only pass between the two purses, so their sum must stay at the amount newMatch
    // recorded, and neither may go below zero.
    void checkMoney() {
        const TavoInteger total = player.money + computer.money;
        if (total != moneyTotal)
            fail("money not conserved: " + total.toString() + " vs " + moneyTotal.toString());
        if (player.money < TavoInteger(0) || computer.money < TavoInteger(0)) fail("negative money");
    }

    // Runs the card and money checks on every call, then the score checks at the moments the
    // scores are due. The roulette comes last, so its effects are checked on the next call.
    void observe(const S_EVENT* consumed) {
        // Between rounds (steps 0..2) the table holds the last round's leftovers or nothing.
        if (engine->step > STEP_SHUFFLE) checkCards();
        checkMoney();
        if (consumed == nullptr) {
            ++stepsThisRound;
            // Scores are compared only at the end of a turn with no event left in the queue.
            // Go-bak is left out here because it belongs to the final settlement.
            if (engine->getEventCount() == 0 && engine->step == STEP_END_TURN) {
                checkScore(0, false);
                checkScore(1, false);
            }
            return;
        }
        // Once a card has moved the table is different, so the same question may rightly be asked
        // again.
        if (consumed->kind == EVENT_MOVE) lastAnswered.reset();
        if (consumed->kind == EVENT_END) checkScore(engine->board.winner, true);
        const S_EVENT* head = engine->getEventMessage(0);
        if (head != nullptr && head->kind == EVENT_REQUEST && head->type == REQUEST_HAND_CARD)
            maybeRoulette();
    }

    // A request equal to the last one in type, value and user, with no move between, means the
    // engine did not take the answer. The key is stored before answering so that the next request
    // can be compared.
    int answer(const S_EVENT& request) {
        const RequestKey key{request.type, request.value, request.user};
        if (lastAnswered && *lastAnswered == key) fail("a legal answer was not accepted (asked again)");
        lastAnswered = key;
        ++requestsAnswered;
        if (request.type == REQUEST_HAND_CARD) {
            const CoreCard& hand = engine->chairs[engine->board.turn].hand;
            int choices[CAPACITY_HAND];
            int n = 0;
            // Collects the positions of the cards, not their ids, because the answer is a position
            // in the hand. Empty places are skipped, but dummies remain valid choices.
            for (int pos = 0; pos < hand.getCount(); ++pos) {
                if (hand.getCard(static_cast<unsigned char>(pos)) != CARD_NONE) choices[n++] = pos;
            }
            // Without this return randomBelow would be called with 0.
            if (n == 0) {
                fail("hand-card request with an empty hand");
                return 0;
            }
            return choices[randomBelow(n)];
        }
        if (request.type == REQUEST_CHONGTONG) return randomBelow(4) == 0 ? 1 : 0;
        // Mostly Go, so that long rounds, Go-bak and Nagari come up too.
        if (request.type == REQUEST_GOSTOP) return randomBelow(4) == 0 ? 1 : 0;
        return static_cast<int>(randomBelow(2));
    }

    // Now and then the screen's outside operations, while a hand-card request waits at the head.
    void maybeRoulette() {
        // One waiting hand-card request in 40 gets an operation, and each of the twelve is equally
        // likely.
        if (randomBelow(40) != 0) return;
        switch (randomBelow(12)) {
            case 0:
                engine->roulette_Gwang();
                break;
            case 1:
                engine->roulette_Meong();
                break;
            case 2:
                engine->roulette_Godori();
                break;
            case 3:
                engine->roulette_Ddi();
                break;
            case 4:
                engine->roulette_HongDan();
                break;
            case 5:
                engine->roulette_ChuengDan();
                break;
            case 6:
                engine->roulette_ChoDan();
                break;
            case 7:
                engine->roulette_BonusPee();
                break;
            case 8:
                engine->roulette_2Pee();
                break;
            case 9:
                engine->roulette_Score(static_cast<int>(randomBelow(5)) + 1);
                break;
            case 10:
                engine->setMult_Roulette(2);
                break;
            default:
                engine->setMult_Jackpot(2);
                break;
        }
    }

    // Gives the computer less than a tenth of the player's money, so a purse can run dry, and a
    // stake of 10 to 1000 in steps of 10. moneyTotal must be taken after both purses are set, or
    // checkMoney would fail at once.
    void newMatch() {
        player.money = TavoInteger(1000000) + TavoInteger(randomBelow(1000000));
        computer.money = TavoInteger(randomBelow(100000));
        player.betPerPoint = computer.betPerPoint = 10 * (1 + randomBelow(100));
        moneyTotal = player.money + computer.money;
        seatBoth();
    }

    struct RequestKey {
        int type;
        int value;
        std::uint32_t user;
        bool operator==(const RequestKey&) const = default;
    };

    long round = 0;
    long violations = 0;
    long requestsAnswered = 0;
    long stepsThisRound = 0;
    int roundNagari = 0;
    TavoInteger moneyTotal;
    // The last request answered since the latest move; empty when no repeat can be judged.
    std::optional<RequestKey> lastAnswered;
};

TEST_F(RandomRun, EveryRoundKeepsTheInvariants) {
    // The fixed seed makes the test's own choices repeat from run to run.
    srand48(20250101);
    MatgoDriver driver(*engine, [this](CoreMatgo&, const S_EVENT& request) { return answer(request); });
    driver.setObserver([this](CoreMatgo&, const S_EVENT* consumed) { observe(consumed); });
    const long rounds = roundsToRun();
    // A round is at most 20 turns of a few dozen events each; far above that means it never ends.
    constexpr long MAX_ACTIONS_PER_ROUND = 20000;
    // Indexed by the numeric value of RoundOutcome; the summary at the end relies on that order
    // for its labels.
    long outcomes[4] = {};
    long maxSteps = 0;
    newMatch();
    for (round = 0; round < rounds && violations == 0; ++round) {
        stepsThisRound = 0;
        // Copies, since the round updates the live records that the check below reads through
        // pointers.
        const S_RECORD before[2] = {player, computer};
        const int nagariBefore = engine->board.nagariCount;
        roundNagari = nagariBefore;
        const RoundOutcome outcome = driver.playRound(MAX_ACTIONS_PER_ROUND);
        ++outcomes[static_cast<int>(outcome)];
        maxSteps = std::max(maxSteps, stepsThisRound);
        // The checks below assume a settled round, so an unfinished one stops the run here.
        if (outcome == RoundOutcome::UNFINISHED) {
            fail("round did not end");
            break;
        }
        const S_RECORD* after[2] = {&player, &computer};
        for (int seat = 0; seat < 2; ++seat) {
            const S_RECORD& was = before[seat];
            const S_RECORD& now = *after[seat];
            if (now.games != was.games + 1) fail("games not counted once");
            const bool drew = outcome == RoundOutcome::NAGARI;
            // The winner is read only when the round was not drawn. Each seat must then gain
            // exactly one draw, win or loss, and a Chongtong counts as a win.
            const bool won = !drew && engine->board.winner == seat;
            if (now.draws != was.draws + (drew ? 1 : 0) || now.wins != was.wins + (won ? 1 : 0) ||
                now.losses != was.losses + (!drew && !won ? 1 : 0)) {
                fail("record not settled");
            }
        }
        // A Nagari raises the count by one, from 2 to 3 for example; any other ending clears it.
        if (engine->board.nagariCount != (outcome == RoundOutcome::NAGARI ? nagariBefore + 1 : 0)) {
            fail("Nagari count not carried");
        }
        if (outcome == RoundOutcome::NAGARI) {
            // Nothing to call: the Nagari is counted already.
        } else if (engine->board.winner == 0 && randomBelow(3) == 0) {
            engine->setPush();
        } else {
            engine->setContinue();
        }
        // A new match starts when either purse is empty, and otherwise about once in 500 rounds,
        // which varies purses and stakes even if nobody goes broke.
        if (player.money == TavoInteger(0) || computer.money == TavoInteger(0) || randomBelow(500) == 0)
            newMatch();
    }
    EXPECT_EQ(violations, 0);
    std::printf(
        "%ld rounds: %ld won, %ld Chongtong, %ld Nagari; %ld requests; at most %ld steps in a round\n", round,
        outcomes[0], outcomes[1], outcomes[2], requestsAnswered, maxSteps);
}

}  // namespace
}  // namespace Core::Gostop
