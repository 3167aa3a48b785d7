/*
 * Defines the vocabulary shared by native code and the application shell: which methods can be
 * called and which answers can come back. One macro list is expanded twice, once into the
 * ShellCall enumerators and once into the rows of kShellMethods, so a call's numeric value is also
 * its row index. shellMethod relies on that match to find a class, name and signature without
 * searching. Answers travel the other way and have their own enum, whose values index the receiver
 * table. Adding a method therefore takes one new line in the list, while a new answer needs an
 * enumerator and code that delivers it.
 */
#pragma once
#include <cstddef>

namespace shell {

// Every static method of the application shell that native code calls, with its class path, name
// and JNI signature. Both backends read this one table: the JNI backend to look each method up,
// the desktop backend to know what was asked. Two entries may share a name (overloads).
#define MATGO_SHELL_CALLS(X)                                                                               \
    X(Play_initGoogleSignIn, kPlayGames, "initGoogleSignIn", "()V")                                        \
    X(Play_isGooglePlayServicesAvailable, kPlayGames, "isGooglePlayServicesAvailable", "()Z")              \
    X(Play_isSignedIn, kPlayGames, "isSignedIn", "()Z")                                                    \
    X(Play_signIn, kPlayGames, "signIn", "()V")                                                            \
    X(Play_signOut, kPlayGames, "signOut", "()V")                                                          \
    X(Play_getIDToken, kPlayGames, "getIDToken", "()Ljava/lang/String;")                                   \
    X(Play_getID, kPlayGames, "getID", "()Ljava/lang/String;")                                             \
    X(Play_getPhotoUrl, kPlayGames, "getPhotoUrl", "()Ljava/lang/String;")                                 \
    X(Play_getPlayerID, kPlayGames, "getPlayerID", "()Ljava/lang/String;")                                 \
    X(Play_getIconImageUri, kPlayGames, "getIconImageUri", "()Ljava/lang/String;")                         \
    X(Play_getDisplayName, kPlayGames, "getDisplayName", "()Ljava/lang/String;")                           \
    X(Play_incrementAchievement, kPlayGames, "incrementAchievement", "(Ljava/lang/String;I)V")             \
    X(Play_unlockAchievement, kPlayGames, "unlockAchievement", "(Ljava/lang/String;)V")                    \
    X(Play_showAchievements, kPlayGames, "showAchievements", "()V")                                        \
    X(Play_submitScore, kPlayGames, "submitScore", "(Ljava/lang/String;J)V")                               \
    X(Play_showLeaderboard, kPlayGames, "showLeaderboard", "(Ljava/lang/String;)V")                        \
    X(Play_showAllLeaderboards, kPlayGames, "showAllLeaderboards", "()V")                                  \
    X(Play_deleteSnapshot, kPlayGames, "deleteSnapshot", "(Ljava/lang/String;)V")                          \
    X(Play_loadSnapshot, kPlayGames, "loadSnapshot", "(Ljava/lang/String;)V")                              \
    X(Play_updateSnapshot, kPlayGames, "updateSnapshot", "(Ljava/lang/String;[B)V")                        \
    X(Play_selectSnapshot, kPlayGames, "selectSnapshot", "()V")                                            \
    X(Device_showToast, kDevice, "showToast", "(Ljava/lang/String;I)V")                                    \
    X(Device_showAlertDialog, kDevice, "showAlertDialog",                                                  \
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")     \
    X(Device_exit, kDevice, "exit", "()V")                                                                 \
    X(Device_emptyActivity, kDevice, "emptyActivity", "()V")                                               \
    X(Device_getActiveNetwork, kDevice, "getActiveNetwork", "()Ljava/lang/String;")                        \
    X(Device_isNetwork, kDevice, "isNetwork", "(Z)Z")                                                      \
    X(Device_gotoStore, kDevice, "gotoStore", "(Ljava/lang/String;Ljava/lang/String;)V")                   \
    X(Device_getStoreType, kDevice, "getStoreType", "()Ljava/lang/String;")                                \
    X(Device_gotoBrowser, kDevice, "gotoBrowser", "(Ljava/lang/String;)V")                                 \
    X(Device_vibrate, kDevice, "vibrate", "(J)V")                                                          \
    X(Device_getAppName, kDevice, "getAppName", "()Ljava/lang/String;")                                    \
    X(Device_getPackageName, kDevice, "getPackageName", "()Ljava/lang/String;")                            \
    X(Device_getVersionName, kDevice, "getVersionName", "()Ljava/lang/String;")                            \
    X(Device_getVersionCode, kDevice, "getVersionCode", "()I")                                             \
    X(Device_getModel, kDevice, "getModel", "()Ljava/lang/String;")                                        \
    X(Device_getOSType, kDevice, "getOSType", "()Ljava/lang/String;")                                      \
    X(Device_getOSVersion, kDevice, "getOSVersion", "()Ljava/lang/String;")                                \
    X(Device_getDevicesUUID, kDevice, "getDevicesUUID", "()Ljava/lang/String;")                            \
    X(Device_getAdMobTestDeviceID, kDevice, "getAdMobTestDeviceID", "()Ljava/lang/String;")                \
    X(Indicator_startLoading, kIndicator, "startLoading", "()V")                                           \
    X(Indicator_endLoading, kIndicator, "endLoading", "()V")                                               \
    X(Indicator_errorLoading, kIndicator, "errorLoading", "()V")                                           \
    X(Iga_protectSessionTracking, kIgaWorks, "Common_protectSessionTracking", "()V")                       \
    X(Iga_setAge, kIgaWorks, "Common_setAge", "(I)V")                                                      \
    X(Iga_setGender, kIgaWorks, "Common_setGender", "(Z)V")                                                \
    X(Iga_setUserID, kIgaWorks, "Common_setUserID", "(Ljava/lang/String;)V")                               \
    X(Iga_firstTimeExperience, kIgaWorks, "Adbrix_firstTimeExperience", "(Ljava/lang/String;)V")           \
    X(Iga_buy, kIgaWorks, "Adbrix_buy", "(Ljava/lang/String;)V")                                           \
    X(Iga_retention, kIgaWorks, "Adbrix_retention", "(Ljava/lang/String;Ljava/lang/String;)V")             \
    X(Iga_pushEnable, kIgaWorks, "LiveOps_pushEnable", "(Z)V")                                             \
    X(Iga_requestPopupResource, kIgaWorks, "LiveOps_requestPopupResource", "()V")                          \
    X(Iga_showPopup, kIgaWorks, "LiveOps_showPopup", "(Ljava/lang/String;)V")                              \
    X(Iga_requestClientPushEvent, kIgaWorks, "LiveOps_requestClientPushEvent", "(JLjava/lang/String;IZ)V") \
    X(Iga_cancelClientPushEvent, kIgaWorks, "LiveOps_cancelClientPushEvent", "(I)V")                       \
    X(Iga_couponShowDialog, kIgaWorks, "Coupon_showDialog", "()V")                                         \
    X(Iga_openOfferWall, kIgaWorks, "AdPopcorn_openOfferWall", "(Z)V")                                     \
    X(Iga_showEndingAd, kIgaWorks, "DisplayAd_showEndingAd", "(JLjava/lang/String;)V")                     \
    X(Iga_showInterstitialAd, kIgaWorks, "DisplayAd_showInterstitialAd", "(JLjava/lang/String;)V")         \
    X(Crashlytics_crash, kFirebase, "Crashlytics_crash", "()V")                                            \
    X(Crashlytics_log, kFirebase, "Crashlytics_log", "(Ljava/lang/String;)V")                              \
    X(Crashlytics_log3, kFirebase, "Crashlytics_log",                                                      \
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")

// The list above mentions these constants before they are declared, which works because a macro
// body is resolved only where it is expanded. They must stay ahead of kShellMethods. The path uses
// slashes, the form JNI takes for class names; the exported callbacks spell the same class with
// underscores, so a renamed Java class has to change in both places.
inline constexpr const char* kPlayGames = "com/tavo/lib/Google/Games/TavoPlayGames";
// The same class also sends the AlertDialogButton answer, through its exported callback.
inline constexpr const char* kDevice = "com/tavo/lib/Util/TavoDevice";
// Its three methods take nothing and return nothing, so their signatures are all "()V".
inline constexpr const char* kIndicator = "com/tavo/lib/Network/TavoIndicator";
// Method names of this class carry a prefix such as Common_ or LiveOps_ that is part of the real
// Java name, so it must not be trimmed.
inline constexpr const char* kIgaWorks = "com/tavo/lib/IgaWorks/TavoIgaWorks";
// Holds the one overloaded name in the list, Crashlytics_log, with one text or with three.
inline constexpr const char* kFirebase = "com/tavo/lib/Google/Firebase/TavoFirebase";

// Values start at 0 and follow the order of the list: Play_initGoogleSignIn is 0,
// Play_isGooglePlayServicesAvailable is 1. Give no enumerator an explicit value, or the index into
// kShellMethods breaks.
enum class ShellCall : int {
// Uses only the identifier of an entry and drops the rest, so the class constants need not exist
// yet at this point. Identifiers must be unique even where Java names repeat.
#define MATGO_SHELL_ENUM(id, cls, name, sig) id,
    MATGO_SHELL_CALLS(MATGO_SHELL_ENUM)
#undef MATGO_SHELL_ENUM
};

// One row of the table. The pointers refer to string literals, so a row can be copied freely and
// its texts last for the whole program.
struct ShellMethod {
    // Equals the row's own index, since both come from the same list entry.
    ShellCall call;
    const char* className;
    // Not a unique key: two rows say "Crashlytics_log", and only the signature tells them apart.
    const char* name;
    // Parameter types stand between the parentheses and the return type follows.
    // "(JLjava/lang/String;IZ)V" asks for a long, a text, an int and a boolean, in that order, and
    // returns nothing; callShell refuses arguments that differ from it.
    const char* signature;
};

// Must be expanded from the same list as the enum, in the same order, because rows are found by
// position. Being constexpr, the table is ready before any static initializer runs.
inline constexpr ShellMethod kShellMethods[] = {
#define MATGO_SHELL_ROW(id, cls, name, sig) {ShellCall::id, cls, name, sig},
    MATGO_SHELL_CALLS(MATGO_SHELL_ROW)
#undef MATGO_SHELL_ROW
};
// Derived from the array, so it follows the list when entries are added or removed.
inline constexpr size_t kShellMethodCount = sizeof kShellMethods / sizeof kShellMethods[0];

// `call` must be an enumerator of ShellCall: its value is used directly as the index, with no
// range check. The reference stays valid for the whole program.
inline const ShellMethod& shellMethod(ShellCall call) {
    return kShellMethods[static_cast<int>(call)];
}

// The asynchronous answers of the shell, each an exported native callback on the Java side.
enum class ShellAnswer : int {
    // The automatic flag travels in `second`, which the other flag answers leave false.
    GoogleSignIn,          // (first = success, second = automatic)
    // The save time is passed on from Java only when a byte array came with it, so a receiver must
    // accept null for both.
    SnapshotLoaded,        // (first = success, bytes or none, text = save time or null)
    SnapshotUpdated,       // (first = success)
    SnapshotDeleted,       // (first = success)
    // Carries the `ready` flag of the Java callback.
    LiveOpsPopupResource,  // (first)
    // The text lasts only while the receiver runs; copy it to keep it.
    LiveOpsPopupDeeplink,  // (text or null)
    CouponResultDialog,    // (text or null)
    // Sent with default data, so its arrival is the whole message.
    OfferWall,             // ()
    // The Java int is handed over unchanged, without a range check.
    NetworkStatus,         // (number)
    AlertDialogButton,     // (number)
    // Must stay last: its value, now 10, sizes the receiver table and is the bound that
    // setAnswerReceiver and deliverAnswer test against. New answers go before it.
    Count
};

}  // namespace shell
