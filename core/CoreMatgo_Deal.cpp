/*
 * Carries a round from the shuffle through the deal, the bonus cards and the checks for four cards
 * of a month up to the first request for a hand card, and holds the sorting and slot lookup used
 * later in play. One call runs one step, whose moves are queued and land afterwards, so work that
 * needs their result belongs in a later step. The step counter, board.turn and board.answer carry
 * the state between calls.
 */
#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

// The counter advances before the switch, so a step that leaves it alone is followed by the next
// value, and one that assigns it, such as stepFloorFour, overrides that. The seat after the
// starter is dealt first in both halves.
void CoreMatgo::process_Setting() {
    const int starter = board.turn;
    const int other = calcNextIndex(starter, 1);
    const int current = step++;
    switch (current) {
        case STEP_SHUFFLE:
            std::fill(std::begin(chongtongAsked), std::end(chongtongAsked), false);
            settingBoard();
            break;
        case STEP_DEAL_FLOOR_FIRST:
            stepDealSlots(0);
            break;
        case STEP_DEAL_OTHER_FIRST:
            stepDealHands(other, 0);
            break;
        case STEP_DEAL_STARTER_FIRST:
            stepDealHands(starter, 0);
            break;
        case STEP_DEAL_FLOOR_SECOND:
            stepDealSlots(4);
            break;
        case STEP_DEAL_OTHER_SECOND:
            stepDealHands(other, 5);
            break;
        case STEP_DEAL_STARTER_SECOND:
            stepDealHands(starter, 5);
            break;
        case STEP_BONUS_CHECK:
        case STEP_BONUS_RECHECK:
            stepBonusCheck();
            break;
        case STEP_BONUS_REFILL:
            stepBonusRefill();
            break;
        case STEP_SORT_HANDS:
            sortHandCard(starter);
            sortHandCard(other);
            queueMove(starter, MOVE_HAND_SORTED, S_MSG{.toSeat = starter});
            break;
        case STEP_FLOOR_FOUR:
            stepFloorFour();
            break;
        case STEP_CHONGTONG_STARTER:
            if (askChongtong(starter, STEP_CHONGTONG_STARTER)) break;
            // Set before the other seat is asked, because askChongtong leaves the step alone when
            // it finds nothing, and play must then begin.
            step = STEP_HAND_CARD;
            askChongtong(other, STEP_CHONGTONG_OTHER);
            break;
        case STEP_CHONGTONG_OTHER:
            step = STEP_HAND_CARD;
            askChongtong(other, STEP_CHONGTONG_OTHER);
            break;
        default:
            break;
    }
}

void CoreMatgo::settingBoard() {
    roundNotice = true;
    unsigned char deck[DECK_SIZE];
    if (hasStackedDeck) {
        std::copy(std::begin(stackedDeck), std::end(stackedDeck), deck);
        hasStackedDeck = false;
    } else {
        for (int i = 0; i < DECK_SIZE; ++i) deck[i] = static_cast<unsigned char>(i + 1);
        for (int i = 0; i < DECK_SIZE; ++i) {
            // Swapping with a position from i onward leaves the earlier ones settled and keeps
            // each card in the deck once; at the last card the bound is 1.
            const unsigned r = random.below(static_cast<unsigned>(DECK_SIZE - i));
            std::swap(deck[i], deck[i + r]);
        }
    }
    board.nextRound(board.nagariCount, board.pushCount);
    chairs[0].clean();
    chairs[1].clean();
    // Multipliers that carry over (Nagari, push) show from the first card.
    calcScore(0, false);
    calcScore(1, false);
    board.pile.assign(deck, DECK_SIZE);
}

void CoreMatgo::stepDealSlots(int firstSlot) {
    for (int slot = firstSlot; slot < firstSlot + 4; ++slot) {
        // Every move has its own slot, so the count read now still fits when the move lands.
        queueMove(board.turn, MOVE_DEAL_SLOT, S_MSG{.toSlot = slot, .toPos = board.slots[slot]->getCount()});
    }
}

void CoreMatgo::stepDealHands(int seat, int firstPos) {
    for (int pos = firstPos; pos < firstPos + 5; ++pos) {
        queueMove(seat, MOVE_DEAL_HAND, S_MSG{.toSeat = seat, .toPos = pos});
    }
}

