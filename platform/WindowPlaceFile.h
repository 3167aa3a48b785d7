#pragma once
#include <optional>
#include <string>

namespace platform {

// The game window's place and size between runs (in window units), kept in the configuration
// folder apart from the player's files.
struct SavedWindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullScreen = false;
};

inline constexpr const char* kWindowPlaceFile = "window.cfg";

// configDir() + "window.cfg".
std::string windowPlacePath();
// Nullopt when the file is missing, damaged or names a size below 64 units or above 16384.
std::optional<SavedWindowPlace> readWindowPlace(const std::string& path = windowPlacePath());
// Creates the folder when needed; false when the file cannot be written.
bool writeWindowPlace(const SavedWindowPlace& place, const std::string& path = windowPlacePath());

}  // namespace platform
