// The summary of a backup: sealed bytes from a cloud snapshot, as plain text behind the cipher.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "service/SocketLocal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size >= (1u << 20)) return 0;
    const std::string sealed = fuzzsupport::seal(data, size);
    const Network::SimpleData summary =
        Network::SocketLocal::extractSimpleData(sealed.data(), static_cast<int>(sealed.size()));
    if (summary.invalid && (summary.win || summary.lose || summary.draw || summary.money)) __builtin_trap();
    return 0;
}