void CoreMatgo::stepBonusCheck() {
    const int starter = board.turn;
    step = STEP_SORT_HANDS;
    // Counted on here, since the pee pile does not grow until the queued moves land: with 2 cards
    // there, two bonus cards go to positions 2 and 3.
    int toPos = chairs[starter].pee.getCount();
    for (int slot = 0; slot < DEAL_SLOTS; ++slot) {
        if (cardType(board.slots[slot]->getCard(0)) != BONUS) continue;
        queueMove(starter, MOVE_DEAL_BONUS,
                  S_MSG{.toSeat = starter, .fromSlot = slot, .fromPos = 0, .toPos = toPos++});
        step = STEP_BONUS_REFILL;
    }
    if (step == STEP_BONUS_REFILL) return;
    // Waits until no slot starts with a bonus card. A minimum of 2 merges as soon as one other
    // slot has the same month, giving the single slot per month that the lookups rely on.
    sortSlotCard(2);
    queueMove(starter, MOVE_FLOOR_MERGED, S_MSG{});
}

void CoreMatgo::stepBonusRefill() {
    for (int slot = 0; slot < DEAL_SLOTS; ++slot) {
        if (board.slots[slot]->getCount() == 0)
            queueMove(board.turn, MOVE_DEAL_SLOT, S_MSG{.toSlot = slot, .toPos = 0});
    }
}

void CoreMatgo::stepFloorFour() {
    const int starter = board.turn;
    step = STEP_HAND_CARD;
    for (int slot = 0; slot < DEAL_SLOTS; ++slot) {
        if (board.slots[slot]->getCount() != 4) continue;
        int running[4];
        startCaptureCounts(starter, running);
        // From position 3 down, so that removing a card does not shift those still to be taken.
        for (int pos = 3; pos >= 0; --pos) queueCapture(starter, slot, pos, running);
        // Runs again once the moves have landed, in case another slot holds four too.
        step = STEP_FLOOR_FOUR;
        return;
    }
    if (askChongtong(starter, STEP_CHONGTONG_STARTER)) return;
    step = STEP_HAND_CARD;
    askChongtong(calcNextIndex(starter, 1), STEP_CHONGTONG_OTHER);
}

// Returns true when it has dealt with a question or an answer and set the step itself, false when
// the hand has no unasked month left and the step is untouched.
bool CoreMatgo::askChongtong(int seat, int askStep) {
    switch (board.answer) {
        case CHONGTONG_DECLARE:  // the seat wins the round at once
            queueNotice(seat, NOTICE_CHONGTONG, board.chongtongMonth);
            board.answer = ANSWER_NONE;
            // STEP_CHONGTONG scores the chair of board.turn, so a declaring seat that is not the
            // starter has to take the turn first.
            board.turn = seat;
            step = STEP_CHONGTONG;
            return true;
        case CHONGTONG_PLAY_ON:  // the next call looks for a further month
            board.answer = ANSWER_NONE;
            step = askStep;
            return true;
        case ANSWER_NONE: {
            // The hand counted by month in one pass; asked at every deal for both seats.
            const CoreCard& hand = chairs[seat].hand;
            unsigned char inHand[MONTH_DUMMY + 1] = {};
            for (int pos = 0; pos < hand.getCount(); ++pos) {
                ++inHand[cardMonth(hand.getCard(static_cast<unsigned char>(pos)))];
            }
            for (int month = 1; month <= MONTHS; ++month) {
                // The marks serve both seats, as four cards of a month in one hand cannot be in
                // the other. After a play-on answer they let the search pass on to a second month.
                if (chongtongAsked[month - 1] || inHand[month] != 4) continue;
                chongtongAsked[month - 1] = true;
                // One bit per month, bit 0 unused: month 3 gives 1 << 3 = 8.
                board.plays.chongtongMonths[seat & 1] |= static_cast<std::uint16_t>(1u << month);
                board.chongtongMonth = month;
                queueRequest(seat, REQUEST_CHONGTONG, month);
                board.answer = ANSWER_PENDING;
                step = askStep;
                return true;
            }
            board.plays.chongtongChecked |= static_cast<unsigned char>(1u << (seat & 1));
            return false;
        }
        default:  // no usable answer: the same question again
            queueRequest(seat, REQUEST_CHONGTONG, board.chongtongMonth);
            board.answer = ANSWER_PENDING;
            step = askStep;
            return true;
    }
}

