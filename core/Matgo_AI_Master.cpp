#include "core/Matgo_AI_Master.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <optional>
#include <vector>

#include "core/Matgo_AI.h"
#include "core/OpponentModel.h"
#include "core/PublicFacts.h"

namespace Core::Gostop {

namespace {

// Far above the longest round; a rollout still running then counts as no result.
constexpr long MAX_ROLLOUT_ACTIONS = 100000;

std::atomic<double> budgetMilliseconds{MasterBudget{}.milliseconds};
std::atomic<int> budgetRollouts{MasterBudget{}.fixedRollouts};
std::atomic<double (*)()> budgetClock{nullptr};

int seatOfRequest(const CoreMatgo& engine, const S_EVENT& request) {
    return request.user == engine.chairs[1].userId ? 1 : 0;
}

// The answers worth trying: every hand position once per card (a bomb's dummies are all alike), or both
// answers of a yes-or-no request.
int legalAnswers(const CoreMatgo& engine, const S_EVENT& request, int (&answers)[CAPACITY_HAND]) {
    if (request.type != REQUEST_HAND_CARD) {
        answers[0] = 0;
        answers[1] = 1;
        return 2;
    }
    const CoreCard& hand = engine.chairs[engine.board.turn].hand;
    int count = 0;
    for (int pos = 0; pos < hand.getCount(); ++pos) {
        const unsigned char card = hand.getCard(static_cast<unsigned char>(pos));
        if (card == CARD_NONE || hand.findCard(card) != pos) continue;
        answers[count++] = pos;
    }
    return count;
}

// One sampled world played out from the request on with the given answer, on a scratch table that is
// reused so that the rollouts allocate nothing once warm.
class Rollout {
public:
    Rollout()
        : ai(table),
          driver(table, [this](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); }) {}

    double play(const CoreMatgo& world, int seat, int answer, double winBonus) {
        table = world;
        S_EVENT* head = table.getEventMessage(0);
        if (head == nullptr || head->kind != EVENT_REQUEST) return 0;
        head->answer = answer;
        table.popEventMessage();
        return MasterSearch::roundValue(table, driver.playRound(MAX_ROLLOUT_ACTIONS), seat, winBonus);
    }

private:
    CoreMatgo table;
    Matgo_AI ai;
    MatgoDriver driver;
};

// When each level of successive halving ends: after a number of worlds, or before a point on the clock.
class LevelEnd {
public:
    LevelEnd(const MasterBudget& budget, int levels) : budget(budget), levels(levels) {
        if (budget.fixedRollouts <= 0) start = levelStart = now();
    }

