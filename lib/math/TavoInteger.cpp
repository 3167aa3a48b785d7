/*
 * Implements signed integer arithmetic of any size, with bit operations, comparison and text
 * conversion, on a magnitude held in 32-bit blocks plus a separate sign. The operators choose the
 * sign of the result, hand the block work to routines that ignore signs, and then trim leading
 * zero blocks. Comparison, equality and bit length read the block count directly, so they are
 * right only for trimmed values. Text passes in both directions through chunks of digits that fit
 * one block, using the same multiplication and division as the rest of the class.
 */
#include "lib/math/TavoInteger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

#include "lib/math/Itoa.h"

namespace TavoLib::Math {

namespace {

constexpr int kBlockBits = 32;
constexpr int kSmallestBase = 2;
constexpr int kLargestBase = 36;

bool isBase(int base) {
    return base >= kSmallestBase && base <= kLargestBase;
}

// Text is converted a chunk at a time: the largest power of the base that is at most 2^32.
struct Chunk {
    // The exponent and the power itself: base 10 gives 9 and 1000000000, while base 2 gives 32 and
    // 2^32, which is why value needs 64 bits.
    std::uint32_t digits;
    std::uint64_t value;
};

constexpr std::array<Chunk, kLargestBase + 1> kChunks = [] {
    std::array<Chunk, kLargestBase + 1> chunks{};
    // Indexed directly by base. Entries 0 and 1 stay zeroed, so isBase has to be checked before a
    // lookup.
    for (std::uint64_t base = kSmallestBase; base <= kLargestBase; ++base) {
        Chunk chunk{0, 1};
        while (chunk.value * base <= (std::uint64_t{1} << kBlockBits)) {
            chunk.value *= base;
            ++chunk.digits;
        }
        chunks[base] = chunk;
    }
    return chunks;
}();

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 36 is not below any accepted base, so the single digit >= base test in readChunk rejects a
    // non-digit as well as a digit too large for the base, such as '9' in base 8.
    return kLargestBase;
}

// Reads the leading digits of text[0, count); `used` tells how many were digits of the base. Only digits are
// accepted (no blanks, signs or "0x" inside a chunk), so the value always stays below the chunk value.
std::uint64_t readChunk(const char* text, std::size_t count, int base, std::size_t& used) {
    std::uint64_t value = 0;
    for (used = 0; used < count; ++used) {
        const int digit = digitValue(text[used]);
        if (digit >= base) break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

}  // namespace

// ---- block storage

void TavoInteger::BlockStore::reserve(std::size_t wanted) {
    if (wanted <= capacity) return;
    // Doubling keeps repeated push_back calls from reallocating each time. Capacity never shrinks,
    // so a value that has moved to the heap stays there.
    const std::size_t larger = std::max<std::size_t>(wanted, std::size_t{capacity} * 2);
    auto grown = std::make_unique<Block[]>(larger);
    // Must run before heap is replaced, because data() still points at the old blocks, inline or
    // on the heap.
    std::copy_n(data(), count, grown.get());
    heap = std::move(grown);
    capacity = static_cast<std::uint32_t>(larger);
}

void TavoInteger::BlockStore::resize(std::size_t newCount) {
    reserve(newCount);
    // The new blocks need clearing even when no memory is allocated: pop_back and a smaller resize
    // only lower count and leave old values behind.
    if (newCount > count) std::fill(data() + count, data() + newCount, 0);
    count = static_cast<std::uint32_t>(newCount);
}

void TavoInteger::BlockStore::assignZeros(std::size_t newCount) {
    reserve(newCount);
    std::fill_n(data(), newCount, 0);
    count = static_cast<std::uint32_t>(newCount);
}

void TavoInteger::BlockStore::assign(const Block* source, std::size_t sourceCount) {
    // source must not point into this store, since growing releases the old heap blocks before the
    // copy.
    reserve(sourceCount);
    std::copy_n(source, sourceCount, data());
    count = static_cast<std::uint32_t>(sourceCount);
}

// ---- values

TavoInteger::TavoInteger() : sign(0) {
    // A default BlockStore holds no blocks; this sets up the rule that a value has at least one,
    // which back() and blocks[0] rely on.
    blocks.assignZeros(1);
}

TavoInteger::TavoInteger(const char* text, int base) : TavoInteger(StringToTavoInteger(text, base)) {}

// Going through c_str means an embedded NUL ends the number.
TavoInteger::TavoInteger(const std::string& text, int base) : TavoInteger(text.c_str(), base) {}

void TavoInteger::setMagnitude(std::uint64_t magnitude, bool negative) {
    // Always starts with two blocks and lets the trim decide: 5 ends as one block, 2^32 + 5 as the
    // blocks 5 and 1. The trim also corrects the provisional sign when the magnitude is 0.
    Allocate(2);
    blocks[0] = static_cast<Block>(magnitude);
    blocks[1] = static_cast<Block>(magnitude >> kBlockBits);
    sign = negative ? -1 : 1;
    ZapLeadingZeros();
}

void TavoInteger::Allocate(std::uint32_t count) {
    // A count of 0 is raised to 1 to keep the one-block minimum. The sign is left as it was, so
    // callers set it afterwards.
    blocks.assignZeros(std::max<std::uint32_t>(count, 1));
}

// Every routine that builds blocks ends here or trims by itself. Without it, equal numbers could
// have different block counts and CompareTo would order them wrongly.
void TavoInteger::ZapLeadingZeros() {
    while (blocks.size() > 1 && blocks.back() == 0) blocks.pop_back();
    if (blocks[0] == 0 && blocks.size() == 1) sign = 0;
}

std::uint64_t TavoInteger::ConvertToUint64() const {
    if (sign <= 0 || blocks.size() > 2) return 0;
    return blockAt(0) | (std::uint64_t{blockAt(1)} << kBlockBits);
}

std::int64_t TavoInteger::ConvertToInt64() const {
    // blockAt(1) reads as 0 for a one-block value. Testing its top bit keeps the magnitude below
    // 2^63, so neither the cast nor the negation overflows.
    if (sign == 0 || blocks.size() > 2 || (blockAt(1) >> (kBlockBits - 1)) != 0) return 0;
    const auto magnitude = static_cast<std::int64_t>(blockAt(0) | (std::uint64_t{blockAt(1)} << kBlockBits));
    return sign < 0 ? -magnitude : magnitude;
}

// ---- magnitude routines

// add and subtract work in place: block i of the result is written only after block i of both operands
// was read, so an operand aliasing *this is safe, and a sum gets its extra block only when it carries.
void TavoInteger::add(const TavoInteger& a, const TavoInteger& b) {
    // Taken before the resize, which may change the size of an operand that is *this.
    const std::size_t count = std::max(a.blocks.size(), b.blocks.size());
    blocks.resize(count);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Two blocks and a carry of at most 1 stay below 2^33, so the upper half of the 64-bit sum
        // is exactly the next carry.
        carry += std::uint64_t{a.blockAt(i)} + b.blockAt(i);
        blocks[i] = static_cast<Block>(carry);
        carry >>= kBlockBits;
    }
    if (carry != 0) blocks.push_back(static_cast<Block>(carry));
}

void TavoInteger::subtract(const TavoInteger& a, const TavoInteger& b) {
    const std::size_t count = a.blocks.size();
    // Since |a| >= |b|, this cannot cut off blocks of b when b is *this.
    blocks.resize(count);
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Block from = a.blocks[i];
        // Widened because a full block plus a borrow reaches 2^32.
        const std::uint64_t take = std::uint64_t{b.blockAt(i)} + borrow;
        borrow = from < take ? 1 : 0;
        // The 64-bit difference may wrap, but its low 32 bits are right: 0 - 1 stores 0xffffffff
        // and borrows 1 from the next block.
        blocks[i] = static_cast<Block>(from - take);
    }
}

