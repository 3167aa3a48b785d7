#pragma once
#include <string>

namespace shell {

// The desktop shell's own settings, read once from "platform.json" of the configuration folder
// (a flat JSON object with the keys below; a missing key or one of another kind keeps its default).
struct DesktopConfig {
    // "display_name": the local profile's name; default $USER, else "플레이어".
    std::string displayName;
    // "playgames_enabled": false makes every local-profile sign-in fail (as a cancelled one).
    bool playGamesEnabled = true;
    // "snapshot_dir": the cloud snapshot folder; $MATGO_SNAPSHOT_DIR comes first; default the
    // "cloud/" folder of the writable directory.
    std::string snapshotDir;
    // "ads_enabled": false makes every house ad fail to load and every rewarded video report an
    // error.
    bool adsEnabled = true;
    // "interstitials_enabled": the house ad between rounds; off, since a desktop has no ad network
    // and it only holds the game up (the rewarded video, the player's own choice, stays).
    bool interstitialsEnabled = false;
    // "interstitial_seconds", "rewarded_seconds": the countdowns of the house ads.
    int interstitialSeconds = 5;
    int rewardedSeconds = 15;
    // "analytics_enabled": false writes no analytics log.
    bool analyticsEnabled = true;
};

inline constexpr const char* kDesktopConfigFile = "platform.json";

const DesktopConfig& desktopConfig();
// Tests set the settings; an empty snapshot folder falls back to the default.
void setDesktopConfig(const DesktopConfig& config);
// Forgets the settings, so the next read loads the file again.
void resetDesktopConfig();

// Files of the desktop shell in the writable directory.
std::string desktopFile(const char* name);

}  // namespace shell
