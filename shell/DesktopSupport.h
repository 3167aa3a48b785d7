#pragma once
#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/Files.h"

// Small helpers of the desktop shell's parts.
namespace shell {

// Runs `task` on a later frame, on the main thread: the desktop's asynchronous answers.
void runOnLaterFrame(std::function<void()> task);

// Random bytes from the system, never from the game's random stream (which tests seed).
std::string randomHex(size_t bytes);
// A random version-4 UUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string randomUuid();

// At most maxBytes of UTF-8 text, cut before a character and marked "…" when cut.
std::string cappedText(const std::string& text, size_t maxBytes);

// Local time as strftime's `format` gives it ("%Y-%m-%d").
std::string localTimeText(int64_t seconds, const char* format);

// Appends one line to a log; a log at or past `rotateBytes` first moves to path + ".1". Earlier lines
// are never rewritten, so a cut-off write loses at most the last line. A log that cannot take the
// line (a pipe, a link, a rotation that fails) is said once per run on stderr.
void appendLogLine(const std::string& path, const std::string& line, size_t rotateBytes);

// The write's result as a bool, said on stderr when it failed.
bool saidIfFailed(const std::string& path, const platform::WriteResult& written);
// A JSON file of the desktop shell, written compactly and atomically; a failure is said on stderr
// and gives false.
bool storeJson(const std::string& path, const rapidjson::Value& value);

// Typed reads that fall back to `fallback` for a missing member or one of another kind.
std::string jsonText(const rapidjson::Value& object, const char* key, const std::string& fallback);
int64_t jsonInteger(const rapidjson::Value& object, const char* key, int64_t fallback);
bool jsonBool(const rapidjson::Value& object, const char* key, bool fallback);

}  // namespace shell
