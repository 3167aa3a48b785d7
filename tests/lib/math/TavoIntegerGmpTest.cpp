// Differential test: TavoInteger against GMP over seeded random operands of 1 to 6 blocks and both signs.
// GMP's results are mapped onto TavoInteger's conventions where they differ: bit operations act on
// magnitudes with a sign rule, shifts keep the sign and truncate toward zero, a zero divisor gives 0.
#include "lib/math/TavoInteger.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TavoLib::Math::TavoInteger;

// Each case runs the full list of operations on one pair of operands.
constexpr int kCases = 8000;
// Six blocks of 32 bits give magnitudes of up to 192 bits.
constexpr int kMaxBlocks = 6;
constexpr int kMaxReportedMismatches = 20;

// A shift of 0 makes Get_LShiftedBlock return block i as it is stored. The -1 tells mpz_import
// that the least significant block comes first. Only the magnitude is imported, so the sign is
// added afterwards.
mpz_class toMpz(const TavoInteger& x) {
    std::vector<TavoInteger::Block> blocks;
    for (std::uint32_t i = 0; i < x.blklength(); ++i) blocks.push_back(x.Get_LShiftedBlock(i, 0));
    mpz_class result;
    mpz_import(result.get_mpz_t(), blocks.size(), -1, sizeof(TavoInteger::Block), 0, 0, blocks.data());
    return x.getsign() < 0 ? mpz_class(-result) : result;
}

// A value in TavoInteger's normal form: no leading zero blocks, sign 0 exactly for zero.
bool isNormalised(const TavoInteger& x) {
    // The block count is the bit length rounded up: 32 bits give 63 / 32 = 1 block and 33 bits
    // give 64 / 32 = 2. GMP reports a size of 1 for zero, so zero is handled by its sign instead.
    const std::size_t bits = mpz_sizeinbase(toMpz(x).get_mpz_t(), 2);
    const std::uint32_t expectedBlocks = x.getsign() == 0 ? 1 : static_cast<std::uint32_t>((bits + 31) / 32);
    const bool zeroMagnitude = x.blklength() == 1 && x.Get_LShiftedBlock(0, 0) == 0;
    // The second half works in both directions: a zero magnitude with a sign fails, and so does a
    // nonzero magnitude whose sign is 0.
    return x.blklength() == expectedBlocks && (x.getsign() == 0) == zeroMagnitude;
}

TavoInteger::Block randomBlock() {
    // Carries and borrows live at the edges, so edge blocks come up often.
    switch (lrand48() % 8) {
        case 0:
            return 0;
        case 1:
            return 0xFFFFFFFFu;
        case 2:
            return 0x80000000u;
        case 3:
            return 1;
        default:
            // lrand48 yields 31 bits, so one draw could not set the top bit of a block. The
            // shifted draw covers the upper part and the cast keeps the low 32 bits.
            return static_cast<TavoInteger::Block>((lrand48() << 16) ^ lrand48());
    }
}

mpz_class randomOperand() {
    // The top blocks may themselves come out as zero, so the number can be shorter than the count
    // chosen here, or zero altogether.
    std::vector<TavoInteger::Block> blocks(static_cast<std::size_t>(1 + lrand48() % kMaxBlocks));
    for (TavoInteger::Block& block : blocks) block = randomBlock();
    mpz_class magnitude;
    mpz_import(magnitude.get_mpz_t(), blocks.size(), -1, sizeof(TavoInteger::Block), 0, 0, blocks.data());
    return lrand48() % 2 ? mpz_class(-magnitude) : magnitude;
}

// The right operand is sometimes tied to the left one: equal magnitudes and near divisors are where
// addition, subtraction and long division take their rare branches.
mpz_class relatedOperand(const mpz_class& a) {
    // Three of the eight outcomes derive b from a; the rest draw it independently.
    switch (lrand48() % 8) {
        case 0:
            return a;
        case 1:
            return -a;
        case 2: {
            mpz_class shifted;
            // Dropping k low bits makes a / b land close to 2^k. If a is short the result can be
            // zero, which also feeds the zero divisor cases.
            mpz_tdiv_q_2exp(shifted.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(lrand48() % 64));
            return lrand48() % 2 ? mpz_class(-shifted) : shifted;
        }
        default:
            return randomOperand();
    }
}

