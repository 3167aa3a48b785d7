#pragma once

// Where the table puts its cards, in integer design points (origin bottom left, y up). Card motion is
// computed from these with integer arithmetic, so a stopped tick freezes every card exactly.
namespace Layout::Game {

struct Point {
    int x = 0;
    int y = 0;
};
inline bool operator==(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

inline constexpr Point kSlotBases[12] = {{215, 800}, {355, 800}, {495, 800}, {355, 980},
                                         {355, 620}, {215, 980}, {75, 800},  {495, 980},
                                         {215, 620}, {75, 980},  {75, 620},  {495, 620}};
inline constexpr Point kComputerHand{360, 1498};
inline constexpr Point kPlayerStaging{360, 600};
inline constexpr Point kComputerStaging{360, 1000};
inline constexpr Point kDrawStaging{360, 800};

// start + (t * (end - start)) / n, the division truncating toward zero.
constexpr Point interpolate(Point start, Point end, int t, int n) {
    if (n <= 0) return end;
    return {start.x + (t * (end.x - start.x)) / n, start.y + (t * (end.y - start.y)) / n};
}

constexpr Point slotBase(int slot) {
    return slot >= 0 && slot < 12 ? kSlotBases[slot] : kDrawStaging;
}

// Card j (0-based) of a slot holding n cards.
constexpr Point slotCardPosition(int slot, int j, int n) {
    const Point base = slotBase(slot);
    const int dx = n == 2 ? 28 : 14;
    return {base.x + j * dx, base.y - 14 * j};
}

// Where a card lands on a slot that holds n cards.
constexpr Point landingPosition(int slot, int n) {
    const Point base = slotBase(slot);
    if (n == 1) return {base.x + 28, base.y - 14};
    return {base.x + 14 * n, base.y - 14 * n};
}

// The top of the draw pile holding d cards.
constexpr Point pileTop(int d) {
    return {650 + d / 2, 925 + d / 2};
}

// Place p of the player's hand (0 to 4 the upper row from the left, 5 to 9 the lower one): the rows
// overlap a little, the lower one in front, so that both fit above the bottom edge whole.
inline constexpr int kHandRowY[2] = {262, 110};
constexpr Point handPlacePosition(int place) {
    const int p = place >= 0 && place < 10 ? place : 0;
    return {72 + 144 * (p % 5), kHandRowY[p / 5]};
}

// The key that plays the card at place p: 1 to 5 the upper row, 6 to 9 and 0 the lower one.
constexpr int handPlaceKey(int place) {
    return (place + 1) % 10;
}

// The player's hand position i as dealt: place i.
constexpr Point handPosition(int i) {
    return handPlacePosition(i);
}

// The right edge the capture piles keep inside: the last pee card's centre, half a card (63 wide at the
// captured scale) from the canvas's edge.
inline constexpr int kPeeFirstX = 540;
inline constexpr int kPeeLastX = 720 - 32;

// Card i of a capture pile of `count` cards: kind 0 bright, 1 animal, 2 ribbon, 3 pee. Pee lies in
// rows of ten; past twenty the two rows share the cards, closer together, so that a pile of any length
// stays on the table.
constexpr Point pilePosition(int seat, int kind, int i, int count) {
    const int y = seat == 0 ? 420 : 1229;
    switch (kind) {
        case 0:
            return {33 + 18 * i, y};
        case 1:
            return {179 + 25 * (i % 5), y - 40 * (i / 5)};
        case 2:
            return {353 + 28 * (i % 5), y - 40 * (i / 5)};
        default: {
            const int perRow = count > 20 ? (count + 1) / 2 : 10;
            const int step = (kPeeLastX - kPeeFirstX) / (perRow - 1);
            return {kPeeFirstX + step * (i % perRow), y - 40 * (i / perRow)};
        }
    }
}

}  // namespace Layout::Game
