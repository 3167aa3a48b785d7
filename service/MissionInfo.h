#pragma once
#include <cstdint>
#include <string>

namespace Network {

// The current daily mission as handed to screens.
struct MissionInfo {
    struct Card {
        int cardId = 0;
        int cardCount = 0;
        int currCount = 0;
    };
    Card cards[3];
    // Position in the mission set, 0 to 2; -1 when there is no current mission.
    int index = -1;
    int64_t dateOpen = 0;
    int64_t dateClear = 0;
    // Empty when there is no current mission.
    std::string type;
};

}  // namespace Network
