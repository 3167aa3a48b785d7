#pragma once

#include "core/PublicFacts.h"

namespace Core::Gostop {

// How likely a player who plays by the hard rules, now and then any card at all, was to make the plays the
// round's log shows, given the hand it holds: the weight of a hidden hand the master level samples. Of the
// hard rules it keeps the lists they sort a hand into, which list they play from (a plain match whenever
// there is one) and, from the lone cards or a shake's, the card they give away first; within any other list
// every card is taken as equally likely. Go and Stop, the choice between two floor cards and the shake answer
// weigh nothing: the hard rules give them from what both seats see.
namespace OpponentModel {

// The chance of a card of any list, spread over the hand.
inline constexpr double NOISE = 0.05;

// The chance of the play, from the hand it was made from (its month and bonus cards, any order; its dummies
// are in the play).
double playChance(const S_PLAY& play, const unsigned char* handThen, int count, double noise = NOISE);

// The chance of all the holder's plays this round, from the hand it holds now besides its dummies. The cards
// a bonus play drew are not told apart from the rest.
double handChance(const S_PLAYLOG& log, int holder, const unsigned char* handNow, int count,
                  double noise = NOISE);

}  // namespace OpponentModel

}  // namespace Core::Gostop
