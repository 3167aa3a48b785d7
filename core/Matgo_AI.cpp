#include "core/Matgo_AI.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/HardGroups.h"
#include "core/Matgo_AI_Master.h"

namespace Core::Gostop {

namespace {

using namespace HardRules;

// A value for every byte, built from the card table (ids past it read as row 0, as its own lookups do), for
// what the table does not give directly. The hard rules look up every card in reach at each turn.
template <typename Rule>
constexpr std::array<unsigned char, 256> perByte(Rule rule) {
    std::array<unsigned char, 256> table{};
    for (int card = 0; card < 256; ++card) {
        table[card] = static_cast<unsigned char>(rule(static_cast<unsigned char>(card)));
    }
    return table;
}

// What the opponent tells cards apart by when it weighs them; every other card counts by its pee value.
// Numbered in the order the hard rules first want them, so that a set of kinds is a bit mask that lines up
// with the wanted steps below.
enum Kind : int {
    KIND_GODORI,
    KIND_HONGDAN,
    KIND_CHEONGDAN,
    KIND_CHODAN,
    KIND_GWANG,
    KIND_RAIN,
    KIND_GUKJUN,
    KIND_PEE2,
    KIND_PEE1,
    KIND_NONE,
    KIND_COUNT,
};

// The kind a card of this type is, when the type alone names one.
constexpr Kind kindOfTypeAlone(unsigned char type) {
    switch (type) {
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
            return KIND_NONE;
    }
}

constexpr Kind kindOfPee(unsigned char pee) {
    return pee == 2 ? KIND_PEE2 : pee == 1 ? KIND_PEE1 : KIND_NONE;
}

// The kind a card is weighed as, and apart from it the kind its type names and the kind its pee value names
// (the September animal is both an animal of its own and a double pee).
constexpr auto KIND_OF = perByte([](unsigned char card) {
    const Kind byType = kindOfTypeAlone(cardType(card));
    return byType != KIND_NONE ? byType : kindOfPee(cardPee(card));
});
constexpr auto KIND_OF_TYPE = perByte([](unsigned char card) { return kindOfTypeAlone(cardType(card)); });
constexpr auto KIND_OF_PEE = perByte([](unsigned char card) { return kindOfPee(cardPee(card)); });

// The kinds worth taking for the seat, most wanted first: finishing its own set, brights while it holds two,
// sets still open to someone, the September animal, then pee. Each step is one bit of a mask, so the first
// step that applies is the lowest bit of (wanted steps & steps of the kinds at hand), with no loop over the
// steps and no branch per step.
constexpr int WANTED_STEPS = 13;
constexpr Kind KIND_OF_STEP[WANTED_STEPS] = {
    KIND_GODORI,  KIND_HONGDAN,   KIND_CHEONGDAN, KIND_CHODAN, KIND_GWANG, KIND_RAIN, KIND_GODORI,
    KIND_HONGDAN, KIND_CHEONGDAN, KIND_CHODAN,    KIND_GUKJUN, KIND_PEE2,  KIND_PEE1};

// The steps that want any of a mask of kinds: by the kind order, the first six steps are kinds 0..5, the
// next four kinds 0..3 again and the last three kinds 6..8.
constexpr unsigned stepsOfKinds(unsigned kinds) {
    return (kinds & 0x3Fu) | (kinds & 0xFu) << 6 | (kinds & 0x1C0u) << 4;
}
constexpr bool stepsMatchTheirKinds() {
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        unsigned steps = 0;
        for (int step = 0; step < WANTED_STEPS; ++step)
            steps |= (KIND_OF_STEP[step] == kind ? 1u : 0u) << step;
        if (stepsOfKinds(1u << kind) != steps) return false;
    }
    return true;
}
static_assert(stepsMatchTheirKinds());

unsigned wantedSteps(const S_CHAIR& seat, const S_CHAIR& other) {
    const auto step = [](bool when, int at) { return static_cast<unsigned>(when) << at; };
    const auto open = [](int mine, int theirs) { return (mine == 0) | (theirs == 0); };
    const bool twoBrights = seat.gwang.getCount() >= 2;
    return step(seat.godoriCount == 2, 0) | step(seat.hongdanCount == 2, 1) |
           step(seat.cheongdanCount == 2, 2) | step(seat.chodanCount == 2, 3) | step(twoBrights, 4) |
           step(twoBrights, 5) | step(open(seat.godoriCount, other.godoriCount), 6) |
           step(open(seat.hongdanCount, other.hongdanCount), 7) |
           step(open(seat.cheongdanCount, other.cheongdanCount), 8) |
           step(open(seat.chodanCount, other.chodanCount), 9) | 0x7u << 10;
}

// What searchRand_HandCard gives away first, in that order. A card carries at most one key by its type and
// one by its pee value, so one pass over the candidates finds the first card of every key.
enum GiveAway : int {
    GIVE_MEONG,
    GIVE_DDI,
    GIVE_GODORI,
    GIVE_HONGDAN,
    GIVE_CHEONGDAN,
    GIVE_CHODAN,
    GIVE_PEE1,
    GIVE_RAIN,
    GIVE_PEE2,
    GIVE_NONE,
    GIVE_COUNT,
};
constexpr auto GIVE_BY_TYPE = perByte([](unsigned char card) {
    switch (cardType(card)) {
        case MEONG:
            return GIVE_MEONG;
        case DDI:
            return GIVE_DDI;
        case MEONG_GODORI:
            return GIVE_GODORI;
        case DDI_HONGDAN:
            return GIVE_HONGDAN;
        case DDI_CHEONGDAN:
            return GIVE_CHEONGDAN;
        case DDI_CHODAN:
            return GIVE_CHODAN;
        case GWANG_RAIN:
            return GIVE_RAIN;
        default:
            return GIVE_NONE;
    }
});
constexpr auto GIVE_BY_PEE = perByte([](unsigned char card) {
    return cardPee(card) == 1 ? GIVE_PEE1 : cardPee(card) == 2 ? GIVE_PEE2 : GIVE_NONE;
});

}  // namespace

