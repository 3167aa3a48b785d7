#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "engine/Input.h"
#include "engine/KeyFocus.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "popup/OpponentChoice.h"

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
    // Tab and the arrow keys move a frame over the buttons once a key is pressed; Enter presses.
    const engine::KeyFocus& focus() const { return focus_; }
    const Popup::OpponentChoice& opponentChoice() const { return opponent_; }

    // Cloud backup (LayoutTitle_Snapshot.cpp): one side of the saved-games choice.
    struct INFO_SNAPSHOT {
        void* data = nullptr;  // malloc'd, owned here
        int32_t length = 0;
        std::string text;  // the cloud side's save time
        INFO_SNAPSHOT() = default;
        INFO_SNAPSHOT(const INFO_SNAPSHOT&) = delete;
        INFO_SNAPSHOT& operator=(const INFO_SNAPSHOT&) = delete;
        ~INFO_SNAPSHOT() { cleaar(); }
        void cleaar();
    };
    void onGoogleSnapshotLoadedCallBack(bool success, const void* bytes, int length, const char* text);
    void onCallback_PopupSnapshot(engine::Node* popup, int result);
    void onCallback_PopupCommon_Download(engine::Node* popup, int result);
    void onCallback_PopupCommon_Upload(engine::Node* popup, int result);
    // Needs no title: it only tells the result, even after the title has gone.
    static void onGoogleSnapshotUpdatedCallBack(bool success);
    const INFO_SNAPSHOT& cloudSnapshot() const { return cloudSnapshot_; }
    const INFO_SNAPSHOT& localSnapshot() const { return localSnapshot_; }

private:
    void build();
    engine::Button* addButton(ButtonId id, const char* picture, engine::Vec2 at,
                              void (LayoutTitle::*handler)());
    void onceAfterEntry();
    void showSignInChoice();
    void onSignedUp(const rapidjson::Document& response);
    void onPlayerData(const rapidjson::Document& response);
    // The profile's own buttons (leaderboards, achievements, saved games) look off until the profile
    // signs in, all three alike, but still hear a press to say why they do nothing.
    void showProfileButtons(bool available);
    // False, after saying that the profile must sign in first, when it has not.
    bool profileSignedIn() const;

    // The screens this title opens, one call each.
    void openGameScreen();
    void openRatingInformation();
    void openHelp();
    void openSavedGames();

    // Empties both records and drops a snapshot answer still on its way to this title.
    void forgetSnapshots();
    // Replaces the choice by a confirmation of `message` answered through `answered`.
    void confirmSnapshotChoice(engine::Node* choice, const char* message,
                               void (LayoutTitle::*answered)(engine::Node*, int));

    engine::Button* buttons_[static_cast<int>(ButtonId::Count)] = {};
    engine::KeyFocus focus_;
    engine::Sprite* saveIcon_ = nullptr;
    Popup::OpponentChoice opponent_;
    INFO_SNAPSHOT cloudSnapshot_;
    INFO_SNAPSHOT localSnapshot_;
};

}  // namespace Layout::Title
