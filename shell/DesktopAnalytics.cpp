/*
 * Writes an event as one line of JSON at the end of a log in the writable directory, with the time
 * and the user id in force at that moment. The id is process-wide state: setUserId changes later
 * events only, and until it is called the user is an empty text.
 */
#include "shell/DesktopAnalytics.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/Clock.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopSupport.h"

namespace shell::analytics {
namespace {

std::string& userId() {
    static std::string id;
    return id;
}

}  // namespace

void setUserId(const std::string& id) {
    userId() = id;
}

void logEvent(const char* sdk, const std::string& event, const std::vector<Parameter>& parameters) {
    if (!desktopConfig().analyticsEnabled) return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("t");
    writer.Int64(platform::now());
    writer.Key("sdk");
    writer.String(sdk);
    writer.Key("user");
    writer.String(userId().c_str(), static_cast<rapidjson::SizeType>(userId().size()));
    writer.Key("event");
    writer.String(event.c_str(), static_cast<rapidjson::SizeType>(event.size()));
    writer.Key("params");
    writer.StartObject();
    for (const Parameter& parameter : parameters) {
        // Name and text go with their lengths, so one that holds a zero byte is written whole
        // instead of ending there.
        writer.Key(parameter.name.c_str(), static_cast<rapidjson::SizeType>(parameter.name.size()));
        if (parameter.isNumber) {
            writer.Int64(parameter.number);
        } else {
            writer.String(parameter.text.c_str(), static_cast<rapidjson::SizeType>(parameter.text.size()));
        }
    }
    writer.EndObject();
    writer.EndObject();

    appendLogLine(desktopFile(kLogFile), std::string(buffer.GetString(), buffer.GetSize()), kRotateBytes);
}

}  // namespace shell::analytics
