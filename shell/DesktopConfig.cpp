/*
 * Loads the settings on the first desktopConfig() call and hands out that one copy until it is
 * replaced or reset. Both ways in, the file and setDesktopConfig, pass through fillDefaults, so
 * what readers get has a name, a folder path ending in a slash and countdowns in range.
 */
#include "shell/DesktopConfig.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/Json.h"
#include "platform/Paths.h"
#include "shell/DesktopSupport.h"
#include "shell/Host.h"

namespace shell {
namespace {

std::optional<DesktopConfig>& loaded() {
    static std::optional<DesktopConfig> config;
    return config;
}

std::string defaultName() {
    const char* user = hostFacts().nameFromUser ? std::getenv("USER") : nullptr;
    return user && *user ? user : "플레이어";
}

void fillDefaults(DesktopConfig& config) {
    if (config.displayName.empty()) config.displayName = defaultName();
    if (config.snapshotDir.empty()) config.snapshotDir = platform::writableDir() + "cloud/";
    // The path is non-empty by now, as back() requires; "/tmp/a" becomes "/tmp/a/".
    if (config.snapshotDir.back() != '/') config.snapshotDir += '/';
    // A countdown of ten minutes at most: an ad must always end.
    config.interstitialSeconds = std::clamp(config.interstitialSeconds, 0, 600);
    config.rewardedSeconds = std::clamp(config.rewardedSeconds, 0, 600);
}

DesktopConfig readConfig() {
    rapidjson::Document file;
    platform::readJsonObject(platform::configDir() + kDesktopConfigFile, file, platform::DamagedFile::Leave);
    DesktopConfig config;
    config.displayName = jsonText(file, "display_name", "");
    config.playGamesEnabled = jsonBool(file, "playgames_enabled", true);
    const char* environment = std::getenv("MATGO_SNAPSHOT_DIR");
    // A variable that is set but empty counts as unset, and the file's value is used.
    config.snapshotDir = environment && *environment ? environment : jsonText(file, "snapshot_dir", "");
    config.adsEnabled = jsonBool(file, "ads_enabled", hostFacts().adsByDefault);
    config.interstitialsEnabled = jsonBool(file, "interstitials_enabled", false);
    // Clamped as 64 bits before the cast: 4294967301 gives 600, where narrowing first would give
    // 5.
    config.interstitialSeconds =
        static_cast<int>(std::clamp<int64_t>(jsonInteger(file, "interstitial_seconds", 5), 0, 600));
    config.rewardedSeconds =
        static_cast<int>(std::clamp<int64_t>(jsonInteger(file, "rewarded_seconds", 15), 0, 600));
    config.analyticsEnabled = jsonBool(file, "analytics_enabled", true);
    return config;
}

}  // namespace

const DesktopConfig& desktopConfig() {
    if (!loaded()) {
        loaded() = readConfig();
        fillDefaults(*loaded());
    }
    return *loaded();
}

void setDesktopConfig(const DesktopConfig& config) {
    loaded() = config;
    fillDefaults(*loaded());
}

// The object is destroyed here, so a reference taken from desktopConfig() earlier must not be used
// after this call.
void resetDesktopConfig() {
    loaded().reset();
}

std::string desktopFile(const char* name) {
    return platform::writableDir() + name;
}

}  // namespace shell
