/*
 * Compares the digits written by the buffer and string conversions with fixed texts, including the
 * extreme integers and the bases each form refuses with an empty string.
 */
#include "lib/math/Itoa.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using TavoLib::Math::_itoa_s;
using TavoLib::Math::_utoa_s;
using TavoLib::Math::itoa;

TEST(Itoa, DigitsInEveryBase) {
    struct Case {
        int value;
        int base;
        const char* expected;
    };
    const Case cases[] = {
        {-255, 16, "-ff"},
        {0, 10, "0"},
        {5, 10, "5"},
        {-5, 2, "-101"},
        {INT_MAX, 36, "zik0zj"},
        {INT_MIN, 16, "-80000000"},
        {INT_MIN, 2, "-10000000000000000000000000000000"},
        {5, 1, ""},
        {-5, 1, ""},
        {5, 37, ""},
    };
    for (const Case& c : cases) {
        // Base 2 needs the most room: a minus sign, 32 digits for INT_MIN and the closing zero
        // make 34.
        char buffer[34];
        EXPECT_STREQ(_itoa_s(c.value, buffer, c.base), c.expected) << c.value << " base " << c.base;
    }
    EXPECT_EQ(_itoa_s(1, nullptr, 10), nullptr);
}

TEST(Itoa, UnsignedDigitsPrintTheTopBit) {
    // Without a sign, 32 binary digits and the closing zero fill 33.
    char buffer[33];
    EXPECT_STREQ(_utoa_s(0xFFFFFFFFu, buffer, 16), "ffffffff");
    EXPECT_STREQ(_utoa_s(0xFFFFFFFFu, buffer, 2), std::string(32, '1').c_str());
    EXPECT_STREQ(_utoa_s(7, buffer, 0), "");
}

TEST(Itoa, StringFormCoversBasesTwoToSixteen) {
    EXPECT_EQ(itoa(5, 10), "5");
    EXPECT_EQ(itoa(-255, 16), "-ff");
    EXPECT_EQ(itoa(INT_MIN, 10), "-2147483648");
    // The string form stops at base 16, although the buffer form above accepts 36.
    EXPECT_EQ(itoa(10, 17), "");
    EXPECT_EQ(itoa(10, 36), "");
    EXPECT_EQ(itoa(10, 1), "");
}

}  // namespace