namespace HardRules {

unsigned deadSets(const S_CHAIR& one, const S_CHAIR& other) {
    const auto dead = [](int mine, int theirs, unsigned bit) {
        return static_cast<unsigned>((mine >= 1) & (theirs >= 1)) << bit;
    };
    return dead(one.godoriCount, other.godoriCount, DEAD_GODORI) |
           dead(one.hongdanCount, other.hongdanCount, DEAD_HONGDAN) |
           dead(one.cheongdanCount, other.cheongdanCount, DEAD_CHEONGDAN) |
           dead(one.chodanCount, other.chodanCount, DEAD_CHODAN);
}

unsigned char cardToGiveAway(const unsigned char* candidates, int count, unsigned dead) {
    // The first candidate of every key: walking backwards, the earlier ones overwrite.
    unsigned char first[GIVE_COUNT] = {};
    unsigned present = 0;
    for (int c = count - 1; c >= 0; --c) {
        const unsigned char card = candidates[c];
        const int byType = GIVE_BY_TYPE[card];
        const int byPee = GIVE_BY_PEE[card];
        first[byType] = card;
        first[byPee] = card;
        present |= 1u << byType | 1u << byPee;
    }
    // A set that both seats have broken into is dead: its cards are as cheap as a plain animal.
    const auto ifDead = [dead](unsigned bit, GiveAway key) { return ((dead >> bit) & 1u) << key; };
    const unsigned given = 1u << GIVE_MEONG | 1u << GIVE_DDI | 1u << GIVE_PEE1 | 1u << GIVE_RAIN |
                           1u << GIVE_PEE2 | ifDead(DEAD_GODORI, GIVE_GODORI) |
                           ifDead(DEAD_HONGDAN, GIVE_HONGDAN) | ifDead(DEAD_CHEONGDAN, GIVE_CHEONGDAN) |
                           ifDead(DEAD_CHODAN, GIVE_CHODAN);
    const unsigned keys = present & given;
    return keys != 0 ? first[std::countr_zero(keys)] : Matgo_AI::NO_CARD;
}

}  // namespace HardRules

