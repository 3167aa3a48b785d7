/*
 * Turns JSON documents into enciphered bytes and back, and keeps them as files in the writable
 * directory. Writing runs from sealDocument to an atomic file replacement; reading deciphers the
 * whole content, finds the JSON text in it and parses that. Both directions use the same build
 * key, so a build with a different key cannot read earlier files.
 */
#include "lib/file/SealedFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "lib/crypto/SEED_32bitC.h"
#include "lib/file/JsonText.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace TavoLib::File {
namespace {

// The build setting MATGO_FILE_CIPHER_KEY, handed over as byte values. Never print or log it.
constexpr char kCipherKey[SEED_32bitC::kBlockSize + 1] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

// Deciphering writes whole blocks; the extra bytes guarantee NULs after the plaintext.
constexpr size_t kDecipherSlack = 20;

// lstat does not follow links, so a link whose target is gone still counts as present.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string sealDocument(const rapidjson::Document& doc) {
    rapidjson::StringBuffer json;
    rapidjson::Writer<rapidjson::StringBuffer> writer(json);
    if (!doc.Accept(writer)) return {};
    // Leaves room for rounding up to a whole block, so OutputLength stays within an int: 21 bytes
    // of JSON become 32 sealed bytes.
    if (json.GetSize() > static_cast<size_t>(INT_MAX - SEED_32bitC::kBlockSize)) return {};
    const int plainLength = static_cast<int>(json.GetSize());
    std::string sealed(static_cast<size_t>(SEED_32bitC::OutputLength(plainLength)), '\0');
    int sealedLength = 0;
    if (!SEED_32bitC::Encrypt(json.GetString(), plainLength, kCipherKey, sealed.data(), &sealedLength))
        return {};
    return sealed;
}

bool writeSealed(const std::string& name, const rapidjson::Document& doc) {
    const std::string sealed = sealDocument(doc);
    if (sealed.empty()) return false;
    return platform::writeFileAtomically(platform::writableDir() + name, sealed.data(), sealed.size());
}

bool readSealedBytes(const char* data, size_t size, rapidjson::Document& doc) {
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX) - kDecipherSlack) return false;
    // A size that is no multiple of 16 is rounded up by at most 15 bytes, so at least 5 of the 20
    // extra bytes stay NUL and end the text.
    std::vector<char> plain(size + kDecipherSlack, '\0');
    if (!SEED_32bitC::Decrypt(data, static_cast<int>(size), kCipherKey, plain.data())) return false;
    // The text is taken from the first brace, so the root must be an object. strlen then drops the
    // zero padding: of 32 deciphered bytes holding 21 bytes of JSON, 21 are parsed.
    const char* firstBrace = std::strchr(plain.data(), '{');
    if (!firstBrace) return false;
    return parseJson(firstBrace, std::strlen(firstBrace), doc);
}

ReadStatus readSealed(const std::string& name, rapidjson::Document& doc) {
    const std::string path = platform::writableDir() + name;
    const std::optional<std::string> bytes = platform::readWholeFile(path);
    if (bytes && bytes->empty()) return ReadStatus::Missing;  // nothing to parse, and nothing worth keeping
    if (bytes && readSealedBytes(bytes->data(), bytes->size(), doc)) return ReadStatus::Loaded;
    // Tells a file that is not there from one that is there but could not be read or parsed; only
    // the latter is moved aside.
    if (!pathExists(path)) return ReadStatus::Missing;
    if (const std::optional<std::string> aside = platform::keepAside(path)) {
        std::fprintf(stderr, "matgo: %s could not be read; it is kept as %s\n", path.c_str(), aside->c_str());
        return ReadStatus::KeptAside;
    }
    std::fprintf(stderr,
                 "matgo: %s could not be read, nor moved aside; the game starts with defaults and leaves "
                 "the file as it is\n",
                 path.c_str());
    return ReadStatus::Stuck;
}

}  // namespace TavoLib::File
