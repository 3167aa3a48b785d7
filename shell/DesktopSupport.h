#pragma once
#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <string>

// Small helpers of the desktop shell's parts.
namespace shell {

// Runs `task` on a later frame, on the main thread: the desktop's asynchronous answers.
void runOnLaterFrame(std::function<void()> task);

// Random bytes from the system, never from the game's random stream (which tests seed).
std::string randomHex(size_t bytes);
// A random version-4 UUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string randomUuid();

// Local time as strftime's `format` gives it ("%Y-%m-%d").
std::string localTimeText(int64_t seconds, const char* format);

// Appends one line to a log; a log past `rotateBytes` first moves to path + ".1". Earlier lines are
// never rewritten, so a cut-off write loses at most the last line.
void appendLogLine(const std::string& path, const std::string& line, long rotateBytes);

// A JSON object file of the desktop shell: false (and `document` an empty object) when it is
// missing or not an object.
bool readJsonObject(const std::string& path, rapidjson::Document& document);
// Written compactly and atomically; false when the file could not be replaced.
bool writeJson(const std::string& path, const rapidjson::Value& value);

// Typed reads that fall back to `fallback` for a missing member or one of another kind.
std::string jsonText(const rapidjson::Value& object, const char* key, const std::string& fallback);
int64_t jsonInteger(const rapidjson::Value& object, const char* key, int64_t fallback);
bool jsonBool(const rapidjson::Value& object, const char* key, bool fallback);

}  // namespace shell
