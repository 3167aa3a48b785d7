/*
 * Pins down TavoInteger's results with hand-picked values at the edges of its representation: a
 * sign kept apart from a magnitude in 32-bit blocks. Most tests run a table of cases and compare
 * decimal text, built-in integers or the raw blocks, depending on whether the value, its range or
 * its layout matters. The tests build their own operands and share only constants, so they can run
 * in any order. Several expectations differ from those of built-in integers, such as conversions
 * that give 0 when the value does not fit, and callers may depend on them.
 */
#include "lib/math/TavoInteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TavoLib::Math::TavoInteger;

// Lists the stored blocks from the least significant up, so 2^32 comes out as {0, 1}. Leading zero
// blocks would show here, which a comparison of values could miss.
std::vector<TavoInteger::Block> blocksOf(const TavoInteger& x) {
    std::vector<TavoInteger::Block> blocks;
    for (std::uint32_t i = 0; i < x.blklength(); ++i) blocks.push_back(x.Get_LShiftedBlock(i, 0));
    return blocks;
}

// Gives the tests operands wider than any integer literal, with the block boundaries easy to see:
// each 8 digits are one block.
TavoInteger hex(const char* text) {
    return TavoInteger(text, 16);
}

// Built during static initialisation, before main: the units must already be there.
const TavoInteger kStaticTenMan = TavoInteger::Man * 10;

