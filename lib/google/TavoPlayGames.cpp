/*
 * Turns each Play Games function into a shell command, with its arguments packed as ShellValue
 * items. Flags and texts are read from the shell during the call, while sign-in and snapshot
 * results arrive later through the receivers that Callback registers. Those receivers exist only
 * once Callback::getInstance() has been called, so it has to run before an answer is expected.
 * Each receiver passes its answer to the handler stored in the matching slot.
 */
#include "lib/google/TavoPlayGames.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/Shell.h"

namespace TavoLib::Google::Games {
using shell::callShell;
using shell::ShellAnswer;
using shell::ShellAnswerData;
using shell::ShellCall;
using shell::ShellValue;

namespace Play {

void initGoogleSignIn() {
    callShell(ShellCall::Play_initGoogleSignIn);
}

bool isGooglePlayServicesAvailable() {
    return callShell(ShellCall::Play_isGooglePlayServicesAvailable).boolean;
}

bool isSignedIn() {
    return callShell(ShellCall::Play_isSignedIn).boolean;
}

void signIn() {
    callShell(ShellCall::Play_signIn);
}

void signOut() {
    callShell(ShellCall::Play_signOut);
}

const char* getIDToken() {
    // Each text function has a buffer of its own, so a caller can hold the results of getID() and
    // getPlayerID() together; only a repeated call of the same function replaces its text.
    static std::string text;
    return shell::callShellForText(ShellCall::Play_getIDToken, text);
}

const char* getID() {
    static std::string text;
    return shell::callShellForText(ShellCall::Play_getID, text);
}

const char* getPhotoUrl() {
    static std::string text;
    return shell::callShellForText(ShellCall::Play_getPhotoUrl, text);
}

const char* getPlayerID() {
    static std::string text;
    return shell::callShellForText(ShellCall::Play_getPlayerID, text);
}

const char* getIconImageUri() {
    static std::string text;
    return shell::callShellForText(ShellCall::Play_getIconImageUri, text);
}

const char* getDisplayName() {
    static std::string text;
    return shell::callShellForText(ShellCall::Play_getDisplayName, text);
}

void incrementAchievement(const char* id, int steps) {
    callShell(ShellCall::Play_incrementAchievement, {ShellValue::ofText(id), ShellValue::ofInt(steps)});
}

void unlockAchievement(const char* id) {
    shell::callShellWithText(ShellCall::Play_unlockAchievement, id);
}

void showAchievements() {
    callShell(ShellCall::Play_showAchievements);
}

void submitScore(const char* leaderboardId, int64_t score) {
    // The score is sent as a 64-bit value, so large ones are not cut to an int.
    callShell(ShellCall::Play_submitScore, {ShellValue::ofText(leaderboardId), ShellValue::ofLong(score)});
}

void showLeaderboard(const char* id) {
    shell::callShellWithText(ShellCall::Play_showLeaderboard, id);
}

void showAllLeaderboards() {
    callShell(ShellCall::Play_showAllLeaderboards);
}

void deleteSnapshot(const char* name) {
    shell::callShellWithText(ShellCall::Play_deleteSnapshot, name);
}

void loadSnapshot(const char* name) {
    shell::callShellWithText(ShellCall::Play_loadSnapshot, name);
}

void updateSnapshot(const char* name, const void* bytes, int length) {
    if (!bytes || length <= 0) return;
    callShell(ShellCall::Play_updateSnapshot, {ShellValue::ofText(name), ShellValue::ofBytes(bytes, length)});
}

void selectSnapshot() {
    callShell(ShellCall::Play_selectSnapshot);
}

}  // namespace Play

Callback* Callback::getInstance() {
    // The first call builds the object and thereby registers the receivers. Being static, it stays
    // at one address, which the captured this pointers rely on.
    static Callback instance;
    return &instance;
}

Callback::Callback() {
    using shell::setAnswerReceiver;
    setAnswerReceiver(ShellAnswer::GoogleSignIn, [this](const ShellAnswerData& data) {
        // The slot is copied before the call, so a handler may replace or clear its own slot
        // without destroying the function that is running. first carries success and second the
        // automatic flag.
        if (SignIn slot = signIn_) slot(data.first, data.second);
    });
    setAnswerReceiver(ShellAnswer::SnapshotUpdated, [this](const ShellAnswerData& data) {
        if (SnapshotResult slot = updated_) slot(data.first);
    });
    setAnswerReceiver(ShellAnswer::SnapshotDeleted, [this](const ShellAnswerData& data) {
        if (SnapshotResult slot = deleted_) slot(data.first);
    });
    setAnswerReceiver(ShellAnswer::SnapshotLoaded, [this](const ShellAnswerData& data) {
        SnapshotLoaded slot = loaded_;
        // Leaving before the allocation matters: without a handler nobody would free the copy.
        if (!slot) return;
        // The save time lives in one buffer for the whole class, as the receiver expects.
        static std::string saveTime;
        void* bytes = nullptr;
        int length = 0;
        // Cleared for each answer, so a load without bytes cannot show the time of an earlier one.
        saveTime.clear();
        if (data.bytes && data.length > 0) {
            // The copy comes from calloc because the receiver releases it with free(). If the
            // allocation fails, the handler gets null, length 0 and an empty time, with the
            // success flag passed on unchanged.
            bytes = std::calloc(static_cast<size_t>(data.length), 1);
            if (bytes) {
                std::memcpy(bytes, data.bytes, static_cast<size_t>(data.length));
                length = data.length;
                if (data.text) saveTime = data.text;
            }
        }
        // The handler takes over bytes but not the time text, which the next loaded snapshot
        // overwrites.
        slot(data.first, bytes, length, saveTime.c_str());
    });
}

}  // namespace TavoLib::Google::Games
