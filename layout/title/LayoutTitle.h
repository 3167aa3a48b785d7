#pragma once
#include <rapidjson/document.h>

#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"

namespace Layout::Title {

// The title screen: the first main layout of every run and the one the game screen returns to. It
// checks the version with the local service, signs the player in (local profile or guest), and on
// "start" asks for the player's data and hands over to the game screen.
class LayoutTitle : public engine::Panel {
public:
    static LayoutTitle* create();

    void onEnter() override;
    void onExit() override;

    void onKeyReleased(engine::Key key, engine::KeyEvent& event);
    void onSocketCallBack(const rapidjson::Document& request, const rapidjson::Document& response);
    void onGoogleSignInCallBack(bool success, bool automatic);

    void clickEvent_Button_GoogleSignIn();
    void clickEvent_Button_GuestSignIn();
    void clickEvent_Button_PlayGame();
    void clickEvent_Button_GoogleSignOut();
    void clickEvent_Button_GuestSignOut();
    void clickEvent_Button_Google_Leaderboards();
    void clickEvent_Button_Google_Achievements();
    void clickEvent_Button_GRAC();
    void clickEvent_Button_Review();
    void clickEvent_Button_Help();
    void clickEvent_Button_SavedGames();
    void clickEvent_Button_MoreGames();

    // Unattended runs: sign in by itself (the local profile when it signs in automatically, else as
    // guest) and press start once signed up. Kept for the whole run.
    static void setAutoStart(bool enabled);
    static bool isAutoStart();
    // The wait before the first service request: 1.5 s on the first entry of a run, then 0.5 s.
    static float entryDelay();
    // Tests start a "run" afresh.
    static void resetEntryDelay();

    enum class ButtonId {
        GoogleSignIn,
        GuestSignIn,
        PlayGame,
        GoogleSignOut,
        GuestSignOut,
        Leaderboards,
        Achievements,
        GRAC,
        Review,
        Help,
        SavedGames,
        MoreGames,
        Count
    };
    engine::Button* button(ButtonId id) const { return buttons_[static_cast<int>(id)]; }

private:
    void build();
    engine::Button* addButton(ButtonId id, const char* picture, engine::Vec2 at,
                              void (LayoutTitle::*handler)());
    void onceAfterEntry();
    void showSignInChoice();
    void onSignedUp(const rapidjson::Document& response);
    void onPlayerData(const rapidjson::Document& response);

    // The screens this title opens; each is one call, so that it can be swapped for the real one.
    void openGameScreen();
    void openRatingInformation();
    void openHelp();
    void openSavedGames();

    engine::Button* buttons_[static_cast<int>(ButtonId::Count)] = {};
};

}  // namespace Layout::Title
