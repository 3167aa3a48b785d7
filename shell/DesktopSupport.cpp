/*
 * Gives the desktop shell its shared helpers: deferred tasks, random identifiers, text and time
 * formatting, file writing and tolerant JSON reads. File writes go to the platform layer and come
 * back as a WriteResult, whose failure is turned into a line on stderr. The JSON readers check the
 * type before reading, so a damaged settings file yields fallbacks. Between calls only the task
 * counter and the set of already reported log paths change.
 */
#include "shell/DesktopSupport.h"

#include <cstdio>
#include <ctime>
#include <random>
#include <set>

#include "engine/Scheduler.h"
#include "platform/Files.h"
#include "platform/Json.h"

namespace shell {

// Every call builds a new key from the counter, "later-1", then "later-2", under the one address
// of `target`, so tasks queued together never share a key.
void runOnLaterFrame(std::function<void()> task) {
    static long counter = 0;
    static const int target = 0;
    engine::scheduleOnceFor(&target, "later-" + std::to_string(++counter), 0,
                            [task = std::move(task)](float) { task(); });
}

std::string randomHex(size_t bytes) {
    std::random_device device;
    std::string text;
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned value = device() & 0xffu;
        text += digits[value >> 4];
        text += digits[value & 0xfu];
    }
    return text;
}

std::string randomUuid() {
    std::string hex = randomHex(16);
    // Index 12 opens the third group and holds the version digit.
    hex[12] = '4';
    // Index 16 opens the fourth group; two random bits pick 8, 9, a or b, the variant digits.
    hex[16] = "89ab"[std::random_device()() & 3u];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

std::string cappedText(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    static const std::string ellipsis = "…";
    // The mark takes 3 bytes in UTF-8, so a limit of 10 starts at 7 and steps back while that byte
    // continues a character.
    size_t end = maxBytes > ellipsis.size() ? maxBytes - ellipsis.size() : 0;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + ellipsis;
}

std::string localTimeText(int64_t seconds, const char* format) {
    const time_t t = static_cast<time_t>(seconds);
    tm local{};
    localtime_r(&t, &local);
    char text[64];
    // strftime returns 0 when the result does not fit, and the buffer is then unspecified.
    return std::strftime(text, sizeof text, format, &local) ? text : "";
}

void appendLogLine(const std::string& path, const std::string& line, size_t rotateBytes) {
    static std::set<std::string> refused;
    const platform::WriteResult appended = platform::appendLine(path, line, rotateBytes);
    // The path is inserted only after a failure, so a second failure finds it there and stays
    // quiet.
    if (appended || !refused.insert(path).second) return;
    std::fprintf(stderr, "matgo: %s cannot take a line (%s); lines it cannot take are dropped\n",
                 path.c_str(), appended.reason().c_str());
}

bool saidIfFailed(const std::string& path, const platform::WriteResult& written) {
    if (!written)
        std::fprintf(stderr, "matgo: %s could not be saved (%s)\n", path.c_str(), written.reason().c_str());
    return bool(written);
}

bool storeJson(const std::string& path, const rapidjson::Value& value) {
    return saidIfFailed(path, platform::writeJsonFile(path, value));
}

std::string jsonText(const rapidjson::Value& object, const char* key, const std::string& fallback) {
    if (!object.IsObject()) return fallback;
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return fallback;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

int64_t jsonInteger(const rapidjson::Value& object, const char* key, int64_t fallback) {
    if (!object.IsObject()) return fallback;
    auto member = object.FindMember(key);
    // A number written as 3.0 is a double to RapidJSON and gives the fallback.
    if (member == object.MemberEnd() || !member->value.IsInt64()) return fallback;
    return member->value.GetInt64();
}

bool jsonBool(const rapidjson::Value& object, const char* key, bool fallback) {
    if (!object.IsObject()) return fallback;
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsBool()) return fallback;
    return member->value.GetBool();
}

}  // namespace shell
