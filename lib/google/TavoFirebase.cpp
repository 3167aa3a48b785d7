#include "lib/google/TavoFirebase.h"

#include "lib/google/Remote_Config.h"
#include "platform/Shell.h"

namespace TavoLib::Google::Firebase {

namespace App {
namespace {
bool g_ready = false;
}
void init() {
    g_ready = true;
}
bool isReady() {
    return g_ready;
}
}  // namespace App

namespace AdMob {
namespace Common {
void init(const char*) {}
void terminate() {}
void setKeywords(const char**, int) {}
void setTestDeviceIDs(const char**, int) {}
}  // namespace Common
namespace Banner {
void init(const char*, int, int) {}
bool hasView() {
    return false;
}
void show() {}
void hide() {}
void moveTo(int) {}
void moveTo(int, int) {}
void destroy() {}
}  // namespace Banner
namespace InterstitialAd {
void loadAd(const char*) {}
bool hasAd() {
    return false;
}
bool isLoading() {
    return false;
}
void show() {}
void setCallBack(std::function<void()>) {}
}  // namespace InterstitialAd
namespace NativeExpressAd {
void init(const char*, int, int) {}
void loadAd() {}
void show() {}
void hide() {}
void destroy() {}
void moveTo(int) {}
void moveTo(int, int) {}
bool hasView() {
    return false;
}
bool hasAd() {
    return false;
}
bool isLoading() {
    return false;
}
bool isVisable() {
    return false;
}
}  // namespace NativeExpressAd
namespace RewardedVideo {
void init() {}
void setCallBack(Reward, Closed, Error) {}
void show(const char*) {}
void pause() {}
void resume() {}
void destroy() {}
}  // namespace RewardedVideo
}  // namespace AdMob

namespace Analytics {
void init() {}
void logEvent(const char*) {}
void logEvent(const char*, const char*, int) {}
void logEvent(const char*, const char*, const char*) {}
}  // namespace Analytics

namespace Auth {
void init() {}
void signOut() {}
void setProfile(const char*, const char*) {}
void signInWithGoogleID(const char*, const char*) {}
std::string getDisplayName() {
    return {};
}
std::string getEmail() {
    return {};
}
std::string getPhotoUri() {
    return {};
}
std::string getUID() {
    return {};
}
}  // namespace Auth

namespace Invites {
void init() {}
void invite() {}
}  // namespace Invites

namespace Messaging {
void init() {}
void setCallBack(std::function<void(std::string)>) {}
}  // namespace Messaging

namespace Crashlytics {
void crash() {
    platform::callShell(platform::ShellCall::Crashlytics_crash);
}
void log(const char* message) {
    platform::callShell(platform::ShellCall::Crashlytics_log, {platform::ShellValue::ofText(message)});
}
void log(const char* first, const char* second, const char* third) {
    platform::callShell(platform::ShellCall::Crashlytics_log3,
                        {platform::ShellValue::ofText(first), platform::ShellValue::ofText(second),
                         platform::ShellValue::ofText(third)});
}
}  // namespace Crashlytics

void startServicesOnce() {
    static bool started = false;
    if (started) return;
    started = true;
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

}  // namespace TavoLib::Google::Firebase
