#pragma once
#include <rapidjson/document.h>

#include <cstddef>
#include <string>

#include "platform/Files.h"

// JSON text from files a player or a configuration can hand us. Reading and writing both run without
// recursion and refuse nesting past kMaxJsonDepth, so no document can exhaust the stack.
namespace platform {

// Our own documents nest three levels deep.
constexpr int kMaxJsonDepth = 256;

// Parses one JSON value from length bytes of text (a NUL ends it early, as an unfinished text).
// True only if the whole text is one value within the depth limit whose numbers are all finite;
// out is replaced only then.
bool parseJson(const char* text, size_t length, rapidjson::Document& out);

// The compact text of a value; false (and out unchanged) when it nests past the limit or holds a
// number no JSON text can (NaN, infinity).
bool writeJsonText(const rapidjson::Value& value, std::string& out);

enum class DamagedFile {
    KeepAside,  // a file the game writes back: a damaged one is kept aside before defaults replace it
    Leave,      // a file only the player writes: a damaged one is left where it is
};
// A JSON object file. Only Loaded replaces the document; otherwise it is an empty object. A file
// that is there but cannot be read as an object (damaged, too deep, too large, a pipe, unreadable)
// is kept aside or left, as `damaged` says.
ReadStatus readJsonObject(const std::string& path, rapidjson::Document& document,
                          DamagedFile damaged = DamagedFile::KeepAside, size_t maxBytes = kMaxReadBytes);

// Written compactly and atomically, its folder made when missing.
WriteResult writeJsonFile(const std::string& path, const rapidjson::Value& value);

}  // namespace platform