namespace {

// The first candidate of the month of a target that passes the test, targets in order.
template <typename TargetTest>
unsigned char firstOfTargetMonth(const Matgo_AI::CardList& targets, const Matgo_AI::CardList& candidates,
                                 TargetTest test) {
    for (int t = 0; t < targets.count; ++t) {
        if (!test(targets.items[t])) continue;
        const int month = cardMonth(targets.items[t]);
        for (int c = 0; c < candidates.count; ++c) {
            if (cardMonth(candidates.items[c]) == month) return candidates.items[c];
        }
    }
    return Matgo_AI::NO_CARD;
}

int randomHandPosition(const CoreCard& hand, RandomStream& stream) {
    return hand.getCount() == 0 ? 0 : static_cast<int>(stream.below(hand.getCount()));
}

// Go unless the opponent is close: at 5 points stop three times in four, at 3 or 4 one time in three. The
// hard rules give a 5-point opponent a second look at the odds of 3 or 4.
TAG_GOSTOP_ANSWER goStopByThreat(int opponentScore, bool secondLookAtFive, RandomStream& stream) {
    if (opponentScore < 3) return GOSTOP_GO;
    if (opponentScore > 5) return GOSTOP_STOP;
    if (opponentScore == 5) {
        if (stream.below(4) != 0) return GOSTOP_STOP;
        if (!secondLookAtFive) return GOSTOP_GO;
    }
    return stream.below(3) == 0 ? GOSTOP_STOP : GOSTOP_GO;
}

static_assert(4 * (MONTH_DUMMY + 1) <= 64 && CAPACITY_HAND < 16 && CAPACITY_SLOT < 8);
int countOfMonth(MonthCounts counts, int month) {
    return static_cast<int>(counts >> (4 * month)) & 15;
}
// Every place of the hand up to its capacity: the places from the count on hold 0, which is no month card.
MonthCounts handMonths(const CoreCard& hand) {
    MonthCounts counts = 0;
#pragma GCC unroll 16
    for (unsigned char pos = 0; pos < CAPACITY_HAND; ++pos) counts += ONE_OF_MONTH.ofCard[hand.getCard(pos)];
    return counts;
}

// Where each month lies on the floor: the first slot holding a card of it and how many cards of the month
// that slot holds (0: not on the floor), both by month.
struct FloorMonths {
    MonthCounts count = 0;
    MonthCounts slot = 0;
};

// A 1 at the base of every field that is not zero; for fields below 8, where adding 7 reaches the top bit
// without a carry.
constexpr MonthCounts presentFields(MonthCounts counts) {
    return ((counts + 7 * NIBBLE_BASES) >> 3) & NIBBLE_BASES;
}

// Any floor: a month may lie in more than one slot, and the first one counts.
FloorMonths floorMonthsByFirstSlot(const S_BOARD& board) {
    FloorMonths floor;
    MonthCounts claimed = 0;  // a 1 at the base of every month an earlier slot holds
    for (int slot = 0; slot < SLOTS; ++slot) {
        const MonthCounts here = board.slotMonthCounts[slot];
        const MonthCounts firstHere = (presentFields(here) & ~claimed) * 15;
        claimed |= presentFields(here);
        floor.count |= here & firstHere;
        floor.slot |= static_cast<MonthCounts>(slot) * NIBBLE_BASES & firstHere;
    }
    return floor;
}

// The engine lays a card on the slot of its month, so a month lies in one slot: then the slots' counts
// simply add up, and the slot of a month is the sum of slot times presence. A month found in two slots
// sends the floor to the general rule.
FloorMonths floorMonths(const S_BOARD& board) {
    FloorMonths floor;
    MonthCounts claimed = 0, shared = 0;
#pragma GCC unroll 16
    for (int slot = 0; slot < SLOTS; ++slot) {
        const MonthCounts here = board.slotMonthCounts[slot];
        const MonthCounts present = presentFields(here);
        shared |= present & claimed;
        claimed |= present;
        floor.count += here;
        floor.slot += present * static_cast<MonthCounts>(slot);
    }
    return shared == 0 ? floor : floorMonthsByFirstSlot(board);
}

// For every month laid on the floor exactly twice, and exactly three times, this round: a 1 at the base of
// its field. The twelve bytes are compared eight at a time and the results packed from bytes into fields.
struct SeenMonths {
    MonthCounts two;
    MonthCounts three;
};
static_assert(std::endian::native == std::endian::little);
// Bit 0 of every byte: the byte is the value. Exact for any byte: the low seven bits plus 0x7F reach the
// top bit when any is set, and nothing carries.
constexpr std::uint64_t equalBytes(std::uint64_t bytes, unsigned char value) {
    constexpr std::uint64_t LOW = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t differ = bytes ^ (value * 0x0101010101010101u);
    return (~(((differ & LOW) + LOW) | differ) >> 7) & 0x0101010101010101u;
}
// The low four bits of byte i into field i, for bytes whose high four bits are 0.
constexpr std::uint64_t bytesToFields(std::uint64_t bytes) {
    bytes = (bytes | bytes >> 4) & 0x00FF00FF00FF00FFu;
    bytes = (bytes | bytes >> 8) & 0x0000FFFF0000FFFFu;
    return (bytes | bytes >> 16) & 0x00000000FFFFFFFFu;
}
SeenMonths seenMonths(const unsigned char (&monthSeen)[MONTHS]) {
    std::uint64_t first = 0, rest = 0;
    std::memcpy(&first, monthSeen, 8);
    std::memcpy(&rest, monthSeen + 8, MONTHS - 8);
    const auto twoAndThree = [](std::uint64_t bytes) {
        return bytesToFields(equalBytes(bytes, 2) | equalBytes(bytes, 3) << 1);
    };
    const MonthCounts fields = (twoAndThree(first) | twoAndThree(rest) << 32) << 4;  // month m is byte m - 1
    return {fields & NIBBLE_BASES, fields >> 1 & NIBBLE_BASES};
}

// The list of every month at once, as a four-bit field per month like the counts: the rule above worked
// out on all the fields together with a few masks, so filing a hand card is one field read. Filing the
// cards by tests was the hard turn's worst run of mispredicted branches.
using MonthGroups = std::uint64_t;

// A 1 at the base of every field of the counts that is zero. Exact for any field value: the low three bits
// plus 7 reach the top bit when any is set, and nothing carries.
constexpr MonthCounts zeroFields(MonthCounts counts) {
    constexpr MonthCounts LOW = 7 * NIBBLE_BASES, TOP = 8 * NIBBLE_BASES;
    return (~(((counts & LOW) + LOW) | counts) & TOP) >> 3;
}
constexpr MonthCounts equalFields(MonthCounts counts, int value) {
    return zeroFields(counts ^ (static_cast<MonthCounts>(value) * NIBBLE_BASES));
}
// A 1 at the base of every field that is at least n (1 <= n <= 8); only for fields below 8, where adding
// 8 - n reaches the top bit without a carry.
constexpr MonthCounts atLeastFields(MonthCounts counts, int n) {
    return ((counts + static_cast<MonthCounts>(8 - n) * NIBBLE_BASES) >> 3) & NIBBLE_BASES;
}

// floorCount: the count of every month in the first slot holding it (below 8, a slot's capacity); hand:
// the hand's count of every month, read only for the months the hand holds (so never 0); seenTwo and
// seenThree: a 1 at the base of every month laid on the floor twice or three times this round.
constexpr MonthGroups monthGroups(MonthCounts floorCount, MonthCounts hand, MonthCounts seenTwo,
                                  MonthCounts seenThree) {
    const MonthCounts floorOne = atLeastFields(floorCount, 1), floorTwo = atLeastFields(floorCount, 2);
    const MonthCounts floorThree = atLeastFields(floorCount, 3);
    const MonthCounts onFloorNone = ~floorOne & NIBBLE_BASES;
    const MonthCounts onFloorOne = floorOne & ~floorTwo, onFloorTwo = floorTwo & ~floorThree;
    const MonthCounts handTwo = equalFields(hand, 2), handThree = equalFields(hand, 3);
    const MonthCounts handThreeOrMore = ~(equalFields(hand, 1) | handTwo) & NIBBLE_BASES;
    const MonthCounts shake = onFloorNone & handThreeOrMore;
    const MonthCounts safe = (onFloorNone & handTwo & seenTwo) | (onFloorOne & ~handThree & seenThree);
    const MonthCounts lone = onFloorNone & ~handThreeOrMore & ~(handTwo & seenTwo);
    const MonthCounts strong = (onFloorOne & handThree) | (onFloorTwo & handTwo) | floorThree;
    const MonthCounts match = (onFloorOne & ~handThree & ~seenThree) | (onFloorTwo & ~handTwo);
    const auto field = [](int month) { return MonthCounts{1} << (4 * month); };
    const MonthGroups ofMonthCards = (shake * GROUP_SHAKE) | (safe * GROUP_SAFE) | (lone * GROUP_LONE) |
                                     (strong * GROUP_STRONG) | (match * GROUP_MATCH);
    return (ofMonthCards & (MONTH_CARD_BASES * 15)) | field(0) * GROUP_NONE |
           field(MONTH_BONUS) * GROUP_BONUS | field(MONTH_DUMMY) * GROUP_DUMMY | field(15) * GROUP_NONE;
}

constexpr int groupOfMonth(MonthGroups groups, int month) {
    return static_cast<int>(groups >> (4 * month)) & 15;
}

// The masks give groupOfMonthCard for every count the rule tells apart, in every month's field.
constexpr bool monthGroupsFollowTheRule() {
    for (int month = 1; month <= MONTHS; ++month) {
        const auto field = [month](int value) { return static_cast<MonthCounts>(value) << (4 * month); };
        for (int floor = 0; floor <= 7; ++floor) {
            for (int hand = 1; hand <= 15; ++hand) {
                for (int seen = 0; seen <= 5; ++seen) {
                    const MonthGroups groups =
                        monthGroups(field(floor), field(hand), field(seen == 2), field(seen == 3));
                    if (groupOfMonth(groups, month) != groupOfMonthCard(floor, hand, seen)) return false;
                }
            }
        }
    }
    return true;
}
static_assert(monthGroupsFollowTheRule());
static_assert(GROUP_COUNT <= 16);

// The hard rules' lists, one member each and reached by group number through a table of members: an array
// of lists is set up by a loop on every turn (GCC neither unrolls the constructors nor a zeroing of it).
struct HandLists {
    Matgo_AI::CardList dummies, bonus, strong, safe, matches, shakes, lone, elsewhere;