void TavoInteger::multiply(const TavoInteger& a, const TavoInteger& b) {
    // The product needs both operands whole, so it is built aside; products of short operands on the stack.
    const std::size_t count = a.blocks.size() + b.blocks.size();
    Block onStack[2 * BlockStore::kInline] = {};
    std::unique_ptr<Block[]> onHeap;
    Block* product = onStack;
    // The stack array holds four blocks, enough for two operands that both fit inline.
    if (count > std::size(onStack)) {
        onHeap = std::make_unique<Block[]>(count);
        product = onHeap.get();
    }
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.blocks.size(); ++j) {
            // Cannot overflow: (2^32 - 1)^2 plus two further 32-bit values, the old product block
            // and the carry, is at most 2^64 - 1.
            carry += std::uint64_t{a.blocks[i]} * b.blocks[j] + product[i + j];
            product[i + j] = static_cast<Block>(carry);
            carry >>= kBlockBits;
        }
        // Earlier rows have not reached this position, so the carry is stored rather than added.
        product[i + b.blocks.size()] = static_cast<Block>(carry);
    }
    // Leading zeros dropped before storing, so a product that fits stays inline.
    std::size_t used = count;
    while (used > 1 && product[used - 1] == 0) --used;
    blocks.assign(product, used);
}

// Computes one block of a shifted value without building the whole value, which lets division and
// both shifts share it. For the single block 0x80000001 and shift 1, index 0 gives 2 and index 1
// gives 1.
TavoInteger::Block TavoInteger::Get_LShiftedBlock(std::uint32_t index, std::uint32_t shift) const {
    const std::uint32_t wholeBlocks = shift / kBlockBits;
    const std::uint32_t bits = shift % kBlockBits;
    if (index < wholeBlocks) return 0;
    const std::uint32_t source = index - wholeBlocks;
    // With bits at 0 the right shift would be by 32, which is undefined for a 32-bit block, so
    // that case is kept out.
    const Block carriedIn = (bits != 0 && source > 0) ? blockAt(source - 1) >> (kBlockBits - bits) : 0;
    return static_cast<Block>(blockAt(source) << bits) | carriedIn;
}

