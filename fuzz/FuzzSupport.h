#pragma once
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/crypto/SEED_32bitC.h"

namespace fuzzsupport {

// The build's file key, so that a target can seal fuzzed plain text and reach the JSON reader
// behind the cipher.
constexpr char kCipherKey[SEED_32bitC::kBlockSize + 1] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

inline std::string seal(const uint8_t* data, size_t size) {
    const int length = static_cast<int>(size);
    std::string sealed(static_cast<size_t>(SEED_32bitC::OutputLength(length)), '\0');
    int sealedLength = 0;
    if (!SEED_32bitC::Encrypt(reinterpret_cast<const char*>(data), length, kCipherKey, sealed.data(),
                              &sealedLength))
        return {};
    sealed.resize(static_cast<size_t>(sealedLength));
    return sealed;
}

// A fresh folder for a target's files, ending in '/'; the process ends if there is none.
inline std::string scratchDir() {
    char pattern[] = "/tmp/matgo-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    return std::string(pattern) + "/";
}

}  // namespace fuzzsupport
