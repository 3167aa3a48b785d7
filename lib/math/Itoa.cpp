/*
 * Converts integers to digit text by repeated division, with one unsigned routine doing the work
 * and signed wrappers adding the sign and the std::string form.
 */
#include "lib/math/Itoa.h"

#include <algorithm>

namespace TavoLib::Math {

namespace {
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kLargestBase = sizeof(kDigits) - 1;
}  // namespace

char* _utoa_s(std::uint32_t value, char* buffer, int base) {
    if (buffer == nullptr) return nullptr;
    if (base < 2 || base > kLargestBase) {
        buffer[0] = '\0';
        return buffer;
    }
    const auto radix = static_cast<std::uint32_t>(base);
    char* end = buffer;
    // Runs at least once so that zero still yields "0"; 6 in base 2 is written as "011" and
    // reversed to "110".
    do {
        *end++ = kDigits[value % radix];
        value /= radix;
    } while (value != 0);
    *end = '\0';
    std::reverse(buffer, end);
    return buffer;
}

char* _itoa_s(int value, char* buffer, int base) {
    if (buffer == nullptr) return nullptr;
    if (value >= 0) return _utoa_s(static_cast<std::uint32_t>(value), buffer, base);
    // Unsigned arithmetic: the magnitude of INT_MIN does not fit an int.
    _utoa_s(0u - static_cast<std::uint32_t>(value), buffer + 1, base);
    buffer[0] = buffer[1] == '\0' ? '\0' : '-';  // a bad base wrote no digits
    return buffer;
}

std::string itoa(int value, int base) {
    if (base < 2 || base > 16) return "";
    // Sized for the longest result: '-', 32 binary digits and the NUL.
    char buffer[34];
    return _itoa_s(value, buffer, base);
}

}  // namespace TavoLib::Math
