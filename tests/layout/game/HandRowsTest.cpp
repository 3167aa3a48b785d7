// The rows of the player's hand from one lay to the next: a card keeps its row unless its row is full.
#include <gtest/gtest.h>

#include <vector>

#include "layout/game/HandRows.h"

namespace {

using Layout::Game::HandRows;

HandRows::Cards hand(std::vector<unsigned char> cards) {
    HandRows::Cards out{};
    for (size_t i = 0; i < cards.size() && i < out.size(); ++i) out[i] = cards[i];
    return out;
}

HandRows::Places places(std::vector<int> laid) {
    HandRows::Places out;
    out.fill(-1);
    for (size_t i = 0; i < laid.size() && i < out.size(); ++i) out[i] = laid[i];
    return out;
}

// One round's hands in the engine's (sorted) order, lay after lay, with the places each must take.
TEST(HandRows, ACardKeepsItsRowFromTheDealToTheEnd) {
    struct Step {
        const char* what;
        std::vector<unsigned char> cards;
        std::vector<int> places;
    };
    const Step steps[] = {
        {"the deal: five above, five below",
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"an upper card played: the lower row stays",
         {2, 6, 8, 10, 12, 14, 16, 18, 20},
         {0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"a lower card played", {2, 6, 8, 10, 12, 16, 18, 20}, {0, 1, 2, 3, 5, 6, 7, 8}},
        {"two more from the upper row", {2, 10, 12, 16, 18, 20}, {0, 1, 5, 6, 7, 8}},
        {"a card drawn for a bonus: the shorter row, in its order",
         {2, 10, 12, 16, 17, 18, 20},
         {0, 1, 5, 6, 2, 7, 8}},
        {"down to one row's worth: nothing moves", {2, 17, 20}, {0, 1, 5}},
    };
    HandRows rows;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(rows.lay(hand(step.cards)), places(step.places));
    }
}

// Bomb place-holders share one id: each keeps a row of its own, and two of them are two cards.
TEST(HandRows, PlaceHoldersOfOneIdAreCountedOneByOne) {
    HandRows rows;
    rows.lay(hand({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Three of the upper row bombed: the two place-holders go up there, the shorter row.
    EXPECT_EQ(rows.lay(hand({1, 2, 6, 7, 8, 9, 10, 53, 53})), places({0, 1, 5, 6, 7, 8, 9, 2, 3}));
    EXPECT_EQ(rows.lay(hand({1, 2, 6, 7, 8, 9, 10, 53})), places({0, 1, 5, 6, 7, 8, 9, 2}));
    // A place-holder played from the lower row's side would leave the other where it lies.
    EXPECT_EQ(rows.lay(hand({1, 2, 7, 8, 9, 10, 53})), places({0, 1, 5, 6, 7, 8, 2}));
}

TEST(HandRows, ResetStartsTheNextDealAfresh) {
    HandRows rows;
    rows.lay(hand({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    rows.lay(hand({6, 7, 8, 9, 10}));
    rows.reset();
    EXPECT_EQ(rows.lay(hand({11, 12, 13, 14, 15, 16, 17})), places({0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
