#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Files.h"
#include "shell/DesktopFacts.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// A code of -1 means that the pipe could not be opened or that the process did not exit normally.
struct GameRun {
    int code = -1;
    std::string out;
};

// Runs a shell command and collects its standard output.
GameRun runCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe)) run.out += buffer;
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the game binary through the shell and collects its standard output (and its standard error
// when asked). The prefix comes first on the command line: variables, or "cd DIR &&".
GameRun runGame(const std::string& arguments, const std::string& environment = "", bool withErrors = false) {
    return runCommand(environment + " " + MATGO_BINARY + " " + arguments +
                      (withErrors ? " 2>&1" : " 2>/dev/null"));
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool commandExists(const char* name) {
    return std::system(("command -v " + std::string(name) + " > /dev/null 2>&1").c_str()) == 0;
}

struct Rgb {
    // Tells a picture that could not be loaded from a pixel that is really black.
    bool read = false;
    int r = 0, g = 0, b = 0;
};

Rgb pixelAt(const std::string& picture, int x, int y) {
    Rgb rgb;
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) return rgb;
    // Converting gives four bytes a pixel in the order red, green, blue, alpha, whatever the file
    // held; a JPEG usually loads with three.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return rgb;
    // Rows are pitch bytes apart, which may be more than width times 4. Pixel (10, 10) starts at
    // 10 * pitch + 40. The coordinates are not checked against the picture's size.
    const auto* pixel = static_cast<const uint8_t*>(surface->pixels) + surface->pitch * y + x * 4;
    rgb = {true, pixel[0], pixel[1], pixel[2]};
    SDL_FreeSurface(surface);
    return rgb;
}

}  // namespace

