#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Play Games on the desktop: a local profile instead of the Google account, with its achievements
// and personal leaderboards in files of the writable directory, and cloud snapshots as files of a
// configurable folder.
namespace shell::playgames {

// "profile.json": { "id": 32 hex digits made once, "display_name", "signed_in" }.
struct Profile {
    std::string id;
    std::string displayName;
    bool signedIn = false;
};
inline constexpr const char* kProfileFile = "profile.json";
// Null when no profile has been made yet.
std::optional<Profile> loadProfile();
// Makes the profile when there is none; false when it could not be stored.
bool signInProfile();
void signOutProfile();

// "achievements.json": { id: { "steps", "unlocked_at" } }.
inline constexpr const char* kAchievementsFile = "achievements.json";
struct AchievementRow {
    std::string id;
    std::string name;
    int steps = 0;
    int needed = 1;
    int64_t unlockedAt = 0;  // 0 while locked
};
// Adds steps (capped at what unlocks it); an id that is not one of the game's is ignored.
void incrementAchievement(const std::string& id, int steps);
void unlockAchievement(const std::string& id);
std::vector<AchievementRow> achievements();

// "leaderboards.json": { id: { "best", "today", "today_date", "recent": [[time, score], ...] } }.
inline constexpr const char* kLeaderboardsFile = "leaderboards.json";
inline constexpr size_t kRecentScores = 20;
struct LeaderboardRow {
    std::string id;
    std::string name;
    std::optional<int64_t> best;
    std::optional<int64_t> today;                     // best of the local day
    std::vector<std::pair<int64_t, int64_t>> recent;  // (time, score), newest first
};
void submitScore(const std::string& id, int64_t score);
// All of the game's boards; with `only`, that one.
std::vector<LeaderboardRow> leaderboards(const std::string& only = "");

// Snapshots: "<folder><name>.bin" holds the bytes, "<folder><name>.json" { "saved_at", "length",
// "profile_id" }. Names are at most kMaxSnapshotName letters, digits, '.', '_' and '-' (and not "."
// or ".."), so no name reaches outside the folder.
inline constexpr size_t kMaxSnapshotName = 100;
bool isSnapshotName(const std::string& name);
struct LoadedSnapshot {
    bool success = false;
    std::optional<std::string> bytes;  // none when there is no snapshot
    std::string saveTime;              // local "YYYY-MM-DD HH:MM"
};
LoadedSnapshot loadSnapshot(const std::string& name);
bool saveSnapshot(const std::string& name, const std::string& bytes);
bool deleteSnapshot(const std::string& name);

}  // namespace shell::playgames
