/*
 * Checks a SEED block cipher and the string wrapper around it against published answers, OpenSSL's
 * results and a set of edge cases. The block tests expand a 16-byte key into round keys and then
 * transform single blocks in place. The wrapper tests mostly pass text through small helpers that
 * size the output with OutputLength and return it as a string, ready to compare with zero-padded
 * text or with OpenSSL's output. Random keys and messages come from one seeded generator, so a
 * failing round can be repeated.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/crypto/SEED_32bitC.h"

namespace {

using Block = std::array<uint8_t, 16>;

// Takes two digits for each of the 16 bytes, so the text must hold at least 32 of them: "5EBA..."
// gives 0x5E, then 0xBA. A shorter text would be read past its end.
Block hexBlock(const char* hex) {
    Block block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
    return block;
}

struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The four examples of RFC 4269, appendix B.
const KnownAnswer kRfcVectors[] = {
    {"00000000000000000000000000000000", "000102030405060708090A0B0C0D0E0F",
     "5EBAC6E0054E166819AFF1CC6D346CDB"},
    {"000102030405060708090A0B0C0D0E0F", "00000000000000000000000000000000",
     "C11F22F20140505084483597E4370F43"},
    {"4706480851E61BE85D74BFB3FD956185", "83A2F8A288641FB9A4E9A5CC2F131C7D",
     "EE54D13EBCAE706D226BC3142CD40D4A"},
    {"28DBC3BC49FFD87DCFA509B11D422BE7", "B41E6BE2EBA84A148E2EED84593C5EC7",
     "9B9B7BFCD1813CB95D0B3618F40F5122"},
};

TEST(Seed, RfcVectorsInBothDirections) {
    for (const KnownAnswer& vector : kRfcVectors) {
        SCOPED_TRACE(vector.key);
        const Block key = hexBlock(vector.key);
        uint32_t roundKeys[SEED_32bitC::kRoundKeyCount];
        SEED_32bitC::SeedRoundKey(roundKeys, key.data());
        Block block = hexBlock(vector.plain);
        SEED_32bitC::SeedEncrypt(block.data(), roundKeys);
        EXPECT_EQ(block, hexBlock(vector.cipher));
        // The same round keys serve both directions: the caller passes them in the order
        // SeedRoundKey wrote them and has nothing to reverse.
        SEED_32bitC::SeedDecrypt(block.data(), roundKeys);
        EXPECT_EQ(block, hexBlock(vector.plain));
    }
}

// OpenSSL's SEED-ECB without padding, over input that is already whole blocks.
class OpenSslSeed {
public:
    // SEED is in OpenSSL's legacy provider, which has to be loaded by name. Such a load turns off
    // the automatic fallback to the default provider, so that one is loaded as well. If the fetch
    // fails, cipher_ stays null and available() reports it.
    OpenSslSeed() {
        legacy_ = OSSL_PROVIDER_load(nullptr, "legacy");
        default_ = OSSL_PROVIDER_load(nullptr, "default");
        cipher_ = EVP_CIPHER_fetch(nullptr, "SEED-ECB", nullptr);
    }
    // The cipher comes from a provider, so it is released before the providers are unloaded.
    ~OpenSslSeed() {
        EVP_CIPHER_free(cipher_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
    }
    bool available() const { return cipher_ != nullptr; }

    // The input must be a multiple of 16 bytes, because without padding OpenSSL refuses to finish
    // a partial block. The buffer has one spare block, room OpenSSL may ask for during an update,
    // and is then cut to what was written: 32 bytes in, 48 reserved, 32 returned.
    std::string run(bool encipher, const uint8_t key[16], const std::string& blocks) const {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::string out(blocks.size() + 16, '\0');
        int written = 0, tail = 0;
        EVP_CipherInit_ex2(ctx, cipher_, key, nullptr, encipher ? 1 : 0, nullptr);
        // Padding is on by default and would add a whole block to input that already ends on a
        // boundary, so the lengths would no longer match the wrapper's.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(blocks.data()),
                         static_cast<int>(blocks.size()));
        EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &tail);
        EVP_CIPHER_CTX_free(ctx);
        out.resize(static_cast<size_t>(written + tail));
        return out;
    }

private:
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

// Each byte falls between `lowest` and 255. Key strings pass 1, because a zero byte inside them
// would end the key early once it is handed over as a C string.
std::string randomBytes(size_t length, int lowest = 0) {
    std::string bytes(length, '\0');
    for (char& byte : bytes) byte = static_cast<char>(lowest + lrand48() % (256 - lowest));
    return bytes;
}

// Rounds up to whole blocks without adding one to a full text: 0 stays 0, 1 becomes 16, 16 stays
// 16 and 17 becomes 32.
std::string zeroPadded(std::string text) {
    text.resize((text.size() + 15) / 16 * 16, '\0');
    return text;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a string. outLen starts at -1 so that a call that never sets it is
// noticed.
std::string encryptWithWrapper(const std::string& plain, const char* key) {
    std::string out(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(plain.size()))), '\0');
    int outLen = -1;
    EXPECT_TRUE(SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), key, out.data(), &outLen));
    EXPECT_EQ(outLen, static_cast<int>(out.size()));
    return out;
}

// Decrypt reports no length, so the result still carries the zero padding and callers compare it
// with padded text.
std::string decryptWithWrapper(const std::string& sealed, const char* key) {
    std::string out(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(sealed.size()))), '\0');
    EXPECT_TRUE(SEED_32bitC::Decrypt(sealed.data(), static_cast<int>(sealed.size()), key, out.data()));
    return out;
}

TEST(Seed, AgreesWithOpenSslOverRandomKeysAndMessages) {
    OpenSslSeed reference;
    ASSERT_TRUE(reference.available()) << "OpenSSL's legacy provider with SEED-ECB is needed";
    srand48(4269);
    for (int round = 0; round < 400; ++round) {
        // Key strings of 0 to 24 characters: the wrapper keeps the first 16, zero-padded.
        const std::string keyText = randomBytes(static_cast<size_t>(lrand48() % 25), 1);
        // Builds the 16 raw bytes for OpenSSL separately from the wrapper: a 20-character key
        // loses its last 4, a 5-character key gains 11 zeros.
        uint8_t key[16] = {};
        std::memcpy(key, keyText.data(), std::min<size_t>(keyText.size(), 16));
        const std::string plain = randomBytes(static_cast<size_t>(lrand48() % 200));
        SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(plain.size()));

        const std::string sealed = encryptWithWrapper(plain, keyText.c_str());
        EXPECT_EQ(sealed, reference.run(true, key, zeroPadded(plain)));
        EXPECT_EQ(decryptWithWrapper(sealed, keyText.c_str()), zeroPadded(plain));
        EXPECT_EQ(reference.run(false, key, sealed), zeroPadded(plain));
    }
}

TEST(SeedWrapper, OutputLengthIsWholeBlocksAndNothingBeyondIsTouched) {
    const struct {
        int inLen;
        int outLen;
    } cases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
    // Must be at least as long as the largest inLen below, 33.
    const std::string input(40, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inLen);
        EXPECT_EQ(SEED_32bitC::OutputLength(c.inLen), c.outLen);
        // The 0xAA filler shows stray writes: for 17 input bytes the first 32 change and the other
        // 32 must still be 0xAA.
        std::string out(64, '\xAA');
        int outLen = -1;
        ASSERT_TRUE(SEED_32bitC::Encrypt(input.data(), c.inLen, "key", out.data(), &outLen));
        EXPECT_EQ(outLen, c.outLen);
        EXPECT_EQ(out.substr(static_cast<size_t>(c.outLen)), std::string(64 - c.outLen, '\xAA'));
        // Deciphering gives back the input followed by the zero padding.
        std::string plain(64, '\xAA');
        ASSERT_TRUE(SEED_32bitC::Decrypt(out.data(), outLen, "key", plain.data()));
        EXPECT_EQ(plain.substr(0, static_cast<size_t>(c.outLen)), zeroPadded(input.substr(0, c.inLen)));
        EXPECT_EQ(plain.substr(static_cast<size_t>(c.outLen)), std::string(64 - c.outLen, '\xAA'));
    }
}

TEST(SeedWrapper, KeyIsCutAfterSixteenAndPaddedWithZeros) {
    const std::string plain = "the same text, two blocks long.";
    EXPECT_EQ(encryptWithWrapper(plain, "0123456789ABCDEFGHIJ"),
              encryptWithWrapper(plain, "0123456789ABCDEF"));

    // Ten characters act as those ten and six zero bytes, which no string key can spell: use the blocks.
    const uint8_t padded[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0, 0, 0, 0, 0};
    uint32_t roundKeys[SEED_32bitC::kRoundKeyCount];
    SEED_32bitC::SeedRoundKey(roundKeys, padded);
    std::string expected = zeroPadded(plain);
    // Each block is enciphered on its own with nothing carried over from the one before, which is
    // the wrapper's mode too. The 31 characters were padded to 32 first, as SeedEncrypt works on
    // 16 full bytes.
    for (size_t at = 0; at < expected.size(); at += 16)
        SEED_32bitC::SeedEncrypt(reinterpret_cast<uint8_t*>(expected.data() + at), roundKeys);
    EXPECT_EQ(encryptWithWrapper(plain, "0123456789"), expected);
    // An eleventh character must change the result, so the key is not cut too early.
    EXPECT_NE(encryptWithWrapper(plain, "0123456789"), encryptWithWrapper(plain, "0123456789A"));
}

TEST(SeedWrapper, PartialLastBlockIsZeroFilledBeforeDeciphering) {
    const std::string sealed = encryptWithWrapper("sixteen bytes!!!", "key");
    const std::string cut = sealed.substr(0, 5);
    std::string expected = zeroPadded(cut);
    // The string "key" as the cipher sees it: three characters and 13 zero bytes.
    uint8_t key[16] = {'k', 'e', 'y'};
    uint32_t roundKeys[SEED_32bitC::kRoundKeyCount];
    SEED_32bitC::SeedRoundKey(roundKeys, key);
    SEED_32bitC::SeedDecrypt(reinterpret_cast<uint8_t*>(expected.data()), roundKeys);
    EXPECT_EQ(decryptWithWrapper(cut, "key"), expected);
}

TEST(SeedWrapper, AllocatingFormsGiveTheSameBytes) {
    const std::string plain = "seventeen bytes!!";
    char* sealed = nullptr;
    int sealedLength = -1;
    ASSERT_TRUE(
        SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), "key", &sealed, &sealedLength));
    ASSERT_NE(sealed, nullptr);
    EXPECT_EQ(std::string(sealed, static_cast<size_t>(sealedLength)), encryptWithWrapper(plain, "key"));
    char* opened = nullptr;
    ASSERT_TRUE(SEED_32bitC::Decrypt(sealed, sealedLength, "key", &opened));
    // Decrypt gives no length here either; 17 bytes were rounded up to 32. Both buffers belong to
    // the caller and are released with free.
    EXPECT_EQ(std::string(opened, 32), zeroPadded(plain));
    std::free(sealed);
    std::free(opened);

    // Starts as a non-null pointer so that the check below proves the call itself set it to null.
    // Empty input succeeds without a buffer.
    char* nothing = reinterpret_cast<char*>(&sealedLength);
    EXPECT_TRUE(SEED_32bitC::Encrypt("", 0, "key", &nothing, &sealedLength));
    EXPECT_EQ(nothing, nullptr);
    EXPECT_EQ(sealedLength, 0);
}

TEST(SeedWrapper, UnusableArgumentsAreRefusedWithoutWriting) {
    char out[16] = {};
    int outLen = -1;
    // The cast picks the overload that fills a caller's buffer; a bare nullptr would fit the
    // allocating one equally well.
    EXPECT_FALSE(SEED_32bitC::Encrypt("abc", 3, "key", static_cast<char*>(nullptr), &outLen));
    EXPECT_EQ(outLen, 0);
    EXPECT_FALSE(SEED_32bitC::Encrypt(nullptr, 3, "key", out, &outLen));
    // Rounding INT_MAX up to a multiple of 16 does not fit an int, so the length is refused. That
    // has to happen before the input is read, since only a few bytes are there.
    EXPECT_FALSE(SEED_32bitC::Decrypt("abc", INT_MAX, "key", out));
    EXPECT_EQ(SEED_32bitC::OutputLength(INT_MAX), -1);
    // A negative length is an empty input.
    EXPECT_TRUE(SEED_32bitC::Encrypt("abc", -7, "key", out, &outLen));
    EXPECT_EQ(outLen, 0);
    // A null key is the empty key.
    EXPECT_EQ(encryptWithWrapper("abc", nullptr), encryptWithWrapper("abc", ""));
}

}  // namespace
