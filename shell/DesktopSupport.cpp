#include "shell/DesktopSupport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <ctime>
#include <random>

#include "engine/Scheduler.h"
#include "platform/Files.h"

namespace shell {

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
    hex[12] = '4';
    hex[16] = "89ab"[std::random_device()() & 3u];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

std::string localTimeText(int64_t seconds, const char* format) {
    const time_t t = static_cast<time_t>(seconds);
    tm local{};
    localtime_r(&t, &local);
    char text[64];
    return std::strftime(text, sizeof text, format, &local) ? text : "";
}

void appendLogLine(const std::string& path, const std::string& line, long rotateBytes) {
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fseek(probe, 0, SEEK_END);
        const long size = std::ftell(probe);
        std::fclose(probe);
        if (size >= rotateBytes) std::rename(path.c_str(), (path + ".1").c_str());
    }
    if (std::FILE* log = std::fopen(path.c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), log);
        std::fputc('\n', log);
        std::fclose(log);
    }
}

bool readJsonObject(const std::string& path, rapidjson::Document& document) {
    document.SetObject();
    const std::optional<std::string> content = platform::readWholeFile(path);
    if (!content) return false;
    rapidjson::Document parsed;
    parsed.Parse(content->c_str(), content->size());
    if (parsed.HasParseError() || !parsed.IsObject()) return false;
    document.Swap(parsed);
    return true;
}

bool writeJson(const std::string& path, const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !platform::makeDirs(path.substr(0, slash))) return false;
    return platform::writeFileAtomically(path, buffer.GetString(), buffer.GetSize());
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
