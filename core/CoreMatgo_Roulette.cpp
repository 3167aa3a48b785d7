/*
 * Applies roulette and jackpot results to the round in progress. Multipliers and bonus points are
 * changed on the seats and rescored at once through calcScore, while card prizes only queue move
 * events that take cards from the opponent of the seat whose turn it is. Each card prize pairs a
 * steal move, which selects the pile, with a test that picks cards in it, and both go through
 * queueRouletteSteal.
 */
#include "core/CoreMatgo.h"

namespace Core::Gostop {

void CoreMatgo::setMult_Roulette(int m) {
    // Factors build up over calls: 2 and then 3 multiply the seat's value by 6.
    chairs[0].multRoulette *= static_cast<unsigned>(m);
    calcScore(0, false);
}

void CoreMatgo::setMult_Jackpot(int m) {
    for (int seat = 0; seat < SEATS; ++seat) {
        chairs[seat].multJackpot *= static_cast<unsigned>(m);
        calcScore(seat, false);
    }
}

void CoreMatgo::roulette_Score(int points) {
    chairs[0].bonusPoints += points;
    calcScore(0, false);
}

void CoreMatgo::queueRouletteSteal(int moveType, bool (*qualifies)(unsigned char card)) {
    const int seat = board.turn;
    const int other = calcNextIndex(seat, 1);
    const CoreCard* pile = pileOfSteal(other, moveType);
    // Each move goes to the front, so the last position found is taken first and earlier ones stay valid.
    for (int pos = 0; pos < pile->getCount(); ++pos) {
        // With matches at 1 and 3 the queue runs 3, then 1, and taking 3 leaves 1 in place.
        if (!qualifies(pile->getCard(static_cast<unsigned char>(pos)))) continue;
        roulette_MakeEvent(chairs[seat].userId, EVENT_MOVE, 0, moveType,
                           S_MSG{.fromSeat = other, .toSeat = seat, .fromPos = pos});
    }
}

namespace {

bool anyCard(unsigned char) {
    return true;
}
bool isGodori(unsigned char card) {
    return cardType(card) == MEONG_GODORI;
}
bool isHongdan(unsigned char card) {
    return cardType(card) == DDI_HONGDAN;
}
bool isCheongdan(unsigned char card) {
    return cardType(card) == DDI_CHEONGDAN;
}
bool isChodan(unsigned char card) {
    return cardType(card) == DDI_CHODAN;
}
bool isBonus(unsigned char card) {
    return cardType(card) == BONUS;
}
bool isDoublePee(unsigned char card) {
    // Bonus cards are left to isBonus, whatever their pee value.
    return cardPee(card) == 2 && cardType(card) != BONUS;
}

}  // namespace

void CoreMatgo::roulette_Gwang() {
    queueRouletteSteal(MOVE_STEAL_GWANG, anyCard);
}
void CoreMatgo::roulette_Meong() {
    queueRouletteSteal(MOVE_STEAL_MEONG, anyCard);
}
void CoreMatgo::roulette_Godori() {
    queueRouletteSteal(MOVE_STEAL_MEONG, isGodori);
}
void CoreMatgo::roulette_Ddi() {
    queueRouletteSteal(MOVE_STEAL_DDI, anyCard);
}
void CoreMatgo::roulette_HongDan() {
    queueRouletteSteal(MOVE_STEAL_DDI, isHongdan);
}
void CoreMatgo::roulette_ChuengDan() {
    queueRouletteSteal(MOVE_STEAL_DDI, isCheongdan);
}
void CoreMatgo::roulette_ChoDan() {
    queueRouletteSteal(MOVE_STEAL_DDI, isChodan);
}
void CoreMatgo::roulette_BonusPee() {
    queueRouletteSteal(MOVE_STEAL_PEE, isBonus);
}
void CoreMatgo::roulette_2Pee() {
    queueRouletteSteal(MOVE_STEAL_PEE, isDoublePee);
}

}  // namespace Core::Gostop
