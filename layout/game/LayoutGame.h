#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "engine/Input.h"
#include "engine/KeyFocus.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widget.h"
#include "layout/game/GameEffects.h"
#include "layout/game/GameGeometry.h"
#include "layout/game/GameStamps.h"
#include "layout/game/HandRows.h"
#include "layout/game/PileCounters.h"
#include "popup/CardSheet.h"

namespace Layout::Game {

using Core::Gostop::S_EVENT;
using Core::Gostop::S_MSG;

// The table on which one match is played: the local player (seat 0) against the computer (seat 1).
// The rules engine decides everything; once per frame this screen lets it advance, animates what it
// queued, asks the player for decisions and runs the round cycle with the local game service.
class LayoutGame : public engine::Panel {
public:
    static constexpr int HAND_PLACES = 10;
    static constexpr int CARD_PICTURES = 51;  // faces of the 48 month cards and the 3 bonus cards
    static constexpr int PICTURE_DUMMY = 51;
    static constexpr int PICTURE_BACK = 52;
    static constexpr float CARD_WIDTH = Popup::kCardWidth;
    static constexpr float CARD_HEIGHT = Popup::kCardHeight;
    static constexpr const char* CARD_SHEET = Popup::kCardSheetPath;
    static constexpr const char* TICK_KEY = "LayoutGame::tick";
    // The key number's badge, in the top right corner of its card.
    static constexpr engine::Size KEY_BADGE_SIZE{30, 32};
    static constexpr engine::Vec2 keyBadgeCorner(Point card) {
        return {float(card.x) + CARD_WIDTH / 2 - 4 - KEY_BADGE_SIZE.width,
                float(card.y) + CARD_HEIGHT / 2 - 4 - KEY_BADGE_SIZE.height};
    }

    // How a move handler lets the walk over the queue go on (see Matgo_Process).
    enum class MoveReport { EXCLUSIVE, IN_PROGRESS, FINISHED };

    static LayoutGame* create();
    bool init() override;
    // What leaving the game opens: the title screen, set by the application (the title opens the game,
    // so the game cannot name the title itself).
    using TitleFactory = std::function<engine::Panel*()>;
    static void setTitleFactory(TitleFactory factory);
    ~LayoutGame() override;

    void onEnter() override;
    void onExit() override;

    // The frame tick.
    void update(float dt);
    void setSchedule(bool enable, bool byPopup);
    bool isTickScheduled() const;
    void changeBG(bool withJackpot);
    int getDelayTime_CurrentSetting() const;
    int getMovingTime_CurrentSetting() const;
    int getHittingTime_CurrentSetting() const;
    static int delayTicks(int speed);
    static int movingTicks(int speed);
    static int hittingTicks(int speed);
    void Matgo_Init();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    // Table buttons.
    void clickEvent_Button_Detail(engine::Widget* sender);
    void clickEvent_Button_Menu(engine::Widget* sender);
    void clickEvent_Button_AutoPlay(engine::Widget* sender);
    void clickEvent_Button_Item(engine::Widget* sender);
    void clickEvent_Button_Card(engine::Widget* sender);
    void onCallback_PopupGameDetailCard(engine::Node* popup, int code);
    void onCallback_PopupGameMenu(engine::Node* popup, int code);
    void onCallback_PopupAbout(engine::Node* popup, int code);
    void onCallback_PopupGameItem(engine::Node* popup, int code);
    void onCallback_PopupGameRewardedVideo(engine::Node* popup, int code);
    void onCallback_PopupReviewAD(engine::Node* popup, int code);
    void onCallback_PopupInterstitial_Continue(engine::Node* popup, int code);
    void onCallback_PopupInterstitial_Exit(engine::Node* popup, int code);
    // At the start of play: the help page once per application version, else straight on
    // (LayoutGame_Menu.cpp).
    void openAboutOnNewVersion();

