/*
 * Turns the game's shell calls into desktop actions: one switch picks the work, and the helpers
 * above it carry out what takes more than a line or two. Values known at once go back in the
 * ShellResult. Sign-in, snapshots and the live-ops check do their work during the call but pass
 * the outcome through runOnLaterFrame to deliverAnswer, so the game hears of it on a later frame.
 * Player data goes to playgames, things to show go to presenter() and events go to analytics.
 * Calls with nothing to do on the desktop have their own cases and leave the result at its
 * defaults.
 */
#include "shell/DesktopShell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "engine/Stage.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "shell/DesktopAnalytics.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopFacts.h"
#include "shell/DesktopPlayGames.h"
#include "shell/DesktopPresenter.h"
#include "shell/DesktopSupport.h"
#include "shell/Host.h"

namespace shell {
namespace {

namespace pg = playgames;

// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string textOf(const ShellValue& value) {
    return value.text ? value.text : "";
}

// The name may come from outside (a deep link), so it must be a plain package name before it goes
// into an address.
bool isPackageName(const std::string& name) {
    // The cast matters: std::isalpha is undefined for a negative char, which a byte of non-ASCII
    // text can be.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    size_t parts = 1;
    size_t partLength = 0;
    for (unsigned char c : name) {
        if (c == '.') {
            // A dot must close a part that has something in it, so "com..game" fails at the second
            // dot and ".game" already failed on its first character.
            if (partLength == 0) return false;
            ++parts;
            partLength = 0;
        } else if (std::isalnum(c) || c == '_') {
            ++partLength;
        } else {
            return false;
        }
    }
    // "com.example.game" ends with three parts and a last length of 4 and passes. "com" has one
    // part only, and "com." ends with an empty one. Just the first part has to begin with a
    // letter; "com.2048" passes.
    return parts >= 2 && partLength > 0;
}

// The player pressed for the page: he is told whether a browser takes it, so a press is never lost
// without a word.
void openStorePage(const char* packageName) {
    if (!packageName || !isPackageName(packageName)) return;
    std::string url = facts::kStoreUrl;
    const std::string placeholder = "{package}";
    const size_t at = url.find(placeholder);
    // The order of these tests matters: replace throws when given npos as its position, so it may
    // run only after the placeholder was found. It changes url in place and hands the same string
    // to openUrl.
    if (url.empty() || at == std::string::npos ||
        !platform::openUrl(url.replace(at, placeholder.size(), packageName))) {
        presenter().toast("스토어 페이지를 열 브라우저가 없습니다.", 3.5f);
        return;
    }
    presenter().toast("브라우저에서 스토어 페이지를 엽니다.", 2.0f);
}

void answerSignIn(bool automatic) {
    bool success = false;
    // The automatic attempt only reads: it succeeds when the last state stored was signed in, and
    // it never makes a profile. A sign-in by request may make one.
    if (automatic) {
        const std::optional<pg::Profile> profile = pg::loadProfile();
        success = desktopConfig().playGamesEnabled && profile && profile->signedIn;
    } else {
        // With Play Games switched off the second half is not run, so no profile file is written.
        success = desktopConfig().playGamesEnabled && pg::signInProfile();
    }
    // The outcome is fixed now and captured by value; `second` tells the receiver which kind of
    // sign-in this answers.
    runOnLaterFrame([success, automatic] {
        ShellAnswerData data;
        data.first = success;
        data.second = automatic;
        deliverAnswer(ShellAnswer::GoogleSignIn, data);
    });
}

// The profile's value while signed in; null otherwise, as Play Games gives nothing signed out.
std::optional<std::string> profileValue(bool name) {
    // Read from the file at each call, so a sign-out shows at once in the id, the name and the
    // signed-in state.
    const std::optional<pg::Profile> profile = pg::loadProfile();
    if (!profile || !profile->signedIn) return std::nullopt;
    return name ? profile->displayName : profile->id;
}

void answerSnapshotLoaded(const std::string& name) {
    // Read now, delivered later: the answer holds what the folder held at the call.
    const pg::LoadedSnapshot loaded = pg::loadSnapshot(name);
    // The lambda owns its copy of the snapshot, and the pointers put into `data` refer to that
    // copy. They hold during deliverAnswer, so a receiver that wants the bytes for longer must
    // copy them.
    runOnLaterFrame([loaded] {
        ShellAnswerData data;
        data.first = loaded.success;
        // A missing snapshot and an empty one look the same to the game: success, but with bytes,
        // length and text left at their defaults.
        if (loaded.bytes && !loaded.bytes->empty()) {
            data.bytes = loaded.bytes->data();
            data.length = static_cast<int32_t>(loaded.bytes->size());
            data.text = loaded.saveTime.c_str();
        }
        deliverAnswer(ShellAnswer::SnapshotLoaded, data);
    });
}

// Used where the whole answer is one yes or no. The flag is worked out by the caller before this
// runs, so only its delivery waits.
void answerFlag(ShellAnswer answer, bool flag) {
    runOnLaterFrame([answer, flag] {
        ShellAnswerData data;
        data.first = flag;
        deliverAnswer(answer, data);
    });
}

std::string liveOpsPath(const std::string& name) {
    return platform::configDir() + "liveops/" + name + ".json";
}

// The optional local notice that stands for a live-ops popup: { "title", "message", "button",
// "deeplink" } in the "liveops" folder of the configuration folder.
bool readLiveOpsPopup(const std::string& name, rapidjson::Document& popup) {
    // The name becomes part of a path, so it is held to the snapshot rules before the file is
    // opened. A damaged notice is left where it is, unlike the player's own files, which are kept
    // aside.
    return pg::isSnapshotName(name) &&
           platform::readJsonObject(liveOpsPath(name), popup, platform::DamagedFile::Leave) ==
               platform::ReadStatus::Loaded;
}

bool hasLiveOpsPopup(const std::string& name) {
    rapidjson::Document popup;
    // A notice without a message counts as none, so the game is told there is nothing to show.
    return readLiveOpsPopup(name, popup) && !jsonText(popup, "message", "").empty();
}

void showLiveOpsPopup(const std::string& name) {
    rapidjson::Document popup;
    if (!readLiveOpsPopup(name, popup)) return;
    // Taken out as a string of its own because the button may be pressed long after `popup` is
    // gone.
    const std::string deeplink = jsonText(popup, "deeplink", "");
    // The texts come from a file that can hold any length, so each is cut to its limit before it
    // is shown. Title and button have defaults; a missing message is shown as empty.
    presenter().notice(cappedText(jsonText(popup, "title", "알림"), kMaxNoticeTitleBytes),
                       cappedText(jsonText(popup, "message", ""), kMaxNoticeBytes),
                       cappedText(jsonText(popup, "button", "확인"), kMaxNoticeTitleBytes), [deeplink] {
                           ShellAnswerData data;
                           // Null, not an empty string, tells the game that the notice has no
                           // link. The answer goes out straight from the press, without
                           // runOnLaterFrame.
                           data.text = deeplink.empty() ? nullptr : deeplink.c_str();
                           deliverAnswer(ShellAnswer::LiveOpsPopupDeeplink, data);
                       });
}

void appendCrashLog(const std::string& line) {
    appendLogLine(desktopFile(kCrashLogFile), line, kCrashLogRotateBytes);
}

analytics::Parameter textParameter(const char* name, const ShellValue& value) {
    return {name, textOf(value), 0, false};
}

}  // namespace

