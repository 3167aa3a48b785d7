// The desktop shell's JSON files: the first byte picks the file, the rest is its content; then
// every reader of the shell's files runs, and the writers that read before they write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Paths.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPlayGames.h"
#include "shell/PlayGamesIds.h"

namespace pg = shell::playgames;

namespace {

// In memory where there is a memory file system: every save syncs to disk, which a disk makes slow.
const std::string& scratch() {
    static const std::string dir = [] {
        char pattern[] = "/dev/shm/matgo-fuzz-XXXXXX";
        const std::string made = mkdtemp(pattern) ? std::string(pattern) + "/" : fuzzsupport::scratchDir();
        setenv("XDG_CONFIG_HOME", made.c_str(), 1);
        return made;
    }();
    return dir;
}

const char* const kFiles[] = {pg::kProfileFile, pg::kAchievementsFile, pg::kLeaderboardsFile,
                              "cloud/snapshot-matgo-1.json", "matgo/platform.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& dir = scratch();
    // A fresh folder each time: kept-aside copies must not pile up across inputs.
    std::error_code ignored;
    std::filesystem::remove_all(dir + "d", ignored);
    std::filesystem::remove_all(dir + "matgo", ignored);
    std::filesystem::create_directories(dir + "d/cloud", ignored);
    std::filesystem::create_directories(dir + "matgo", ignored);
    platform::setWritableDir(dir + "d");
    const std::string file = kFiles[data[0] % std::size(kFiles)];
    const bool config = file.rfind("matgo/", 0) == 0;
    std::ofstream(config ? dir + file : dir + "d/" + file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    shell::resetDesktopConfig();
    shell::DesktopConfig settings = shell::desktopConfig();
    settings.snapshotDir = dir + "d/cloud/";
    shell::setDesktopConfig(settings);
    (void)pg::loadProfile();
    (void)pg::achievements();
    (void)pg::leaderboards();
    (void)pg::loadSnapshot("snapshot-matgo-1");
    pg::incrementAchievement(pg::ACHIEVEMENT_GODORI_1, 1);
    pg::submitScore(pg::LEADERBOARD_TODAY_PLAYS, 3);
    (void)pg::signInProfile();
    return 0;
}