    // The engine message consumer.
    void Matgo_Process();
    void Matgo_Process_Sort_Board();
    void Matgo_Process_Sort_GwangCard();
    void Matgo_Process_Sort_MeongCard();
    void Matgo_Process_Sort_DdiCard();
    void Matgo_Process_Sort_PeeCard();
    void Matgo_Process_Sort_Slot(S_MSG* msg);
    void Matgo_Process_Sort_HandCard(S_MSG* msg);
    MoveReport Matgo_Process_Init_Deck_Slot(S_EVENT* event);
    MoveReport Matgo_Process_Init_Deck_HandCard(S_EVENT* event);
    MoveReport Matgo_Process_Init_Slot_PeeCard(S_EVENT* event);
    MoveReport Matgo_Process_Play_HandCard_Slot(S_EVENT* event);
    void Matgo_Process_Play_HandCard_PeeCard(S_EVENT* event);
    void Matgo_Process_Play_HandCard_None(S_EVENT* event);
    void Matgo_Process_Play_Deck_Slot(S_EVENT* event);
    void Matgo_Process_Play_Deck_PeeCard(S_EVENT* event);
    void Matgo_Process_Play_Deck_HandCard(S_EVENT* event);
    // Types 16 to 24: a card carried from one pile (or slot) to a capture pile.
    void Matgo_Process_Play_Pile_Pile(S_EVENT* event);
    static float calcPosition_PickUp_Card(int t, int n);

    // The player's decisions.
    void Matgo_Request_Gostop();
    void Matgo_Request_Gukjun();
    void Matgo_Request_ChoiceCard(int slot);
    void Matgo_Request_Shake(int month);
    void Matgo_Request_4Cards(int month);
    void onCallback_PopupGameQGoStop(engine::Node* popup, int code);
    void onCallback_PopupGameQGukjun(engine::Node* popup, int code);
    void onCallback_PopupGameQChoice(engine::Node* popup, int code);
    void onCallback_PopupGameQShake(engine::Node* popup, int code);
    void onCallback_PopupGameQ4Card(engine::Node* popup, int code);
    void onCallback_PopupGameQExit(engine::Node* popup, int code);
    // Asks whether to leave for the title, in place of `replacing` (the menu) or over what is open.
    void openExitQuestion(engine::Node* replacing);
    // The window's close: asks the exit question (false), or, asked already, lets the game end (true).
    bool onWindowClose();

    // Round cycle.
    void onSocketCallBack(const rapidjson::Document& request, const rapidjson::Document& answer);
    void onCallback_PopupGameResultWin(engine::Node* popup, int code);
    void onCallback_PopupGameResultLose(engine::Node* popup, int code);
    void onCallback_PopupGameResultNagari(engine::Node* popup, int code);
    // Reports the finished round: the score and money of seat 0 as the service takes them.
    void reportRoundResult();

    // Effects and stamps (LayoutGame_Effect.cpp).
    void Matgo_Effect_Ani(const std::string& picture, const std::string& sound);
    void Matgo_Effect_Gwang(const std::string& picture, const std::string& sound);
    void Matgo_Effect_Hongdan();
    void Matgo_Effect_Cheongdan();
    void Matgo_Effect_Chodan();
    void Matgo_Effect_Godori();
    void Matgo_Effect_Shake(int month);
    void Matgo_Effect_Bomb(int slot);
    void Matgo_Effect_Ddadak(int slot);
    void Matgo_Effect_Jjok(int slot);
    void Matgo_Effect_Ssul();
    void Matgo_Effect_4Cards(const std::string& picture, const std::string& sound, int month);
    void Matgo_Effect_Card_Hit(engine::Vec2 at);
    void Matgo_Effect_Card_Nothing(engine::Vec2 at);
    void Matgo_Effect_Stamp_Append(int seat, int kind);
    void Matgo_Effect_Stamp_Remove(int seat, int kind);
    void Matgo_Effect_Stamp_Bak();
    void Update_MeongCardNumber();
    void Update_DdiCardNumber();
    void Update_PeeCardNumber();
    const CardContactEffects& contactEffects() const { return contacts_; }

    // Missions (LayoutGame_Mission.cpp).
    void Matgo_Mission_Init();
    // The board in the colour the table shows.
    void Matgo_Mission_ChangeBG(int colour);
    void Matgo_Process_Mission();
    void Matgo_Process_Mission_Card(int card);
    void Matgo_Process_Mission_Answer(const rapidjson::Document& answer);
    void onCallback_PopupGameResumeMission(engine::Node* popup, int code);
    void Matgo_Effect_Mission_Clear(const std::string& picture, const std::string& sound);
    void Matgo_Effect_Mission_All_Clear(const std::string& picture, const std::string& sound);