void TavoInteger::divideWithRemainder(const TavoInteger& divisor, TavoInteger& quotient) {
    if (divisor.sign == 0) {
        *this = quotient = TavoInteger();
        return;
    }
    // The divisor is copied and the quotient built in q because either argument may be *this,
    // whose blocks change during the loop.
    const TavoInteger d = divisor;
    TavoInteger q;
    // A dividend with fewer blocks is already the remainder, and q stays 0.
    if (blocks.size() >= d.blocks.size()) {
        // Long division a bit at a time: take d x 2^(32i + bit) away from the remainder whenever it fits.
        // The remainder stays below d x 2^(32i + bit + 1), so only blocks i .. i + length(d) can be non-zero
        // and the trial subtraction covers just those (the extra top block makes room for the last of them).
        const std::size_t top = blocks.size();
        blocks.push_back(0);
        const std::size_t quotientBlocks = top - d.blocks.size() + 1;
        q.Allocate(static_cast<std::uint32_t>(quotientBlocks));
        std::vector<Block> trial(d.blocks.size() + 1, 0);
        for (std::size_t i = quotientBlocks; i-- > 0;) {
            // For 7 / 2, bit 2 fails because 8 > 7, bit 1 leaves 7 - 4 = 3 and bit 0 leaves 3 - 2
            // = 1, so the quotient is 3 and the remainder 1.
            for (int bit = kBlockBits - 1; bit >= 0; --bit) {
                std::uint64_t borrow = 0;
                for (std::uint32_t j = 0; j < trial.size(); ++j) {
                    const std::uint64_t take =
                        std::uint64_t{d.Get_LShiftedBlock(j, static_cast<std::uint32_t>(bit))} + borrow;
                    borrow = blocks[i + j] < take ? 1 : 0;
                    trial[j] = static_cast<Block>(blocks[i + j] - take);
                }
                // No borrow out of the top block means the shifted divisor fitted. Otherwise the
                // trial is dropped and the remainder is still intact.
                if (borrow == 0) {
                    std::copy(trial.begin(), trial.end(), blocks.data() + i);
                    q.blocks[i] |= Block{1} << bit;
                }
            }
        }
        // Set before the trim, which turns it into 0 for a zero quotient. The remainder keeps the
        // dividend's sign, so -7 / 2 gives -3 with remainder -1.
        q.sign = sign == d.sign ? 1 : -1;
        q.ZapLeadingZeros();
        ZapLeadingZeros();
    }
    // Assigned last, so if quotient is *this the caller gets the quotient and the remainder is
    // lost.
    quotient = q;
}

// ---- arithmetic

