#pragma once
#include <optional>
#include <string>

namespace App {

// The command line of the game binary.
struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (one frame when headless with no script)
    std::string scriptPath;
    std::string screenshotPath;
    std::optional<long> seed;
    std::string dataDir;
    bool verbose = false;
    // Unattended play: auto-play on, and the title signs in and starts by itself.
    bool autoPlay = false;
    bool record = false;  // print the player's record and exit
    bool help = false;
};

// False with a message for an unknown option or a missing or bad value.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usageText();

}  // namespace App
