#pragma once
#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Network {

// One element of the "mission" array of "info_mission".
struct MissionRecord {
    struct Card {
        int cardId = 0;
        int cardCount = 0;
        int currCount = 0;
    };
    std::string type;
    int64_t dateOpen = 0;
    int64_t dateClear = 0;
    std::array<Card, 3> list{};
};
using MissionSet = std::array<MissionRecord, 3>;

// The set held by a "mission" array, or nothing when the array is empty or not a well-formed set
// of three missions with three cards each.
std::optional<MissionSet> readMissionSet(const rapidjson::Value& missions);
// Whether a "mission" array can stay as it is: empty, or a well-formed set.
bool isUsableMissionArray(const rapidjson::Value& missions);
// The array value of a set, built with the document's allocator.
rapidjson::Value missionArray(const MissionSet& set, rapidjson::Document::AllocatorType& allocator);

}  // namespace Network
