#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

namespace TavoLib::Math {

// Sign-magnitude integer of any size, in 32-bit blocks, least significant first. Bit operations act on the
// magnitude and a sign rule (not two's complement); division truncates toward zero; a zero divisor gives 0.
class TavoInteger {
public:
    using Block = std::uint32_t;

    // Korean large-number units, 10^0 ... 10^48.
    static const TavoInteger Yeong;  // 0
    static const TavoInteger One;    // 1
    static const TavoInteger Man;    // 10^4
    static const TavoInteger Eok;    // 10^8
    static const TavoInteger Jo;     // 10^12
    static const TavoInteger Kyung;  // 10^16
    static const TavoInteger Hae;    // 10^20
    static const TavoInteger Ja;     // 10^24
    static const TavoInteger Yang;   // 10^28
    static const TavoInteger Gu;     // 10^32
    static const TavoInteger Gan;    // 10^36
    static const TavoInteger Jeong;  // 10^40
    static const TavoInteger Jae;    // 10^44
    static const TavoInteger Geuk;   // 10^48

    TavoInteger();
    // Declared copy operations on purpose: a moved-from value would break the "at least one block" rule.
    TavoInteger(const TavoInteger& other) = default;
    TavoInteger& operator=(const TavoInteger& other) = default;
    ~TavoInteger() = default;

    // Any built-in integer, including the most negative values of the signed types.
    template <std::integral T>
    TavoInteger(T value);  // NOLINT(google-explicit-constructor): money mixes freely with built-in integers
    // Digits in base 2..36 with an optional leading '+' or '-'; a null text, a bad base or a text without
    // digits gives 0. The digits are read in chunks from the right; a chunk holding a non-digit adds the
    // digits before it and ends the parse.
    TavoInteger(const char* text, int base);
    TavoInteger(const std::string& text, int base);

    template <std::integral T>
    TavoInteger& operator=(T value) {
        return *this = TavoInteger(value);
    }

    // Back to a built-in integer; 0 whenever the value does not fit (explicit, since that loses money
    // silently). Types up to 32 bits: one block that fits; the unsigned ones ignore the sign. 64-bit types
    // (long too): ConvertToUint64 / ConvertToInt64.
    template <std::integral T>
    explicit operator T() const;
    // 0 when not positive or above 2^64 - 1.
    std::uint64_t ConvertToUint64() const;
    // 0 when zero or when the magnitude is 2^63 or more; the sign applied otherwise.
    std::int64_t ConvertToInt64() const;

    friend TavoInteger operator+(const TavoInteger& a, const TavoInteger& b);
    friend TavoInteger operator-(const TavoInteger& a, const TavoInteger& b);
    friend TavoInteger operator*(const TavoInteger& a, const TavoInteger& b);
    friend TavoInteger operator/(const TavoInteger& a, const TavoInteger& b);
    friend TavoInteger operator%(const TavoInteger& a, const TavoInteger& b);
    TavoInteger& operator+=(const TavoInteger& other);
    TavoInteger& operator-=(const TavoInteger& other);
    TavoInteger& operator*=(const TavoInteger& other);
    TavoInteger& operator/=(const TavoInteger& other);
    TavoInteger& operator%=(const TavoInteger& other);
    TavoInteger operator-() const;
    TavoInteger& operator++();
    TavoInteger operator++(int);
    TavoInteger& operator--();
    TavoInteger operator--(int);

    friend bool operator==(const TavoInteger& a, const TavoInteger& b);
    friend bool operator!=(const TavoInteger& a, const TavoInteger& b);
    friend bool operator<(const TavoInteger& a, const TavoInteger& b);
    friend bool operator<=(const TavoInteger& a, const TavoInteger& b);
    friend bool operator>(const TavoInteger& a, const TavoInteger& b);
    friend bool operator>=(const TavoInteger& a, const TavoInteger& b);