    // State the tests and the other parts of the screen read.
    engine::Sprite* background() const { return background_; }
    engine::Sprite* faceSprite(int picture) const;
    // The sprite that shows card id `card` in a hand of `seat` at `pos` (dummy cards included).
    engine::Sprite* cardSprite(unsigned char card, int seat = 0, int pos = 0) const;
    engine::Sprite* deckSprite(int i) const { return deck_[i]; }
    engine::Sprite* dummySprite(int seat, int i) const { return dummies_[seat & 1][i]; }
    engine::Sprite* yellowLamp(int i) const { return lampYellow_[i]; }
    engine::Sprite* grayLamp(int i) const { return lampGray_[i]; }
    engine::Sprite* handIcon(int i) const { return handIcons_[i]; }
    engine::Panel* handArea(int i) const { return handAreas_[i]; }
    // The small key number on the hand card at position i, shown once the keyboard has been used.
    engine::Panel* keyBadge(int i) const { return keyBadges_[i]; }
    // The table place (0..9, see handPlacePosition) of the hand card at position i; -1 for none.
    int handPlace(int i) const { return handPlace_[i]; }
    engine::Panel* detailArea() const { return detailArea_; }
    engine::Button* menuButton() const { return buttonMenu_; }
    engine::Button* autoPlayButton() const { return buttonAuto_; }
    engine::Button* itemButton() const { return buttonItem_; }
    const engine::KeyFocus& focus() const { return focus_; }
    engine::Sprite* autoPlayLamp() const { return lampAuto_; }
    engine::Label* scoreLabel(int seat) const { return scoreLabels_[seat & 1]; }
    engine::Label* infoLabel(int seat) const { return infoLabels_[seat & 1]; }
    engine::Label* stakeLabel() const { return stakeLabel_; }
    engine::Node* stampAnchor(int seat) const { return stampAnchors_[seat & 1]; }
    engine::Node* popupNode() const { return missionPopup_.get(); }
    int speedSetting() const { return speedSetting_; }
    int64_t pushedMoney() const { return pushedMoney_; }
    bool isPausedByPopup() const { return pausedByPopup_; }
    bool isPausedByEffect() const { return pausedByEffect_; }
    bool isItemUsed() const { return itemUsed_; }
    bool isJackpotMode() const { return jackpotMode_; }
    const std::vector<unsigned char>& getMissionCards() const { return missionCards_; }
    engine::Texture* cardSheet() const { return cardSheet_.get(); }
    // A new sprite of the card's picture cut from the card sheet (for popups), or null.
    engine::Sprite* createCardSprite(unsigned char card) const;

    // The labels' texts.
    static std::string scoreText(int score, uint64_t multTotal);
    static std::string playerInfoText(const Core::Gostop::S_RECORD& record);
    static std::string computerInfoText(const Core::Gostop::S_RECORD& record);
    static std::string stakeText(int64_t betPerPoint);

    // The capture counters of a seat: Meong, Ddi, Pee, each three boxes with a label.
    struct CaptureCounter {
        engine::Sprite* boxes[3] = {};
        engine::Label* labels[3] = {};
    };
    CaptureCounter& captureCounter(int seat, int kind) { return counters_[seat & 1][kind]; }

private:
    void buildScene();
    void buildCards();
    void buildEffects();
    // Hands the effect nodes, the stamp anchors and the counters to their drivers (LayoutGame_Effect.cpp).
    void wireEffects();
    engine::Label* makeLabel(engine::Node* parent, float size, engine::Vec2 at, engine::Vec2 anchor,
                             engine::Color text, engine::Color outline);
    engine::Button* makeButton(const char* picture, engine::Vec2 at,
                               void (LayoutGame::*click)(engine::Widget*));
    void refreshLabels();
    void refreshScores();
    void resumeFromPopup();
    void pauseForPopup();
    void hideHandMarks();
    void endRoundControls();
    bool isOwn(const S_EVENT& event) const;
    // Desktop input (LayoutGame_Keys.cpp): true when the key was a table key.
    bool onTableKey(engine::Key key, engine::KeyEvent& event);
    void showKeyBadges();
    // The focus over the buttons and the lift of a hovered hand card.
    void watchDesktopInput();
    void liftHoveredCard(engine::Widget* area, bool hovered);