namespace {

// The hand's order, by month and then by id within a month (bonus cards and dummies last, bonus cards
// first): every card id 1..54 has a rank 0..53, read as one bit of a mask. Holes and ids that are no card
// have no bit; their place is the spare one at the end.
inline constexpr int HOLE_PLACE = 64;
struct HandOrder {
    std::uint64_t bitOf[256];
    unsigned char placeOf[256];
    unsigned char cardOf[64];
};
constexpr HandOrder HAND_ORDER = [] {
    HandOrder order{};
    for (unsigned char& place : order.placeOf) place = HOLE_PLACE;
    int rank = 0;
    for (int month = 0; month <= MONTH_DUMMY; ++month) {
        for (int card = 1; card <= CARD_LAST; ++card) {
            if (cardMonth(static_cast<unsigned char>(card)) != month) continue;
            order.bitOf[card] = std::uint64_t{1} << rank;
            order.placeOf[card] = static_cast<unsigned char>(rank);
            order.cardOf[rank++] = static_cast<unsigned char>(card);
        }
    }
    return order;
}();
static_assert(CARD_LAST <= HOLE_PLACE, "a rank per card fits in one 64-bit mask");

}  // namespace

void CoreMatgo::sortHandCard(int seat) {
    if (seat < 0 || seat >= SEATS) return;
    CoreCard& hand = chairs[seat].hand;
    // Every turn ends with this, so the cards are counted into a mask by rank and read back in order
    // instead of compared with each other; only the dummies left by bombs come more than once.
    unsigned char copies[HOLE_PLACE + 1] = {};
    std::uint64_t ranks = 0;
    const int count = hand.getCount();
    for (int pos = 0; pos < count; ++pos) {
        const unsigned char card = hand.getCard(static_cast<unsigned char>(pos));
        // Holes gather in place 64, which has no bit in the mask, so they are not read back and
        // the hand closes up. Positions noted before the sort are then out of date.
        ++copies[HAND_ORDER.placeOf[card]];
        ranks |= HAND_ORDER.bitOf[card];
    }
    hand.clean();
    while (ranks != 0) {
        const int rank = std::countr_zero(ranks);
        // Drops the lowest set bit: 0b1010 & 0b1001 leaves 0b1000, so ranks 1 and 3 come out in
        // rising order.
        ranks &= ranks - 1;
        for (int n = copies[rank]; n > 0; --n) hand.putCard(HAND_ORDER.cardOf[rank]);
    }
}

// Gathers a month from later slots into the first slot holding it, then orders that slot. minSlots
// is the number of slots that must share the month: 3 asks for two besides the first.
void CoreMatgo::sortSlotCard(int minSlots) {
    for (int i = 0; i < SLOTS - 1; ++i) {
        CoreCard& target = *board.slots[i];
        const unsigned char first = target.getCard(0);
        if (first == CARD_NONE) continue;
        int sameMonth[SLOTS];
        int found = 0;
        for (int j = i + 1; j < SLOTS; ++j) {
            const unsigned char card = board.slots[j]->getCard(0);
            if (card != CARD_NONE && cardMonth(card) == cardMonth(first)) sameMonth[found++] = j;
        }
        if (found >= std::max(minSlots - 1, 1)) {
            for (int k = 0; k < found; ++k) target.putCard(board.slots[sameMonth[k]]->popCard(-1));
        }
        // Highest id first, so the pee cards of a month lie before its ribbon, animal and bright.
        for (int a = 0; a < target.getCount(); ++a) {
            for (int b = a + 1; b < target.getCount(); ++b) {
                if (target.getCard(static_cast<unsigned char>(b)) >
                    target.getCard(static_cast<unsigned char>(a))) {
                    target.swapCard(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
                }
            }
        }
    }
    board.refreshSlots();
}

// A negative result means no card or no free slot, and stepHandCard then asks for another card.
int CoreMatgo::findIndexSlot(unsigned char card) const {
    if (card == CARD_NONE) return -1;
    const int slot = board.firstSlotOfMonth(cardMonth(card));
    return slot >= 0 ? slot : findEmptySlot();
}

bool CoreMatgo::isPairCard(unsigned char card) const {
    return isMonthCard(card) && board.firstSlotOfMonth(cardMonth(card)) >= 0;
}

}  // namespace Core::Gostop