    Matgo_AI::CardList& of(int group) { return this->*LIST_OF_GROUP[group]; }
    static constexpr Matgo_AI::CardList HandLists::*LIST_OF_GROUP[GROUP_COUNT] = {
        &HandLists::dummies, &HandLists::bonus,  &HandLists::strong, &HandLists::safe,
        &HandLists::matches, &HandLists::shakes, &HandLists::lone,   &HandLists::elsewhere};
};

// First hand position holding the card, 0 when none: every place is compared and the hits kept as bits,
// instead of a loop that stops at a data-dependent place.
int firstPositionOf(const CoreCard& hand, unsigned char card) {
    if (card == CARD_NONE) return 0;  // the empty places hold 0
    unsigned hits = 0;
#pragma GCC unroll 16
    for (unsigned char pos = 0; pos < CAPACITY_HAND; ++pos) {
        hits |= static_cast<unsigned>(hand.getCard(pos) == card) << pos;
    }
    return hits == 0 ? 0 : std::countr_zero(hits);
}

// The hard rules among two or more plain matches of the seat's hand.
unsigned char choiceAmongMatches(const Matgo_AI& ai, int seat, const S_CHAIR& chair, const S_CHAIR& other,
                                 const S_BOARD& board, const FloorMonths& onFloor,
                                 const Matgo_AI::CardList& matches, RandomStream& stream) {
    using CardList = Matgo_AI::CardList;
    constexpr unsigned char NO_CARD = Matgo_AI::NO_CARD;
    const CoreCard& hand = chair.hand;
    // The slots the hand pairs with, in hand order, each once: their cards are the targets.
    static_assert(CAPACITY_HAND <= SLOTS);  // written one past the noted slots, at most once a card
    int pairedSlots[SLOTS];
    int pairedCount = 0;
    unsigned slotsNoted = 0;
#pragma GCC unroll 16
    for (unsigned char pos = 0; pos < CAPACITY_HAND; ++pos) {
        const int month = cardMonth(hand.getCard(pos));
        const int slot = countOfMonth(onFloor.slot, month);
        const bool newSlot = (countOfMonth(onFloor.count, month) > 0) & !((slotsNoted >> slot) & 1);
        slotsNoted |= static_cast<unsigned>(newSlot) << slot;
        pairedSlots[pairedCount] = slot;
        pairedCount += newSlot;
    }

    CardList targets;
    std::uint64_t inTargets = 0;  // bit per card id, so each floor card is listed once
    unsigned noted = 0;           // kinds among the targets
    for (int i = 0; i < pairedCount; ++i) {
        const CoreCard& floor = *board.slots[pairedSlots[i]];
        for (unsigned char pos = 0; pos < floor.getCount(); ++pos) {
            const unsigned char target = floor.getCard(pos);
            const std::uint64_t bit = std::uint64_t{1} << (target & 63);
            if (inTargets & bit) continue;
            inTargets |= bit;
            targets.add(target);
            noted |= 1u << KIND_OF[target];
        }
    }
    if (targets.count == 1) return matches.random(stream);

    // For every kind at once, the first match of the month of the first target of that kind that has a
    // match (what searchType_HandCard and searchPee_HandCard answer one kind at a time). Walking backwards
    // the earlier ones overwrite, and a target without a match writes to the unused KIND_NONE place.
    unsigned char matchOfMonth[16];
    std::fill(std::begin(matchOfMonth), std::end(matchOfMonth), NO_CARD);
    for (int c = matches.count - 1; c >= 0; --c) matchOfMonth[cardMonth(matches.items[c])] = matches.items[c];
    unsigned char found[KIND_COUNT];
    std::fill(std::begin(found), std::end(found), NO_CARD);
    for (int t = targets.count - 1; t >= 0; --t) {
        const unsigned char target = targets.items[t];
        const unsigned char match = matchOfMonth[cardMonth(target)];
        const bool matched = match != NO_CARD;
        found[matched ? int{KIND_OF_TYPE[target]} : int{KIND_NONE}] = match;
        found[matched ? int{KIND_OF_PEE[target]} : int{KIND_NONE}] = match;
    }
    unsigned foundKinds = 0;
#pragma GCC unroll 16
    for (int kind = 0; kind < KIND_NONE; ++kind)
        foundKinds |= static_cast<unsigned>(found[kind] != NO_CARD) << kind;

    const unsigned steps = wantedSteps(chair, other) & stepsOfKinds(noted & foundKinds);
    if (steps != 0) return found[KIND_OF_STEP[std::countr_zero(steps)]];
    return ai.searchRand_HandCard(seat, matches);
}

}  // namespace

