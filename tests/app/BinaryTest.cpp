#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "tests/engine/EngineTestSupport.h"

namespace {

struct GameRun {
    int code = -1;
    std::string out;
};

// Runs the game binary through the shell and collects its standard output (and its standard error
// when asked). The prefix comes first on the command line: variables, or "cd DIR &&".
GameRun runGame(const std::string& arguments, const std::string& environment = "", bool withErrors = false) {
    std::string command =
        environment + " " + MATGO_BINARY + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe)) run.out += buffer;
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Rgb {
    bool read = false;
    int r = 0, g = 0, b = 0;
};

Rgb pixelAt(const std::string& picture, int x, int y) {
    Rgb rgb;
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) return rgb;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return rgb;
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
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;  // the one start line
    SDL_Surface* shot = IMG_Load((dir + "shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    SDL_FreeSurface(shot);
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

TEST(GameBinary, RefusesBadOptionsAndAMissingDisplayWithAReason) {
    EXPECT_EQ(runGame("--frames").code, 2);
    GameRun help = runGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    // No display: a clear message (on standard error) and a failure, not a crash.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + MATGO_BINARY + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe)) said += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("--headless"), std::string::npos);
}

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
    ASSERT_TRUE(table.read && shown.read);
    EXPECT_LE(std::abs(table.r - shown.r) + std::abs(table.g - shown.g) + std::abs(table.b - shown.b), 12)
        << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
    EXPECT_NE(runGame("--help").out.find("--autoplay"), std::string::npos);
}