TEST(TavoIntegerConstruction, BuiltInValuesKeepMagnitudeAndSign) {
    struct Case {
        const char* name;
        TavoInteger value;
        int sign;
        std::vector<TavoInteger::Block> blocks;
    };
    // Blocks hold the magnitude alone. INT_MIN becomes 0x80000000 with sign -1, a magnitude that
    // an int cannot hold, so negating it as an int would overflow. Zero still has one block. The
    // cases with long count on a 64-bit long.
    const Case cases[] = {
        {"false", TavoInteger(false), 0, {0}},
        {"true", TavoInteger(true), 1, {1}},
        {"zero int", TavoInteger(0), 0, {0}},
        {"negative char", TavoInteger(static_cast<signed char>(-128)), -1, {128}},
        {"INT_MIN", TavoInteger(INT_MIN), -1, {0x80000000u}},
        {"UINT_MAX", TavoInteger(UINT_MAX), 1, {0xFFFFFFFFu}},
        {"2^32 as unsigned long", TavoInteger(1UL << 32), 1, {0, 1}},
        {"LONG_MIN", TavoInteger(LONG_MIN), -1, {0, 0x80000000u}},
        {"LLONG_MIN", TavoInteger(LLONG_MIN), -1, {0, 0x80000000u}},
        {"ULLONG_MAX", TavoInteger(ULLONG_MAX), 1, {0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"-(2^32 - 1) as long long", TavoInteger(-0xFFFFFFFFLL), -1, {0xFFFFFFFFu}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.getsign(), c.sign) << c.name;
        EXPECT_EQ(blocksOf(c.value), c.blocks) << c.name;
    }
}

TEST(TavoIntegerConstruction, CopiesAreIndependentAndSelfAssignmentKeepsTheValue) {
    TavoInteger original = hex("123456789abcdef0123");
    TavoInteger copy = original;
    // Changing the copy must leave the original as it was, which fails if the two share blocks.
    copy += 1;
    EXPECT_EQ(original, hex("123456789abcdef0123"));
    const TavoInteger& alias = original;
    // Source and target are the same object here, so an assignment that cleared its target first
    // would lose the value.
    original = alias;
    EXPECT_EQ(original, hex("123456789abcdef0123"));
    TavoInteger assigned;
    // Assigning a built-in value goes through a conversion and must carry the sign along.
    assigned = -7LL;
    EXPECT_EQ(assigned.toString(10), "-7");
}

TEST(TavoIntegerConstants, AreTheKoreanUnits) {
    const TavoInteger* units[] = {
        &TavoInteger::One,   &TavoInteger::Man, &TavoInteger::Eok,  &TavoInteger::Jo, &TavoInteger::Kyung,
        &TavoInteger::Hae,   &TavoInteger::Ja,  &TavoInteger::Yang, &TavoInteger::Gu, &TavoInteger::Gan,
        &TavoInteger::Jeong, &TavoInteger::Jae, &TavoInteger::Geuk};
    EXPECT_EQ(TavoInteger::Yeong.getsign(), 0);
    EXPECT_EQ(TavoInteger::One.toString(10), "1");
    // Starts at 1 because each unit is compared with the one before it. Twelve steps of 10^4 lead
    // from One to Geuk, which is the 10^48 expected below.
    for (std::size_t i = 1; i < std::size(units); ++i) {
        EXPECT_EQ(*units[i], *units[i - 1] * TavoInteger::Man) << "unit " << i;
    }
    EXPECT_EQ(TavoInteger::Man * TavoInteger::Man, TavoInteger::Eok);
    EXPECT_EQ(TavoInteger::Geuk.toString(10), "1" + std::string(48, '0'));
    // Fails if Man was not yet set when the static above was computed.
    EXPECT_EQ(kStaticTenMan, 100000);
}

TEST(TavoIntegerConversion, ToBuiltInTypesGiveZeroWhenTheValueDoesNotFit) {
    // 2^40 needs 41 bits, so it is too wide for the 32-bit types but fits a 64-bit long.
    const TavoInteger twoTo40 = TavoInteger(1LL << 40);
    EXPECT_EQ(static_cast<int>(twoTo40), 0);
    EXPECT_EQ(static_cast<unsigned>(twoTo40), 0u);
    EXPECT_EQ(static_cast<long>(twoTo40), 1L << 40);
    EXPECT_EQ(static_cast<unsigned long>(twoTo40), 1UL << 40);
    // The narrow unsigned types ignore the sign; the 64-bit ones do not.
    EXPECT_EQ(static_cast<unsigned>(TavoInteger(-1)), 1u);
    EXPECT_EQ(static_cast<unsigned long>(TavoInteger(-1)), 0u);
    EXPECT_EQ(TavoInteger(-1).ConvertToUint64(), 0u);
    EXPECT_EQ(static_cast<int>(TavoInteger(INT_MAX)), INT_MAX);
    EXPECT_EQ(static_cast<int>(TavoInteger(-INT_MAX)), -INT_MAX);
    EXPECT_EQ(static_cast<int>(TavoInteger(INT_MIN)), 0)
        << "2^31 does not fit an int as a non-negative value";
    EXPECT_EQ(static_cast<short>(TavoInteger(-32767)), -32767);
    // Cutting off the high bits would give 40000 - 65536 = -25536, so the 0 shows that the range
    // is tested.
    EXPECT_EQ(static_cast<short>(TavoInteger(40000)), 0);
    EXPECT_EQ(static_cast<unsigned char>(TavoInteger(255)), 255);
    EXPECT_EQ(static_cast<unsigned char>(TavoInteger(256)), 0);
    EXPECT_TRUE(static_cast<bool>(TavoInteger(-3)));
    EXPECT_FALSE(static_cast<bool>(TavoInteger(0)));
}

TEST(TavoIntegerConversion, SixtyFourBitRange) {
    EXPECT_EQ(TavoInteger(LLONG_MAX).ConvertToInt64(), LLONG_MAX);
    EXPECT_EQ(TavoInteger(-LLONG_MAX).ConvertToInt64(), -LLONG_MAX);
    EXPECT_EQ(TavoInteger(LLONG_MIN).ConvertToInt64(), 0) << "magnitude 2^63 does not fit";
    EXPECT_EQ(TavoInteger(1ULL << 63).ConvertToInt64(), 0);
    // The value spans two blocks, 5 in the low one and 1 in the high one, so both have to be put
    // together.
    EXPECT_EQ(static_cast<long long>(TavoInteger(0x100000005ULL)), 0x100000005LL);
    EXPECT_EQ(TavoInteger(ULLONG_MAX).ConvertToUint64(), ULLONG_MAX);
    // 2^64 needs 65 bits, one more than either conversion can take.
    EXPECT_EQ((TavoInteger(ULLONG_MAX) + 1).ConvertToUint64(), 0u);
    EXPECT_EQ((TavoInteger(ULLONG_MAX) + 1).ConvertToInt64(), 0);
}

TEST(TavoIntegerArithmetic, SignsAndCarries) {
    struct Case {
        TavoInteger got;
        const char* expected;
    };
    // Adding 1 to sixteen f digits carries through both blocks into a third, and the next case
    // borrows all the way back. The product of two full blocks is 2^64 - 2^33 + 1. The last case
    // has the built-in number on the left.
    const Case cases[] = {
        {TavoInteger(5) + -5, "0"},
        {TavoInteger(-5) + 3, "-2"},
        {TavoInteger(3) - 5, "-2"},
        {TavoInteger(-3) - -5, "2"},
        {TavoInteger(0) - 5, "-5"},
        {hex("ffffffffffffffff") + 1, "18446744073709551616"},
        {hex("10000000000000000") - 1, "18446744073709551615"},
        {TavoInteger(-4) * 0, "0"},
        {TavoInteger(-4) * -6, "24"},
        {hex("ffffffff") * hex("ffffffff"), "18446744065119617025"},
        {7 - TavoInteger(10), "-3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.toString(10), c.expected);
}

TEST(TavoIntegerArithmetic, DivisionTruncatesAndAZeroDivisorGivesZero) {
    struct Case {
        long long dividend, divisor, quotient, remainder;
    };
    // The quotient truncates toward zero and the remainder takes the dividend's sign: -7 / 2 gives
    // -3 and -1, since -3 * 2 - 1 = -7. That identity does not hold for a zero divisor, where both
    // results are 0 whatever the dividend.
    const Case cases[] = {
        {7, -2, -3, 1}, {-7, 2, -3, -1}, {-7, -2, 3, -1}, {7, 2, 3, 1}, {6, 3, 2, 0},
        {2, 7, 0, 2},   {-2, 7, 0, -2},  {0, 5, 0, 0},    {9, 0, 0, 0}, {-9, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TavoInteger a = c.dividend;
        const TavoInteger b = c.divisor;
        EXPECT_EQ((a / b).ConvertToInt64(), c.quotient) << c.dividend << " / " << c.divisor;
        EXPECT_EQ((a % b).ConvertToInt64(), c.remainder) << c.dividend << " % " << c.divisor;
    }
    EXPECT_EQ((TavoInteger(-6) % 3).getsign(), 0) << "a zero remainder is normalised";
}

TEST(TavoIntegerArithmetic, DivideWithRemainderToleratesAliasing) {
    TavoInteger x = 100;
    TavoInteger q;
    // The object is the dividend and is left holding the remainder, while the second argument
    // receives the quotient. Here the divisor is the same object, so it must not be overwritten
    // before the division is done.
    x.divideWithRemainder(x, q);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(q, 1);

    TavoInteger dividend = 100;
    TavoInteger divisorAndQuotient = 7;
    // Now the divisor and the quotient share an object. 100 / 7 is 14 with remainder 2, which
    // comes out wrong if the quotient is written while the divisor is still needed.
    dividend.divideWithRemainder(divisorAndQuotient, divisorAndQuotient);
    EXPECT_EQ(dividend, 2);
    EXPECT_EQ(divisorAndQuotient, 14);

    TavoInteger shorter = 5;
    // The divisor has more blocks than the dividend, so the dividend is already the remainder. q
    // still holds 1 from the first division and has to be reset to 0.
    shorter.divideWithRemainder(hex("100000000"), q);
    EXPECT_EQ(shorter, 5);
    EXPECT_EQ(q, 0);
}

// Two blocks live inside the value; a carry or product beyond them moves it to the heap and back.
TEST(TavoIntegerArithmetic, ValuesCrossTheInlineRoomBothWays) {
    TavoInteger x = hex("ffffffffffffffff");
    x += 1;
    EXPECT_EQ(x, hex("10000000000000000"));
    EXPECT_EQ(x.blklength(), 3u);
    // The borrow empties the third block, which must be dropped again for the count to return to
    // 2.
    x -= 1;
    EXPECT_EQ(x, hex("ffffffffffffffff")) << "equal whatever holds the blocks";
    EXPECT_EQ(x.blklength(), 2u);
    // The target is also both factors, so the product has to be complete before x is replaced. Its
    // four blocks are well past the two that fit inside.
    x = x * x;
    EXPECT_EQ(x, hex("fffffffffffffffe0000000000000001"));
    const TavoInteger small = 7;
    x = small;
    EXPECT_EQ(x, 7);
    EXPECT_EQ(x.blklength(), 1u);
    TavoInteger copy = hex("123456789abcdef0123456789");
    const TavoInteger large = copy;
    // Overwriting the source with a short value gives up its long blocks; large must still have
    // its own.
    copy = small;
    EXPECT_EQ(large, hex("123456789abcdef0123456789")) << "a copy owns its blocks";
    // 3 * (2^32 - 1) is 0x2fffffffd, which takes two blocks.
    EXPECT_EQ(TavoInteger(-3) * hex("ffffffff"), hex("-2fffffffd")) << "a product that fits stays short";
}

TEST(TavoIntegerArithmetic, IncrementsAndCompoundForms) {
    TavoInteger x = -1;
    // The postfix form returns the old value. Going from -1 through 0 to 1 and back makes the sign
    // change at each step.
    EXPECT_EQ(x++, -1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(++x, 1);
    EXPECT_EQ(x--, 1);
    EXPECT_EQ(--x, -1);
    x = 10;
    // The value runs 15, -5, 15, 3 and finally 1, so each operator works on the result of the
    // last.
    x += 5;
    x -= 20;
    x *= -3;
    x /= 4;
    EXPECT_EQ(x, 3);
    x %= 2;
    EXPECT_EQ(x, 1);
}

TEST(TavoIntegerComparison, OrdersBySignThenMagnitude) {
    EXPECT_FALSE(TavoInteger(-5) >= TavoInteger(-3));
    EXPECT_TRUE(TavoInteger(-5) < TavoInteger(-3));
    // Between two negative numbers the larger magnitude is the smaller value, so the order of the
    // magnitudes has to be reversed.
    EXPECT_TRUE(hex("-100000000") < -1) << "more blocks is smaller when negative";
    EXPECT_TRUE(hex("100000000") > 1);
    EXPECT_TRUE(TavoInteger(0) > -1);
    EXPECT_TRUE(TavoInteger(3) <= 3);
    EXPECT_TRUE(TavoInteger(3) != -3);
    EXPECT_TRUE(0 == TavoInteger(0));
    EXPECT_EQ(TavoInteger(-7).CompareTo(5), 1) << "magnitudes only";
    EXPECT_EQ(TavoInteger(-7).CompareTo(7), 0);
    EXPECT_EQ(TavoInteger(2).CompareTo(hex("100000000")), -1);
}

TEST(TavoIntegerBits, ShiftsKeepTheSign) {
    // The shift works on the magnitude: 5 >> 1 is 2 and the sign is put back. An arithmetic shift
    // of a built-in -5 would give -3.
    EXPECT_EQ(TavoInteger(-5) >> 1, -2);
    EXPECT_EQ(blocksOf(TavoInteger(1) << 32), (std::vector<TavoInteger::Block>{0, 1}));
    // 33 is one whole block plus one bit: 3 becomes 6 and moves up a block.
    EXPECT_EQ(TavoInteger(-3) << 33, hex("-600000000"));
    EXPECT_EQ(TavoInteger(12) << -2, 3);
    EXPECT_EQ(TavoInteger(3) >> -2, 12);
    EXPECT_EQ(hex("ffffffffffffffff") >> 63, 1);
    // Shifting by the full width must clear the value; shifting a built-in type by its own width
    // is undefined.
    EXPECT_EQ(hex("ffffffffffffffff") >> 64, 0);
    EXPECT_EQ(TavoInteger(-1) >> 1, 0);
    // A negative count turns the shift around, and -INT_MIN does not fit an int. The shift right
    // by 2^31 then leaves nothing of 5.
    EXPECT_EQ(TavoInteger(5) << INT_MIN, 0) << "the count is negated without overflow";
    EXPECT_EQ(TavoInteger(0) << 100, 0);
    TavoInteger x = 1;
    x <<= 40;
    x >>= 8;
    EXPECT_EQ(x, TavoInteger(1LL << 32));
}

TEST(TavoIntegerBits, OperateOnMagnitudesWithASignRule) {
    struct Case {
        const char* name;
        TavoInteger got;
        long long expected;
    };
    // Each case combines magnitudes first: 12 is 1100 and 10 is 1010, so AND gives 8 and XOR gives
    // 6, and the signs then decide the sign of the result. The complement follows -x - 1 instead,
    // so ~5 is -6 and ~-5 is 4.
    const Case cases[] = {
        {"12 & 10", TavoInteger(12) & 10, 8},
        {"-12 & 10", TavoInteger(-12) & 10, 8},
        {"-12 & -10", TavoInteger(-12) & -10, -8},
        {"12 & 3", TavoInteger(12) & 3, 0},
        {"12 & 0", TavoInteger(12) & 0, 0},
        {"12 | 3", TavoInteger(12) | 3, 15},
        {"-12 | 3", TavoInteger(-12) | 3, -15},
        {"0 | -3", TavoInteger(0) | -3, -3},
        {"12 ^ 10", TavoInteger(12) ^ 10, 6},
        {"-12 ^ 10", TavoInteger(-12) ^ 10, -6},
        {"-12 ^ -10", TavoInteger(-12) ^ -10, 6},
        {"12 ^ 12", TavoInteger(12) ^ 12, 0},
        {"0 ^ 5", TavoInteger(0) ^ 5, 5},
        {"-5 ^ 0", TavoInteger(-5) ^ 0, -5},
        {"~5", ~TavoInteger(5), -6},
        {"~-5", ~TavoInteger(-5), 4},
        {"~0", ~TavoInteger(0), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.ConvertToInt64(), c.expected) << c.name;
    EXPECT_EQ((TavoInteger(-12) & -12).getsign(), -1);
    // The upper block of the result is 0 and must be trimmed, leaving the single block of zero
    // with no sign.
    EXPECT_EQ(blocksOf(hex("ff00000000") & hex("ff")), (std::vector<TavoInteger::Block>{0})) << "normalised";
    TavoInteger x = 6;
    x &= 3;
    x |= 8;
    x ^= 1;
    // 6 & 3 is 2, then | 8 gives 10 and ^ 1 gives 11.
    EXPECT_EQ(x, 11);
}

TEST(TavoIntegerQueries, Lengths) {
    // Zero has no bits but still occupies one block, so the two lengths do not agree on it.
    EXPECT_EQ(TavoInteger(0).bitlength(), 0u);
    EXPECT_EQ(TavoInteger(-1).bitlength(), 1u);
    EXPECT_EQ(hex("100000000").bitlength(), 33u);
    EXPECT_EQ(TavoInteger(0).blklength(), 1u);
    EXPECT_EQ(hex("-100000000").blklength(), 2u);
    // Returns one block of the value as if it were shifted left, without changing it. 0x80000001
    // shifted by 1 is 0x100000002, so block 1 is 1 and block 0 is 2. With a shift of 33 the same
    // blocks lie one place higher, so block 2 is 1.
    EXPECT_EQ(hex("80000001").Get_LShiftedBlock(1, 1), 1u);
    EXPECT_EQ(hex("80000001").Get_LShiftedBlock(0, 1), 2u);
    EXPECT_EQ(hex("80000001").Get_LShiftedBlock(2, 33), 1u);
}

TEST(TavoIntegerText, ToString) {
    struct Case {
        TavoInteger value;
        int base;
        std::string expected;
    };
    // 10^9, 2^32 and 36^6 are each a one followed by zeros in their own base, so a lost inner zero
    // would shorten the text. Bases outside 2 to 36 give an empty string.
    const Case cases[] = {
        {TavoInteger(1000000000), 10, "1000000000"},
        {TavoInteger(-1234567890123LL), 10, "-1234567890123"},
        {TavoInteger(0), 10, "0"},
        {TavoInteger(0), 2, "0"},
        {TavoInteger(0xFFFFFFFFu), 16, "ffffffff"},
        {TavoInteger(0xFFFFFFFFu), 2, std::string(32, '1')},
        {TavoInteger(0x100000000LL), 16, "100000000"},
        {TavoInteger(-35), 36, "-z"},
        {TavoInteger(2176782336LL), 36, "1000000"},
        {TavoInteger(255), 8, "377"},
        {TavoInteger(5), 1, ""},
        {TavoInteger(5), 37, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.toString(c.base), c.expected) << "base " << c.base;
}

TEST(TavoIntegerText, Parse) {
    struct Case {
        const char* text;
        int base;
        const char* expected;
    };
    // Base 10 is read nine digits at a time. In "712x456789123456789" the last chunk gives
    // 123456789 and the next is "12x456789", which counts as 12, so the result is 12 * 10^9 +
    // 123456789 and the leading 7 is not reached. A second sign or a space is a bad digit like any
    // other.
    const Case cases[] = {
        {"-0", 10, "0"},
        {"+42", 10, "42"},
        {"12a", 10, "12"},
        {"", 10, "0"},
        {"-", 10, "0"},
        {"FFffFFff", 16, "4294967295"},
        {"-z", 36, "-35"},
        {"1000000000", 10, "1000000000"},
        {"00000000000000000007", 10, "7"},
        {"9", 8, "0"},
        // Chunks are read from the right: the bad one adds the digits it holds and ends the parse.
        {"712x456789123456789", 10, "12123456789"},
        {"x23456789", 10, "0"},
        {"--5", 10, "0"},
        {"1 2", 10, "1"},
        {"12", 1, "0"},
        {"12", 37, "0"},
    };
    for (const Case& c : cases) {
        // The result is printed in base 10 whatever base was read, so parsing is tested apart from
        // output in that base.
        EXPECT_EQ(TavoInteger(c.text, c.base).toString(10), c.expected)
            << '"' << c.text << "\" base " << c.base;
    }
    EXPECT_EQ(TavoInteger("-0", 10).getsign(), 0);
    // The cast picks the text constructor. A null text reads as 0, the same as an empty one.
    EXPECT_EQ(TavoInteger(static_cast<const char*>(nullptr), 10), 0);
    EXPECT_EQ(TavoInteger(std::string("-99"), 10), -99);
    // In base 8 this is 7 * 64 + 7 * 8 + 7 = 511.
    EXPECT_EQ(TavoInteger::StringToTavoInteger("777", 8), 511);
}

TEST(TavoIntegerText, StreamOutputFollowsTheStreamFlags) {
    struct Case {
        std::ios_base::fmtflags flags;
        TavoInteger value;
        const char* expected;
    };
    // The sign comes before the base prefix, as in "-0xff". showpos adds no plus to zero, and
    // showbase puts a single 0 before octal digits, turning "10" into "010".
    const Case cases[] = {
        {std::ios_base::dec, TavoInteger(255), "255"},
        {std::ios_base::dec | std::ios_base::showpos, TavoInteger(255), "+255"},
        {std::ios_base::dec | std::ios_base::showpos, TavoInteger(0), "0"},
        {std::ios_base::dec, TavoInteger(-255), "-255"},
        {std::ios_base::hex, TavoInteger(-255), "-ff"},
        {std::ios_base::hex | std::ios_base::showbase, TavoInteger(-255), "-0xff"},
        {std::ios_base::oct | std::ios_base::showbase, TavoInteger(8), "010"},
        {std::ios_base::oct, TavoInteger(8), "10"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // Replaces all the flags of the new stream, so a case gets exactly the ones it lists.
        out.flags(c.flags);
        out << c.value;
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST(TavoIntegerText, StreamInputReadsOneDecimalWord) {
    // Leading and separating blanks are skipped, and each word may bring its own sign.
    std::istringstream in("  -12345678901234567890 +7 ff");
    TavoInteger first, second, third;
    in >> first >> second >> third;
    EXPECT_EQ(first.toString(10), "-12345678901234567890");
    EXPECT_EQ(second, 7);
    EXPECT_EQ(third, 0) << "not decimal digits";
    // The three reads have used up the text, so the next one fails and must leave its target
    // alone.
    TavoInteger untouched = 3;
    in >> untouched;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(untouched, 3);
}

TEST(TavoIntegerFunctions, AbsGcdLcmPowFactorial) {
    using TavoLib::Math::abs;
    using TavoLib::Math::factorial;
    using TavoLib::Math::gcd;
    using TavoLib::Math::lcm;
    using TavoLib::Math::pow;
    struct Case {
        const char* name;
        TavoInteger got;
        const char* expected;
    };
    // 2^64 and 3 * 2^40 share the factor 2^40, which is 1099511627776. A negative exponent gives
    // 0, since the result would be a fraction. The factorial of a negative number multiplies up to
    // -1: (-3)! is -3 * -2 * -1 = -6, and (-4)! has an even number of factors and gives 24.
    const Case cases[] = {
        {"abs(-5)", abs(TavoInteger(-5)), "5"},
        {"abs(0)", abs(TavoInteger(0)), "0"},
        {"gcd(12, 18)", gcd(TavoInteger(12), TavoInteger(18)), "6"},
        {"gcd(18, 12)", gcd(TavoInteger(18), TavoInteger(12)), "6"},
        {"gcd(2^64, 2^40 * 3)", gcd(hex("10000000000000000"), TavoInteger(3LL << 40)), "1099511627776"},
        {"gcd(-4, 6)", gcd(TavoInteger(-4), TavoInteger(6)), "-4"},
        {"gcd(4, 0)", gcd(TavoInteger(4), TavoInteger(0)), "4"},
        {"lcm(4, 6)", lcm(TavoInteger(4), TavoInteger(6)), "12"},
        {"lcm(0, 6)", lcm(TavoInteger(0), TavoInteger(6)), "0"},
        {"pow(2, 100)", pow(TavoInteger(2), TavoInteger(100)), "1267650600228229401496703205376"},
        {"pow(-3, 3)", pow(TavoInteger(-3), TavoInteger(3)), "-27"},
        {"pow(7, 0)", pow(TavoInteger(7), TavoInteger(0)), "1"},
        {"pow(0, 0)", pow(TavoInteger(0), TavoInteger(0)), "0"},
        {"pow(2, -1)", pow(TavoInteger(2), TavoInteger(-1)), "0"},
        {"0!", factorial(TavoInteger(0)), "1"},
        {"25!", factorial(TavoInteger(25)), "15511210043330985984000000"},
        {"(-3)!", factorial(TavoInteger(-3)), "-6"},
        {"(-4)!", factorial(TavoInteger(-4)), "24"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.toString(10), c.expected) << c.name;
}

}  // namespace
