#pragma once

#include "core/CoreMatgo.h"

namespace Core::Gostop {

// Cards counted by month: 1..12 the months, 13 the bonus cards (index 0 unused).
using ByMonth = unsigned char[MONTH_BONUS + 1];

// The holder's plays of the round from the last back to the first, each with the cards that left the hand
// from it on (its own included), by month, and the number of its bonus plays after it: each of those drew an
// unseen card into the hand, so the hand then is the hand now plus what left, less up to that many cards.
template <typename Visit>
void walkPlaysBack(const S_PLAYLOG& log, int holder, Visit visit) {
    ByMonth left = {};
    int laterDraws = 0;
    for (int i = log.count - 1; i >= 0; --i) {
        const S_PLAY& play = log.plays[i];
        if (play.seat != (holder & 1)) continue;
        const unsigned char month = cardMonth(play.card);
        if (month >= 1 && month <= MONTH_BONUS) left[month] += play.cardsOut;
        visit(play, static_cast<const ByMonth&>(left), laterDraws);
        laterDraws += cardType(play.card) == BONUS;
    }
}

// What the round's public record says of the hand a seat holds: for every month (and the bonus cards),
// the fewest and the most of its cards the hand can hold now besides its dummies. A shake showed three
// cards of a month, and those not played since are still there; a card laid by a slot of its month without
// a bomb, or on an empty slot without the shake question, shows the hand held too few for one; a Chongtong
// question at the deal shows all four, and its absence shows none of four.
struct HandBounds {
    ByMonth low;
    ByMonth high;

    // No fact known: anything from none to all four of a month (three bonus cards).
    static HandBounds none();
    // True when the month counts lie within the bounds.
    bool admit(const ByMonth& counts) const;
};

HandBounds handBounds(const S_PLAYLOG& log, int holder);

}  // namespace Core::Gostop
