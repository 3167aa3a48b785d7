// Money from text: the first byte picks the base, the rest is the text. A parsed number printed in
// base 10 must parse back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/math/TavoInteger.h"

using TavoLib::Math::TavoInteger;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int base = data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const TavoInteger value = TavoInteger::StringToTavoInteger(text.c_str(), base);
    const std::string printed = value.toString(10);
    if (TavoInteger::StringToTavoInteger(printed.c_str(), 10).toString(10) != printed) __builtin_trap();
    return 0;
}
