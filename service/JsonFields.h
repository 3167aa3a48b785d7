#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

// Typed reads of JSON members that never fail: a missing member or one of another type gives the
// fallback. Documents come from files and snapshots, so no read may trust them.
namespace Network::Json {

inline const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

inline int getInt(const rapidjson::Value& object, const char* key, int fallback = 0) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

inline int64_t getInt64(const rapidjson::Value& object, const char* key, int64_t fallback = 0) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsInt64() ? value->GetInt64() : fallback;
}

inline bool getBool(const rapidjson::Value& object, const char* key, bool fallback = false) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

inline std::string getString(const rapidjson::Value& object, const char* key,
                             const std::string& fallback = {}) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}

}  // namespace Network::Json
