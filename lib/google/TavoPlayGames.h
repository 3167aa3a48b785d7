#pragma once
#include <cstdint>
#include <functional>

#include "shell/PlayGamesIds.h"

// Google Play Games through the application shell: sign-in, the player's identity, achievements,
// leaderboards and cloud snapshots. Answers come back on a later frame through Callback.
namespace TavoLib::Google::Games {

// The achievement and leaderboard identifiers the game reports (build settings).
using namespace shell::playgames;

namespace Play {
// Answers through the sign-in slot with automatic = true.
void initGoogleSignIn();
bool isGooglePlayServicesAvailable();
bool isSignedIn();
// Answers through the sign-in slot with automatic = false.
void signIn();
void signOut();
// Text results: null when the shell has none (or an empty one); otherwise the text lasts until the
// next call of the same function. Texts are kept whole, however long.
const char* getIDToken();
const char* getID();
const char* getPhotoUrl();
const char* getPlayerID();
const char* getIconImageUri();
const char* getDisplayName();
void incrementAchievement(const char* id, int steps);
void unlockAchievement(const char* id);
void showAchievements();
void submitScore(const char* leaderboardId, int64_t score);
void showLeaderboard(const char* id);
void showAllLeaderboards();
// Answer through the snapshot-deleted slot.
void deleteSnapshot(const char* name);
// Answer through the snapshot-loaded slot.
void loadSnapshot(const char* name);
// Sends nothing (and no answer comes) for null bytes or length <= 0. The bytes are copied before
// the call returns, so the caller may free them at once. Answer through the snapshot-updated slot.
void updateSnapshot(const char* name, const void* bytes, int length);
void selectSnapshot();
}  // namespace Play

// The handlers of the asynchronous answers. An answer that arrives while its slot is empty is
// dropped; setting an empty function clears a slot.
class Callback {
public:
    using SignIn = std::function<void(bool success, bool automatic)>;
    using SnapshotResult = std::function<void(bool success)>;
    // The receiver owns the bytes (malloc'd, null when none came) and frees them with free().
    using SnapshotLoaded = std::function<void(bool success, const void* bytes, int length, const char* text)>;

    static Callback* getInstance();

    void setCallback_GoogleSignIn(SignIn callback) { signIn_ = std::move(callback); }
    SignIn getCallback_GoogleSignIn() const { return signIn_; }
    void setCallback_SnapshotDeleted(SnapshotResult callback) { deleted_ = std::move(callback); }
    SnapshotResult getCallback_SnapshotDeleted() const { return deleted_; }
    void setCallback_SnapshotUpdated(SnapshotResult callback) { updated_ = std::move(callback); }
    SnapshotResult getCallback_SnapshotUpdated() const { return updated_; }
    void setCallback_SnapshotLoaded(SnapshotLoaded callback) { loaded_ = std::move(callback); }
    SnapshotLoaded getCallback_SnapshotLoaded() const { return loaded_; }

private:
    Callback();
    SignIn signIn_;
    SnapshotResult deleted_;
    SnapshotResult updated_;
    SnapshotLoaded loaded_;
};

}  // namespace TavoLib::Google::Games