TavoInteger operator+(const TavoInteger& a, const TavoInteger& b) {
    if (a.sign == 0) return b;
    if (b.sign == 0) return a;
    TavoInteger result;
    // Equal signs add magnitudes; opposite signs subtract the smaller magnitude from the larger,
    // as in -7 + 5 = -(7 - 5).
    if (a.sign == b.sign) {
        result.add(a, b);
        result.sign = a.sign;
        result.ZapLeadingZeros();
        return result;
    }
    const int magnitudeOrder = a.CompareTo(b);
    // Opposite values cancel, and result is still the zero it was constructed as.
    if (magnitudeOrder == 0) return result;
    const TavoInteger& larger = magnitudeOrder > 0 ? a : b;
    const TavoInteger& smaller = magnitudeOrder > 0 ? b : a;
    result.subtract(larger, smaller);
    result.sign = larger.sign;
    // Subtraction can empty top blocks: 2^32 - 1 goes from two blocks to one.
    result.ZapLeadingZeros();
    return result;
}

TavoInteger operator-(const TavoInteger& a, const TavoInteger& b) {
    return a + -b;
}

TavoInteger operator*(const TavoInteger& a, const TavoInteger& b) {
    TavoInteger result;
    if (a.sign == 0 || b.sign == 0) return result;
    result.multiply(a, b);
    result.sign = a.sign == b.sign ? 1 : -1;
    result.ZapLeadingZeros();
    return result;
}

TavoInteger operator/(const TavoInteger& a, const TavoInteger& b) {
    TavoInteger remainder = a;
    TavoInteger quotient;
    // Works on a copy, since the division overwrites its dividend with the remainder.
    remainder.divideWithRemainder(b, quotient);
    return quotient;
}

TavoInteger operator%(const TavoInteger& a, const TavoInteger& b) {
    TavoInteger remainder = a;
    TavoInteger quotient;
    remainder.divideWithRemainder(b, quotient);
    return remainder;
}

TavoInteger& TavoInteger::operator+=(const TavoInteger& other) {
    // The whole result is built before the assignment, so x += x reads intact operands. The other
    // compound operators work the same way.
    return *this = *this + other;
}
TavoInteger& TavoInteger::operator-=(const TavoInteger& other) {
    return *this = *this - other;
}
TavoInteger& TavoInteger::operator*=(const TavoInteger& other) {
    return *this = *this * other;
}
TavoInteger& TavoInteger::operator/=(const TavoInteger& other) {
    return *this = *this / other;
}
TavoInteger& TavoInteger::operator%=(const TavoInteger& other) {
    return *this = *this % other;
}

TavoInteger TavoInteger::operator-() const {
    TavoInteger result = *this;
    // Zero has sign 0, so negating it cannot produce a negative zero.
    result.sign = -sign;
    return result;
}

TavoInteger& TavoInteger::operator++() {
    return *this += 1;
}
TavoInteger& TavoInteger::operator--() {
    return *this -= 1;
}

TavoInteger TavoInteger::operator++(int) {
    const TavoInteger before = *this;
    ++*this;
    return before;
}

TavoInteger TavoInteger::operator--(int) {
    const TavoInteger before = *this;
    --*this;
    return before;
}

// ---- comparison

int TavoInteger::CompareTo(const TavoInteger& other) const {
    // More blocks means a larger magnitude only because neither operand has leading zero blocks.
    if (blocks.size() != other.blocks.size()) return blocks.size() < other.blocks.size() ? -1 : 1;
    for (std::size_t i = blocks.size(); i-- > 0;) {
        if (blocks[i] != other.blocks[i]) return blocks[i] < other.blocks[i] ? -1 : 1;
    }
    return 0;
}

int TavoInteger::compare(const TavoInteger& a, const TavoInteger& b) {
    if (a.sign != b.sign) return a.sign < b.sign ? -1 : 1;
    // Among negatives the larger magnitude is the smaller number: -5 against -3 compares 5 with 3,
    // gets 1 and returns -1.
    return a.sign < 0 ? -a.CompareTo(b) : a.CompareTo(b);
}

