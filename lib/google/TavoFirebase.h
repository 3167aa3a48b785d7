#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "lib/google/AdUnits.h"

// The Firebase services the game uses. On the desktop, advertisements are the game's own house ads
// drawn over the screen, analytics go to a local log, and authentication is the local profile.
// Every answer comes on a later frame, on the main thread.
namespace TavoLib::Google::Firebase {

namespace App {
// Idempotent: a second call keeps the app of the first.
void init();
bool isReady();
}  // namespace App

namespace AdMob {

namespace Common {
void init(const char* appId);
void terminate();
void setKeywords(const char** list, int count);
// Accepted and ignored.
void setTestDeviceIDs(const char** list, int count);
}  // namespace Common

namespace Banner {
void init(const char* unitId, int width, int height);
bool hasView();
void show();
void hide();
void moveTo(int position);
void moveTo(int x, int y);
void destroy();
}  // namespace Banner

namespace InterstitialAd {
// Only when none is loaded or loading; the ad is loaded on a later frame.
void loadAd(const char* unitId);
bool hasAd();
bool isLoading();
// Shows the loaded ad over everything; every show ends in the closed callback, also when nothing
// is loaded or the ad cannot be shown (then on the next frame).
void show();
void setCallBack(std::function<void()> closed);
}  // namespace InterstitialAd

namespace NativeExpressAd {
void init(const char* unitId, int width, int height);
void loadAd();
// A panel at the top of the screen, 400 points high.
void show();
void hide();
void destroy();
void moveTo(int position);
void moveTo(int x, int y);
bool hasView();
bool hasAd();
bool isLoading();
bool isVisable();
}  // namespace NativeExpressAd

namespace RewardedVideo {
void init();
using Reward = std::function<void(float amount, std::string type)>;
using Closed = std::function<void()>;
using Error = std::function<void(int code, std::string message)>;
void setCallBack(Reward reward, Closed closed, Error error);
// Not started: error(0, ""). Otherwise a video with a countdown: watched to the end it rewards,
// then closes; closed early it only closes. Ads switched off: error(1, ...).
void show(const char* unitId);
void pause();
void resume();
void destroy();
}  // namespace RewardedVideo

}  // namespace AdMob

namespace Analytics {
void init();
void logEvent(const char* name);
void logEvent(const char* name, const char* parameter, int value);
void logEvent(const char* name, const char* parameter, const char* value);
}  // namespace Analytics

namespace Auth {
// Signs out and starts anew; called once per run.
void init();
void signOut();
void setProfile(const char* displayName, const char* photoUrl);
// The desktop has no tokens: signing in takes the local profile. Tokens are never stored or logged.
void signInWithGoogleID(const char* idToken, const char* accessToken = nullptr);
// "" without a signed-in user.
std::string getDisplayName();
std::string getEmail();
std::string getPhotoUri();
std::string getUID();
}  // namespace Auth

namespace Invites {
void init();
// Nothing is sent from the desktop.
void invite();
}  // namespace Invites

namespace Messaging {
void init();
// No message reaches the desktop, so the callback is kept but never called.
void setCallBack(std::function<void(std::string body)> received);
}  // namespace Messaging

// Crash reports through the shell.
namespace Crashlytics {
void crash();
void log(const char* message);
void log(const char* first, const char* second, const char* third);
}  // namespace Crashlytics

// Starts the services in their order (app, advertising with its application id and the test
// device, rewarded video, analytics, authentication, messaging, remote configuration and its
// fetch) on the first call of the run only; later calls do nothing.
void startServicesOnce();
// Tests start a run afresh: every service stopped and forgotten, its answers unset, so that the
// next startServicesOnce() starts them again.
void resetServices();

}  // namespace TavoLib::Google::Firebase
