#pragma once

#include "core/CoreMatgo.h"

// The lists the hard rules sort a hand into before they choose a card, shared by the rules themselves and
// by the model of an opponent that plays by them (OpponentModel.h).
namespace Core::Gostop::HardRules {

// NONE takes the holes and unknown ids, which go nowhere.
enum Group : int {
    GROUP_DUMMY,
    GROUP_BONUS,
    GROUP_STRONG,
    GROUP_SAFE,
    GROUP_MATCH,
    GROUP_SHAKE,
    GROUP_LONE,
    GROUP_NONE,
    GROUP_COUNT,
};

// The list of a card of month 1..12 by the cards of its month on the floor (in the first slot holding it),
// in the hand and laid on the floor this round.
constexpr Group groupOfMonthCard(int onFloor, int inHand, int seen) {
    if (onFloor == 0) {
        if (inHand >= 3) return GROUP_SHAKE;
        return inHand == 2 && seen == 2 ? GROUP_SAFE : GROUP_LONE;  // the other two are gone: nobody pairs it
    }
    if (onFloor == 1) return inHand == 3 ? GROUP_STRONG : seen == 3 ? GROUP_SAFE : GROUP_MATCH;
    if (onFloor == 2) return inHand == 2 ? GROUP_STRONG : GROUP_MATCH;  // two in hand: a bomb
    return GROUP_STRONG;                                                // three on the floor: a Ppeok to take
}

// With no plain match the card comes from the first of these lists that holds one: steal with a bonus card
// or a bomb while the opponent has pee to give, otherwise play what cannot feed the opponent first.
inline constexpr Group NO_MATCH_ORDER[] = {GROUP_BONUS, GROUP_STRONG, GROUP_SAFE,   GROUP_DUMMY,
                                           GROUP_SHAKE, GROUP_BONUS,  GROUP_STRONG, GROUP_LONE};
inline constexpr unsigned STEALING = 0x3;  // the first two places count only while the opponent has pee

// The sets (as bits) that both seats have broken into: their cards are given away like plain animals.
enum DeadSet : unsigned { DEAD_GODORI, DEAD_HONGDAN, DEAD_CHEONGDAN, DEAD_CHODAN };
unsigned deadSets(const S_CHAIR& one, const S_CHAIR& other);

// The card the hard rules give away first of the candidates (in hand order), with those dead sets;
// Matgo_AI::NO_CARD when none has a key they give by, and they take one at random.
unsigned char cardToGiveAway(const unsigned char* candidates, int count, unsigned deadSets);

}  // namespace Core::Gostop::HardRules
