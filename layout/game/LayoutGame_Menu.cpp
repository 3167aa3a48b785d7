// The table's menu, item and detail buttons, the help page at the start of play, and the review and
// advertising popups between rounds.
#include "core/CoreMatgo.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "layout/game/LayoutGame.h"
#include "lib/google/TavoFirebase.h"
#include "lib/util/TavoDevice.h"
#include "manager/PopupManager.h"
#include "popup/PopupAbout.h"
#include "popup/PopupDetailCard.h"
#include "popup/PopupInterstitial.h"
#include "popup/PopupItem.h"
#include "popup/PopupMenu.h"
#include "popup/PopupReviewAD.h"
#include "popup/PopupRewardedVideo.h"
#include "service/SocketLocal.h"

namespace Layout::Game {

namespace {

using TavoLib::Util::TavoDevice;

Manager::PopupManager* host() {
    return Manager::PopupManager::getInstance();
}

// A lower number is a faster game: 1 and 2 are the fast settings, 4 and 5 the slow ones. 3 has no
// case of its own, so it shares the text for normal speed with any value out of range.
const char* speedToast(int speed) {
    switch (speed) {
        case 1:
            return "게임 속도가 매우 빠름으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다.";
        case 2:
            return "게임 속도가 빠름으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다.";
        case 4:
            return "게임 속도가 느림으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다.";
        case 5:
            return "게임 속도가 매우 느림으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다.";
        default:
            return "게임 속도가 보통으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다.";
    }
}

// Holds the table under `popup`, which answers through `answered`; without the popup play goes on.
void openOverTable(LayoutGame* game, Popup::PopupBase* popup, Popup::PopupBase::ResultCallback answered) {
    // `popup` was already created as the caller's argument, so a failed creation arrives here as
    // null and the hold is undone at once.
    game->setSchedule(false, true);
    if (!popup) {
        game->setSchedule(true, true);
        return;
    }
    // The answer callback is in place before the popup is shown, so no answer can come without a
    // receiver.
    popup->init_Callback_2(std::move(answered));
    host()->addPopup(popup);
}

}  // namespace

// ---- Menu ----

void LayoutGame::clickEvent_Button_Menu(engine::Widget*) {
    openOverTable(this, Popup::PopupMenu::create(!jackpotMode_),
                  [this](engine::Node* popup, int code) { onCallback_PopupGameMenu(popup, code); });
}

// Only the close answer removes the menu and lets play go on. After a colour change the menu stays
// open over the held table, and for an exit the menu is handed on to the exit question.
void LayoutGame::onCallback_PopupGameMenu(engine::Node* popup, int code) {
    switch (code) {
        case Popup::PopupMenu::RESULT_CLOSE:
            // The menu may have changed the speed, so the copy kept here is read again before the
            // table resumes.
            speedSetting_ = Data::InfoFile::getInstance()->getSpeed();
            host()->removePopup(popup);
            resumeFromPopup();
            break;
        case Popup::PopupMenu::RESULT_COLOR:
            Data::InfoFile::getInstance()->save();
            changeBG(false);
            break;
        case Popup::PopupMenu::RESULT_EXIT:
            openExitQuestion(popup);
            break;
        default:
            break;
    }
}

// Both ways through end in onCallback_PopupAbout, which is what restarts the table: at once when
// there is no page to show, otherwise when the page is answered.
void LayoutGame::openAboutOnNewVersion() {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    const int version = TavoDevice::getVersionCode();
    // Under auto-play nobody may be there to close the page: it waits for a round a person plays.
    const bool unattended = Data::InfoMem::getInstance()->isAutoPlayEnabled();
    // With a stored version of 41 and a running one of 42 the page is created; with 42 and 42 it
    // is not. A null `about` therefore stands for a page already shown, for auto-play and for a
    // failed creation alike.
    Popup::PopupAbout* about =
        settings->getAboutVersion() < version && !unattended ? Popup::PopupAbout::create() : nullptr;
    if (!about) {
        onCallback_PopupAbout(nullptr, 0);
        return;
    }
    // The round waits behind the help page: its callback resumes play.
    openOverTable(this, about, [this](engine::Node* popup, int code) { onCallback_PopupAbout(popup, code); });
    // Stored as soon as the page is up, so it comes once per version. The early return above skips
    // this, which is why a page held back by auto-play is tried again later.
    settings->setAboutVersion(version);
    settings->save();
}

void LayoutGame::onCallback_PopupAbout(engine::Node* popup, int) {
    if (popup) host()->removePopup(popup);
    resumeFromPopup();
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    // The flag is set before the toast, so later rounds pass over it for as long as InfoMem keeps
    // the flag.
    if (!memory->isSpeedToastShown()) {
        memory->setSpeedToastShown(true);
        TavoDevice::showToast(speedToast(Data::InfoFile::getInstance()->getSpeed()), 1);
    }
    const int jackpot = memory->getJackpotMulti();
    // A multiplier of 2 or more is handed to the engine and then set back to 1, so that it counts
    // for one round. With 1 or less the engine is left as it is.
    if (jackpot >= 2) {
        Core::Gostop::CoreMatgo::getInstance()->setMult_Jackpot(jackpot);
        memory->setJackpotMulti(1);
    }
}

// ---- Item ----

void LayoutGame::clickEvent_Button_Item(engine::Widget*) {
    openOverTable(this, Popup::PopupItem::create(),
                  [this](engine::Node* popup, int code) { onCallback_PopupGameItem(popup, code); });
}

void LayoutGame::onCallback_PopupGameItem(engine::Node* popup, int code) {
    switch (code) {
        case Popup::PopupItem::RESULT_CLOSE:
        case Popup::PopupItem::RESULT_USE:
            host()->removePopup(popup);
            resumeFromPopup();
            // The item is consumed only on the use answer; closing the popup shares the steps
            // above but costs nothing.
            if (code == Popup::PopupItem::RESULT_USE)
                Network::SocketLocal::getInstance()->member_consume_item();
            break;
        case Popup::PopupItem::RESULT_CHARGE:
        case Popup::PopupItem::RESULT_SHOW_AD: {
            Popup::PopupRewardedVideo* video =
                Popup::PopupRewardedVideo::create(code == Popup::PopupItem::RESULT_CHARGE);
            // Without a video the item popup itself goes through the video's callback, which
            // removes it and resumes the table.
            if (!video) {
                onCallback_PopupGameRewardedVideo(popup, 0);
                return;
            }
            video->init_Callback_2(
                [this](engine::Node* self, int result) { onCallback_PopupGameRewardedVideo(self, result); });
            // The table stays held during the swap; it is the video's answer that resumes it.
            host()->removePopupAndAddPopup(popup, video);
            break;
        }
        default:
            break;
    }
}

void LayoutGame::onCallback_PopupGameRewardedVideo(engine::Node* popup, int) {
    host()->removePopup(popup);
    resumeFromPopup();
}

// ---- Detail ----

void LayoutGame::clickEvent_Button_Detail(engine::Widget*) {
    // Created before the table is paused, so a failed creation leaves play untouched.
    Popup::PopupDetailCard* popup = Popup::PopupDetailCard::create();
    if (!popup) return;
    pauseForPopup();
    popup->init_Callback_2(
        [this](engine::Node* self, int code) { onCallback_PopupGameDetailCard(self, code); });
    Manager::PopupManager::getInstance()->addPopup(popup);
}

void LayoutGame::onCallback_PopupGameDetailCard(engine::Node* popup, int) {
    host()->removePopup(popup);
    resumeFromPopup();
}

// ---- Between rounds ----

void LayoutGame::showBetweenRounds(engine::Node* result, bool review, std::function<void()> then) {
    // Kept in a member because the popups answer long after this call returns. An empty `then`
    // means the game is being left: no review is asked for and the ad gets no callback.
    betweenRounds_ = std::move(then);
    // Under auto-play nobody may be there to answer the invitation.
    if (review && betweenRounds_ && !Data::InfoMem::getInstance()->isAutoPlayEnabled()) {
        // When the invitation cannot be created, control falls through to the ad below.
        if (Popup::PopupReviewAD* ask = Popup::PopupReviewAD::create()) {
            ask->init_Callback_2(
                [this](engine::Node* popup, int code) { onCallback_PopupReviewAD(popup, code); });
            host()->removePopupAndAddPopup(result, ask);
            return;
        }
    }
    if (openInterstitial(result)) return;
    host()->removePopup(result);
    runBetweenRounds();
}

// True means the ad has taken the place of `replacing`. On false that popup is untouched, and the
// caller has to remove it and run the next step itself.
bool LayoutGame::openInterstitial(engine::Node* replacing) {
    // Nor to close an ad: under auto-play the rounds follow each other without one.
    if (!TavoLib::Google::Firebase::AdMob::InterstitialAd::hasAd() ||
        Data::InfoMem::getInstance()->isAutoPlayEnabled())
        return false;
    Popup::PopupInterstitial* ad = Popup::PopupInterstitial::create();
    if (!ad) return false;
    // Leaving the game, the ad closes by itself over the next screen.
    if (betweenRounds_) {
        ad->init_Callback_2(
            [this](engine::Node* popup, int code) { onCallback_PopupInterstitial_Continue(popup, code); });
    }
    host()->removePopupAndAddPopup(replacing, ad);
    return true;
}

void LayoutGame::runBetweenRounds() {
    // The step is taken out and the member cleared before the call, since the step may itself lead
    // to a new showBetweenRounds; clearing afterwards would wipe out what that one stored.
    std::function<void()> next = std::move(betweenRounds_);
    betweenRounds_ = nullptr;
    if (next) next();
}

// Any other code is ignored and leaves the invitation open.
void LayoutGame::onCallback_PopupReviewAD(engine::Node* popup, int code) {
    if (code != Popup::PopupReviewAD::RESULT_LATER && code != Popup::PopupReviewAD::RESULT_REVIEW) return;
    // The store page opens beside the game; the round cycle goes on as after "later", so the
    // answered popup never stays on the table.
    if (code == Popup::PopupReviewAD::RESULT_REVIEW) TavoDevice::gotoStore(TavoDevice::getPackageName());
    if (openInterstitial(popup)) return;
    host()->removePopup(popup);
    runBetweenRounds();
}

void LayoutGame::onCallback_PopupInterstitial_Continue(engine::Node* popup, int) {
    host()->removePopup(popup);
    runBetweenRounds();
}

void LayoutGame::onCallback_PopupInterstitial_Exit(engine::Node* popup, int) {
    host()->removePopup(popup);
    leaveToTitle();
}

}  // namespace Layout::Game
