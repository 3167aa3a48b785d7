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

// The player's hand position i as dealt (two rows of five).
constexpr Point handPosition(int i) {
    return {72 + 144 * (i % 5), 112 + 220 * (i / 5)};
}

// The player's hand position i when the hand of `count` cards is laid out: one row below 6 cards.
constexpr Point sortedHandPosition(int i, int count) {
    const int x = 72 + 144 * (i % 5);
    if (count < 6) return {x, 112};
    return {x, i < 5 ? 70 : 250};
}

// Card i of a capture pile: kind 0 bright, 1 animal, 2 ribbon, 3 pee.
constexpr Point pilePosition(int seat, int kind, int i) {
    const int y = seat == 0 ? 420 : 1229;
    switch (kind) {
        case 0:
            return {33 + 18 * i, y};
        case 1:
            return {179 + 25 * (i % 5), y - 40 * (i / 5)};
        case 2:
            return {353 + 28 * (i % 5), y - 40 * (i / 5)};
        default:
            return {540 + 20 * (i % 10), y - 40 * (i / 10)};
    }
}

}  // namespace Layout::Game
