#pragma once
#include <cstdint>

// SEED (KISA, RFC 4269): 128-bit blocks, 128-bit key, 16 Feistel rounds, big-endian words.
// The buffer wrapper works in ECB mode: the input is cut into 16-byte blocks, the last one zero-padded.
// Its key is a NUL-terminated string of which the first 16 bytes count; a shorter key is zero-padded.
class SEED_32bitC {
public:
    static constexpr int kBlockSize = 16;
    static constexpr int kRoundKeyCount = 32;

    static void SeedRoundKey(uint32_t roundKeys[kRoundKeyCount], const uint8_t userKey[kBlockSize]);
    static void SeedEncrypt(uint8_t block[kBlockSize], const uint32_t roundKeys[kRoundKeyCount]);
    static void SeedDecrypt(uint8_t block[kBlockSize], const uint32_t roundKeys[kRoundKeyCount]);

    // Bytes written for an input of inLen bytes: ceil(inLen / 16) * 16 (0 for inLen <= 0),
    // or -1 when that does not fit an int.
    static int OutputLength(int inLen);

    // Caller-buffer forms: `out` must hold OutputLength(inLen) bytes. False (nothing written, length 0)
    // when a buffer is missing or the length does not fit; an empty input is a success with length 0.
    static bool Encrypt(const char* in, int inLen, const char* key, char* out, int* outLen);
    static bool Decrypt(const char* in, int inLen, const char* key, char* out);

    // Allocating forms: the result comes from malloc (the caller frees it); null for an empty input.
    static bool Encrypt(const char* in, int inLen, const char* key, char** outPtr, int* outLen);
    static bool Decrypt(const char* in, int inLen, const char* key, char** outPtr);
};