    // Matgo_Process parts.
    void processNotice(S_EVENT* event);
    void processMoves();
    MoveReport processMove(S_EVENT* event, int place, MoveReport report);
    void processRequest(S_EVENT* event);
    void layPile(const Core::Gostop::CoreCard& pile, int seat, int kind);
    // Lays out the hand of a seat from the engine's hand (the lamps and touch areas of the player's too).
    void layHand(int seat);
    void showMissionTag(unsigned char card);
    void hideDeckTop();
    void playRandomAni(const std::string& picture);
    // A lift, hit and settle onto a slot from `start` through `staging` (types 6 to 10 and 13).
    MoveReport moveOntoSlot(S_EVENT* event, Point start, Point staging, bool liftFromPile);
    // A lift, then a carry from the staging point to the seat's pee pile (types 11 and 14).
    void moveOntoPee(S_EVENT* event, Point start, Point staging, bool liftFromPile);
    void popMove();
    MoveReport carryIntoHand(S_EVENT* event, Point end, int ticks);
    Point playStart(const S_EVENT& event, bool own) const;

    // Round cycle parts.
    void onPlayGameAnswer(const rapidjson::Document& answer);
    void onPlayResultAnswer(const rapidjson::Document& answer);
    void onItemAnswer(const rapidjson::Document& answer);
    void continueAfterResult(engine::Node* popup, int64_t inquiryMoney);
    // Closes a result popup, through the review invitation or the interstitial ad when one is due
    // and auto-play is off, then runs `then` (LayoutGame_Menu.cpp).
    void showBetweenRounds(engine::Node* result, bool review, std::function<void()> then);
    void leaveAfterResult(engine::Node* popup);
    // Replaces `replacing` by the interstitial ad when one is loaded and auto-play is off; false
    // otherwise.
    bool openInterstitial(engine::Node* replacing);
    void runBetweenRounds();
    void leaveToTitle();

    engine::Retained<engine::Texture> cardSheet_;
    engine::Sprite* background_ = nullptr;
    engine::Panel* detailArea_ = nullptr;
    engine::Button* buttonMenu_ = nullptr;
    engine::Button* buttonAuto_ = nullptr;
    engine::Button* buttonItem_ = nullptr;
    engine::Sprite* lampAuto_ = nullptr;
    engine::Panel* panels_[2] = {};
    engine::Node* stampAnchors_[2] = {};
    engine::Label* infoLabels_[2] = {};
    engine::Label* scoreLabels_[2] = {};
    engine::Label* stakeLabel_ = nullptr;
    engine::Panel* handAreas_[HAND_PLACES] = {};
    engine::Sprite* faces_[CARD_PICTURES] = {};
    engine::Sprite* deck_[CARD_PICTURES] = {};
    engine::Sprite* dummies_[2][HAND_PLACES] = {};
    engine::Sprite* lampYellow_[HAND_PLACES] = {};
    engine::Sprite* lampGray_[HAND_PLACES] = {};
    engine::Sprite* handIcons_[HAND_PLACES] = {};
    engine::Node* emptyEffects_[2] = {};
    engine::Node* hitEffects_[2] = {};
    engine::Sprite* hitCores_[2] = {};
    CaptureCounter counters_[2][3];
    GameEffects effects_;
    CardContactEffects contacts_;
    GameStamps stamps_;
    PileCounters pileCounters_;
    engine::Retained<engine::Node> missionPopup_;
    std::vector<unsigned char> missionCards_;
    std::function<void()> betweenRounds_;  // what follows the popups between two rounds
    Point handLaid_[HAND_PLACES] = {};
    int handPlace_[HAND_PLACES] = {};
    HandRows handRows_;
    engine::Panel* keyBadges_[HAND_PLACES] = {};
    bool keyboardUsed_ = false;
    int keyListener_ = -1;
    engine::KeyFocus focus_;

    int64_t pushedMoney_ = 0;
    int speedSetting_ = 3;
    bool itemUsed_ = false;
    bool promptSoundPlayed_ = false;
    bool showReviewNext_ = false;
    bool jackpotMode_ = false;
    bool pausedByPopup_ = false;
    bool pausedByEffect_ = false;
    bool resumeAfterExit_ = false;
    bool built_ = false;
};

}  // namespace Layout::Game
