#pragma once
#include <array>
#include <vector>

namespace Layout::Game {

// Which place of the table each card of the player's hand takes. The hand lies in two rows of up to
// five, each row in the hand's (sorted) order from the left. The first lay of a deal puts the first five
// cards in the upper row and the rest in the lower one. After that a card never changes rows: the cards
// of a row close up over a played card, and a card that comes into the hand (the card drawn for a bonus
// card, the place-holders of a bomb) takes the row with fewer cards (the upper one on a tie).
class HandRows {
public:
    static constexpr int PLACES = 10;
    static constexpr int ROW = 5;
    using Cards = std::array<unsigned char, PLACES>;  // hand order; 0 is an empty position
    using Places = std::array<int, PLACES>;           // place 0..9 of each position, -1 for none

    // Forgets the rows: the next lay is a new deal's.
    void reset();
    Places lay(const Cards& cards);

private:
    bool dealt_ = false;
    // The cards of each row as last laid (bomb place-holders share an id, so these are lists).
    std::vector<unsigned char> rows_[2];
};

}  // namespace Layout::Game
