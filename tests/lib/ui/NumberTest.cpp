/*
 * Checks that digit strings become grouped text and that numbers become pictures built from glyph
 * sheets. The text tests run tables of input and expected string through one loop. The drawing
 * tests share a fixture that registers sheets whose cells each have their own colour, so the
 * colour of a pixel in the finished sprite tells which glyph was copied there. Those tests need
 * the base fixture's stage; the text tests run without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/ui/TavoNumber.h"
#include "tests/lib/ui/UiTestSupport.h"

namespace TavoNumber = TavoLib::Ui::TavoNumber;

namespace {

struct NumberCase {
    const char* digits;
    const char* unit;
    std::string expected;
};

TEST(TavoNumber, ToNumberGroupsByThousands) {
    // Commas are counted from the right and the minus sign is not a digit: -123 gets none, while
    // -1234567 splits into 1, 234 and 567. Empty digits leave the unit alone, but null digits drop
    // the unit too.
    const NumberCase cases[] = {
        {"1234", "콩", "1,234콩"}, {"123", "콩", "123콩"},    {"1000000", nullptr, "1,000,000"},
        {"1", nullptr, "1"},       {"12", "", "12"},          {"123456", nullptr, "123,456"},
        {"", "콩", "콩"},          {"-123", nullptr, "-123"}, {"-1234567", "콩", "-1,234,567콩"},
        {nullptr, "콩", ""},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(TavoNumber::ToNumber(c.digits, c.unit), c.expected) << (c.digits ? c.digits : "(null)");
}

struct MoneyCase {
    const char* digits;
    // How many four-digit groups to keep, counted from the highest. The rest is cut off without
    // rounding: 123456789 is 1, 2345 and 6789, so two groups end at 2345만.
    unsigned groups;
    const char* unit;
    std::string expected;
};

TEST(TavoNumber, ToMoneyWritesMyriadUnits) {
    // A group of zeros is left out with its unit, and zeros at the front of a group are dropped:
    // 1000012345 splits into 10, 0001 and 2345 and reads 10억 1만 2345. A lone 0 is still written.
    // Null digits give the unit here, where ToNumber gives an empty string.
    const MoneyCase cases[] = {
        {"123456789", 3, "콩", "1억 2345만 6789콩"},
        {"123456789", 1, "콩", "1억콩"},
        {"123456789", 2, "", "1억 2345만"},
        {"100005000", 3, nullptr, "1억 5000"},
        {"100000000", 3, nullptr, "1억"},
        {"1000012345", 3, nullptr, "10억 1만 2345"},
        {"100000005", 3, nullptr, "1억 5"},
        {"0", 2, "콩", "0콩"},
        {"10000", 2, nullptr, "1만"},
        {"12345", 1, "콩", "1만콩"},
        {"9999", 2, "콩", "9999콩"},
        {"12345", 0, "콩", "콩"},
        {"", 3, "콩", "콩"},
        {nullptr, 3, "콩", "콩"},
        {"-123456789", 3, nullptr, "-1억 2345만 6789"},
        {"-10000", 3, nullptr, "-1만"},
    };
    for (const MoneyCase& c : cases)
        EXPECT_EQ(TavoNumber::ToMoney(c.digits, c.groups, c.unit), c.expected)
            << (c.digits ? c.digits : "(null)");
}

TEST(TavoNumber, ToMoneyHasNoLengthLimit) {
    // 52 digits in 13 groups pass the hundred bytes a fixed buffer would hold.
    const std::string nines(52, '9');
    std::string all = TavoNumber::ToMoney(nines.c_str(), 13, "콩");
    EXPECT_GT(all.size(), 100u);
    EXPECT_EQ(all.rfind("9999극 9999재 ", 0), 0u);
    EXPECT_EQ(all.substr(all.size() - std::string(" 9999콩").size()), " 9999콩");
    // Past the largest unit the leading group grows.
    const std::string longer = "1" + std::string(55, '0');
    // The 1 stands 55 places up and 극 accounts for 48 of them, which leaves 10000000 in front.
    EXPECT_EQ(TavoNumber::ToMoney(longer.c_str(), 13, nullptr), "10000000극");
}

// Pictures are drawn offscreen, so these need the stage.
class TavoNumberDrawing : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        // Cells 0 to 9 are the digits and cell 10 is the slash that DrawPartNumber needs.
        digits = uitest::distinctColours(11);
        units = {{250, 250, 0, 255}, {0, 250, 250, 255}, {250, 0, 250, 255}};
        uitest::stripTexture("sheet/digits.png", 10, 20, digits);
        // Ten digits only: the unit drawing takes a tenth of the sheet per digit.
        uitest::stripTexture("sheet/ten.png", 10, 20, {digits.begin(), digits.begin() + 10});
        uitest::stripTexture("sheet/units.png", 16, 30, units);
    }
    static engine::Color pixel(engine::Sprite* sprite, int x, int y) {
        return sprite->texture()->pixelAt(x, y);
    }

    std::vector<engine::Color> digits;
    std::vector<engine::Color> units;
};

TEST_F(TavoNumberDrawing, DrawNumberOverlapsGlyphsWhenTheAdvanceIsShort) {
    int width = 0;
    engine::Sprite* sprite = TavoNumber::DrawNumber("sheet/digits.png", 10, 20, 8, 123, &width);
    ASSERT_NE(sprite, nullptr);
    // Exactly wide enough for the last glyph.
    EXPECT_EQ(width, 10 + 8 * 2);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{26, 20}));
    // With an advance of 8 the glyphs start at 0, 8 and 16, so columns 8 and 9 belong to both the
    // 1 and the 2, and the later glyph wins.
    EXPECT_TRUE(uitest::near(pixel(sprite, 1, 10), digits[1]));
    EXPECT_TRUE(uitest::near(pixel(sprite, 9, 10), digits[2]));  // the 2 covers the end of the 1
    EXPECT_TRUE(uitest::near(pixel(sprite, 25, 10), digits[3]));
}

TEST_F(TavoNumberDrawing, DrawNumberSpacesGlyphsByTheAdvance) {
    int width = 0;
    engine::Sprite* sprite = TavoNumber::DrawNumber("sheet/digits.png", 10, 20, 12, 40, &width);
    ASSERT_NE(sprite, nullptr);
    // A wide advance also counts after the last glyph: two steps of 12, not 12 + 10.
    EXPECT_EQ(width, 24);
    EXPECT_TRUE(uitest::near(pixel(sprite, 5, 5), digits[4]));
    EXPECT_EQ(pixel(sprite, 11, 5).a, 0);  // the gap
    EXPECT_TRUE(uitest::near(pixel(sprite, 13, 5), digits[0]));
    EXPECT_EQ(TavoNumber::DrawNumber("sheet/missing.png", 10, 20, 12, 40, nullptr), nullptr);
}

TEST_F(TavoNumberDrawing, DrawPartNumberUsesTheSlashGlyph) {
    engine::Sprite* sprite = TavoNumber::DrawPartNumber("sheet/digits.png", 3, 7, 10);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{30, 20}));
    EXPECT_TRUE(uitest::near(pixel(sprite, 5, 10), digits[3]));
    EXPECT_TRUE(uitest::near(pixel(sprite, 15, 10), digits[10]));
    EXPECT_TRUE(uitest::near(pixel(sprite, 25, 10), digits[7]));
}

TEST_F(TavoNumberDrawing, DrawToNumberUnitFollowsEachGroupWithItsUnit) {
    engine::Sprite* whole =
        TavoNumber::DrawToNumberUnit("sheet/ten.png", "sheet/units.png", 10, 16, 16, "123456", 2);
    ASSERT_NE(whole, nullptr);
    // 1 2 [unit 1] 3 4 5 6 [unit 0]
    EXPECT_EQ(whole->contentSize(), (engine::Size{10 + 10 * 5 + 16 * 2, 30}));
    // Left edges run 0, 10, 20 for 1, 2 and unit 1, then 36 to 66 for the next four digits and 76
    // for unit 0, which ends at 92.
    EXPECT_TRUE(uitest::near(pixel(whole, 12, 15), digits[2]));
    EXPECT_TRUE(uitest::near(pixel(whole, 22, 15), units[1]));
    EXPECT_TRUE(uitest::near(pixel(whole, 22, 1), units[1]));  // the taller unit sheet sets the height
    EXPECT_EQ(pixel(whole, 12, 1).a, 0);                       // digits stand on the centre line
    EXPECT_TRUE(uitest::near(pixel(whole, 78, 15), units[0]));

    // A budget that ends early still closes with unit glyph 0.
    engine::Sprite* cut =
        TavoNumber::DrawToNumberUnit("sheet/ten.png", "sheet/units.png", 10, 16, 16, "123456", 1);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->contentSize(), (engine::Size{10 + 10 + 16 + 16, 30}));
    EXPECT_TRUE(uitest::near(pixel(cut, 22, 15), units[1]));
    EXPECT_TRUE(uitest::near(pixel(cut, 38, 15), units[0]));
    EXPECT_EQ(TavoNumber::DrawToNumberUnit("sheet/ten.png", "sheet/units.png", 10, 16, 16, "", 2), nullptr);
}

}  // namespace
