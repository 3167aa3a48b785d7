/*
 * Checks the card table, which maps a card id to its picture, month, type and pee value, and the
 * CoreCard container, which keeps ids in order up to a fixed capacity. The table tests work on
 * plain ids; the container tests load cards with putCard(), often through fill(), and compare what
 * is left through contents(). Id 0 stands for no card: inside a pile it is a hole that still takes
 * up a position, and as a return value it means nothing was there. Several container tests turn on
 * the difference between removing a position and only emptying it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/CardTable.h"
#include "core/CoreCard.h"

namespace Core::Gostop {
namespace {

// Copies just the positions below getCount(), so a hole shows up as 0 while unused capacity does
// not show at all.
std::vector<unsigned char> contents(const CoreCard& cards) {
    std::vector<unsigned char> out;
    for (int i = 0; i < cards.getCount(); ++i) out.push_back(cards.getCard(static_cast<unsigned char>(i)));
    return out;
}

// The result of putCard() is ignored, so a list longer than the capacity would lose its last ids
// without failing here.
void fill(CoreCard& cards, std::initializer_list<unsigned char> ids) {
    for (unsigned char id : ids) cards.putCard(id);
}

// Ids run in groups of four per month and integer division finds the group: 4 gives 7 / 4 = 1, 5
// gives 8 / 4 = 2. The picture rule also covers the bonus ids 49 to 51.
TEST(CardTable, MonthCardsFollowTheirIdAndPictureIsIdMinusOne) {
    for (int id = 1; id <= 48; ++id) {
        EXPECT_EQ(cardMonth(static_cast<unsigned char>(id)), (id + 3) / 4) << id;
    }
    for (int id = 1; id <= 51; ++id) EXPECT_EQ(cardPicture(static_cast<unsigned char>(id)), id - 1) << id;
}

TEST(CardTable, CategoryTotalsMatchThePileCapacities) {
    int brights = 0, animals = 0, godori = 0, ribbons = 0, pee = 0, doublePee = 0;
    int hongdan = 0, cheongdan = 0, chodan = 0;
    for (unsigned char id = 1; id <= 48; ++id) {
        const unsigned char type = cardType(id);
        brights += isGwangType(type);
        animals += isMeongType(type);
        godori += type == MEONG_GODORI;
        ribbons += isDdiType(type);
        hongdan += type == DDI_HONGDAN;
        cheongdan += type == DDI_CHEONGDAN;
        chodan += type == DDI_CHODAN;
        pee += type == PEE;
        // A double pee is counted in pee as well, so the 24 below already includes these two.
        doublePee += type == PEE && cardPee(id) == 2;
    }
    EXPECT_EQ(brights, CAPACITY_GWANG);
    EXPECT_EQ(animals, CAPACITY_MEONG);
    EXPECT_EQ(godori, 3);
    EXPECT_EQ(ribbons, CAPACITY_DDI);
    EXPECT_EQ(hongdan, 3);
    EXPECT_EQ(cheongdan, 3);
    EXPECT_EQ(chodan, 3);
    EXPECT_EQ(pee, 24);
    EXPECT_EQ(doublePee, 2);  // 42 and 48; the September animal becomes the third
    // 24 pee cards, three bonus cards and the converted September animal: 28 places.
    EXPECT_EQ(pee + 3 + 1, CAPACITY_PEE);
}

TEST(CardTable, SpecialRows) {
    struct Row {
        unsigned char id, picture, month, type, pee;
    };
    const Row rows[] = {
        {0, 0, 0, PEE, 0},      {33, 32, 9, MEONG_GUKJUN, 2}, {45, 44, 12, GWANG_RAIN, 0},
        {49, 48, 13, BONUS, 2}, {50, 49, 13, BONUS, 2},       {51, 50, 13, BONUS, 3},
        {52, 32, 9, PEE, 2},    {53, 51, 14, DUMMY, 0},       {54, 52, 0, PEE, 0},
        {200, 0, 0, PEE, 0},  // past the table: no card
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cardPicture(row.id), row.picture) << int(row.id);
        EXPECT_EQ(cardMonth(row.id), row.month) << int(row.id);
        EXPECT_EQ(cardType(row.id), row.type) << int(row.id);
        EXPECT_EQ(cardPee(row.id), row.pee) << int(row.id);
    }
    // Adding the offset turns the September animal into its pee form, which in the rows above
    // keeps picture 32 and month 9 but has type PEE.
    EXPECT_EQ(CARD_GUKJUN + GUKJUN_PEE_OFFSET, CARD_GUKJUN_PEE);
    EXPECT_FALSE(isDdiType(0x43));
}

TEST(CoreCard, PopCard) {
    struct Case {
        std::initializer_list<unsigned char> start;
        int pos;
        unsigned char popped;
        std::vector<unsigned char> left;
    };
    const Case cases[] = {
        {{}, -1, 0, {}},
        {{}, 0, 0, {}},
        {{9}, -1, 9, {}},
        {{5, 6, 7}, -1, 7, {5, 6}},
        {{5, 6, 7}, 0, 5, {6, 7}},
        {{5, 6, 7}, 1, 6, {5, 7}},
        {{5, 6, 7}, 3, 0, {5, 6, 7}},
        {{5, 0, 7}, 1, 0, {5, 7}},  // a hole is removed like a card
    };
    for (const Case& c : cases) {
        CoreCard cards(5);
        fill(cards, c.start);
        // A result of 0 alone is ambiguous: position 3 of {5, 6, 7} is out of range and changes
        // nothing, while position 1 of {5, 0, 7} removes a hole and shortens the pile. Only the
        // contents tell them apart.
        EXPECT_EQ(cards.popCard(c.pos), c.popped) << "pos " << c.pos;
        EXPECT_EQ(contents(cards), c.left) << "pos " << c.pos;
        // The freed position is zeroed, so it reads as nothing once reused.
        EXPECT_EQ(cards.getCard(cards.getCount()), 0);
    }
}

// Unlike popCard(), pickCard() keeps the count, so the positions of the other cards stay valid.
TEST(CoreCard, PickCardLeavesAHole) {
    CoreCard cards(5);
    fill(cards, {5, 6, 7});
    EXPECT_EQ(cards.pickCard(2), 7);
    EXPECT_EQ(contents(cards), (std::vector<unsigned char>{5, 6, 0}));
    EXPECT_EQ(cards.getMonthCount(0), 2);
    EXPECT_EQ(cards.pickCard(3), 0);
    EXPECT_EQ(cards.pickCard(-1), 0);
    EXPECT_EQ(cards.getCount(), 3);

    CoreCard empty(5);
    EXPECT_EQ(empty.pickCard(0), 0);
}

// Position 3 is within the capacity of 5 but not below the count of 3, so it is refused; adding a
// card at the end is left to putCard().
TEST(CoreCard, InsertCardFillsOnlyUsedPositions) {
    CoreCard cards(5);
    fill(cards, {5, 0, 7});
    cards.insertCard(1, CARD_DUMMY);
    EXPECT_EQ(contents(cards), (std::vector<unsigned char>{5, 53, 7}));
    cards.insertCard(3, 9);
    cards.insertCard(-1, 9);
    EXPECT_EQ(contents(cards), (std::vector<unsigned char>{5, 53, 7}));
}

TEST(CoreCard, MonthCounts) {
    CoreCard slot(CAPACITY_SLOT);
    fill(slot, {1, 49, 2});
    // Month 0 asks for all ordinary cards: 1 and 2 count, the bonus card 49 with month 13 does
    // not.
    EXPECT_EQ(slot.getMonthCount(0), 2);
    EXPECT_EQ(slot.getMonthCount(1), 2);
    EXPECT_EQ(slot.getMonthCount(13), 1);
    EXPECT_EQ(slot.getMonthCount(2), 0);

    CoreCard hand(CAPACITY_HAND);
    fill(hand, {CARD_DUMMY, 0, CARD_RESERVED, CARD_GUKJUN_PEE, 50});
    EXPECT_EQ(hand.getMonthCount(0), 1);  // only the converted September animal is an ordinary card
    EXPECT_EQ(hand.getMonthCount(14), 1);
    EXPECT_EQ(hand.getMonthCount(9), 1);
}

TEST(CoreCard, PutCardRefusesWhenFull) {
    CoreCard cards(2);
    EXPECT_TRUE(cards.putCard(1));
    EXPECT_TRUE(cards.putCard(2));
    EXPECT_FALSE(cards.putCard(3));
    EXPECT_EQ(contents(cards), (std::vector<unsigned char>{1, 2}));
}

TEST(CoreCard, FullPeePileHoldsEveryPeeBonusAndTheConvertedAnimal) {
    CoreCard pee(CAPACITY_PEE);
    for (unsigned char id = 1; id <= 51; ++id) {
        if (isPeePileType(cardType(id))) {
            EXPECT_TRUE(pee.putCard(id)) << int(id);
        }
    }
    EXPECT_TRUE(pee.putCard(CARD_GUKJUN_PEE));
    EXPECT_EQ(pee.getCount(), 28);
    EXPECT_FALSE(pee.putCard(1));
}

TEST(CoreCard, SwapHasFindSortAndClean) {
    CoreCard cards(6);
    fill(cards, {45, 3, 20, 1, 50});
    cards.swapCard(0, 1);
    cards.swapCard(0, 7);  // out of range: ignored
    EXPECT_EQ(contents(cards), (std::vector<unsigned char>{3, 45, 20, 1, 50}));
    EXPECT_TRUE(cards.hasCard(20));
    EXPECT_FALSE(cards.hasCard(0));  // unused positions are not searched
    EXPECT_EQ(cards.findCard(1), 3);
    cards.sortMonth();
    std::vector<unsigned char> months;
    for (unsigned char id : contents(cards)) months.push_back(cardMonth(id));
    // Months are compared, not ids, because the order of 3 and 1 within month 1 is left open.
    EXPECT_EQ(months, (std::vector<unsigned char>{1, 1, 5, 12, 13}));
    cards.clean();
    EXPECT_EQ(cards.getCount(), 0);
    cards.putCard(0);
    EXPECT_EQ(cards.getCard(0), 0);
    EXPECT_EQ(cards.getCard(1), 0);  // cleaned buffer, not left-over ids
}

}  // namespace
}  // namespace Core::Gostop
