#pragma once

#include <vector>

#include "core/CardTable.h"

namespace Core::Gostop {

// A deal written the way it is dealt: floor cards for slots 0..7, each hand in the order its cards arrive
// (positions 0..9 before the hands are sorted), then the pile from its top (refills, replacements and draws
// in the order they are taken).
struct DealPlan {
    std::vector<unsigned char> floor = {};    // at most 8
    std::vector<unsigned char> starter = {};  // the starting seat (the board's turn), at most 10
    std::vector<unsigned char> other = {};    // its opponent, at most 10
    std::vector<unsigned char> draws = {};    // the pile after the deal, top first
};

// The 51-card order that deals the plan (for CoreMatgo::setStackedDeck). Places the plan leaves open get the
// unused ids in ascending order. False when an id is outside 1..51 or used twice, or a list is too long.
bool stackDeck(const DealPlan& plan, unsigned char (&deck)[DECK_SIZE]);

}  // namespace Core::Gostop