    // &: sign +1 if either operand is positive, else -1. |: sign -1 if either is negative, else +1.
    // ^: sign +1 when the signs are equal, else -1; a zero operand leaves the other unchanged.
    friend TavoInteger operator&(const TavoInteger& a, const TavoInteger& b);
    friend TavoInteger operator|(const TavoInteger& a, const TavoInteger& b);
    friend TavoInteger operator^(const TavoInteger& a, const TavoInteger& b);
    TavoInteger& operator&=(const TavoInteger& other);
    TavoInteger& operator|=(const TavoInteger& other);
    TavoInteger& operator^=(const TavoInteger& other);
    // -x - 1.
    TavoInteger operator~() const;
    // Shift the magnitude and keep the sign (so >> moves a negative value toward zero); a negative count
    // shifts the other way.
    TavoInteger operator<<(int bits) const;
    TavoInteger operator>>(int bits) const;
    TavoInteger& operator<<=(int bits);
    TavoInteger& operator>>=(int bits);

    // -1, 0 or +1.
    int getsign() const { return sign; }
    // Number of blocks, at least 1.
    std::uint32_t blklength() const { return static_cast<std::uint32_t>(blocks.size()); }
    // Bits of the magnitude; 0 for zero.
    std::uint64_t bitlength() const;
    // -1, 0 or +1 comparing magnitudes only.
    int CompareTo(const TavoInteger& other) const;
    // Block `index` of the magnitude shifted left by `shift` bits (0 past the end); shift 0 reads a block.
    Block Get_LShiftedBlock(std::uint32_t index, std::uint32_t shift) const;

    // Truncated division: *this (the dividend) becomes the remainder, with the dividend's sign, and
    // `quotient` the quotient. A zero divisor makes both 0. Safe when the arguments alias *this.
    void divideWithRemainder(const TavoInteger& divisor, TavoInteger& quotient);

    // Digits in base 2..36, lower case, '-' first when negative; "" for a bad base.
    std::string toString(int base = 10) const;
    // See the text constructor.
    [[nodiscard]] static TavoInteger StringToTavoInteger(const char* text, int base);

private:
    void setMagnitude(std::uint64_t magnitude, bool negative);
    // Fresh zeroed blocks.
    void Allocate(std::uint32_t count);
    // Drops leading zero blocks down to one; a zero magnitude gets sign 0.
    void ZapLeadingZeros();
    // Magnitude routines; the sign and the leading zero blocks are left to the caller. Any argument may
    // alias *this.
    void add(const TavoInteger& a, const TavoInteger& b);       // |a| + |b|
    void subtract(const TavoInteger& a, const TavoInteger& b);  // |a| - |b|, needs |a| >= |b|
    void multiply(const TavoInteger& a, const TavoInteger& b);  // |a| x |b|
    Block blockAt(std::size_t index) const { return index < blocks.size() ? blocks[index] : 0; }
    TavoInteger shiftedLeft(std::uint64_t bits) const;
    TavoInteger shiftedRight(std::uint64_t bits) const;
    // Signed order: -1, 0 or +1.
    static int compare(const TavoInteger& a, const TavoInteger& b);
    template <typename Op>
    static TavoInteger combineBlocks(const TavoInteger& a, const TavoInteger& b, std::size_t count,
                                     int resultSign, Op op);

    // The magnitude's blocks. Money in a round fits 64 bits, so two blocks live inside the value and only
    // larger magnitudes go to the heap; a copy reuses the room it already has.
    class BlockStore {
    public:
        static constexpr std::uint32_t kInline = 2;

        BlockStore() = default;
        BlockStore(const BlockStore& other) { assign(other.data(), other.count); }
        BlockStore& operator=(const BlockStore& other) {
            if (this != &other) assign(other.data(), other.count);
            return *this;
        }
        ~BlockStore() = default;