bool operator==(const TavoInteger& a, const TavoInteger& b) {
    // A trimmed value has just one representation, so equal numbers match block for block.
    return a.sign == b.sign && a.blocks == b.blocks;
}
bool operator!=(const TavoInteger& a, const TavoInteger& b) {
    return !(a == b);
}
bool operator<(const TavoInteger& a, const TavoInteger& b) {
    return TavoInteger::compare(a, b) < 0;
}
bool operator<=(const TavoInteger& a, const TavoInteger& b) {
    return TavoInteger::compare(a, b) <= 0;
}
bool operator>(const TavoInteger& a, const TavoInteger& b) {
    return TavoInteger::compare(a, b) > 0;
}
bool operator>=(const TavoInteger& a, const TavoInteger& b) {
    return TavoInteger::compare(a, b) >= 0;
}

// ---- bit operations

template <typename Op>
TavoInteger TavoInteger::combineBlocks(const TavoInteger& a, const TavoInteger& b, std::size_t count,
                                       int resultSign, Op op) {
    TavoInteger result;
    result.Allocate(static_cast<std::uint32_t>(count));
    // blockAt reads 0 past the end, which extends the shorter operand with zeros.
    for (std::size_t i = 0; i < count; ++i) result.blocks[i] = op(a.blockAt(i), b.blockAt(i));
    result.sign = resultSign;
    result.ZapLeadingZeros();
    return result;
}

TavoInteger operator&(const TavoInteger& a, const TavoInteger& b) {
    if (a.sign == 0 || b.sign == 0) return TavoInteger();
    // Blocks above the shorter operand would be ANDed with 0, so the smaller count is enough. -5 &
    // 3 gives 1, and a zero result loses its sign in the trim.
    return TavoInteger::combineBlocks(a, b, std::min(a.blocks.size(), b.blocks.size()),
                                      (a.sign > 0 || b.sign > 0) ? 1 : -1,
                                      [](TavoInteger::Block x, TavoInteger::Block y) { return x & y; });
}

TavoInteger operator|(const TavoInteger& a, const TavoInteger& b) {
    if (a.sign == 0) return b;
    if (b.sign == 0) return a;
    // Needs the larger count to keep the top blocks of the longer operand. -5 | 3 combines 5 and 3
    // into 7 and returns -7.
    return TavoInteger::combineBlocks(a, b, std::max(a.blocks.size(), b.blocks.size()),
                                      (a.sign < 0 || b.sign < 0) ? -1 : 1,
                                      [](TavoInteger::Block x, TavoInteger::Block y) { return x | y; });
}

TavoInteger operator^(const TavoInteger& a, const TavoInteger& b) {
    // Zero has no sign to compare; without this 0 ^ 5 would come out as -5.
    if (a.sign == 0) return b;
    if (b.sign == 0) return a;
    // -5 ^ 3 combines 5 and 3 into 6 and returns -6; equal magnitudes cancel to a plain 0.
    return TavoInteger::combineBlocks(a, b, std::max(a.blocks.size(), b.blocks.size()),
                                      a.sign == b.sign ? 1 : -1,
                                      [](TavoInteger::Block x, TavoInteger::Block y) { return x ^ y; });
}

TavoInteger& TavoInteger::operator&=(const TavoInteger& other) {
    return *this = *this & other;
}
TavoInteger& TavoInteger::operator|=(const TavoInteger& other) {
    return *this = *this | other;
}
TavoInteger& TavoInteger::operator^=(const TavoInteger& other) {
    return *this = *this ^ other;
}

TavoInteger TavoInteger::operator~() const {
    // Agrees with two's complement NOT although the blocks are not inverted: ~5 is -6 and ~-1 is
    // 0.
    return -*this - 1;
}

TavoInteger TavoInteger::shiftedLeft(std::uint64_t bits) const {
    if (sign == 0 || bits == 0) return *this;
    TavoInteger result;
    // One block more than the whole-block shift needs, for bits pushed out of the top block. 5 <<
    // 33 allocates three blocks, fills them with 0, 10, 0 and is trimmed to two.
    const std::uint64_t count = blocks.size() + bits / kBlockBits + 1;
    result.Allocate(static_cast<std::uint32_t>(count));
    for (std::uint32_t i = 0; i < count; ++i)
        result.blocks[i] = Get_LShiftedBlock(i, static_cast<std::uint32_t>(bits));
    result.sign = sign;
    result.ZapLeadingZeros();
    return result;
}

