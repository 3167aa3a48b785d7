/*
 * Keeps the app's advertising, sign-in and service flags in one State object and answers the game
 * from it. Loads raise a pending or loading flag and queue a lambda that settles it on a later
 * frame, reading the state and settings again at that time. Interstitials, the native panel and
 * rewarded videos are drawn by shell::presenter(), whose callbacks lead back to the handlers
 * stored in State. Analytics and crash calls keep nothing here and go straight to the shell.
 * startServicesOnce() runs the initialisers in order, and resetServices() puts everything back so
 * that it can run again.
 */
#include "lib/google/TavoFirebase.h"

#include "lib/google/Remote_Config.h"
#include "shell/DesktopAnalytics.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPlayGames.h"
#include "shell/DesktopPresenter.h"
#include "shell/DesktopSupport.h"
#include "shell/Shell.h"

namespace TavoLib::Google::Firebase {
namespace {

// The wrapper's state: one of each, for the whole run.
struct State {
    bool app = false;
    bool admob = false;
    struct {
        // view means the initialisation has finished, while pending covers the frames between
        // init() and that moment, so that a second init() queues nothing.
        bool view = false;
        bool pending = false;
    } banner;
    struct {
        bool loaded = false;
        bool loading = false;
        bool showing = false;
        std::function<void()> closed;
    } interstitial;
    struct {
        bool view = false;
        bool pending = false;
        bool hasAd = false;
        bool loading = false;
        bool visible = false;
    } native;
    struct {
        bool ready = false;
        AdMob::RewardedVideo::Reward reward;
        AdMob::RewardedVideo::Closed closed;
        AdMob::RewardedVideo::Error error;
    } rewarded;
    struct {
        bool ready = false;
        bool signedIn = false;
        std::string uid;
        std::string displayName;
        std::string photoUrl;
        // The name and photo from setProfile(). They outlive signOut() and are copied into
        // displayName and photoUrl at the next sign-in.
        std::string profileName;
        std::string profilePhoto;
    } auth;
    bool invites = false;
    std::function<void(std::string)> message;
};

State& state() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are built.
    static State instance;
    return instance;
}

bool g_started = false;  // startServicesOnce has run

bool adsAvailable() {
    return shell::desktopConfig().adsEnabled;
}

// The closed callback as it is when the ad closes, which may be later than the show.
void reportInterstitialClosed() {
    State& s = state();
    // Both flags drop before the callback runs, so the handler may call loadAd() at once; with
    // loaded still true that call would return without loading.
    s.interstitial.showing = false;
    s.interstitial.loaded = false;
    if (std::function<void()> closed = s.interstitial.closed) closed();
}

void reportRewardedError(int code, const std::string& message) {
    // The code and text are captured by value because the caller's string may be gone by then. The
    // handler is looked up when the lambda runs, so one set after the failing show() still
    // receives the error.
    shell::runOnLaterFrame([code, message] {
        if (AdMob::RewardedVideo::Error error = state().rewarded.error) error(code, message);
    });
}

void logWith(const char* name, std::vector<shell::analytics::Parameter> parameters) {
    shell::analytics::logEvent("firebase", name ? name : "", parameters);
}

}  // namespace

namespace App {
void init() {
    state().app = true;
}
bool isReady() {
    return state().app;
}
}  // namespace App

