/*
 * Loads and saves a window's position, size and full-screen state as name=value lines. Reading
 * accepts the file only as a whole: all five names must appear with valid numbers, otherwise the
 * caller gets nothing instead of a partly filled place. Writing makes the folder when needed and
 * replaces the file atomically.
 */
#include "platform/WindowPlaceFile.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {
namespace {

constexpr int kSmallest = 64;
constexpr int kLargest = 16384;

// The text must be one decimal number from -65536 to 65536, so the cast to int loses nothing.
// Trailing characters fail it: 800 passes, 800px does not. errno is cleared first because strtol
// leaves it alone on success.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < -kLargest * 4 || value > kLargest * 4) return false;
    out = int(value);
    return true;
}

}  // namespace

std::string windowPlacePath() {
    return configDir() + kWindowPlaceFile;
}

std::optional<SavedWindowPlace> readWindowPlace(const std::string& path) {
    std::optional<std::string> text = readWholeFile(path);
    if (!text) return std::nullopt;
    SavedWindowPlace place;
    int fullScreen = 0;
    struct Field {
        const char* name;
        int* value;
        bool seen = false;
    };
    Field fields[] = {{"x", &place.x},
                      {"y", &place.y},
                      {"width", &place.width},
                      {"height", &place.height},
                      {"fullscreen", &fullScreen}};
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        // Unknown names match nothing and are skipped. A repeated name overwrites the earlier
        // value, but one bad number under a known name rejects the file.
        for (Field& field : fields) {
            if (name != field.name) continue;
            if (!parseInt(line.substr(equals + 1), *field.value)) return std::nullopt;
            field.seen = true;
        }
    }
    for (const Field& field : fields)
        if (!field.seen) return std::nullopt;
    // Only the sides are held to this range; x and y may be negative.
    for (int side : {place.width, place.height})
        if (side < kSmallest || side > kLargest) return std::nullopt;
    place.fullScreen = fullScreen != 0;
    return place;
}

bool writeWindowPlace(const SavedWindowPlace& place, const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept so that the folder of /place is / and not an empty name, which makeDirs
    // refuses.
    if (slash != std::string::npos && !makeDirs(path.substr(0, slash + 1))) return false;
    std::ostringstream text;
    text << "x=" << place.x << "\ny=" << place.y << "\nwidth=" << place.width << "\nheight=" << place.height
         << "\nfullscreen=" << (place.fullScreen ? 1 : 0) << "\n";
    const std::string bytes = text.str();
    return bool(writeFileAtomically(path, bytes.data(), bytes.size()));
}

}  // namespace platform