    // True once the level, with `alive` answers left, has seen enough worlds (at least one). On the clock a
    // level stops before a world that would end past its share of the budget, as long as the level's
    // worlds so far took on average, so that the decision ends within the budget.
    bool reached(int level, int alive, long worlds) {
        if (budget.fixedRollouts > 0)
            return worlds > 0 && worlds >= std::max(1L, budget.fixedRollouts / (long{levels} * alive));
        const double at = now();
        if (worlds == 0) {
            levelStart = at;
            return false;
        }
        // A little short of the share, for the work after the last world (and a clock read or two).
        const double margin = std::min(0.25, budget.milliseconds / 100);
        const double share = budget.milliseconds * (level + 1) / levels - margin;
        return at + (at - levelStart) / static_cast<double>(worlds) - start >= share;
    }

private:
    double now() const {
        if (budget.clock != nullptr) return budget.clock();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    MasterBudget budget;
    int levels;
    double start = 0;
    double levelStart = 0;
};

}  // namespace

void setMasterBudget(const MasterBudget& budget) {
    budgetMilliseconds = budget.milliseconds;
    budgetRollouts = budget.fixedRollouts;
    budgetClock = budget.clock;
}

MasterBudget masterBudget() {
    return MasterBudget{.milliseconds = budgetMilliseconds, .fixedRollouts = budgetRollouts, .clock = budgetClock};
}

double MasterSearch::roundValue(const CoreMatgo& settled, RoundOutcome outcome, int seat, double winBonus) {
    if (outcome != RoundOutcome::WIN && outcome != RoundOutcome::CHONGTONG) return 0;
    const int winner = settled.board.winner & 1;
    const S_CHAIR& chair = settled.chairs[winner];
    const double points = static_cast<double>(chair.score) * static_cast<double>(chair.multTotal) + winBonus;
    return winner == (seat & 1) ? points : -points;
}

namespace {

constexpr double CHOOSE[5][5] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

double uniform(RandomStream& stream) {
    return static_cast<double>(stream.next()) / 2147483648.0;
}

// The unseen cards by month and the hands of `places` of them that keep to the bounds: ways[m][n] is the
// number of ways to take n cards from the months m and later, so a hand's month counts are drawn month by
// month, each as likely as the hands it leaves room for, which makes every admitted hand equally likely.
class HiddenHands {
public:
    HiddenHands(const unsigned char* unseen, int count, const HandBounds& bounds, int places)
        : bounds(bounds), places(places) {
        for (int i = 0; i < count; ++i) {
            const int month = cardMonth(unseen[i]);
            byMonth[month][inMonth[month]++] = unseen[i];
        }
        for (int n = 0; n <= places; ++n) ways[MONTH_BONUS + 1][n] = n == 0;
        for (int month = MONTH_BONUS; month >= 1; --month) {
            for (int n = 0; n <= places; ++n) {
                double total = 0;
                for (int x = bounds.low[month]; x <= std::min({int{bounds.high[month]}, inMonth[month], n}); ++x)
                    total += choose(inMonth[month], x) * ways[month + 1][n - x];
                ways[month][n] = total;
            }
        }
    }

    bool any() const { return ways[1][places] > 0; }

    void drawCounts(RandomStream& stream, ByMonth& counts) const {
        counts[0] = 0;
        int left = places;
        for (int month = 1; month <= MONTH_BONUS; ++month) {
            double r = uniform(stream) * ways[month][left];
            const int most = std::min({int{bounds.high[month]}, inMonth[month], left});
            // The last count with any way on, should rounding carry r past every term.
            int x = bounds.low[month], taken = -1;
            for (; x <= most; ++x) {
                const double term = choose(inMonth[month], x) * ways[month + 1][left - x];
                if (term <= 0) continue;
                taken = x;
                if (r < term) break;
                r -= term;
            }
            x = std::max(taken, 0);
            counts[month] = static_cast<unsigned char>(x);
            left -= x;
        }
    }

    // The cards of the counts, each month's drawn evenly from its unseen cards, into `hand` (by month).
    void drawCards(const ByMonth& counts, RandomStream& stream, unsigned char* hand) {
        int inHand = 0;
        for (int month = 1; month <= MONTH_BONUS; ++month) {
            unsigned char* cards = byMonth[month];
            const int n = inMonth[month];
            for (int i = 0; i < counts[month]; ++i) {
                std::swap(cards[i], cards[i + static_cast<int>(stream.below(static_cast<unsigned>(n - i)))]);
                hand[inHand++] = cards[i];
            }
        }
    }

    static void shuffle(unsigned char* cards, int count, RandomStream& stream) {
        for (int i = count - 1; i > 0; --i)
            std::swap(cards[i], cards[stream.below(static_cast<unsigned>(i + 1))]);
    }

private:
    static double choose(int n, int k) { return k < 0 || k > n || n > 4 ? 0 : CHOOSE[n][k]; }