        std::size_t size() const { return count; }
        Block* data() { return heap ? heap.get() : inlineBlocks; }
        const Block* data() const { return heap ? heap.get() : inlineBlocks; }
        Block& operator[](std::size_t i) { return data()[i]; }
        Block operator[](std::size_t i) const { return data()[i]; }
        Block back() const { return data()[count - 1]; }
        // Grows with zero blocks or drops the top ones; the blocks kept keep their values.
        void resize(std::size_t newCount);
        // newCount zero blocks.
        void assignZeros(std::size_t newCount);
        void assign(const Block* source, std::size_t sourceCount);
        void push_back(Block block) {
            resize(count + 1);
            data()[count - 1] = block;
        }
        void pop_back() { --count; }
        friend bool operator==(const BlockStore& a, const BlockStore& b) {
            return a.count == b.count && std::equal(a.data(), a.data() + a.count, b.data());
        }

    private:
        void reserve(std::size_t wanted);

        std::unique_ptr<Block[]> heap;  // null while the blocks fit inline
        std::uint32_t count = 0;
        std::uint32_t capacity = kInline;
        Block inlineBlocks[kInline] = {};
    };

    BlockStore blocks;
    int sign;
};

std::ostream& operator<<(std::ostream& out, const TavoInteger& value);
// One whitespace-delimited word, in base 10.
std::istream& operator>>(std::istream& in, TavoInteger& value);

TavoInteger abs(const TavoInteger& x);
// A copy of a when either is zero or negative.
TavoInteger gcd(const TavoInteger& a, const TavoInteger& b);
TavoInteger lcm(const TavoInteger& a, const TavoInteger& b);
// 0 for a zero base or a negative exponent; 1 for a zero exponent.
TavoInteger pow(const TavoInteger& base, const TavoInteger& exponent);
// For negative n, n x (n + 1) x ... x -1.
TavoInteger factorial(const TavoInteger& n);

// Inline, so they are built before any static value of a file that includes this header.
inline const TavoInteger TavoInteger::Yeong("0", 10);
inline const TavoInteger TavoInteger::One("1", 10);
inline const TavoInteger TavoInteger::Man("10000", 10);
inline const TavoInteger TavoInteger::Eok("100000000", 10);
inline const TavoInteger TavoInteger::Jo("1000000000000", 10);
inline const TavoInteger TavoInteger::Kyung("10000000000000000", 10);
inline const TavoInteger TavoInteger::Hae("100000000000000000000", 10);
inline const TavoInteger TavoInteger::Ja("1000000000000000000000000", 10);
inline const TavoInteger TavoInteger::Yang("10000000000000000000000000000", 10);
inline const TavoInteger TavoInteger::Gu("100000000000000000000000000000000", 10);
inline const TavoInteger TavoInteger::Gan("1000000000000000000000000000000000000", 10);
inline const TavoInteger TavoInteger::Jeong("10000000000000000000000000000000000000000", 10);
inline const TavoInteger TavoInteger::Jae("100000000000000000000000000000000000000000000", 10);
inline const TavoInteger TavoInteger::Geuk("1000000000000000000000000000000000000000000000000", 10);

template <std::integral T>
TavoInteger::TavoInteger(T value) : sign(0) {
    static_assert(sizeof(T) <= sizeof(std::uint64_t));
    if constexpr (std::is_signed_v<T>) {
        // Unsigned arithmetic: the magnitude of the most negative value overflows the signed type.
        const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        setMagnitude(value < 0 ? 0 - bits : bits, value < 0);
    } else {
        setMagnitude(static_cast<std::uint64_t>(value), false);
    }
}

template <std::integral T>
TavoInteger::operator T() const {
    if constexpr (std::is_same_v<T, bool>) {
        return sign != 0;
    } else if constexpr (sizeof(T) == sizeof(std::uint64_t)) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(ConvertToInt64());
        } else {
            return static_cast<T>(ConvertToUint64());
        }
    } else {
        if (blocks.size() > 1 || blocks[0] > static_cast<Block>(std::numeric_limits<T>::max())) return 0;
        const std::int64_t magnitude = blocks[0];
        if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(sign < 0 ? -magnitude : magnitude);
        } else {
            return static_cast<T>(magnitude);
        }
    }
}

}  // namespace TavoLib::Math
