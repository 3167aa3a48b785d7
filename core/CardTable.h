#pragma once

#include <cstdint>

namespace Core::Gostop {

// Card ids. 1..48 are the month cards (month m holds 4m-3 .. 4m), 49..51 the bonus cards.
inline constexpr unsigned char CARD_NONE = 0;
inline constexpr unsigned char CARD_GUKJUN = 33;      // the September animal
inline constexpr unsigned char CARD_GUKJUN_PEE = 52;  // id 33 once turned into a double pee (33 + 19)
inline constexpr unsigned char CARD_DUMMY = 53;       // left in the hand by a bomb
inline constexpr unsigned char CARD_RESERVED = 54;    // never dealt
inline constexpr unsigned char CARD_LAST = 54;        // last row of the table
inline constexpr int DECK_SIZE = 51;                  // ids 1..51
inline constexpr unsigned char GUKJUN_PEE_OFFSET = CARD_GUKJUN_PEE - CARD_GUKJUN;

inline constexpr unsigned char MONTH_BONUS = 13;
inline constexpr unsigned char MONTH_DUMMY = 14;
inline constexpr int MONTHS = 12;

// The type byte: the high nibble is the category, the low bits the sub-kind.
enum TAG_CARD : unsigned char {
    PEE = 0x00,
    GWANG = 0x10,
    GWANG_RAIN = 0x11,
    MEONG = 0x20,
    MEONG_GODORI = 0x21,
    MEONG_GUKJUN = 0x22,
    DDI = 0x40,
    DDI_CHODAN = 0x41,
    DDI_HONGDAN = 0x42,
    DDI_CHEONGDAN = 0x44,
    BONUS = 0x80,
    DUMMY = 0x81,
};

struct S_CARD {
    unsigned char picture;  // cell of the card sheet
    unsigned char month;    // 1..12, 13 bonus, 14 dummy, 0 for ids 0 and 54
    unsigned char type;     // TAG_CARD
    unsigned char pee;      // pee counted in a pee pile
};

// clang-format off
inline constexpr S_CARD CARD_TABLE[CARD_LAST + 1] = {
    {0, 0, PEE, 0},
    // January .. December, four cards each.
    {0, 1, GWANG, 0}, {1, 1, DDI_HONGDAN, 0}, {2, 1, PEE, 1}, {3, 1, PEE, 1},
    {4, 2, MEONG_GODORI, 0}, {5, 2, DDI_HONGDAN, 0}, {6, 2, PEE, 1}, {7, 2, PEE, 1},
    {8, 3, GWANG, 0}, {9, 3, DDI_HONGDAN, 0}, {10, 3, PEE, 1}, {11, 3, PEE, 1},
    {12, 4, MEONG_GODORI, 0}, {13, 4, DDI_CHODAN, 0}, {14, 4, PEE, 1}, {15, 4, PEE, 1},
    {16, 5, MEONG, 0}, {17, 5, DDI_CHODAN, 0}, {18, 5, PEE, 1}, {19, 5, PEE, 1},
    {20, 6, MEONG, 0}, {21, 6, DDI_CHEONGDAN, 0}, {22, 6, PEE, 1}, {23, 6, PEE, 1},
    {24, 7, MEONG, 0}, {25, 7, DDI_CHODAN, 0}, {26, 7, PEE, 1}, {27, 7, PEE, 1},
    {28, 8, GWANG, 0}, {29, 8, MEONG_GODORI, 0}, {30, 8, PEE, 1}, {31, 8, PEE, 1},
    // The September animal carries pee value 2 even while it is an animal; the computer opponent reads it so.
    {32, 9, MEONG_GUKJUN, 2}, {33, 9, DDI_CHEONGDAN, 0}, {34, 9, PEE, 1}, {35, 9, PEE, 1},
    {36, 10, MEONG, 0}, {37, 10, DDI_CHEONGDAN, 0}, {38, 10, PEE, 1}, {39, 10, PEE, 1},
    {40, 11, GWANG, 0}, {41, 11, PEE, 2}, {42, 11, PEE, 1}, {43, 11, PEE, 1},
    {44, 12, GWANG_RAIN, 0}, {45, 12, MEONG, 0}, {46, 12, DDI, 0}, {47, 12, PEE, 2},
    // Bonus cards, the converted September animal, the dummy and the reserved row.
    {48, MONTH_BONUS, BONUS, 2}, {49, MONTH_BONUS, BONUS, 2}, {50, MONTH_BONUS, BONUS, 3},
    {32, 9, PEE, 2},
    {51, MONTH_DUMMY, DUMMY, 0},
    {52, 0, PEE, 0},
};
// clang-format on

// CARD_TABLE for every byte: ids past the last row read as row 0 (no card), without a range test on each
// of the many lookups a turn makes.
inline constexpr struct CardRows {
    S_CARD rows[256];
} CARD_ROWS = [] {
    CardRows all{};
    for (int card = 0; card < 256; ++card) all.rows[card] = CARD_TABLE[card <= CARD_LAST ? card : 0];
    return all;
}();

// Lookups for ids 0..54; any other id reads as row 0 (no card).
constexpr const S_CARD& cardRow(unsigned char card) {
    return CARD_ROWS.rows[card];
}
constexpr unsigned char cardMonth(unsigned char card) {
    return cardRow(card).month;
}
constexpr unsigned char cardType(unsigned char card) {
    return cardRow(card).type;
}
constexpr unsigned char cardPee(unsigned char card) {
    return cardRow(card).pee;
}
constexpr unsigned char cardPicture(unsigned char card) {
    return cardRow(card).picture;
}

// Categories by the high nibble; 0x43 is not a ribbon.
constexpr bool isGwangType(unsigned char type) {
    return type == GWANG || type == GWANG_RAIN;
}
constexpr bool isMeongType(unsigned char type) {
    return type == MEONG || type == MEONG_GODORI || type == MEONG_GUKJUN;
}
constexpr bool isDdiType(unsigned char type) {
    return type >= DDI && type <= DDI_CHEONGDAN && type != 0x43;
}
constexpr bool isPeePileType(unsigned char type) {
    return type == PEE || type == BONUS;
}
// The capture pile a card of the type joins: 0 bright, 1 animal, 2 ribbon, 3 pee, -1 none. Looked up
// rather than tested, since every captured card asks.
enum CapturePile : signed char {
    PILE_NONE = -1,
    PILE_GWANG = 0,
    PILE_MEONG = 1,
    PILE_DDI = 2,
    PILE_PEE = 3,
};
inline constexpr struct CapturePiles {
    CapturePile ofType[256];
} CAPTURE_PILES = [] {
    CapturePiles piles{};
    for (int type = 0; type < 256; ++type) {
        const auto t = static_cast<unsigned char>(type);
        piles.ofType[type] = isGwangType(t)     ? PILE_GWANG
                             : isMeongType(t)   ? PILE_MEONG
                             : isDdiType(t)     ? PILE_DDI
                             : isPeePileType(t) ? PILE_PEE
                                                : PILE_NONE;
    }
    return piles;
}();
constexpr CapturePile capturePileOf(unsigned char type) {
    return CAPTURE_PILES.ofType[type];
}

// Month cards counted by month, four bits a month (month m at bits 4m..4m+3): a hand or a slot is counted
// with a lookup and an add per card, with no branch on what each card is. Only the month cards count (the
// fields of months 0, 13, 14 and 15 stay 0); no pile that is counted holds 16 cards of a month.
using MonthCounts = std::uint64_t;
inline constexpr MonthCounts NIBBLE_BASES = 0x1111111111111111u;
inline constexpr MonthCounts MONTH_CARD_BASES = 0x1111111111110u;  // months 1..12
inline constexpr struct MonthCountsOfCards {
    MonthCounts ofCard[256];
} ONE_OF_MONTH = [] {
    MonthCountsOfCards table{};
    for (int card = 0; card < 256; ++card) {
        const int month = CARD_ROWS.rows[card].month;
        table.ofCard[card] = month >= 1 && month <= MONTHS ? MonthCounts{1} << (4 * month) : 0;
    }
    return table;
}();
// The sum of the fields (none above 15 in all).
constexpr int fieldSum(MonthCounts counts) {
    return static_cast<int>((counts * NIBBLE_BASES) >> 60);
}

// A month card 1..12 (not a hole, bonus, dummy or the reserved id). The month alone tells: the hole and the
// reserved id are the rows of month 0.
static_assert(cardMonth(CARD_NONE) == 0 && cardMonth(CARD_RESERVED) == 0);
constexpr bool isMonthCard(unsigned char card) {
    const unsigned char month = cardMonth(card);
    return month >= 1 && month <= MONTHS;
}

}  // namespace Core::Gostop