// A negative count shifts right and truncates toward zero, so -5 shifted by -1 gives -2, where
// rounding down would give -3.
mpz_class shiftedLeft(const mpz_class& x, long bits) {
    mpz_class result;
    if (bits >= 0) {
        mpz_mul_2exp(result.get_mpz_t(), x.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
    } else {
        mpz_tdiv_q_2exp(result.get_mpz_t(), x.get_mpz_t(), static_cast<mp_bitcnt_t>(-bits));
    }
    return result;
}

// A zero magnitude stays plain zero even with sign -1, because GMP has no negative zero. The AND
// and XOR rules rely on that when no bits are left.
mpz_class withSign(const mpz_class& magnitude, int sign) {
    return sign < 0 ? mpz_class(-magnitude) : magnitude;
}

// The sign goes before the prefix, and the digits are taken from the absolute value so that no
// second minus appears after "0x".
std::string hexText(const mpz_class& x) {
    return (x < 0 ? "-0x" : "0x") + mpz_class(abs(x)).get_str(16);
}

// The result is negative just when both operands are: -12 & 10 gives 8, while -12 & -10 gives -8.
mpz_class expectedAnd(const mpz_class& a, const mpz_class& b) {
    if (a == 0 || b == 0) return 0;
    const mpz_class magnitude = abs(a) & abs(b);
    return withSign(magnitude, (a > 0 || b > 0) ? 1 : -1);
}

// One negative operand is enough to make the result negative, so -12 | 3 gives -15. A zero operand
// returns the other one with its sign unchanged.
mpz_class expectedOr(const mpz_class& a, const mpz_class& b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return withSign(abs(a) | abs(b), (a < 0 || b < 0) ? -1 : 1);
}

// Different signs make the result negative: -12 ^ 10 gives -6 and -12 ^ -10 gives 6. Zero counts
// as neither sign and is dealt with first.
mpz_class expectedXor(const mpz_class& a, const mpz_class& b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return withSign(abs(a) ^ abs(b), sgn(a) == sgn(b) ? 1 : -1);
}

std::uint64_t expectedUint64(const mpz_class& x) {
    // The size test also protects the export below, which writes as many words as the number needs
    // into a single variable.
    if (x <= 0 || mpz_sizeinbase(x.get_mpz_t(), 2) > 64) return 0;
    std::uint64_t value = 0;
    mpz_export(&value, nullptr, -1, sizeof(value), 0, 0, x.get_mpz_t());
    return value;
}

std::int64_t expectedInt64(const mpz_class& x) {
    // A limit of 63 bits turns -2^63 into 0, although int64_t could hold it, and means that the
    // negation at the end cannot overflow.
    if (x == 0 || mpz_sizeinbase(x.get_mpz_t(), 2) > 63) return 0;
    std::uint64_t magnitude = 0;
    mpz_export(&magnitude, nullptr, -1, sizeof(magnitude), 0, 0, x.get_mpz_t());
    const auto value = static_cast<std::int64_t>(magnitude);
    return x < 0 ? -value : value;
}

// Collects the outcome of all comparisons for the test. Matches pass silently, and a mismatch is
// counted and described with both operands, so a single failing pair can be replayed by hand.
class Differential {
public:
    void expectValue(const std::string& what, const mpz_class& a, const mpz_class& b, const TavoInteger& got,
                     const mpz_class& expected) {
        // The right value is not enough: a result with a leading zero block would compare equal
        // here after the import, yet break code that relies on block counts.
        if (toMpz(got) == expected && isNormalised(got)) return;
        report(what, a, b, hexText(toMpz(got)) + (isNormalised(got) ? "" : " (not normalised)"),
               hexText(expected));
    }

    template <typename T>
    void expectEqual(const std::string& what, const mpz_class& a, const mpz_class& b, const T& got,
                     const T& expected) {
        if (got == expected) return;
        std::ostringstream gotText, expectedText;
        gotText << got;
        expectedText << expected;
        report(what, a, b, gotText.str(), expectedText.str());
    }

    int mismatches() const { return mismatchCount; }

private:
    void report(const std::string& what, const mpz_class& a, const mpz_class& b, const std::string& got,
                const std::string& expected) {
        // Counting goes on after the limit while the messages stop, so a basic fault does not
        // flood the log and the final total is still complete.
        if (++mismatchCount > kMaxReportedMismatches) return;
        ADD_FAILURE() << what << " with a = " << hexText(a) << ", b = " << hexText(b) << ": got " << got
                      << ", expected " << expected;
    }

    int mismatchCount = 0;
};

TEST(TavoIntegerGmp, MatchesGmpOnRandomOperands) {
    // The fixed seed repeats the same operands in each run, so a reported mismatch can be
    // reproduced. Adding or removing a draw changes all the operands after it.
    srand48(20240611);
    Differential check;
    const int bases[] = {2, 10, 16, 36};
    for (int i = 0; i < kCases; ++i) {
        const mpz_class a = randomOperand();
        const mpz_class b = relatedOperand(a);
        // Operands enter as hexadecimal text and are checked at once, so a parsing error shows up
        // under its own name before the arithmetic uses them.
        const TavoInteger x(a.get_str(16), 16);
        const TavoInteger y(b.get_str(16), 16);
        check.expectValue("parse base 16 (a)", a, b, x, a);
        check.expectValue("parse base 16 (b)", a, b, y, b);

        for (int base : bases) {
            const std::string text = a.get_str(base);
            check.expectEqual("toString base " + std::to_string(base), a, b, x.toString(base), text);
            check.expectValue("parse base " + std::to_string(base), a, b, TavoInteger(text, base), a);
        }

        check.expectValue("a + b", a, b, x + y, a + b);
        check.expectValue("a - b", a, b, x - y, a - b);
        check.expectValue("a * b", a, b, x * y, a * b);
        // mpz_class / and % truncate toward zero, like TavoInteger.
        check.expectValue("a / b", a, b, x / y, b == 0 ? mpz_class(0) : mpz_class(a / b));
        check.expectValue("a % b", a, b, x % y, b == 0 ? mpz_class(0) : mpz_class(a % b));

        const int order = cmp(a, b);
        check.expectEqual("a == b", a, b, x == y, order == 0);
        check.expectEqual("a != b", a, b, x != y, order != 0);
        check.expectEqual("a < b", a, b, x < y, order < 0);
        check.expectEqual("a <= b", a, b, x <= y, order <= 0);
        check.expectEqual("a > b", a, b, x > y, order > 0);
        check.expectEqual("a >= b", a, b, x >= y, order >= 0);
        const int magnitudeOrder = mpz_cmpabs(a.get_mpz_t(), b.get_mpz_t());
        // mpz_cmpabs promises just the sign of its result, so it is reduced to -1, 0 or 1 before
        // the exact comparison.
        check.expectEqual("CompareTo", a, b, x.CompareTo(y), (magnitudeOrder > 0) - (magnitudeOrder < 0));

        // The count runs from -60 to 199. Negative counts test the reversed direction, and counts
        // from 192 up push even the longest operand out completely on a right shift.
        const int bits = static_cast<int>(lrand48() % 260) - 60;
        const std::string count = std::to_string(bits);
        check.expectValue("a << " + count, a, b, x << bits, shiftedLeft(a, bits));
        check.expectValue("a >> " + count, a, b, x >> bits, shiftedLeft(a, -bits));

        check.expectValue("a & b", a, b, x & y, expectedAnd(a, b));
        check.expectValue("a | b", a, b, x | y, expectedOr(a, b));
        check.expectValue("a ^ b", a, b, x ^ y, expectedXor(a, b));

        check.expectEqual("ConvertToUint64", a, b, x.ConvertToUint64(), expectedUint64(a));
        check.expectEqual("ConvertToInt64", a, b, x.ConvertToInt64(), expectedInt64(a));
    }
    EXPECT_EQ(check.mismatches(), 0) << "over " << kCases << " cases";
}

}  // namespace
