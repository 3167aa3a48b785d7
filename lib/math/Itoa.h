#pragma once

#include <cstdint>
#include <string>

namespace TavoLib::Math {

// Digits of value in base 2..36 (lower case, most significant first, '-' first when negative),
// NUL-terminated, into buffer, which it returns; a base outside 2..36 stores "". 34 bytes hold any int in
// base 2. A null buffer gives null.
char* _itoa_s(int value, char* buffer, int base);
// The same for an unsigned value (33 bytes hold any value in base 2).
char* _utoa_s(std::uint32_t value, char* buffer, int base);
// Digits of value in base 2..16; "" for any other base.
std::string itoa(int value, int base);

}  // namespace TavoLib::Math
