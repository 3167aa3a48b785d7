/*
 * Turns a JSON document into enciphered bytes and back, in memory or in a file of the writable
 * directory. Writing serialises, enciphers and then replaces the file atomically; reading
 * deciphers, looks for the start of the JSON and parses it. Both directions share one key, so
 * changing it makes existing files unreadable.
 */
#include "lib/file/SealedFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "lib/crypto/SEED_32bitC.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"

namespace TavoLib::File {
namespace {

// The build setting MATGO_FILE_CIPHER_KEY, handed over as byte values. Never print or log it.
constexpr char kCipherKey[SEED_32bitC::kBlockSize + 1] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

// Deciphering writes whole blocks; the extra bytes guarantee NULs after the plaintext.
constexpr size_t kDecipherSlack = 20;

}  // namespace

std::string sealDocument(const rapidjson::Document& doc) {
    std::string json;
    if (!platform::writeJsonText(doc, json)) return {};
    // Keeps room for rounding up to a whole block, so OutputLength cannot return -1 and the size
    // below stays valid.
    if (json.size() > static_cast<size_t>(INT_MAX - SEED_32bitC::kBlockSize)) return {};
    const int plainLength = static_cast<int>(json.size());
    // For 17 bytes of JSON this reserves 32, the size of two blocks.
    std::string sealed(static_cast<size_t>(SEED_32bitC::OutputLength(plainLength)), '\0');
    int sealedLength = 0;
    if (!SEED_32bitC::Encrypt(json.data(), plainLength, kCipherKey, sealed.data(), &sealedLength)) return {};
    return sealed;
}

platform::WriteResult writeSealed(const std::string& name, const rapidjson::Document& doc) {
    const std::string sealed = sealDocument(doc);
    // An empty result marks a failed sealing; stopping here keeps the old file from being replaced
    // by nothing.
    if (sealed.empty()) return {EINVAL};
    return platform::writeFileAtomically(platform::writableDir() + name, sealed.data(), sealed.size());
}

bool readSealedBytes(const char* data, size_t size, rapidjson::Document& doc) {
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX) - kDecipherSlack) return false;
    // Sizes that are not whole blocks fit too: 17 bytes decipher to 32, and the buffer holds 37,
    // leaving five NULs.
    std::vector<char> plain(size + kDecipherSlack, '\0');
    if (!SEED_32bitC::Decrypt(data, static_cast<int>(size), kCipherKey, plain.data())) return false;
    // Parsing runs from the first brace to the first NUL, which cuts off the zero padding. Bytes
    // without a brace are refused before the parser sees them.
    const char* firstBrace = std::strchr(plain.data(), '{');
    if (!firstBrace) return false;
    return platform::parseJson(firstBrace, std::strlen(firstBrace), doc);
}

ReadStatus readSealed(const std::string& name, rapidjson::Document& doc) {
    const std::string path = platform::writableDir() + name;
    const std::optional<std::string> bytes = platform::readWholeFile(path);
    if (bytes && bytes->empty()) return ReadStatus::Missing;  // nothing to parse, and nothing worth keeping
    if (bytes && readSealedBytes(bytes->data(), bytes->size(), doc)) return ReadStatus::Loaded;
    // Reached both when the file could not be read and when its content was refused; keepDamaged
    // decides which status the caller gets.
    return platform::keepDamaged(path);
}

}  // namespace TavoLib::File
