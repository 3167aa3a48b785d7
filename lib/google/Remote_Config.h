#pragma once
#include <cstdint>
#include <string>

// Remote configuration on the desktop: the registered defaults, overridden by an optional local file.
// Values are kept as text and converted on each read, so one value answers every kind of read.
namespace TavoLib::Google::Firebase::Remote_Config {

// The optional file of the configuration folder (platform::configDir()): one flat JSON object
// { "key": value }. A value of the wrong kind for a known key, or a nested one, is ignored.
constexpr const char* kFileName = "remote_config.json";

// Starts the service and registers the defaults; until then every read gives its zero value.
void init();
// Back to "not started": the values are forgotten and every read gives its zero value.
void terminate();
bool isReady();

// Reads the local file when started; its values replace those of the previous fetch. A missing,
// unreadable or damaged file leaves the values as they are.
void fetch();
// One value as a fetch would set it (its text). Ignored when not started.
void setValue(const std::string& key, const std::string& text);

// The group is accepted for the callers' sake and does not change the lookup.
bool getBoolean(const char* key, const char* group);
int64_t getLong(const char* key, const char* group);
double getDouble(const char* key, const char* group);
std::string getString(const char* key, const char* group);

}  // namespace TavoLib::Google::Firebase::Remote_Config
