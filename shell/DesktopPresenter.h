#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/DesktopPlayGames.h"

namespace shell {

// What the desktop shell shows in place of the phone's own screens: toasts, the shake that stands
// for vibration, house ads, the achievement and leaderboard lists and the live-ops notice. The
// default draws an overlay above every screen and popup; tests may put in their own.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void toast(const std::string& text, float seconds) = 0;
    virtual void shake(float seconds) = 0;
    // Each returns false when it cannot be shown; otherwise `closed` is called exactly once.
    virtual bool interstitial(int seconds, std::function<void()> closed) = 0;
    // `rewarded` comes before `closed`, once, when the countdown has run out.
    virtual bool rewardedVideo(int seconds, std::function<void()> rewarded, std::function<void()> closed) = 0;
    virtual bool nativePanel(bool visible) = 0;
    virtual bool achievementList(const std::vector<playgames::AchievementRow>& rows) = 0;
    virtual bool leaderboardList(const std::vector<playgames::LeaderboardRow>& rows) = 0;
    // `pressed` runs when the button is pressed (not when the notice is dismissed by the back key).
    virtual bool notice(const std::string& title, const std::string& message, const std::string& button,
                        std::function<void()> pressed) = 0;
};

Presenter& presenter();
// Null brings back the overlay.
void setPresenter(Presenter* installed);
// The overlay of a fresh run, for tests: no presenter installed, nothing shown, nothing recorded.
void resetPresenter();

// Every presentation of the overlay, in order ("toast <text>", "interstitial", "close
// interstitial", ...), for tests and headless runs. Cleared by the caller.
std::vector<std::string>& presentations();

// Where the overlay centres its toasts, in canvas points from the bottom. A screen whose lower part
// the player must see (the table, with his hand) moves them up while it is shown.
inline constexpr float kDefaultToastHeight = 150;
void setToastHeight(float y);

// The overlay's z-order in the running scene: above the popup host.
inline constexpr int kOverlayZOrder = 20000;

}  // namespace shell