TEST(GameBinary, RunsHeadlessForSomeFramesAndWritesAScreenshot) {
    std::string dir = enginetest::freshTempDir("bin");
    GameRun run =
        runGame("--headless --frames 5 --seed 3 --data-dir " + dir + " --screenshot " + dir + "shot.png");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "") << "a normal start keeps standard output empty";
    SDL_Surface* shot = IMG_Load((dir + "shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    SDL_FreeSurface(shot);
}

TEST(GameBinary, VerboseTellsTheSeedAndWhereItFoundItsFiles) {
    const std::string dir = enginetest::freshTempDir("bin");
    const GameRun run = runGame("--headless --frames 1 --seed 3 --verbose --data-dir " + dir);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.rfind("seed 3\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nassets "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nplayer files " + dir + "\n"), std::string::npos) << run.out;
}

// Without its assets the game would open an empty window for ever: it says where it looked, and stops first.
TEST(GameBinary, NoAssetsIsOneLineNamingTheFoldersTriedAndNoWindow) {
    const std::string dir = enginetest::freshTempDir("bin");
    // The program alone, copied where nothing lies beside it.
    ASSERT_EQ(std::system(
                  ("mkdir -p " + dir + "alone/bin && cp " + MATGO_BINARY + " " + dir + "alone/bin/").c_str()),
              0);
    const struct {
        std::string program, environment;
        std::vector<std::string> tried;
    } cases[] = {
        {MATGO_BINARY, "MATGO_ASSETS_DIR=/nonexistent", {"/nonexistent"}},
        {dir + "alone/bin/matgo",
         "env -u MATGO_ASSETS_DIR",
         {dir + "alone/bin/../assets", dir + "alone/bin/../share/games/matgo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const GameRun run =
            runCommand(c.environment + " " + c.program + " --headless --frames 5 --data-dir " + dir +
                       " --screenshot " + dir + "shot.png 2>" + dir + "errors.txt");
        const std::string errors = readText(dir + "errors.txt");
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        for (const std::string& folder : c.tried) EXPECT_NE(errors.find(folder), std::string::npos) << errors;
        EXPECT_FALSE(std::ifstream(dir + "shot.png").good()) << "nothing was drawn";
    }
}

// The window a desktop shows: the game's name for its title and the game's icon, read back from the X server.
TEST(GameBinary, WindowCarriesTheGamesNameAndIcon) {
    for (const char* tool : {"xvfb-run", "xdotool", "xprop"}) {
        if (!commandExists(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string dir = enginetest::freshTempDir("bin");
    // The game runs until its window shows and is read; the GL driver's own blocks are no leak of the game's.
    std::ofstream(dir + "look.sh")
        << "game=$1; shift\n"
           "ASAN_OPTIONS=detect_leaks=0 \"$game\" \"$@\" & pid=$!\n"
           "window=$(timeout 120 xdotool search --sync --onlyvisible --pid $pid | head -1)\n"
           "xdotool getwindowname $window\n"
           "xprop -id $window -notype -len 8 _NET_WM_ICON\n"
           "kill $pid; wait $pid\n";
    const GameRun run = runCommand("env -u SDL_VIDEODRIVER XDG_CONFIG_HOME=" + dir +
                                   "config xvfb-run -a -s '-screen 0 1024x1400x24' sh " + dir + "look.sh " +
                                   MATGO_BINARY + " --data-dir " + dir + " 2>/dev/null");
    EXPECT_NE(run.out.find(std::string(shell::facts::kAppName) + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Icon (256 x 256)"), std::string::npos) << run.out;
}

TEST(GameBinary, PlaysAScript) {
    std::string dir = enginetest::freshTempDir("bin");
    std::ofstream(dir + "play.txt") << "wait 3\ntap 360 640\nkey back\nwait 2\nscreenshot " << dir
                                    << "mid.png\n";
    GameRun run = runGame("--headless --data-dir " + dir + " --script " + dir + "play.txt");
    EXPECT_EQ(run.code, 0);
    std::ifstream shot(dir + "mid.png");
    EXPECT_TRUE(shot.good());
    EXPECT_EQ(runGame("--headless --script " + dir + "missing.txt").code, 1);
    // A relative path is read from the current folder, as any command-line path.
    ASSERT_EQ(std::remove((dir + "mid.png").c_str()), 0);
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --script play.txt", "cd " + dir + " &&").code, 0);
    EXPECT_TRUE(std::ifstream(dir + "mid.png").good());
}

// The keyboard in a script: on the title Tab shows the frame on the local profile's sign-in and
// Enter presses it, so the profile is made; a name the game does not read is refused.
TEST(GameBinary, AScriptSignsInByTheKeyboard) {
    std::string dir = enginetest::freshTempDir("bin");
    std::ofstream(dir + "keys.txt") << "wait 150\nkey tab\nwait 2\nkey enter\nwait 30\nkey f11\nkey f11\n";
    EXPECT_EQ(
        runGame("--headless --data-dir " + dir + " --script " + dir + "keys.txt", "XDG_CONFIG_HOME=" + dir)
            .code,
        0);
    EXPECT_TRUE(std::ifstream(dir + "profile.json").good());
    std::ofstream(dir + "bad.txt") << "key home\n";
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --script " + dir + "bad.txt").code, 1);
}

// Folders no file can be kept in: the game says where it tried and why, once, and still plays.
TEST(GameBinary, UnusableDataFolderIsToldAndTheGameGoesOn) {
    const std::string dir = enginetest::freshTempDir("bin");
    std::ofstream(dir + "file") << "x";
    const std::string cases[] = {dir + "file", "/proc/matgo-data", dir + std::string(5000, 'n')};
    for (const std::string& folder : cases) {
        SCOPED_TRACE(folder.substr(0, 60));
        for (const std::string& how : {"--data-dir " + folder, std::string()}) {
            GameRun run =
                runGame("--headless --frames 3 " + how, how.empty() ? "MATGO_DATA_DIR=" + folder : "", true);
            EXPECT_EQ(run.code, 0);
            const size_t at = run.out.find("matgo: cannot keep the player's files in " + folder + "/ (");
            EXPECT_NE(at, std::string::npos) << run.out.substr(0, 300);
            EXPECT_EQ(run.out.find("cannot keep", at + 20), std::string::npos);
        }
    }
}

// While another process holds the folder, a second game touches nothing in it: it says so on stderr
// and in its window, then ends with 1. Once the folder is free the game starts on it.
TEST(GameBinary, ASecondGameOnAFolderInUseSaysSoAndEnds) {
    const std::string dir = enginetest::freshTempDir("bin");
    const std::string options =
        "--headless --frames 3 --data-dir " + dir + " --screenshot " + dir + "shot.png";
    {
        const platform::FolderLock otherGame(dir);
        ASSERT_TRUE(otherGame.held());
        GameRun run = runGame(options, "", true);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.out.find("matgo: another game is already using " + dir), std::string::npos) << run.out;
        EXPECT_FALSE(std::ifstream(dir + "data.dat").good());
        const Rgb corner = pixelAt(dir + "shot.png", 10, 10);
        ASSERT_TRUE(corner.read);
        EXPECT_EQ(corner.g, 60);  // the notice's own screen, not the title
    }
    EXPECT_EQ(runGame(options).code, 0);
    EXPECT_TRUE(std::ifstream(dir + "data.dat").good());
}

TEST(GameBinary, RefusesBadOptionsAndAMissingDisplayWithAReason) {
    EXPECT_EQ(runGame("--frames").code, 2);
    GameRun help = runGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    // No display: a clear message (on standard error) and a failure, not a crash.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + MATGO_BINARY + " 2>&1";
    // Opened directly because runGame discards standard error, where the message is expected.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe)) said += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("--headless"), std::string::npos);
}

// At 60 frames a second, 200 frames last about 3.3 s. The version check takes 90 and the start
// delay 30, which leaves 80 for the sign-in and the change of screen.
TEST(GameBinary, AutoplaySignsInAndStartsWithoutATouch) {
    std::string dir = enginetest::freshTempDir("bin");
    // 1.5 s to the version check, the sign-in answers, 0.5 s to start, and a little more.
    GameRun run = runGame("--headless --autoplay --frames 200 --seed 3 --data-dir " + dir + " --screenshot " +
                              dir + "table.png",
                          "XDG_CONFIG_HOME=" + dir + "config");
    EXPECT_EQ(run.code, 0);
    std::ifstream log(dir + "analytics.log");
    std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("play_guest"), std::string::npos) << lines;  // no profile yet: as guest
    // The table's picture (the first run's colour) shows in the corner, not the title's.
    const char* assets = std::getenv("MATGO_ASSETS_DIR");
    ASSERT_NE(assets, nullptr);
    const Rgb table = pixelAt(std::string(assets) + "/img/game/game_bg_03.jpg", 10, 10);
    const Rgb shown = pixelAt(dir + "table.png", 10, 10);
    // Without this check two unreadable pictures would both be black and pass as equal.
    ASSERT_TRUE(table.read && shown.read);
    // The differences of the three channels are added up, so 4 in each still passes, leaving room
    // for small decoding and drawing differences.
    EXPECT_LE(std::abs(table.r - shown.r) + std::abs(table.g - shown.g) + std::abs(table.b - shown.b), 12)
        << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
    EXPECT_NE(runGame("--help").out.find("--autoplay"), std::string::npos);
}