namespace AdMob {

namespace Common {
void init(const char* /*appId*/) {
    state().admob = true;
}
// Forgets the ads; a shown one still reports its close.
void terminate() {
    State& s = state();
    s.admob = false;
    // showing and closed are left alone, because the presenter's close callback still needs the
    // handler for an ad on screen.
    s.interstitial.loaded = s.interstitial.loading = false;
    s.banner = {};
    // The panel has to go before the reset below, which wipes the visible flag that tells it is on
    // screen.
    if (s.native.visible) shell::presenter().nativePanel(false);
    s.native = {};
}
// The house ads are the same for every audience.
void setKeywords(const char** /*list*/, int /*count*/) {}
void setTestDeviceIDs(const char** /*list*/, int /*count*/) {}
}  // namespace Common

// No caller shows a banner; it keeps only its state.
namespace Banner {
void init(const char* /*unitId*/, int /*width*/, int /*height*/) {
    State& s = state();
    if (s.banner.view || s.banner.pending) return;
    s.banner.pending = true;
    shell::runOnLaterFrame([] {
        state().banner.pending = false;
        // The setting is read on the later frame. With ads off the view stays false, and since
        // pending is cleared a new init() may try again.
        state().banner.view = adsAvailable();
    });
}
bool hasView() {
    return state().banner.view;
}
void show() {}
void hide() {}
void moveTo(int /*position*/) {}
void moveTo(int /*x*/, int /*y*/) {}
void destroy() {
    state().banner.view = false;
}
}  // namespace Banner

namespace InterstitialAd {
void loadAd(const char* /*unitId*/) {
    State& s = state();
    // loaded stays true while an ad is on screen, so a load requested during the show is ignored
    // until the close.
    if (s.interstitial.loaded || s.interstitial.loading) return;
    s.interstitial.loading = true;
    shell::runOnLaterFrame([] {
        state().interstitial.loading = false;
        // With either setting off the load ends with nothing loaded; show() then takes its
        // fallback path and still reports a close.
        state().interstitial.loaded = adsAvailable() && shell::desktopConfig().interstitialsEnabled;
    });
}
bool hasAd() {
    return state().interstitial.loaded;
}
bool isLoading() {
    return state().interstitial.loading;
}
void show() {
    State& s = state();
    // A second show() during an ad adds no callback of its own; the close of the running ad serves
    // both.
    if (s.interstitial.showing) return;
    // The presenter is asked only when an ad is loaded, and its refusal is treated the same as
    // having no ad.
    const bool shown = s.interstitial.loaded &&
                       shell::presenter().interstitial(shell::desktopConfig().interstitialSeconds,
                                                          [] { reportInterstitialClosed(); });
    if (shown) {
        s.interstitial.showing = true;
        return;
    }
    // Nothing to show: the caller still waits for a close, so it comes on the next frame.
    s.interstitial.loaded = false;
    shell::runOnLaterFrame([] { reportInterstitialClosed(); });
}
void setCallBack(std::function<void()> closed) {
    state().interstitial.closed = std::move(closed);
}
}  // namespace InterstitialAd

namespace NativeExpressAd {
void init(const char* /*unitId*/, int /*width*/, int /*height*/) {
    State& s = state();
    if (s.native.view || s.native.pending) return;
    s.native.pending = true;
    shell::runOnLaterFrame([] {
        state().native.pending = false;
        // view must be true before loadAd(), which returns at once without it. Unlike the banner,
        // the view exists even with ads off; only hasAd depends on the setting.
        state().native.view = true;
        loadAd();
    });
}
void loadAd() {
    State& s = state();
    if (!s.native.view || s.native.loading || s.native.hasAd) return;
    s.native.loading = true;
    shell::runOnLaterFrame([] {
        state().native.loading = false;
        // destroy() may have run since the load was queued, so the view is checked again and a
        // destroyed one gets no ad.
        state().native.hasAd = state().native.view && adsAvailable();
    });
}
void show() {
    State& s = state();
    if (!s.native.view || s.native.visible) return;
    // Showing uses up the ad: hasAd drops so that loadAd(), which refuses while an ad is held, can
    // fetch the next one during the display. If the presenter refuses, both flags stay as they
    // were.
    if (shell::presenter().nativePanel(true)) {
        s.native.hasAd = false;
        s.native.visible = true;
    }
}
void hide() {
    State& s = state();
    if (!s.native.visible) return;
    // visible follows the presenter's answer, so after a refusal it stays true and a later hide()
    // tries again.
    if (shell::presenter().nativePanel(false)) s.native.visible = false;
}
void destroy() {
    // Hiding comes first because it acts only while visible is set, and the reset clears that
    // flag.
    hide();
    state().native = {};
}
// The panel keeps its place at the top.
void moveTo(int /*position*/) {}
void moveTo(int /*x*/, int /*y*/) {}
bool hasView() {
    return state().native.view;
}
bool hasAd() {
    return state().native.hasAd;
}
bool isLoading() {
    return state().native.loading;
}
bool isVisable() {
    return state().native.visible;
}
}  // namespace NativeExpressAd

namespace RewardedVideo {
void init() {
    state().rewarded.ready = true;
}
void setCallBack(Reward reward, Closed closed, Error error) {
    State& s = state();
    s.rewarded.reward = std::move(reward);
    s.rewarded.closed = std::move(closed);
    s.rewarded.error = std::move(error);
}
void show(const char* /*unitId*/) {
    // The checks run in this order, so a service that is not ready reports 0 even when ads are off
    // as well. Each error is deferred, so the handler does not run inside show().
    if (!state().rewarded.ready) return reportRewardedError(0, "");
    if (!adsAvailable()) return reportRewardedError(1, "no ad to show");
    const bool shown = shell::presenter().rewardedVideo(
        shell::desktopConfig().rewardedSeconds,
        [] {
            // The handler is copied before the call, so it may replace the callbacks while it
            // runs. The reward is fixed: amount 1 of type "house".
            if (Reward reward = state().rewarded.reward) reward(1.0f, "house");
        },
        [] {
            if (Closed closed = state().rewarded.closed) closed();
        });
    if (!shown) reportRewardedError(2, "the video cannot be shown");
}
void pause() {}
void resume() {}
void destroy() {
    // The callbacks are kept, so a show() after this still reaches the error handler, with code 0,
    // until init() runs again.
    state().rewarded.ready = false;
}
}  // namespace RewardedVideo

}  // namespace AdMob