TAG_AI Matgo_AI::levelFromName(std::string_view name) {
    if (name == "easy") return AI_EASY;
    if (name == "hard") return AI_HARD;
    if (name == "master") return AI_MASTER;
    return AI_RANDOM;
}

void Matgo_AI::setSeatLevel(int seat, TAG_AI level) {
    if (seat >= 0 && seat < SEATS) engine.seatLevels[seat] = level;
}

TAG_AI Matgo_AI::levelFor(int seat) const {
    return engine.seatLevels[seat == 0 ? 0 : 1];
}

int Matgo_AI::answer(const S_EVENT& request) {
    if (levelFor(request.user == engine.chairs[1].userId ? 1 : 0) == AI_MASTER)
        return MasterSearch(engine).answer(request);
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

const S_EVENT* Matgo_AI::masterRequest(int seat, int type) const {
    const S_EVENT* head = engine.getEventMessage(0);
    if (levelFor(seat) != AI_MASTER || head == nullptr || head->kind != EVENT_REQUEST || head->type != type)
        return nullptr;
    return head;
}

// ---- Go or Stop ----

TAG_GOSTOP_ANSWER Matgo_AI::request_GoStop() {
    const int seat = engine.board.turn;
    if (const S_EVENT* request = masterRequest(seat, REQUEST_GOSTOP))
        return static_cast<TAG_GOSTOP_ANSWER>(MasterSearch(engine).answer(*request));
    if (levelFor(seat) == AI_HARD) return request_GoStop_Hard(seat);
    return goStopByThreat(opponentOf(seat).score, false, stream());
}

TAG_GOSTOP_ANSWER Matgo_AI::request_GoStop_Hard(int seat) {
    const S_CHAIR& other = opponentOf(seat);
    // A Go of the opponent means a Go-bak if it wins after all: take the points now.
    if (other.goCount >= 1) return GOSTOP_STOP;
    return goStopByThreat(other.score, true, stream());
}

// ---- Two cards in a slot ----

TAG_CHOICE_ANSWER Matgo_AI::request_HandCard() {
    return choiceInSlot(REQUEST_HAND_CHOICE, engine.board.handSlot);
}

TAG_CHOICE_ANSWER Matgo_AI::request_GiriCard() {
    return choiceInSlot(REQUEST_DRAW_CHOICE, engine.board.drawSlot);
}

TAG_CHOICE_ANSWER Matgo_AI::choiceInSlot(int type, int slot) {
    if (const S_EVENT* request = masterRequest(engine.board.turn, type))
        return static_cast<TAG_CHOICE_ANSWER>(MasterSearch(engine).answer(*request));
    if (slot < 0 || slot >= SLOTS) return CHOICE_FIRST;
    const CoreCard& cards = *engine.board.slots[slot];
    const unsigned char pair[2] = {cards.getCard(0), cards.getCard(1)};
    return request_Choice_Hard(engine.board.turn, pair) == pair[1] ? CHOICE_SECOND : CHOICE_FIRST;
}

unsigned char Matgo_AI::request_Choice_Hard(int seat, const unsigned char cards[2]) {
    const Kind first = static_cast<Kind>(KIND_OF[cards[0]]);
    const Kind second = static_cast<Kind>(KIND_OF[cards[1]]);
    const unsigned steps =
        wantedSteps(chairOf(seat), opponentOf(seat)) & stepsOfKinds(1u << first | 1u << second);
    if (steps == 0) return cards[stream().below(2)];
    return second == KIND_OF_STEP[std::countr_zero(steps)] ? cards[1] : cards[0];
}

// ---- Hand card ----

int Matgo_AI::request_ChoiceHandCard() {
    const int seat = engine.board.turn;
    if (const S_EVENT* request = masterRequest(seat, REQUEST_HAND_CARD))
        return MasterSearch(engine).answer(*request);
    const CoreCard& hand = chairOf(seat).hand;
    switch (levelFor(seat)) {
        case AI_HARD:
            return firstPositionOf(hand, request_ChoiceHandCard_Hard(seat));
        case AI_EASY:
            return choiceHandCardEasy(seat);
        default:
            return randomHandPosition(hand, stream());
    }
}

int Matgo_AI::choiceHandCardEasy(int seat) const {
    const CoreCard& hand = chairOf(seat).hand;
    // The months on the floor as bits, and each hand position filed into its list by a lookup: no branch on
    // what a card is.
    unsigned onFloor = 0;
#pragma GCC unroll 16
    for (const auto& slot : engine.board.slots) onFloor |= 1u << cardMonth(slot->getCard(0));
    onFloor &= ((1u << MONTHS) - 1) << 1;  // the month cards' months alone
    enum { MATCHING, NOT_MATCHING, BONUS_CARD, ELSEWHERE };
    // A month card is not matching unless its month is on the floor, which takes it one list down.
    static constexpr unsigned char LIST_OF_MONTH[16] = {
        ELSEWHERE,    NOT_MATCHING, NOT_MATCHING, NOT_MATCHING, NOT_MATCHING, NOT_MATCHING,
        NOT_MATCHING, NOT_MATCHING, NOT_MATCHING, NOT_MATCHING, NOT_MATCHING, NOT_MATCHING,
        NOT_MATCHING, BONUS_CARD,   ELSEWHERE,    ELSEWHERE};
    static_assert(NOT_MATCHING - 1 == MATCHING && MONTH_BONUS == 13 && MONTH_DUMMY == 14);
    PositionList lists[ELSEWHERE + 1] = {};  // zeroed in one go: constructing the lists one by one is a loop
    // The places past the count hold 0, whose list is ELSEWHERE.
#pragma GCC unroll 16
    for (unsigned char pos = 0; pos < CAPACITY_HAND; ++pos) {
        const int month = cardMonth(hand.getCard(pos));
        PositionList& list = lists[LIST_OF_MONTH[month] - ((onFloor >> month) & 1)];
        list.items[list.count++] = pos;  // room for the whole hand in every list
    }
    const PositionList& matching = lists[MATCHING];
    const PositionList& notMatching = lists[NOT_MATCHING];
    const PositionList& bonus = lists[BONUS_CARD];
    RandomStream& draws = stream();
    const unsigned r = draws.below(3);
    if (!notMatching.empty() && r == 0) return notMatching.random(draws);
    if (matching.empty() || r == 0)
        return bonus.empty() ? randomHandPosition(hand, draws) : bonus.random(draws);
    if (!bonus.empty() && draws.below(3) == 0) return bonus.random(draws);
    return matching.random(draws);
}

unsigned char Matgo_AI::request_ChoiceHandCard_Hard(int seat) {
    const S_CHAIR& chair = chairOf(seat);
    const S_CHAIR& other = opponentOf(seat);
    const S_BOARD& board = engine.board;
    const CoreCard& hand = chair.hand;

    const FloorMonths onFloor = floorMonths(board);
    const SeenMonths seen = seenMonths(board.monthSeen);
    const MonthGroups groups = monthGroups(onFloor.count, handMonths(hand), seen.two, seen.three);

    // The places past the count hold 0, which is month 0 and goes to the elsewhere list. No list can
    // overflow: the hand holds fewer cards than any list has room for. While filing, the lists' counts are
    // four-bit fields of one word: counts in memory made every card wait for the previous card's store.
    static_assert(CAPACITY_HAND <= DECK_SIZE && CAPACITY_HAND < 16 && 4 * GROUP_COUNT <= 32);
    HandLists lists;
    std::uint32_t counts = 0;
#pragma GCC unroll 16
    for (unsigned char pos = 0; pos < CAPACITY_HAND; ++pos) {
        const unsigned char card = hand.getCard(pos);
        const int group = groupOfMonth(groups, cardMonth(card));
        lists.of(group).items[(counts >> (4 * group)) & 15] = card;
        counts += 1u << (4 * group);
    }
#pragma GCC unroll 16
    for (int group = 0; group < GROUP_COUNT; ++group)
        lists.of(group).count = static_cast<int>(counts >> (4 * group)) & 15;

    const CardList& matches = lists.matches;
    if (!matches.empty()) {
        if (matches.count == 1) return matches.items[0];
        return choiceAmongMatches(*this, seat, chair, other, board, onFloor, matches, stream());
    }

    // Nothing to pair: steal with a bonus card or a bomb while the opponent has pee to give, otherwise play
    // what cannot feed the opponent first. The order as a mask of the lists that have cards, so the choice
    // is one lowest-bit lookup instead of a run of tests.
    unsigned present = 0;
#pragma GCC unroll 16
    for (int i = 0; i < static_cast<int>(std::size(NO_MATCH_ORDER)); ++i) {
        present |= static_cast<unsigned>(!lists.of(NO_MATCH_ORDER[i]).empty()) << i;
    }
    if (other.pee.getCount() == 0) present &= ~STEALING;
    if (present == 0) return CARD_NONE;
    const Group group = NO_MATCH_ORDER[std::countr_zero(present)];
    const CardList& list = lists.of(group);
    return group == GROUP_SHAKE || group == GROUP_LONE ? searchRand_HandCard(seat, list)
                                                       : list.random(stream());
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
    const unsigned char given =
        cardToGiveAway(candidates.items, candidates.count, deadSets(chairOf(seat), opponentOf(seat)));
    return given != NO_CARD ? given : candidates.random(stream());
}

}  // namespace Core::Gostop
