/*
 * Plays a turn as a chain of steps, from the hand card and the pile card to the capture, the
 * notices and the end of the round. A step queues moves and notices and names its successor, which
 * then sees the floor with those moves landed. board.handSlot and board.drawSlot carry the slots
 * of the turn's two cards on to the capture, with -1 for nothing to take. A choice put to the
 * player leaves ANSWER_PENDING in board.answer and sets the same step again, so such a step must
 * be able to resume.
 */
#include <algorithm>

#include "core/CoreMatgo.h"
#include "core/HardGroups.h"

namespace Core::Gostop {

// Gives 0 for a slot outside the board, as slotCardCount does, so callers may pass the -1 that
// marks no slot.
int CoreMatgo::ordinaryIn(int slot) const {
    return slot >= 0 && slot < SLOTS ? fieldSum(board.slotMonthCounts[slot]) : 0;
}

int CoreMatgo::slotCardCount(int slot) const {
    return slot >= 0 && slot < SLOTS ? board.slots[slot]->getCount() : 0;
}

// Steps that count an event raise the chair's counter before calling rescore, so that the score is
// worked out with the event included.
void CoreMatgo::process_Play() {
    S_CHAIR& chair = chairs[board.turn];
    const int current = step++;
    switch (current) {
        case STEP_HAND_CARD:
            stepHandCard();
            break;
        case STEP_DRAW_CARD:
            stepDrawCard();
            break;
        case STEP_SHAKE:
            ++chair.shakeCount;
            rescore();
            // stepHandCard leaves handChoice in place for this call, since the shaken card has
            // been announced but not yet put down.
            playHandCardNormally(board.handChoice);
            break;
        case STEP_BOMB:
            ++chair.shakeCount;
            ++chair.bombCount;
            rescore();
            step = STEP_DRAW_CARD;
            break;
        case STEP_JJOK:
            ++chair.jjokCount;
            rescore();
            step = STEP_CAPTURE;
            break;
        case STEP_PPEOK:
            // The third Ppeok wins the round at once. The first two go straight to the notices,
            // past the capture, because their cards stay on the floor.
            if (++chair.ppeokCount == 3) {
                calcResult();
                queueNotice(board.turn, NOTICE_WIN);
                step = STEP_ROUND_WON;
            } else {
                rescore();
                step = STEP_NOTICES;
            }
            break;
        case STEP_DDADAK:
            ++chair.ddadakCount;
            rescore();
            step = STEP_CAPTURE;
            break;
        case STEP_SSUL:
            ++chair.ssulCount;
            rescore();
            step = STEP_NOTICES;
            break;
        case STEP_PPEOK_TAKEN_BY_HAND:
        case STEP_PPEOK_BACK_BY_HAND:
            rescore();
            step = STEP_DRAW_CARD;
            break;
        case STEP_PPEOK_TAKEN_BY_DRAW:
        case STEP_PPEOK_BACK_BY_DRAW:
            rescore();
            step = STEP_CAPTURE;
            break;
        case STEP_CAPTURE:
            stepCapture();
            break;
        case STEP_SSUL_CHECK:
            stepSsulCheck();
            break;
        case STEP_NOTICES:
            stepNotices();
            break;
        case STEP_GOSTOP:
            stepGoStop();
            break;
        case STEP_END_TURN:
            stepEndTurn();
            break;
        case STEP_NAGARI:
            calcDraw();
            step = STEP_WAIT_SEATS;
            break;
        case STEP_CHONGTONG:
            // Has to be set before calcResult. The chair is the declaring seat's, as askChongtong
            // gave it the turn.
            chair.instantScore = 10;
            calcResult();
            queueEvent(board.turn, EVENT_END, 0, END_CHONGTONG, S_MSG{});
            step = STEP_WAIT_SEATS;
            break;
        case STEP_ROUND_WON:
            queueEvent(board.turn, EVENT_END, 0, END_WIN, S_MSG{});
            step = STEP_WAIT_SEATS;
            break;
        default:
            break;
    }
}

bool CoreMatgo::validHandChoice() const {
    const CoreCard& hand = chairs[board.turn].hand;
    const int pos = board.handChoice;
    // The range is tested before the cast, which would turn -1 into 255.
    return pos >= 0 && pos < hand.getCount() && hand.getCard(static_cast<unsigned char>(pos)) != CARD_NONE;
}

void CoreMatgo::askHandCard() {
    const int seat = board.turn;
    board.handChoice = ANSWER_NONE;
    // Raised by settingBoard and cleared here, so the notice goes with the first request of a
    // round and not with later ones.
    if (roundNotice) {
        queueNotice(seat, NOTICE_FIRST_TURN);
        roundNotice = false;
    }
    queueRequest(seat, REQUEST_HAND_CARD);
    step = STEP_HAND_CARD;
}

// Sorts the play by two counts, the month's cards on the floor and those in the hand, the chosen
// card included. With 3 on the floor it takes a Ppeok, 2 in hand and 2 on the floor make a bomb of
// two, 3 and 1 a bomb of three, and 3 and 0 bring up the shake question. What passes these tests
// is a plain play.
void CoreMatgo::stepHandCard() {
    const int seat = board.turn;
    S_CHAIR& chair = chairs[seat];
    // A position out of range or on a hole counts as no answer: asked again, nothing touched.
    if (!validHandChoice()) {
        askHandCard();
        return;
    }
    const int pos = board.handChoice;
    const unsigned char card = chair.hand.getCard(static_cast<unsigned char>(pos));
    const unsigned char type = cardType(card);

    if (type == DUMMY || type == BONUS) logPlay(card, 0, 1, false);
    if (type == DUMMY) {
        queueMove(seat, MOVE_HAND_DUMMY, S_MSG{.fromSeat = seat, .toSeat = seat, .fromPos = pos});
        board.handChoice = ANSWER_NONE;
        step = STEP_DRAW_CARD;
        return;
    }
    if (type == BONUS) {
        // The bonus card goes to the seat's pee, a pee is stolen, the pile's top fills the hole and the
        // seat plays again.
        queueMove(seat, MOVE_HAND_BONUS,
                  S_MSG{.fromSeat = seat, .toSeat = seat, .fromPos = pos, .toPos = chair.pee.getCount()});
        getPeeCard(seat, 1, 1);
        queueMove(seat, MOVE_DRAW_HAND, S_MSG{.toSeat = seat, .fromPos = -1, .toPos = pos});
        board.handChoice = ANSWER_NONE;
        step = STEP_HAND_CARD;
        return;
    }
    // Each month lies in one slot, so a month card always finds its slot or an empty one.
    const int s = findIndexSlot(card);
    if (s < 0) {
        askHandCard();
        return;
    }

    board.handSlot = s;
    const unsigned char month = cardMonth(card);
    const int onFloor = ordinaryIn(s);
    const int inHand = chair.hand.getMonthCount(month);

    if (onFloor == 3) {
        // The fourth card takes a Ppeok.
        logPlay(card, onFloor, 1, false);
        queueMove(seat, MOVE_HAND_SLOT,
                  S_MSG{.fromSeat = seat, .fromPos = pos, .toSlot = s, .toPos = board.slots[s]->getCount()});
        board.handChoice = ANSWER_NONE;
        step = takePpeok(seat, s, month) ? STEP_PPEOK_BACK_BY_HAND : STEP_PPEOK_TAKEN_BY_HAND;
        return;
    }
    if (inHand == 2 && onFloor == 2) {
        logPlay(card, onFloor, 2, false);
        queueBomb(pos, s, MOVE_BOMB2_FIRST, MOVE_BOMB2_SECOND, 1);
        return;
    }
    if (inHand >= 3 && onFloor >= 1) {
        logPlay(card, onFloor, 3, false);
        queueBomb(pos, s, MOVE_BOMB3_FIRST, MOVE_BOMB3_MORE, 2);
        return;
    }
    if (inHand >= 3 && onFloor == 0) {
        switch (board.answer) {
            case SHAKE_YES:
                logPlay(card, onFloor, 1, true);
                queueNotice(seat, NOTICE_SHAKE, month);
                board.answer = ANSWER_NONE;
                step = STEP_SHAKE;
                return;
            case SHAKE_NO:
                board.answer = ANSWER_NONE;
                break;
            default:  // not asked yet, or no usable answer
                // handChoice is kept while the question is open, so the next run arrives here with
                // the same card and finds the answer.
                queueRequest(seat, REQUEST_SHAKE, month);
                board.answer = ANSWER_PENDING;
                step = STEP_HAND_CARD;
                return;
        }
    }
    // Three or more in hand at this point means the shake was offered and refused, since the other
    // cases have returned above.
    logPlay(card, onFloor, 1, inHand >= 3);
    playHandCardNormally(pos);
}

// Records the table as it stands before the play's moves land, so the hand and floor are those the
// seat chose from. cardsOut includes the card itself: a bomb of three stores two others in withIt.
void CoreMatgo::logPlay(unsigned char card, int onFloor, int cardsOut, bool shakeAsked) {
    const int seat = board.turn;
    S_PLAY play{.seat = static_cast<unsigned char>(seat),
                .card = card,
                .onFloor = static_cast<unsigned char>(onFloor),
                .cardsOut = static_cast<unsigned char>(cardsOut),
                .dummies = chairs[seat].hand.getMonthCount(MONTH_DUMMY),
                .shakeAsked = shakeAsked,
                .otherHasPee = chairs[calcNextIndex(seat, 1)].pee.getCount() > 0,
                .deadSets = static_cast<unsigned char>(HardRules::deadSets(chairs[0], chairs[1]))};
    // A bomb takes the first other cards of the month, as queueBomb does.
    const CoreCard& hand = chairs[seat].hand;
    for (int pos = 0, more = 0; pos < hand.getCount() && more < cardsOut - 1; ++pos) {
        const unsigned char other = hand.getCard(static_cast<unsigned char>(pos));
        if (other != card && cardMonth(other) == cardMonth(card)) play.withIt[more++] = other;
    }
    for (const MonthCounts counts : board.slotMonthCounts) play.floor += counts;
    std::copy(std::begin(board.monthSeen), std::end(board.monthSeen), play.monthSeen);
    board.plays.add(play);
}

// The positions are those of the present hand, as none of the moves has been taken yet, and toPos
// is counted on for the same reason. Onto a slot with one card, a bomb of three goes to positions
// 1, 2 and 3.
void CoreMatgo::queueBomb(int pos, int slot, int firstType, int moreType, int moreCards) {
    const int seat = board.turn;
    const CoreCard& hand = chairs[seat].hand;
    const unsigned char month = cardMonth(hand.getCard(static_cast<unsigned char>(pos)));
    int toPos = board.slots[slot]->getCount();
    queueMove(seat, firstType, S_MSG{.fromSeat = seat, .fromPos = pos, .toSlot = slot, .toPos = toPos++});
    for (int other = 0; other < hand.getCount() && moreCards > 0; ++other) {
        if (other == pos || cardMonth(hand.getCard(static_cast<unsigned char>(other))) != month) continue;
        queueMove(seat, moreType,
                  S_MSG{.fromSeat = seat, .fromPos = other, .toSlot = slot, .toPos = toPos++});
        --moreCards;
    }
    queueNotice(seat, NOTICE_BOMB, slot);
    getPeeCard(seat, 1, 1);
    board.handChoice = ANSWER_NONE;
    step = STEP_BOMB;
}

void CoreMatgo::playHandCardNormally(int pos) {
    const int seat = board.turn;
    // Read from the board and not looked up again, because STEP_SHAKE gets here one step after the
    // slot was chosen.
    const int slot = board.handSlot;
    queueMove(seat, MOVE_HAND_SLOT,
              S_MSG{.fromSeat = seat, .fromPos = pos, .toSlot = slot, .toPos = slotCardCount(slot)});
    board.handChoice = ANSWER_NONE;
    step = STEP_DRAW_CARD;
}

// Judges the pile's top card against the floor, where the hand card has already landed. The drawn
// card is read here and its move queued, so the ordinaryIn counts below leave it out. A bonus card
// repeats the step to draw another.
void CoreMatgo::stepDrawCard() {
    const int seat = board.turn;
    S_CHAIR& chair = chairs[seat];
    if (board.pile.getCount() == 0) {  // cannot happen in a dealt round: the pile holds exactly enough
        step = STEP_CAPTURE;
        return;
    }
    const unsigned char card = board.pile.getCard(static_cast<unsigned char>(board.pile.getCount() - 1));
    const int handSlot = board.handSlot;
    board.drawSlot = findIndexSlot(card);

    if (cardType(card) == BONUS) {
        // A count of 1 is the hand card lying alone, with nothing to capture, so the bonus card
        // goes to the pee and its steal is made now. In the other case stepCapture makes the steal
        // when it counts the slot's bonus cards.
        if (handSlot >= 0 && ordinaryIn(handSlot) != 1) {
            // The hand card took something: the bonus card is captured with that slot.
            queueMove(seat, MOVE_DRAW_SLOT,
                      S_MSG{.fromPos = -1, .toSlot = handSlot, .toPos = board.slots[handSlot]->getCount()});
            board.drawSlot = -1;
        } else {
            queueMove(seat, MOVE_DRAW_BONUS,
                      S_MSG{.toSeat = seat, .fromPos = -1, .toPos = chair.pee.getCount()});
            getPeeCard(seat, 1, 1);
        }
        step = STEP_DRAW_CARD;
        return;
    }

    // The played card's place still counts in the hand until the next sort, so a count of 1 means
    // the last card has been played.
    if (board.drawSlot == handSlot && chair.hand.getCount() == 1 && ordinaryIn(board.drawSlot) == 2) {
        // On the last card the drawn card never makes a Ppeok: it is laid apart. With no empty slot left it
        // stays on its own month's slot.
        const int empty = findEmptySlot();
        if (empty >= 0) board.drawSlot = empty;
    }
    const int drawSlot = board.drawSlot;
    queueMove(seat, MOVE_DRAW_SLOT,
              S_MSG{.fromPos = -1, .toSlot = drawSlot, .toPos = slotCardCount(drawSlot)});

    if (handSlot == drawSlot) {
        // Both cards share one slot, so drawSlot alone is kept; with both set, stepCapture would
        // queue the same cards twice.
        board.handSlot = -1;
        step = STEP_CAPTURE;
        if (chair.hand.getCount() <= 1) return;
        // The floor cards and the hand card; the drawn card is still on its way.
        switch (ordinaryIn(drawSlot)) {
            case 3:
                queueNotice(seat, NOTICE_DDADAK, drawSlot);
                getPeeCard(seat, 1, 1);
                step = STEP_DDADAK;
                break;
            case 2: {
                const int handCount = chair.hand.getCount();
                const bool firstTurn = handCount == 10;
                // Ten cards are dealt and the played one's place still counts, so the first turn
                // shows 10 and the second 9. ppeokCount is raised later, in STEP_PPEOK, so a 1
                // here is the earlier Ppeok and not this one.
                const bool secondInARow = handCount == 9 && chair.ppeokCount == 1;
                payPpeokBonus(firstTurn ? 7 : secondInARow ? 14 : 0);
                queueNotice(seat,
                            firstTurn      ? NOTICE_PPEOK_FIRST
                            : secondInARow ? NOTICE_PPEOK_SECOND
                                           : NOTICE_PPEOK,
                            drawSlot);
                // With both slots cleared the stack is not captured. The month mark set below lets
                // takePpeok tell later whether this seat made it.
                board.handSlot = -1;
                board.drawSlot = -1;
                chair.ppeokMonth[cardMonth(card) - 1] = true;
                step = STEP_PPEOK;
                break;
            }
            case 1:
                queueNotice(seat, NOTICE_JJOK, drawSlot);
                getPeeCard(seat, 1, 1);
                step = STEP_JJOK;
                break;
            default:
                break;
        }
        return;
    }

    // A negative handSlot means no hand card is waiting on the floor for a capture. An empty
    // drawSlot gives the drawn card nothing to meet, so the turn skips the capture and goes to the
    // notices.
    if ((handSlot < 0 || ordinaryIn(handSlot) == 1) && ordinaryIn(drawSlot) == 0) {
        // Neither card took anything.
        board.handSlot = -1;
        board.drawSlot = -1;
        queueNotice(seat, NOTICE_NO_CAPTURE, drawSlot);
        rescore();
        step = STEP_NOTICES;
    } else if (ordinaryIn(drawSlot) == 3) {
        // handSlot is left as it is, so if the hand card met something too, the capture that
        // follows this step handles both slots.
        step =
            takePpeok(seat, drawSlot, cardMonth(card)) ? STEP_PPEOK_BACK_BY_DRAW : STEP_PPEOK_TAKEN_BY_DRAW;
    } else {
        step = STEP_CAPTURE;
    }
}

int CoreMatgo::findEmptySlot() const {
    return board.firstSlotOfMonth(S_BOARD::SLOT_EMPTY);
}

// Uses the mark set when the stack was formed: a seat taking back its own Ppeok steals pee worth
// 2, and one taking the opponent's steals 1. The result picks the caller's next step.
bool CoreMatgo::takePpeok(int seat, int slot, unsigned char month) {
    const bool takenBack = chairs[seat].ppeokMonth[month - 1];
    queueNotice(seat, takenBack ? NOTICE_PPEOK_TAKEN_BACK : NOTICE_PPEOK_TAKEN, slot);
    getPeeCard(seat, 1, takenBack ? 2 : 1);
    return takenBack;
}

// The payment is capped at the payer's money, and the board keeps both figures. With 7 stakes at
// 100 a point the bonus is 700; a payer who has 500 pays 500.
void CoreMatgo::payPpeokBonus(int stakes) {
    const int seat = board.turn;
    S_RECORD* winner = getRecord(seat);
    S_RECORD* payer = getRecord(calcNextIndex(seat, 1));
    const std::int64_t bonus = winner != nullptr ? stakes * winner->betPerPoint : 0;
    board.ppeokBonus = bonus;
    board.ppeokBonusPaid = bonus;
    // A missing winner has already made the bonus 0 and returns here too, so winner can be used
    // below.
    if (bonus == 0 || payer == nullptr) return;
    if (payer->money < TavoInteger(board.ppeokBonusPaid))
        board.ppeokBonusPaid = payer->money.ConvertToInt64();
    winner->money += board.ppeokBonusPaid;
    payer->money -= board.ppeokBonusPaid;
}

// Handles the hand slot and then the draw slot, setting each to -1 through the pointer when done.
// If a question on the second slot interrupts the step, the next run therefore does not capture
// the first slot again.
void CoreMatgo::stepCapture() {
    const int seat = board.turn;
    for (int* slotOfTurn : {&board.handSlot, &board.drawSlot}) {
        const int slot = *slotOfTurn;
        if (slot < 0) continue;
        CoreCard& cards = *board.slots[slot];
        const int ordinary = ordinaryIn(slot);
        int lowest = 0;  // lowest position captured; the slot's count means nothing is
        // A single card met nothing and stays. Starting at the count makes the capture loop below
        // run zero times.
        if (ordinary == 1) {
            lowest = cards.getCount();
        } else if (ordinary == 3) {
            // The card of this turn met two floor cards, at positions 0 and 1: one of them stays.
            lowest = 1;
            // Two cards of pee value 1 are worth the same, so no question is asked: position 0
            // stays and position 1 is taken.
            if (cardPee(cards.getCard(0)) != 1 || cardPee(cards.getCard(1)) != 1) {
                switch (board.answer) {
                    case CHOICE_FIRST:  // position 0 stays: the first card moves out of it
                        cards.swapCard(0, 1);
                        board.refreshSlot(slot);
                        // Cleared at once, because the draw slot may need a question of its own in
                        // this same pass and must not use this answer.
                        board.answer = ANSWER_NONE;
                        break;
                    case CHOICE_SECOND:
                        board.answer = ANSWER_NONE;
                        break;
                    default:  // not asked yet, or no usable answer
                        queueRequest(
                            seat, slotOfTurn == &board.handSlot ? REQUEST_HAND_CHOICE : REQUEST_DRAW_CHOICE,
                            slot);
                        board.answer = ANSWER_PENDING;
                        step = STEP_CAPTURE;
                        return;
                }
            }
        }
        int running[4];
        startCaptureCounts(seat, running);
        int bonusCards = 0;
        // Runs downward so that the positions still to come stay valid, and takes in any bonus
        // cards lying in the slot.
        for (int pos = cards.getCount() - 1; pos >= lowest; --pos) {
            bonusCards += cardType(cards.getCard(static_cast<unsigned char>(pos))) == BONUS;
            queueCapture(seat, slot, pos, running);
        }
        // Steals pee worth 1 for each captured bonus card; with none, getPeeCard returns without
        // doing anything.
        getPeeCard(seat, 1, bonusCards);
        *slotOfTurn = -1;
    }
    step = STEP_SSUL_CHECK;
}

// A step of its own, since the floor is empty only after the queued captures have landed. A hand
// count of 1 is the place of the last card just played, so clearing the floor with that card does
// not count.
void CoreMatgo::stepSsulCheck() {
    const int seat = board.turn;
    // Every turn asks, so the counts are or-ed together instead of a search that stops at a coin toss.
    int onFloor = 0;
    for (const auto& slot : board.slots) onFloor |= slot->getCount();
    if (chairs[seat].hand.getCount() >= 2 && onFloor == 0) {
        queueNotice(seat, NOTICE_SSUL);
        getPeeCard(seat, 1, 1);
        step = STEP_SSUL;
    } else {
        step = STEP_NOTICES;
    }
}

namespace {

// One of the four three-card sets, with its counter, flags and notices.
struct CardSet {
    // Pointers to members, so that the loops in stepNotices can read the same set from either
    // chair.
    int S_CHAIR_ROUND::*count;
    bool S_CHAIR_ROUND::*completed;
    bool S_CHAIR_ROUND::*warned;
    int completedNotice;
    int warningNotice;
    int cancelNotice;
};
constexpr CardSet CARD_SETS[] = {
    {&S_CHAIR_ROUND::hongdanCount, &S_CHAIR_ROUND::noticeHongdan, &S_CHAIR_ROUND::reachHongdan,
     NOTICE_HONGDAN, NOTICE_WARN_HONGDAN, NOTICE_CANCEL_HONGDAN},
    {&S_CHAIR_ROUND::cheongdanCount, &S_CHAIR_ROUND::noticeCheongdan, &S_CHAIR_ROUND::reachCheongdan,
     NOTICE_CHEONGDAN, NOTICE_WARN_CHEONGDAN, NOTICE_CANCEL_CHEONGDAN},
    {&S_CHAIR_ROUND::chodanCount, &S_CHAIR_ROUND::noticeChodan, &S_CHAIR_ROUND::reachChodan, NOTICE_CHODAN,
     NOTICE_WARN_CHODAN, NOTICE_CANCEL_CHODAN},
    {&S_CHAIR_ROUND::godoriCount, &S_CHAIR_ROUND::noticeGodori, &S_CHAIR_ROUND::reachGodori, NOTICE_GODORI,
     NOTICE_WARN_GODORI, NOTICE_CANCEL_GODORI},
};

}  // namespace

void CoreMatgo::stepNotices() {
    const int seat = board.turn;
    const int other = calcNextIndex(seat, 1);
    S_CHAIR& chair = chairs[seat];
    S_CHAIR& opponent = chairs[other];

    const int brights = chair.gwang.getCount();
    // Tested from the highest down with the lower flags raised as well, so a jump from 2 to 4
    // brights announces 4 and does not announce 3 afterwards.
    if (!chair.noticeGwang5 && brights == 5) {
        chair.noticeGwang3 = chair.noticeGwang4 = chair.noticeGwang5 = true;
        queueNotice(seat, NOTICE_GWANG5);
    } else if (!chair.noticeGwang4 && brights == 4) {
        chair.noticeGwang3 = chair.noticeGwang4 = true;
        queueNotice(seat, NOTICE_GWANG4);
    } else if (!chair.noticeGwang3 && brights == 3) {
        chair.noticeGwang3 = true;
        queueNotice(seat, chair.gwang.hasCard(45) ? NOTICE_GWANG3_RAIN : NOTICE_GWANG3);
    }
    for (const CardSet& set : CARD_SETS) {
        if (chair.*set.count >= 3 && !(chair.*set.completed)) {
            chair.*set.completed = true;
            queueNotice(seat, set.completedNotice);
        }
    }
    for (const CardSet& set : CARD_SETS) {
        // The warning needs two cards of the set, none of it with the opponent, and a card still
        // to play: a count of 1 is the place of the card just used.
        if (chair.*set.count == 2 && !(chair.*set.warned) && opponent.*set.count == 0 &&
            chair.hand.getCount() > 1) {
            chair.*set.warned = true;
            queueNotice(seat, set.warningNotice);
        }
    }
    for (const CardSet& set : CARD_SETS) {
        // One card of the set in this seat's hands keeps the opponent from completing it, so the
        // opponent's warning is withdrawn, and the notice is queued for the warned seat.
        if (opponent.*set.warned && opponent.*set.count == 2 && chair.*set.count == 1) {
            opponent.*set.warned = false;
            queueNotice(other, set.cancelNotice);
        }
    }
    step = STEP_GOSTOP;
}

// count is a pee value and not a number of cards, so one card worth 2 settles a count of 2. A
// victim with too little gives what it has.
void CoreMatgo::getPeeCard(int seat, int offset, int count) {
    if (count < 1 || seat < 0 || seat >= SEATS) return;
    const int victim = calcNextIndex(seat, offset);

    // Plan on the pile as the steals already queued in this step will leave it, so that a second steal
    // never aims at a card the first one takes, nor past the end of the pile.
    unsigned char pile[CAPACITY_PEE];
    int size = chairs[victim].pee.getCount();
    for (int i = 0; i < size; ++i) pile[i] = chairs[victim].pee.getCard(static_cast<unsigned char>(i));
    // Replayed in queue order, because each queued position refers to the pile as the steal before
    // it leaves it. Taking position 1 of 4 moves positions 2 and 3 down and leaves 3 cards.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const S_EVENT* queued = events.at(i);
        if (queued->kind != EVENT_MOVE || queued->type != MOVE_STEAL_PEE || queued->msg.fromSeat != victim ||
            queued->msg.card != CARD_NONE || queued->msg.fromPos < 0 || queued->msg.fromPos >= size) {
            continue;
        }
        std::copy(pile + queued->msg.fromPos + 1, pile + size, pile + queued->msg.fromPos);
        --size;
    }