    HandBounds bounds;
    int places;
    unsigned char byMonth[MONTH_BONUS + 1][4] = {};
    int inMonth[MONTH_BONUS + 1] = {};
    double ways[MONTH_BONUS + 2][CAPACITY_HAND + 1] = {};
};

// The hidden cards of one decision and how they are dealt into its worlds. What the seat cannot see and
// the hands of the other seat that keep to the round's facts are worked out once; with weighting, a pool of
// those hands is drawn and weighed once too, and every world takes one of them as likely as its weight
// (close to drawing from the weighted hands themselves, at the cost of one weighing per pooled hand).
class WorldDealer {
public:
    WorldDealer(const CoreMatgo& table, int seat, const MasterOptions& options, RandomStream& stream)
        : other((seat + 1) & 1) {
        // What the seat sees: its hand, the floor and every capture pile. The rest of the deck is unseen.
        bool seen[CARD_LAST + 1] = {};
        const auto see = [&seen](const CoreCard& cards) {
            for (unsigned char pos = 0; pos < cards.getCount(); ++pos) {
                const unsigned char card = cards.getCard(pos);
                seen[card == CARD_GUKJUN_PEE ? CARD_GUKJUN : card] = true;
            }
        };
        see(table.chairs[seat & 1].hand);
        for (const SlotCards& slot : table.board.slots) see(*slot);
        for (const S_CHAIR& chair : table.chairs) {
            for (const CoreCard* pile : {&chair.gwang, &chair.meong, &chair.ddi, &chair.pee}) see(*pile);
        }
        for (unsigned char card = 1; card <= DECK_SIZE; ++card) {
            if (!seen[card]) unseen[unseenCount++] = card;
        }
        // The places those cards can be in: the other hand but for its holes and dummies, and the whole pile.
        const CoreCard& hand = table.chairs[other].hand;
        for (unsigned char pos = 0; pos < hand.getCount(); ++pos) {
            const unsigned char card = hand.getCard(pos);
            handPlaces += card != CARD_NONE && card != CARD_DUMMY;
        }
        fits = handPlaces + table.board.pile.getCount() == unseenCount;
        if (!fits || !(options.consistent || options.weighted)) return;

        const S_PLAYLOG& log = table.board.plays;
        hands.emplace(unseen, unseenCount, options.consistent ? handBounds(log, other) : HandBounds::none(),
                      handPlaces);
        // A record that does not fit the cards (a table set up by hand) proves nothing.
        if (!hands->any()) {
            hands.reset();
            return;
        }
        if (!options.weighted) return;
        pool.resize(POOLED_HANDS);
        weights.resize(POOLED_HANDS);
        double total = 0;
        for (int i = 0; i < POOLED_HANDS; ++i) {
            ByMonth counts;
            hands->drawCounts(stream, counts);
            hands->drawCards(counts, stream, pool[i].cards);
            total += OpponentModel::handChance(log, other, pool[i].cards, handPlaces);
            weights[i] = total;
        }
        if (total <= 0) pool.clear();
    }

    // Deals the unseen cards of the world, a copy of the table, anew; false (and the world untouched) when
    // the cards do not add up, which a consistent table never gives.
    bool deal(CoreMatgo& world, RandomStream& stream) {
        if (!fits) return false;
        unsigned char handCards[CAPACITY_HAND];
        unsigned char pileCards[DECK_SIZE];
        if (hands && pool.empty()) {
            ByMonth counts;
            hands->drawCounts(stream, counts);
            hands->drawCards(counts, stream, handCards);
        } else if (hands) {
            const double at = uniform(stream) * weights.back();
            const std::size_t chosen = std::min<std::size_t>(
                std::upper_bound(weights.begin(), weights.end(), at) - weights.begin(), pool.size() - 1);
            std::copy_n(pool[chosen].cards, handPlaces, handCards);
        }
        if (hands) {
            // The rest into the pile; the hand into its places in any order.
            bool inHand[CARD_LAST + 1] = {};
            for (int i = 0; i < handPlaces; ++i) inHand[handCards[i]] = true;
            int piled = 0;
            for (int i = 0; i < unseenCount; ++i) {
                if (!inHand[unseen[i]]) pileCards[piled++] = unseen[i];
            }
            HiddenHands::shuffle(handCards, handPlaces, stream);
            HiddenHands::shuffle(pileCards, piled, stream);
        } else {
            // Every unseen card anywhere.
            HiddenHands::shuffle(unseen, unseenCount, stream);
            std::copy_n(unseen, handPlaces, handCards);
            std::copy_n(unseen + handPlaces, unseenCount - handPlaces, pileCards);
        }
        CoreCard& hand = world.chairs[other].hand;
        bool holes = false;
        unsigned char cards[CAPACITY_HAND];
        int next = 0;
        for (unsigned char pos = 0; pos < hand.getCount(); ++pos) {
            const unsigned char card = hand.getCard(pos);
            holes |= card == CARD_NONE;
            cards[pos] = card == CARD_NONE || card == CARD_DUMMY ? card : handCards[next++];
        }
        hand.assign(cards, hand.getCount());
        world.board.pile.assign(pileCards, unseenCount - handPlaces);
        // A hand waiting for its turn is kept sorted; only the seat at play has holes.
        if (!holes) world.sortHandCard(other);
        return true;
    }

private:
    // Enough weighed hands that the few a long record leaves likely are among them.
    static constexpr int POOLED_HANDS = 256;
    struct Pooled {
        unsigned char cards[CAPACITY_HAND];
    };