// Arguments are taken by position and their count is not tested here, so the caller must pass as
// many as the call reads. With no default label, a compiler that checks enum switches can point
// out a ShellCall that has no case.
ShellResult DesktopShell::call(ShellCall call, std::span<const ShellValue> arguments) {
    ShellResult result;
    switch (call) {
        case ShellCall::Play_initGoogleSignIn:
            answerSignIn(true);
            break;
        case ShellCall::Play_signIn:
            answerSignIn(false);
            break;
        case ShellCall::Play_isGooglePlayServicesAvailable:
            result.boolean = true;
            break;
        case ShellCall::Play_isSignedIn:
            // Only the presence of a value counts here; the id itself is dropped.
            result.boolean = profileValue(false).has_value();
            break;
        case ShellCall::Play_signOut:
            pg::signOutProfile();
            break;
        case ShellCall::Play_getID:
        case ShellCall::Play_getPlayerID:
            result.text = profileValue(false);
            break;
        case ShellCall::Play_getDisplayName:
            result.text = profileValue(true);
            break;
        // There are no tokens or pictures on the desktop.
        case ShellCall::Play_getIDToken:
        case ShellCall::Play_getPhotoUrl:
        case ShellCall::Play_getIconImageUri:
            break;
        case ShellCall::Play_incrementAchievement:
            pg::incrementAchievement(textOf(arguments[0]), arguments[1].integer);
            break;
        case ShellCall::Play_unlockAchievement:
            pg::unlockAchievement(textOf(arguments[0]));
            break;
        case ShellCall::Play_showAchievements:
            // The rows are built at the call, so the list shows the state of that moment.
            presenter().achievementList(pg::achievements());
            break;
        case ShellCall::Play_submitScore:
            pg::submitScore(textOf(arguments[0]), arguments[1].longValue);
            break;
        case ShellCall::Play_showLeaderboard:
            presenter().leaderboardList(pg::leaderboards(textOf(arguments[0])));
            break;
        case ShellCall::Play_showAllLeaderboards:
            presenter().leaderboardList(pg::leaderboards());
            break;
        case ShellCall::Play_deleteSnapshot:
            // The files are removed while the argument is evaluated, before the answer is queued.
            answerFlag(ShellAnswer::SnapshotDeleted, pg::deleteSnapshot(textOf(arguments[0])));
            break;
        case ShellCall::Play_loadSnapshot:
            answerSnapshotLoaded(textOf(arguments[0]));
            break;
        case ShellCall::Play_updateSnapshot: {
            // Written before the call returns: the caller frees its bytes right after.
            const std::string bytes(static_cast<const char*>(arguments[1].bytes),
                                    static_cast<size_t>(std::max(arguments[1].length, 0)));
            answerFlag(ShellAnswer::SnapshotUpdated, pg::saveSnapshot(textOf(arguments[0]), bytes));
            break;
        }
        // There is no picker to show, and no answer is sent.
        case ShellCall::Play_selectSnapshot:
            break;

        case ShellCall::Device_showToast:
            // An argument of 1 gives the long toast; other values give the short one.
            presenter().toast(textOf(arguments[0]), arguments[1].integer == 1 ? 3.5f : 2.0f);
            break;
        case ShellCall::Device_vibrate:
            // Milliseconds become seconds, with the shake held to half a second: 200 gives 0.2 and
            // 3000 gives 0.5. Zero or less does nothing.
            if (arguments[0].longValue > 0) {
                presenter().shake(static_cast<float>(std::min<int64_t>(arguments[0].longValue, 500)) /
                                  1000.0f);
            }
            break;
        case ShellCall::Device_exit:
            engine::quit();
            break;
        case ShellCall::Device_gotoStore:
            // Passed as the raw pointer, since openStorePage tests for null itself.
            openStorePage(arguments[1].text);
            break;
        case ShellCall::Device_gotoBrowser:
            // Unlike the store page, no toast follows, whether or not the address opens.
            platform::openUrl(textOf(arguments[0]));
            break;
        case ShellCall::Device_getStoreType:
            result.text = hostFacts().storeType;
            break;
        case ShellCall::Device_getAppName:
            result.text = facts::kAppName;
            break;
        case ShellCall::Device_getPackageName:
            result.text = facts::kPackageName;
            break;
        case ShellCall::Device_getVersionName:
            result.text = facts::kVersionName;
            break;
        case ShellCall::Device_getVersionCode:
            result.integer = facts::kVersionCode;
            break;
        case ShellCall::Device_getModel:
            result.text = hostFacts().model;
            break;
        case ShellCall::Device_getOSType:
            result.text = hostFacts().osType;
            break;
        case ShellCall::Device_getOSVersion:
            result.text = hostFacts().osVersion;
            break;
        case ShellCall::Device_getDevicesUUID:
            result.text = randomUuid();
            break;
        // No network facts, alert dialogs (the game uses its own popups) or indicator here.
        case ShellCall::Device_getActiveNetwork:
        case ShellCall::Device_getAdMobTestDeviceID:
        case ShellCall::Device_isNetwork:
        case ShellCall::Device_showAlertDialog:
        case ShellCall::Device_emptyActivity:
        case ShellCall::Indicator_startLoading:
        case ShellCall::Indicator_endLoading:
        case ShellCall::Indicator_errorLoading:
            break;

        case ShellCall::Iga_setUserID:
            analytics::setUserId(textOf(arguments[0]));
            break;
        case ShellCall::Iga_firstTimeExperience:
            analytics::logEvent("igaworks", "first_time_experience", {textParameter("name", arguments[0])});
            break;
        case ShellCall::Iga_buy:
            analytics::logEvent("igaworks", "buy", {textParameter("name", arguments[0])});
            break;
        case ShellCall::Iga_retention:
            analytics::logEvent("igaworks", "retention",
                                {textParameter("name", arguments[0]), textParameter("detail", arguments[1])});
            break;
        case ShellCall::Iga_requestPopupResource:
            // The question is always about "popup_main", while showing takes the name from its
            // argument. This only tells the game whether there is a notice; nothing appears until
            // Iga_showPopup.
            answerFlag(ShellAnswer::LiveOpsPopupResource, hasLiveOpsPopup("popup_main"));
            break;
        case ShellCall::Iga_showPopup:
            // The file is read again here, so a notice removed since the check is quietly skipped.
            showLiveOpsPopup(textOf(arguments[0]));
            break;
        // The log is written line by line, so there is no session to protect; the rest has no
        // desktop counterpart and its answers never come.
        case ShellCall::Iga_protectSessionTracking:
        case ShellCall::Iga_setAge:
        case ShellCall::Iga_setGender:
        case ShellCall::Iga_pushEnable:
        case ShellCall::Iga_requestClientPushEvent:
        case ShellCall::Iga_cancelClientPushEvent:
        case ShellCall::Iga_couponShowDialog:
        case ShellCall::Iga_openOfferWall:
        case ShellCall::Iga_showEndingAd:
        case ShellCall::Iga_showInterstitialAd:
            break;

        case ShellCall::Crashlytics_log:
            appendCrashLog(textOf(arguments[0]));
            break;
        case ShellCall::Crashlytics_log3:
            // The three texts make one line. A null one leaves its place empty but keeps the
            // spaces around it.
            appendCrashLog(textOf(arguments[0]) + " " + textOf(arguments[1]) + " " + textOf(arguments[2]));
            break;
        // Does nothing, so the program keeps running after this call.
        case ShellCall::Crashlytics_crash:
            break;
    }
    return result;
}

DesktopShell& desktopShell() {
    // Made at the first call and kept until the program ends, so the reference may be held. C++
    // makes this first construction safe across threads.
    static DesktopShell instance;
    return instance;
}

}  // namespace shell
