/*
 * Turns the argument list into an Options in one pass from left to right, and holds the help text.
 * Flags set a bool, while the other options take the argument after them, which is checked before
 * the pass goes on. The first bad argument ends the pass with a message for the caller to print.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace App {
namespace {

// True only when the whole text is one number that fits T. For "12x" from_chars stops at the x,
// short of the end, so it is refused; so are an empty text, a leading space or plus sign, and a
// value out of range.
template <class T>
bool readNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [at, error] = std::from_chars(text, end, out);
    return error == std::errc() && at == end && at != text;
}

}  // namespace

const char* usageText() {
    return "Usage: matgo [options]\n"
           "  --headless         run without a window (offscreen video, no sound device)\n"
           "  --frames N         stop after N frames\n"
           "  --script FILE      drive the game: lines \"tap X Y\", \"key NAME\", \"wait N\", \"screenshot "
           "PATH\"\n"
           "                     (NAME: 0-9, a-z, enter, space, tab, shift+tab, left, right, up, down,\n"
           "                     pageup, pagedown, back, escape, f11)\n"
           "                     (X Y in canvas points, 720 x 1280, origin at the bottom left: a point\n"
           "                     at pixel column x, row r of a screenshot is \"tap x (1280 - r)\")\n"
           "  --screenshot PATH  write the last frame as a PNG when the run ends\n"
           "  --seed N           seed the random stream with N instead of the time\n"
           "  --data-dir DIR     keep the player's files in DIR\n"
           "  --autoplay         play unattended: the computer plays your hand, and the title signs in\n"
           "                     (the local profile if it signs in by itself, else as guest) and starts;\n"
           "                     no house ads between rounds\n"
           "  --record           print the player's record from the data folder as JSON and exit\n"
           "  --verbose          tell more on start\n"
           "  --help             show this text\n";
}

// Starts from the defaults, so nothing set in `out` before survives. On false, `out` keeps what
// was read up to the bad argument. A repeated option takes its last value, and --help does not
// stop the pass: an unknown option after it still fails.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Moves `i` onto the value, so the loop's own step then passes over it. The next argument
        // is taken whatever it looks like: "--script --headless" reads "--headless" as the path.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (option == "--headless") {
            out.headless = true;
        } else if (option == "--autoplay") {
            out.autoPlay = true;
        } else if (option == "--verbose") {
            out.verbose = true;
        } else if (option == "--record") {
            out.record = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--frames") {
            const char* text = value();
            if (!text) return false;
            // Zero is accepted; -1, the default for no limit, cannot be given by hand.
            if (!readNumber(text, out.frames) || out.frames < 0) {
                error = "--frames takes a number of frames, not \"" + std::string(text) + "\"";
                return false;
            }
        } else if (option == "--seed") {
            const char* text = value();
            if (!text) return false;
            // Read into a local first, so `out.seed` stays unset unless the number is good.
            long seed = 0;
            if (!readNumber(text, seed)) {
                error = "--seed takes a whole number, not \"" + std::string(text) + "\"";
                return false;
            }
            out.seed = seed;
        } else if (option == "--script" || option == "--screenshot" || option == "--data-dir") {
            const char* text = value();
            if (!text) return false;
            // An empty path stands for an option not given, so an empty value is refused here.
            if (!*text) {
                error = option + " needs a value";
                return false;
            }
            (option == "--script"       ? out.scriptPath
             : option == "--screenshot" ? out.screenshotPath
                                        : out.dataDir) = text;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

}  // namespace App
