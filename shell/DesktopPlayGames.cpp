/*
 * Keeps the player's profile, achievement steps, scores and snapshots on disk, with no copy held
 * in memory between calls. A new score or step count reads the whole JSON file, edits the entry of
 * one known id and stores the file again; a damaged file that could not be moved aside stops the
 * change. The listings go the other way: they walk the game's own tables and look up each id in
 * the file, so a known id with no entry still gets a row. Snapshots work apart from this, as raw
 * bytes in one file and details in a second, both reached through a checked name.
 */
#include "shell/DesktopPlayGames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopSupport.h"
#include "shell/PlayGamesIds.h"

namespace shell::playgames {
namespace {

using rapidjson::Value;

const AchievementInfo* findAchievement(const std::string& id) {
    for (const AchievementInfo& info : kAchievements) {
        if (id == info.id) return &info;
    }
    return nullptr;
}

const LeaderboardInfo* findLeaderboard(const std::string& id) {
    for (const LeaderboardInfo& info : kLeaderboards) {
        if (id == info.id) return &info;
    }
    return nullptr;
}

// The member `key` of `document` as an object, made (or replaced) when it is not one.
Value& objectMember(rapidjson::Document& document, const char* key) {
    auto member = document.FindMember(key);
    if (member != document.MemberEnd() && member->value.IsObject()) return member->value;
    // RapidJSON's AddMember does not look for an existing key, so a value of the wrong type has to
    // go first or the object would hold the key twice.
    if (member != document.MemberEnd()) document.RemoveMember(member);
    document.AddMember(Value(key, document.GetAllocator()), Value(rapidjson::kObjectType),
                       document.GetAllocator());
    // Looked up afresh because adding a member may move the storage. The reference holds only
    // while the document's own members stay unchanged, so callers take one entry and then edit
    // inside it.
    return document[key];
}

// Overwrites in place whatever type the key held before, and otherwise adds it with its own copy
// of the key. The allocator must be that of the document the object belongs to.
void setInteger(Value& object, const char* key, int64_t value,
                rapidjson::Document::AllocatorType& allocator) {
    auto member = object.FindMember(key);
    if (member != object.MemberEnd()) {
        member->value.SetInt64(value);
    } else {
        object.AddMember(Value(key, allocator), Value(value), allocator);
    }
}

// A file of the player's: a damaged one is kept aside. False when it is damaged and could not be
// moved, so that nothing writes over it.
bool readPlayerFile(const char* name, rapidjson::Document& file) {
    return platform::readJsonObject(desktopFile(name), file) != platform::ReadStatus::Stuck;
}

// Increments and unlocks both end here, so the cap and the unlock time are handled in one place.
// With 10 steps needed, 8 stored and 5 added, 13 is cut to 10 and the time is set.
void addSteps(const AchievementInfo& info, int steps) {
    rapidjson::Document file;
    if (!readPlayerFile(kAchievementsFile, file)) return;
    auto& allocator = file.GetAllocator();
    Value& entry = objectMember(file, info.id);
    const int64_t before = jsonInteger(entry, "steps", 0);
    int64_t after = before + steps;
    if (after > info.steps) after = info.steps;
    // A negative count in the file can pull the sum below zero; it is then stored as zero.
    if (after < 0) after = 0;
    setInteger(entry, "steps", after, allocator);
    // The time is written once: later calls on a finished achievement find it set and keep the
    // first one.
    if (after >= info.steps && jsonInteger(entry, "unlocked_at", 0) == 0) {
        setInteger(entry, "unlocked_at", platform::now(), allocator);
    }
    storeJson(desktopFile(kAchievementsFile), file);
}

std::string snapshotPath(const std::string& name, const char* extension) {
    return desktopConfig().snapshotDir + name + extension;
}

}  // namespace

std::optional<Profile> loadProfile() {
    rapidjson::Document file;
    if (platform::readJsonObject(desktopFile(kProfileFile), file) != platform::ReadStatus::Loaded)
        return std::nullopt;
    Profile profile;
    profile.id = jsonText(file, "id", "");
    // Exactly 32 lowercase digits are accepted. With 31 digits or a capital 'A' the whole profile
    // counts as absent, and the next signInProfile stores a new one in its place.
    if (profile.id.size() != 32 || profile.id.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return std::nullopt;
    }
    profile.displayName = jsonText(file, "display_name", desktopConfig().displayName);
    profile.signedIn = jsonBool(file, "signed_in", false);
    return profile;
}

namespace {
bool storeProfile(const Profile& profile) {
    // Starts from an empty object, so the stored file holds these three members and nothing
    // carried over from before.
    rapidjson::Document file;
    file.SetObject();
    auto& allocator = file.GetAllocator();
    file.AddMember("id", Value(profile.id.c_str(), allocator), allocator);
    file.AddMember("display_name", Value(profile.displayName.c_str(), allocator), allocator);
    file.AddMember("signed_in", profile.signedIn, allocator);
    return storeJson(desktopFile(kProfileFile), file);
}
}  // namespace

bool signInProfile() {
    // value_or builds its argument even when a profile was loaded; the fresh id is then thrown
    // away and the stored one kept.
    Profile profile = loadProfile().value_or(Profile{randomHex(16), desktopConfig().displayName, false});
    profile.signedIn = true;
    return storeProfile(profile);
}

void signOutProfile() {
    std::optional<Profile> profile = loadProfile();
    // Writes only when there is a change. The id and name stay in the file, so the next sign-in
    // goes on with the same profile.
    if (!profile || !profile->signedIn) return;
    profile->signedIn = false;
    storeProfile(*profile);
}

void incrementAchievement(const std::string& id, int steps) {
    // Zero and negative steps stop here, so an increment cannot take progress back.
    if (const AchievementInfo* info = findAchievement(id); info && steps > 0) addSteps(*info, steps);
}

void unlockAchievement(const std::string& id) {
    // Adding the full number needed reaches the cap from a stored count of zero or more: 3 of 10
    // becomes 13, cut to 10.
    if (const AchievementInfo* info = findAchievement(id)) addSteps(*info, info->steps);
}

std::vector<AchievementRow> achievements() {
    rapidjson::Document file;
    readPlayerFile(kAchievementsFile, file);
    std::vector<AchievementRow> rows;
    for (const AchievementInfo& info : kAchievements) {
        AchievementRow row{info.id, info.name, 0, info.steps, 0};
        auto entry = file.FindMember(info.id);
        if (entry != file.MemberEnd()) {
            // Clamped while still 64 bits wide, so a huge number in the file cannot wrap in the
            // cast to int.
            row.steps =
                static_cast<int>(std::clamp<int64_t>(jsonInteger(entry->value, "steps", 0), 0, info.steps));
            row.unlockedAt = jsonInteger(entry->value, "unlocked_at", 0);
        }
        rows.push_back(row);
    }
    return rows;
}

void submitScore(const std::string& id, int64_t score) {
    if (!findLeaderboard(id)) return;
    rapidjson::Document file;
    if (!readPlayerFile(kLeaderboardsFile, file)) return;
    auto& allocator = file.GetAllocator();
    Value& board = objectMember(file, id.c_str());
    // One clock reading gives both the day and the time in the recent list, so the two cannot fall
    // on different sides of midnight.
    const int64_t time = platform::now();
    const std::string day = localTimeText(time, "%Y-%m-%d");
    auto best = board.FindMember("best");
    // Higher is better, and a stored best that is not an integer gives way to the new score.
    if (best == board.MemberEnd() || !best->value.IsInt64() || score > best->value.GetInt64()) {
        setInteger(board, "best", score, allocator);
    }
    // Has to be worked out before today_date is replaced below. On a new day the first score wins
    // even when it is lower: after 500 yesterday, 120 today stores 120.
    const bool sameDay =
        jsonText(board, "today_date", "") == day && board.HasMember("today") && board["today"].IsInt64();
    if (!sameDay || score > board["today"].GetInt64()) setInteger(board, "today", score, allocator);
    board.RemoveMember("today_date");
    board.AddMember("today_date", Value(day.c_str(), allocator), allocator);
    Value recent(rapidjson::kArrayType);
    Value newest(rapidjson::kArrayType);
    newest.PushBack(Value(time), allocator).PushBack(Value(score), allocator);
    recent.PushBack(newest, allocator);
    auto old = board.FindMember("recent");
    if (old != board.MemberEnd() && old->value.IsArray()) {
        for (Value& entry : old->value.GetArray()) {
            // The new score already holds the first place, so with a limit of 20 at most 19 older
            // ones follow and the oldest drop off.
            if (recent.Size() >= kRecentScores) break;
            if (entry.IsArray() && entry.Size() == 2 && entry[0].IsInt64() && entry[1].IsInt64()) {
                // A deep copy, since the array it comes from is removed after the loop.
                recent.PushBack(Value(entry, allocator), allocator);
            }
        }
        board.RemoveMember(old);
    }
    board.AddMember("recent", recent, allocator);
    storeJson(desktopFile(kLeaderboardsFile), file);
}

std::vector<LeaderboardRow> leaderboards(const std::string& only) {
    rapidjson::Document file;
    readPlayerFile(kLeaderboardsFile, file);
    const std::string today = localTimeText(platform::now(), "%Y-%m-%d");
    std::vector<LeaderboardRow> rows;
    for (const LeaderboardInfo& info : kLeaderboards) {
        // An empty `only` lets each board through; an unknown id leaves the list empty.
        if (!only.empty() && only != info.id) continue;
        LeaderboardRow row{info.id, info.name, std::nullopt, std::nullopt, {}};
        auto board = file.FindMember(info.id);
        if (board != file.MemberEnd() && board->value.IsObject()) {
            const Value& value = board->value;
            if (value.HasMember("best") && value["best"].IsInt64()) row.best = value["best"].GetInt64();
            // The file keeps an earlier day's best until the next score comes in, so the date is
            // compared here as well and a stale value is not shown as today's.
            if (jsonText(value, "today_date", "") == today && value.HasMember("today") &&
                value["today"].IsInt64()) {
                row.today = value["today"].GetInt64();
            }
            if (value.HasMember("recent") && value["recent"].IsArray()) {
                for (const Value& entry : value["recent"].GetArray()) {
                    if (entry.IsArray() && entry.Size() == 2 && entry[0].IsInt64() && entry[1].IsInt64()) {
                        row.recent.emplace_back(entry[0].GetInt64(), entry[1].GetInt64());
                    }
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}

bool isSnapshotName(const std::string& name) {
    // The permitted characters include '.', so the two special folder names must be refused by
    // themselves. Path separators fail the character check. Live-ops notices use this test for
    // their names too.
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxSnapshotName) return false;
    return name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
           std::string::npos;
}

LoadedSnapshot loadSnapshot(const std::string& name) {
    LoadedSnapshot loaded;
    if (!isSnapshotName(name)) return loaded;
    platform::FileRead bytes = platform::readFile(snapshotPath(name, ".bin"));
    if (!bytes) {
        // No snapshot is a success with nothing in it; anything else (a pipe, a folder, a file that
        // cannot be read) is a failure.
        loaded.success = bytes.error == platform::ReadError::Missing;
        return loaded;
    }
    rapidjson::Document meta;
    // The status is not needed: the bytes alone make a snapshot, and without a usable saved_at the
    // time is simply left empty.
    platform::readJsonObject(snapshotPath(name, ".json"), meta);
    loaded.success = true;
    loaded.bytes = std::move(bytes.bytes);
    const int64_t savedAt = jsonInteger(meta, "saved_at", 0);
    loaded.saveTime = savedAt > 0 ? localTimeText(savedAt, "%Y-%m-%d %H:%M") : "";
    return loaded;
}

bool saveSnapshot(const std::string& name, const std::string& bytes) {
    if (!isSnapshotName(name) || !platform::makeDirs(desktopConfig().snapshotDir)) return false;
    const std::string path = snapshotPath(name, ".bin");
    // The bytes go first and the details follow only once they are written, so a failure here
    // leaves the earlier .json as it was.
    if (!saidIfFailed(path, platform::writeFileAtomically(path, bytes.data(), bytes.size()))) return false;
    rapidjson::Document meta;
    meta.SetObject();
    auto& allocator = meta.GetAllocator();
    meta.AddMember("saved_at", Value(platform::now()), allocator);
    meta.AddMember("length", Value(static_cast<int64_t>(bytes.size())), allocator);
    const std::optional<Profile> profile = loadProfile();
    meta.AddMember("profile_id", Value(profile ? profile->id.c_str() : "", allocator), allocator);
    return storeJson(snapshotPath(name, ".json"), meta);
}

bool deleteSnapshot(const std::string& name) {
    if (!isSnapshotName(name)) return false;
    // The bytes alone decide the answer; the result of removing the details is not looked at.
    const bool removed = bool(platform::removeFile(snapshotPath(name, ".bin")));
    platform::removeFile(snapshotPath(name, ".json"));
    return removed;
}

}  // namespace shell::playgames