namespace Analytics {
void init() {}
void logEvent(const char* name) {
    logWith(name, {});
}
void logEvent(const char* name, const char* parameter, int value) {
    // The last field tells the two kinds of parameter apart: true here with the number filled in
    // and the text empty, false in the text overload with the number 0.
    logWith(name, {{parameter ? parameter : "", "", value, true}});
}
void logEvent(const char* name, const char* parameter, const char* value) {
    logWith(name, {{parameter ? parameter : "", value ? value : "", 0, false}});
}
}  // namespace Analytics

namespace Auth {
void init() {
    // Clears only the signed-in identity; a name or photo given earlier through setProfile()
    // survives.
    signOut();
    state().auth.ready = true;
}
void signOut() {
    auto& auth = state().auth;
    auth.signedIn = false;
    auth.uid.clear();
    auth.displayName.clear();
    auth.photoUrl.clear();
}
void setProfile(const char* displayName, const char* photoUrl) {
    // Takes effect at the next sign-in and does not alter a user already signed in. Null clears
    // the stored value.
    state().auth.profileName = displayName ? displayName : "";
    state().auth.profilePhoto = photoUrl ? photoUrl : "";
}
void signInWithGoogleID(const char* /*idToken*/, const char* /*accessToken*/) {
    auto& auth = state().auth;
    if (!auth.ready) return;
    const std::optional<shell::playgames::Profile> profile = shell::playgames::loadProfile();
    // A missing or signed-out profile leaves the state untouched, so callers see failure only as
    // an empty uid or name.
    if (!profile || !profile->signedIn) return;
    auth.signedIn = true;
    auth.uid = profile->id;
    // A name from setProfile() wins over the local one: with "Ann" set and "Player" in the profile
    // the result is "Ann", with nothing set it is "Player". The photo has no such fallback.
    auth.displayName = auth.profileName.empty() ? profile->displayName : auth.profileName;
    auth.photoUrl = auth.profilePhoto;
}
std::string getDisplayName() {
    return state().auth.displayName;
}
std::string getEmail() {
    return {};
}
std::string getPhotoUri() {
    return state().auth.photoUrl;
}
std::string getUID() {
    return state().auth.uid;
}
}  // namespace Auth

namespace Invites {
void init() {
    state().invites = true;
}
void invite() {}
}  // namespace Invites

namespace Messaging {
void init() {}
void setCallBack(std::function<void(std::string)> received) {
    state().message = std::move(received);
}
}  // namespace Messaging

namespace Crashlytics {
void crash() {
    shell::callShell(shell::ShellCall::Crashlytics_crash);
}
void log(const char* message) {
    shell::callShell(shell::ShellCall::Crashlytics_log, {shell::ShellValue::ofText(message)});
}
void log(const char* first, const char* second, const char* third) {
    shell::callShell(shell::ShellCall::Crashlytics_log3,
                        {shell::ShellValue::ofText(first), shell::ShellValue::ofText(second),
                         shell::ShellValue::ofText(third)});
}
}  // namespace Crashlytics

void startServicesOnce() {
    if (g_started) return;
    // Set before the services start, so a nested call returns at once. A repeated start would also
    // run Auth::init() again and sign the user out.
    g_started = true;
    App::init();
    AdMob::Common::init(AdUnits::kAppId);
    const char* testDevices[] = {AdUnits::kTestDeviceId};
    AdMob::Common::setTestDeviceIDs(testDevices, 1);
    AdMob::RewardedVideo::init();
    Analytics::init();
    Auth::init();
    Messaging::init();
    Remote_Config::init();
    Remote_Config::fetch();
}

void resetServices() {
    // Assigning a fresh State also drops the stored callbacks and the profile name and photo, so
    // they must be set again.
    state() = State();
    Remote_Config::terminate();
    g_started = false;
}

}  // namespace TavoLib::Google::Firebase
