#pragma once
#include <string>
#include <utility>
#include <vector>

namespace shell::analytics {

// "analytics.log" of the writable directory: one JSON object a line,
// { "t": seconds, "sdk": "firebase" | "igaworks", "user": id, "event": name, "params": { ... } }.
// Past 1 MiB the log moves to "analytics.log.1" and starts again. Nothing leaves the machine.
inline constexpr const char* kLogFile = "analytics.log";
inline constexpr size_t kRotateBytes = 1 << 20;

struct Parameter {
    std::string name;
    std::string text;  // used when !isNumber
    long long number = 0;
    bool isNumber = false;
};

void logEvent(const char* sdk, const std::string& event, const std::vector<Parameter>& parameters = {});
// The user id written with later events (IgaWorks' user id: the device identifier).
void setUserId(const std::string& id);

}  // namespace shell::analytics