    int other;
    unsigned char unseen[DECK_SIZE];
    int unseenCount = 0;
    int handPlaces = 0;
    bool fits = false;
    std::optional<HiddenHands> hands;
    std::vector<Pooled> pool;
    std::vector<double> weights;  // running sums over the pool
};

}  // namespace

bool MasterSearch::sampleWorld(CoreMatgo& world, int seat, RandomStream& stream, const MasterOptions& options) {
    return WorldDealer(world, seat, options, stream).deal(world, stream);
}

int MasterSearch::answer(const S_EVENT& request) {
    const int seat = seatOfRequest(engine, request);
    rollouts = 0;
    // The one number the decision takes from the table's stream, whatever the position.
    RandomStream search = RandomStream::seeded(engine.random.next());

    int answers[CAPACITY_HAND];
    const int count = legalAnswers(engine, request, answers);
    if (count == 0) return 0;
    if (count == 1) return answers[0];
    const S_EVENT* head = engine.getEventMessage(0);
    if (head == nullptr || head->kind != EVENT_REQUEST || head->type != request.type) return answers[0];

    double sums[CAPACITY_HAND] = {};
    int alive = count;
    const int levels = std::bit_width(static_cast<unsigned>(count - 1));
    LevelEnd levelEnd(masterBudget(), levels);
    Rollout rollout;
    CoreMatgo world;
    WorldDealer dealer(engine, seat, options, search);
    for (int level = 0; level < levels && alive > 1; ++level) {
        for (long worlds = 0; !levelEnd.reached(level, alive, worlds); ++worlds) {
            world = engine;
            world.random.seed(search.next());
            world.seatLevels[0] = world.seatLevels[1] = AI_HARD;
            const bool dealt = options.dealer != nullptr ? options.dealer(world, seat, world.random)
                                                         : dealer.deal(world, world.random);
            if (!dealt) return answers[0];
            for (int a = 0; a < alive; ++a)
                sums[a] += rollout.play(world, seat, answers[a], options.winBonus);
            rollouts += alive;
        }
        // Every answer still in has seen the same worlds, so the sums compare; the better half goes on, ties
        // in the order of the answers.
        int order[CAPACITY_HAND];
        for (int a = 0; a < alive; ++a) order[a] = a;
        std::stable_sort(order, order + alive, [&sums](int x, int y) { return sums[x] > sums[y]; });
        int keptAnswers[CAPACITY_HAND];
        double keptSums[CAPACITY_HAND];
        for (int a = 0; a < alive; ++a) {
            keptAnswers[a] = answers[order[a]];
            keptSums[a] = sums[order[a]];
        }
        std::copy_n(keptAnswers, alive, answers);
        std::copy_n(keptSums, alive, sums);
        alive = (alive + 1) / 2;
    }
    return answers[0];
}

}  // namespace Core::Gostop
