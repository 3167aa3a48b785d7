#include "core/Matgo_AI.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>

namespace Core::Gostop {

namespace {

std::atomic<int> processLevel{AI_EASY};

// What the opponent tells cards apart by when it weighs them; every other card counts by its pee value.
enum Kind : int {
    KIND_NONE,
    KIND_GWANG,
    KIND_RAIN,
    KIND_GODORI,
    KIND_GUKJUN,
    KIND_HONGDAN,
    KIND_CHEONGDAN,
    KIND_CHODAN,
    KIND_PEE2,
    KIND_PEE1,
    KIND_COUNT,
};

constexpr Kind kindOfType(unsigned char card) {
    switch (cardType(card)) {
        case GWANG:
            return KIND_GWANG;
        case GWANG_RAIN:
            return KIND_RAIN;
        case MEONG_GODORI:
            return KIND_GODORI;
        case MEONG_GUKJUN:
            return KIND_GUKJUN;
        case DDI_HONGDAN:
            return KIND_HONGDAN;
        case DDI_CHEONGDAN:
            return KIND_CHEONGDAN;
        case DDI_CHODAN:
            return KIND_CHODAN;
        default:
            return cardPee(card) == 2 ? KIND_PEE2 : cardPee(card) == 1 ? KIND_PEE1 : KIND_NONE;
    }
}

// kindOfType for every id, looked up: the hard rules classify every card in reach at each turn.
constexpr auto KIND_OF = [] {
    std::array<Kind, CARD_LAST + 1> table{};
    for (int card = 0; card <= CARD_LAST; ++card) table[card] = kindOfType(static_cast<unsigned char>(card));
    return table;
}();

Kind kindOf(unsigned char card) {
    return KIND_OF[card <= CARD_LAST ? card : 0];
}

// The kinds worth taking for the seat, most wanted first: finishing its own set, brights while it holds two,
// sets still open to someone, the September animal, then pee.
struct WantedKinds {
    Kind kinds[13];
    int count = 0;
};

WantedKinds wantedKinds(const S_CHAIR& seat, const S_CHAIR& other) {
    WantedKinds wanted;
    const auto want = [&](bool when, Kind kind) {
        if (when) wanted.kinds[wanted.count++] = kind;
    };
    const auto open = [](int mine, int theirs) { return mine == 0 || theirs == 0; };
    want(seat.godoriCount == 2, KIND_GODORI);
    want(seat.hongdanCount == 2, KIND_HONGDAN);
    want(seat.cheongdanCount == 2, KIND_CHEONGDAN);
    want(seat.chodanCount == 2, KIND_CHODAN);
    want(seat.gwang.getCount() >= 2, KIND_GWANG);
    want(seat.gwang.getCount() >= 2, KIND_RAIN);
    want(open(seat.godoriCount, other.godoriCount), KIND_GODORI);
    want(open(seat.hongdanCount, other.hongdanCount), KIND_HONGDAN);
    want(open(seat.cheongdanCount, other.cheongdanCount), KIND_CHEONGDAN);
    want(open(seat.chodanCount, other.chodanCount), KIND_CHODAN);
    want(true, KIND_GUKJUN);
    want(true, KIND_PEE2);
    want(true, KIND_PEE1);
    return wanted;
}

// The first candidate of the month of a target that passes the test, targets in order.
template <typename TargetTest>
unsigned char firstOfTargetMonth(const Matgo_AI::CardList& targets, const Matgo_AI::CardList& candidates,
                                 TargetTest test) {
    for (int t = 0; t < targets.count; ++t) {
        if (!test(targets.items[t])) continue;
        const unsigned char month = cardMonth(targets.items[t]);
        for (int c = 0; c < candidates.count; ++c) {
            if (cardMonth(candidates.items[c]) == month) return candidates.items[c];
        }
    }
    return Matgo_AI::NO_CARD;
}

template <typename CardTest>
unsigned char firstWhere(const Matgo_AI::CardList& candidates, CardTest test) {
    for (int c = 0; c < candidates.count; ++c) {
        if (test(candidates.items[c])) return candidates.items[c];
    }
    return Matgo_AI::NO_CARD;
}

int randomHandPosition(const CoreCard& hand) {
    return hand.getCount() == 0 ? 0 : static_cast<int>(lrand48() % hand.getCount());
}

// Go unless the opponent is close: at 5 points stop three times in four, at 3 or 4 one time in three. The
// hard rules give a 5-point opponent a second look at the odds of 3 or 4.
int goStopByThreat(int opponentScore, bool secondLookAtFive) {
    if (opponentScore < 3) return Matgo_AI::ANSWER_GO;
    if (opponentScore > 5) return Matgo_AI::ANSWER_STOP;
    if (opponentScore == 5) {
        if (lrand48() % 4 != 0) return Matgo_AI::ANSWER_STOP;
        if (!secondLookAtFive) return Matgo_AI::ANSWER_GO;
    }
    return lrand48() % 3 == 0 ? Matgo_AI::ANSWER_STOP : Matgo_AI::ANSWER_GO;
}

// Where each month lies on the floor: the first slot holding a card of it (-1 none) and how many cards of
// the month that slot holds. Index by month 1..12; rows 0, 13 and 14 collect the holes, the bonus cards and
// the dummy and are never read, so the scan files every card without asking what it is (that test, and
// the "first slot of the month yet?" one, were coin tosses for the branch predictor on every hard turn).
struct FloorMonths {
    int slot[MONTH_DUMMY + 1];
    int count[MONTH_DUMMY + 1];
};
static_assert(MONTH_DUMMY > MONTH_BONUS && MONTH_BONUS > MONTHS);

FloorMonths floorMonths(const S_BOARD& board) {
    FloorMonths floor;
    std::fill(std::begin(floor.slot), std::end(floor.slot), -1);
    std::fill(std::begin(floor.count), std::end(floor.count), 0);
    for (int slot = 0; slot < SLOTS; ++slot) {
        const CoreCard& cards = *board.slots[slot];
        for (int i = 0; i < cards.getCount(); ++i) {
            const unsigned char month = cardMonth(cards.getCard(static_cast<unsigned char>(i)));
            const int first = floor.slot[month] < 0 ? slot : floor.slot[month];
            floor.slot[month] = first;
            floor.count[month] += first == slot;
        }
    }
    return floor;
}

}  // namespace

Matgo_AI* Matgo_AI::getInstance() {
    static Matgo_AI instance(*CoreMatgo::getInstance());
    return &instance;
}

void Matgo_AI::setAI(TAG_AI level) {
    processLevel.store(level, std::memory_order_relaxed);
}

TAG_AI Matgo_AI::getAI() {
    return static_cast<TAG_AI>(processLevel.load(std::memory_order_relaxed));
}

TAG_AI Matgo_AI::levelFromName(std::string_view name) {
    if (name == "easy") return AI_EASY;
    if (name == "hard") return AI_HARD;
    return AI_RANDOM;
}

Matgo_AI::Matgo_AI(CoreMatgo& engine) : engine(engine) {}

void Matgo_AI::setSeatLevel(int seat, TAG_AI level) {
    if (seat >= 0 && seat < SEATS) seatLevel[seat] = level;
}

TAG_AI Matgo_AI::levelFor(int seat) const {
    if (seat < 0 || seat >= SEATS) return getAI();
    if (seatLevel[seat]) return *seatLevel[seat];
    return seat == 0 ? AI_HARD : getAI();
}

int Matgo_AI::answer(const S_EVENT& request) {
    switch (request.type) {
        case REQUEST_HAND_CARD:
            return request_ChoiceHandCard();
        case REQUEST_CHONGTONG:
            return request_ChongTong();
        case REQUEST_GUKJUN:
            return request_GukJun();
        case REQUEST_GOSTOP:
            return request_GoStop();
        case REQUEST_SHAKE:
            return request_Shake();
        case REQUEST_HAND_CHOICE:
            return request_HandCard();
        case REQUEST_DRAW_CHOICE:
            return request_GiriCard();
        default:
            return 0;
    }
}

// ---- Go or Stop ----

int Matgo_AI::request_GoStop() {
    const int seat = engine.board.turn;
    if (levelFor(seat) == AI_HARD) return request_GoStop_Hard(seat);
    return goStopByThreat(opponentOf(seat).score, false);
}

int Matgo_AI::request_GoStop_Hard(int seat) {
    const S_CHAIR& other = opponentOf(seat);
    // A Go of the opponent means a Go-bak if it wins after all: take the points now.
    if (other.goCount >= 1) return ANSWER_STOP;
    return goStopByThreat(other.score, true);
}

// ---- Two cards in a slot ----

int Matgo_AI::request_HandCard() {
    return choiceInSlot(engine.board.handSlot);
}

int Matgo_AI::request_GiriCard() {
    return choiceInSlot(engine.board.drawSlot);
}

int Matgo_AI::choiceInSlot(int slot) {
    if (slot < 0 || slot >= SLOTS) return 0;
    const CoreCard& cards = *engine.board.slots[slot];
    const unsigned char pair[2] = {cards.getCard(0), cards.getCard(1)};
    return request_Choice_Hard(engine.board.turn, pair) == pair[1] ? 1 : 0;
}

unsigned char Matgo_AI::request_Choice_Hard(int seat, const unsigned char cards[2]) {
    const WantedKinds wanted = wantedKinds(chairOf(seat), opponentOf(seat));
    const Kind first = kindOf(cards[0]);
    const Kind second = kindOf(cards[1]);
    for (int i = 0; i < wanted.count; ++i) {
        const Kind kind = wanted.kinds[i];
        if (first == kind || second == kind) return second == kind ? cards[1] : cards[0];
    }
    return cards[lrand48() % 2];
}

// ---- Hand card ----

int Matgo_AI::request_ChoiceHandCard() {
    const int seat = engine.board.turn;
    const CoreCard& hand = chairOf(seat).hand;
    switch (levelFor(seat)) {
        case AI_HARD: {
            const unsigned char card = request_ChoiceHandCard_Hard(seat);
            const int pos = card == CARD_NONE ? -1 : hand.findCard(card);
            return pos < 0 ? 0 : pos;
        }
        case AI_EASY:
            return choiceHandCardEasy(seat);
        default:
            return randomHandPosition(hand);
    }
}

int Matgo_AI::choiceHandCardEasy(int seat) const {
    const CoreCard& hand = chairOf(seat).hand;
    bool onFloor[MONTHS + 1] = {};
    for (const auto& slot : engine.board.slots) {
        const unsigned char first = slot->getCard(0);
        if (isMonthCard(first)) onFloor[cardMonth(first)] = true;
    }
    PositionList matching, notMatching, bonus;
    for (int pos = 0; pos < hand.getCount(); ++pos) {
        const unsigned char card = hand.getCard(static_cast<unsigned char>(pos));
        if (isMonthCard(card)) {
            (onFloor[cardMonth(card)] ? matching : notMatching).add(static_cast<unsigned char>(pos));
        } else if (cardMonth(card) == MONTH_BONUS) {
            bonus.add(static_cast<unsigned char>(pos));
        }
    }
    const long r = lrand48();
    if (!notMatching.empty() && r % 3 == 0) return notMatching.random();
    if (matching.empty() || r % 3 == 0) return bonus.empty() ? randomHandPosition(hand) : bonus.random();
    if (!bonus.empty() && lrand48() % 3 == 0) return bonus.random();
    return matching.random();
}

unsigned char Matgo_AI::request_ChoiceHandCard_Hard(int seat) {
    const S_CHAIR& chair = chairOf(seat);
    const S_CHAIR& other = opponentOf(seat);
    const S_BOARD& board = engine.board;
    const CoreCard& hand = chair.hand;

    int inHandOfMonth[MONTH_DUMMY + 1] = {};  // rows 0, 13 and 14 as in FloorMonths: filled, never read
    for (int pos = 0; pos < hand.getCount(); ++pos) {
        ++inHandOfMonth[cardMonth(hand.getCard(static_cast<unsigned char>(pos)))];
    }
    const FloorMonths onFloor = floorMonths(board);

    CardList dummies, bonus, strong, safe, matches, shakes, lone, targets;
    std::uint64_t inTargets = 0;  // bit per card id, so each floor card is listed once
    bool noted[KIND_COUNT] = {};
    for (int pos = 0; pos < hand.getCount(); ++pos) {
        const unsigned char card = hand.getCard(static_cast<unsigned char>(pos));
        const unsigned char type = cardType(card);
        if (type == DUMMY) {
            dummies.add(card);
            continue;
        }
        if (type == BONUS) {
            bonus.add(card);
            continue;
        }
        if (!isMonthCard(card)) continue;
        const unsigned char month = cardMonth(card);
        const int inHand = inHandOfMonth[month];
        const int seen = board.monthSeen[month - 1];
        const int slot = onFloor.slot[month];
        if (slot < 0) {
            if (inHand >= 3) {
                shakes.add(card);
            } else if (inHand == 2 && seen == 2) {
                safe.add(card);  // the other two are gone: nobody can pair it
            } else {
                lone.add(card);
            }
            continue;
        }
        const CoreCard& floor = *board.slots[slot];
        CardList* list = &strong;  // three on the floor: a Ppeok to take
        if (onFloor.count[month] == 1) {
            list = inHand == 3 ? &strong : seen == 3 ? &safe : &matches;
        } else if (onFloor.count[month] == 2) {
            list = inHand == 2 ? &strong : &matches;
        }
        list->add(card);
        for (int i = 0; i < floor.getCount(); ++i) {
            const unsigned char target = floor.getCard(static_cast<unsigned char>(i));
            const std::uint64_t bit = std::uint64_t{1} << (target & 63);
            if (inTargets & bit) continue;
            inTargets |= bit;
            targets.add(target);
            noted[kindOf(target)] = true;
        }
    }

    if (!matches.empty()) {
        if (matches.count == 1) return matches.items[0];
        if (targets.count == 1) return matches.random();
        const WantedKinds wanted = wantedKinds(chair, other);
        for (int i = 0; i < wanted.count; ++i) {
            const Kind kind = wanted.kinds[i];
            if (!noted[kind]) continue;
            unsigned char found = NO_CARD;
            switch (kind) {
                case KIND_PEE2:
                    found = searchPee_HandCard(2, targets, matches);
                    break;
                case KIND_PEE1:
                    found = searchPee_HandCard(1, targets, matches);
                    break;
                default: {
                    static constexpr unsigned char TYPE_OF_KIND[KIND_COUNT] = {
                        0,           GWANG,         GWANG_RAIN, MEONG_GODORI, MEONG_GUKJUN,
                        DDI_HONGDAN, DDI_CHEONGDAN, DDI_CHODAN};
                    found = searchType_HandCard(TYPE_OF_KIND[kind], targets, matches);
                    break;
                }
            }
            if (found != NO_CARD) return found;
        }
        return searchRand_HandCard(seat, matches);
    }

    // Nothing to pair: steal with a bonus card or a bomb while the opponent has pee to give, otherwise play
    // what cannot feed the opponent first.
    if (other.pee.getCount() > 0) {
        if (!bonus.empty()) return bonus.random();
        if (!strong.empty()) return strong.random();
    }
    if (!safe.empty()) return safe.random();
    if (!dummies.empty()) return dummies.random();
    if (!shakes.empty()) return searchRand_HandCard(seat, shakes);
    if (!bonus.empty()) return bonus.random();
    if (!strong.empty()) return strong.random();
    if (!lone.empty()) return searchRand_HandCard(seat, lone);
    return CARD_NONE;
}

unsigned char Matgo_AI::searchType_HandCard(unsigned char type, const CardList& targets,
                                            const CardList& candidates) {
    return firstOfTargetMonth(targets, candidates,
                              [type](unsigned char card) { return cardType(card) == type; });
}

unsigned char Matgo_AI::searchPee_HandCard(unsigned char peeValue, const CardList& targets,
                                           const CardList& candidates) {
    return firstOfTargetMonth(targets, candidates,
                              [peeValue](unsigned char card) { return cardPee(card) == peeValue; });
}

unsigned char Matgo_AI::searchRand_HandCard(int seat, const CardList& candidates) const {
    if (candidates.empty()) return NO_CARD;
    const S_CHAIR& chair = chairOf(seat);
    const S_CHAIR& other = opponentOf(seat);
    const auto ofType = [&](unsigned char type) {
        return firstWhere(candidates, [type](unsigned char card) { return cardType(card) == type; });
    };
    const auto ofPee = [&](unsigned char pee) {
        return firstWhere(candidates, [pee](unsigned char card) { return cardPee(card) == pee; });
    };
    // A set that both seats have broken into is dead: its cards are as cheap as a plain animal.
    const auto dead = [](int mine, int theirs) { return mine >= 1 && theirs >= 1; };
    unsigned char found = ofType(MEONG);
    if (found == NO_CARD) found = ofType(DDI);
    if (found == NO_CARD && dead(chair.godoriCount, other.godoriCount)) found = ofType(MEONG_GODORI);
    if (found == NO_CARD && dead(chair.hongdanCount, other.hongdanCount)) found = ofType(DDI_HONGDAN);
    if (found == NO_CARD && dead(chair.cheongdanCount, other.cheongdanCount)) found = ofType(DDI_CHEONGDAN);
    if (found == NO_CARD && dead(chair.chodanCount, other.chodanCount)) found = ofType(DDI_CHODAN);
    if (found == NO_CARD) found = ofPee(1);
    if (found == NO_CARD) found = ofType(GWANG_RAIN);
    if (found == NO_CARD) found = ofPee(2);
    return found != NO_CARD ? found : candidates.random();
}

}  // namespace Core::Gostop