    int have[4] = {};  // cards by pee value 1..3
    for (int i = 0; i < size; ++i) {
        const int value = cardPee(pile[i]);
        if (value >= 1 && value <= 3) ++have[value];
    }
    int want[4] = {};
    int n = count;
    // Going by largest first can overshoot here: with one 3, two 2s and no 1, it would take the 3
    // and then a 2 for the last point, 5 in all. Two 2s make exactly 4.
    if (n == 4 && have[2] >= 2) {
        want[2] = 2;
    } else {
        if (have[3] > 0 && n > 2) {
            // Whole cards that fit go first: for 5 points with one 3 and one 2 in the pile, 5 / 3
            // takes the 3, and the 2 points left take the 2.
            want[3] = std::min(n / 3, have[3]);
            n -= 3 * want[3];
        }
        if (have[2] > 0 && n > 1) {
            want[2] = std::min(n / 2, have[2]);
            n -= 2 * want[2];
        }
        if (have[1] > 0 && n > 0) {
            want[1] = std::min(n, have[1]);
            n -= want[1];
        }
        // A shortfall is made up with a card worth more than what is owed.
        if (have[2] - want[2] > 0 && n > 0) {
            // Rounded up: with 1 point owed, (1 + 1) / 2 gives one card worth 2. n then drops to
            // -1, which keeps a 3 from being added below.
            const int extra = std::min((n + 1) / 2, have[2] - want[2]);
            want[2] += extra;
            n -= 2 * extra;
        }
        if (have[3] - want[3] > 0 && n > 0) want[3] += std::min((n + 2) / 3, have[3] - want[3]);
    }

    // From the end of the pile, so that earlier positions stay valid as the moves are taken.
    int toPos = chairs[seat].pee.getCount();
    for (int pos = size - 1; pos >= 0; --pos) {
        const int value = cardPee(pile[pos]);
        // A value whose quota is used up is passed over, so among equal cards those nearest the
        // end of the pile are taken.
        if (value < 1 || value > 3 || want[value] == 0) continue;
        --want[value];
        queueMove(seat, MOVE_STEAL_PEE,
                  S_MSG{.fromSeat = victim, .toSeat = seat, .fromPos = pos, .toPos = toPos++});
    }
}

}  // namespace Core::Gostop
