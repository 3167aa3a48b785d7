#pragma once
#include <rapidjson/document.h>

#include <cstddef>
#include <string>

#include "platform/Files.h"

// Sealed files: a document as compact JSON, zero-padded to whole 16-byte blocks and enciphered with
// SEED-ECB under the build's file cipher key. No header, no checksum: the bytes are the ciphertext.
namespace TavoLib::File {

// The sealed bytes of a document; empty if the document cannot be written as JSON (e.g. a NaN).
std::string sealDocument(const rapidjson::Document& doc);

// Writes the sealed document to platform::writableDir() + name, atomically. On a failure nothing was
// replaced; the old file is then as it was.
platform::WriteResult writeSealed(const std::string& name, const rapidjson::Document& doc);

using ReadStatus = platform::ReadStatus;

// Reads platform::writableDir() + name. Only Loaded replaces the document; otherwise it keeps what
// it held. A file that exists but does not decipher and parse (within the depth limit of platform/Json.h)
// is moved aside first, so the owner may write defaults without destroying it. Both damaged
// outcomes are reported on stderr.
ReadStatus readSealed(const std::string& name, rapidjson::Document& doc);

// The same for sealed bytes already in memory (a cloud snapshot); nothing is kept aside.
bool readSealedBytes(const char* data, size_t size, rapidjson::Document& doc);

}  // namespace TavoLib::File