TavoInteger TavoInteger::shiftedRight(std::uint64_t bits) const {
    // Leaving here when no bit survives also keeps count below at 1 or more.
    if (sign == 0 || bits >= bitlength()) return TavoInteger();
    // Shifting right by `bits` reads the left shift by up to 31 bits that lands on a block boundary.
    const std::uint64_t boundaryBlocks = (bits + kBlockBits - 1) / kBlockBits;
    // For bits = 5 the boundary is one block and upShift is 27, so result block 0 is block 1 << 27
    // joined with block 0 >> 5. For bits = 32 upShift is 0 and blocks are copied whole.
    const auto upShift = static_cast<std::uint32_t>(boundaryBlocks * kBlockBits - bits);
    TavoInteger result;
    const std::uint64_t count = blocks.size() - bits / kBlockBits;
    result.Allocate(static_cast<std::uint32_t>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        // The top index may lie past the last block; its missing upper bits read as 0.
        result.blocks[i] = Get_LShiftedBlock(static_cast<std::uint32_t>(i + boundaryBlocks), upShift);
    }
    result.sign = sign;
    result.ZapLeadingZeros();
    return result;
}

// The count is widened before negating: -INT_MIN does not fit an int.
TavoInteger TavoInteger::operator<<(int bits) const {
    const std::int64_t count = bits;
    return count < 0 ? shiftedRight(static_cast<std::uint64_t>(-count))
                     : shiftedLeft(static_cast<std::uint64_t>(count));
}

TavoInteger TavoInteger::operator>>(int bits) const {
    const std::int64_t count = bits;
    return count < 0 ? shiftedLeft(static_cast<std::uint64_t>(-count))
                     : shiftedRight(static_cast<std::uint64_t>(count));
}

TavoInteger& TavoInteger::operator<<=(int bits) {
    return *this = *this << bits;
}
TavoInteger& TavoInteger::operator>>=(int bits) {
    return *this = *this >> bits;
}

std::uint64_t TavoInteger::bitlength() const {
    if (sign == 0) return 0;
    // All blocks below the top count in full: 2^32 has the blocks 0 and 1, giving 32 + 1 = 33
    // bits. A leading zero block would inflate the result.
    return std::uint64_t{kBlockBits} * (blocks.size() - 1) +
           static_cast<std::uint64_t>(std::bit_width(blocks.back()));
}

// ---- text

std::string TavoInteger::toString(int base) const {
    if (!isBase(base)) return "";
    if (sign == 0) return "0";
    const Chunk& chunk = kChunks[static_cast<std::size_t>(base)];
    const TavoInteger chunkValue(chunk.value);
    // Chunks come out least significant first; each is padded to its full width, the top one trimmed below.
    std::string reversedDigits;
    TavoInteger rest = abs(*this);
    while (rest.sign != 0) {
        TavoInteger quotient;
        // rest becomes the remainder, which is below the chunk value and so fits in blocks[0]; the
        // quotient carries the digits still to be written.
        rest.divideWithRemainder(chunkValue, quotient);
        // Room for 32 digits, the widest chunk (base 2), and the NUL.
        char digits[kBlockBits + 1];
        _utoa_s(rest.blocks[0], digits, base);
        const std::size_t length = std::strlen(digits);
        reversedDigits.append(digits, digits + length);
        // Reverses just the digits appended now, since earlier chunks are already in place.
        std::reverse(reversedDigits.end() - static_cast<std::ptrdiff_t>(length), reversedDigits.end());
        // Keeps zeros inside the number: 10000000005 in base 10 splits into 10 and 5, and the 5
        // must take up nine digits.
        reversedDigits.append(chunk.digits - length, '0');
        rest = quotient;
    }
    while (reversedDigits.back() == '0') reversedDigits.pop_back();
    if (sign < 0) reversedDigits.push_back('-');
    return std::string(reversedDigits.rbegin(), reversedDigits.rend());
}

TavoInteger TavoInteger::StringToTavoInteger(const char* text, int base) {
    TavoInteger result;
    if (text == nullptr || !isBase(base)) return result;
    const bool negative = *text == '-';
    // Skips one sign at most; a second one is a non-digit for readChunk.
    if (*text == '+' || *text == '-') ++text;
    const Chunk& chunk = kChunks[static_cast<std::size_t>(base)];
    const TavoInteger chunkValue(chunk.value);
    TavoInteger place = 1;
    // Chunks are cut from the right; the first one that is not all digits adds what it read and ends the
    // parse.
    for (std::size_t end = std::strlen(text); end > 0;) {
        // The leftmost chunk may be shorter: "12345678901" in base 10 is read as "345678901", then
        // "12".
        const std::size_t begin = end > chunk.digits ? end - chunk.digits : 0;
        std::size_t used = 0;
        // place is the weight of the chunk's last digit: 1 for the first chunk, then 10^9, 10^18
        // and so on in base 10.
        result += place * TavoInteger(readChunk(text + begin, end - begin, base, used));
        if (used != end - begin) break;
        place *= chunkValue;
        end = begin;
    }
    // The sign is applied at the end, so "-0" gives an ordinary zero.
    return negative ? -result : result;
}

std::ostream& operator<<(std::ostream& out, const TavoInteger& value) {
    const std::ios_base::fmtflags flags = out.flags();
    int base = 10;
    const char* basePrefix = "";
    if ((flags & std::ios_base::basefield) == std::ios_base::hex) {
        base = 16;
        basePrefix = "0x";
    } else if ((flags & std::ios_base::basefield) == std::ios_base::oct) {
        base = 8;
        basePrefix = "0";
    }
    std::string text;
    // The sign is written before any base prefix, so -255 with hex and showbase prints as -0xff.
    // Zero gets no '+' even with showpos.
    if (value.getsign() < 0) {
        text = "-";
    } else if (value.getsign() > 0 && (flags & std::ios_base::showpos)) {
        text = "+";
    }
    if (flags & std::ios_base::showbase) text += basePrefix;
    text += abs(value).toString(base);
    // Written as one string, so the stream's width and fill apply to the sign, prefix and digits
    // together.
    return out << text;
}

std::istream& operator>>(std::istream& in, TavoInteger& value) {
    std::string word;
    // If no word could be read, value keeps its old contents. The stream's base flags are not
    // consulted.
    if (in >> word) value = TavoInteger(word, 10);
    return in;
}

// ---- free functions

TavoInteger abs(const TavoInteger& x) {
    return x.getsign() < 0 ? -x : x;
}

TavoInteger gcd(const TavoInteger& a, const TavoInteger& b) {
    if (a.getsign() <= 0 || b.getsign() <= 0) return a;
    TavoInteger larger = a;
    TavoInteger smaller = b;
    // Euclid's algorithm; the operands need not start in order, since the first pass swaps them.
    // For 12 and 18 the pairs are (18, 12), (12, 6) and (6, 0), giving 6.
    while (smaller.getsign() != 0) {
        TavoInteger quotient;
        larger.divideWithRemainder(smaller, quotient);
        std::swap(larger, smaller);
    }
    return larger;
}

TavoInteger lcm(const TavoInteger& a, const TavoInteger& b) {
    const TavoInteger divisor = gcd(a, b);
    // gcd returns a when either argument is not positive, so the divisor is 0 exactly when a is 0,
    // and the result is 0 as well.
    if (divisor.getsign() == 0) return TavoInteger();
    return a * b / divisor;
}

TavoInteger pow(const TavoInteger& base, const TavoInteger& exponent) {
    if (base.getsign() == 0 || exponent.getsign() < 0) return TavoInteger();
    TavoInteger result = 1;
    // One multiplication for each unit of the exponent, so the running time grows at least in step
    // with it. A zero exponent skips the loop and leaves 1.
    for (TavoInteger done; done < exponent; ++done) result *= base;
    return result;
}

TavoInteger factorial(const TavoInteger& n) {
    TavoInteger result = 1;
    // 1 or -1, so factor moves toward zero from either side: 4 gives 4 x 3 x 2 x 1 = 24 and -3
    // gives -3 x -2 x -1 = -6. For 0 the loop does not run and the result is 1.
    const TavoInteger step = n.getsign();
    for (TavoInteger factor = n; factor.getsign() != 0; factor -= step) result *= factor;
    return result;
}

}  // namespace TavoLib::Math
