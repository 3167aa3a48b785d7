// The round cycle with the local game service: round start, result report, result popups, and the
// inquiry that leads to the next round.
#include <algorithm>
#include <climits>
#include <string>

#include "core/CoreMatgo.h"
#include "core/Matgo_AI.h"
#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "layout/game/LayoutGame.h"
#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/util/TavoDevice.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "popup/PopupResultLose.h"
#include "popup/PopupResultNagari.h"
#include "popup/PopupResultWin.h"
#include "service/JsonFields.h"
#include "service/RequestCodes.h"
#include "service/SocketLocal.h"

namespace Layout::Game {

using namespace Core::Gostop;
namespace Json = Network::Json;
namespace Firebase = TavoLib::Google::Firebase;
namespace AdMob = TavoLib::Google::Firebase::AdMob;
namespace Play = TavoLib::Google::Games::Play;

namespace {

// Where a result popup goes when the native ad shows above it.
constexpr engine::Vec2 kBelowNativeAd{0, -410};

// The advertising indexes of the last play answer; -1 is none, and an index is used once.
struct AdIndexes {
    // The fields sit in a function-level static, so they outlive each LayoutGame and carry over
    // from one play answer to the next.
    int interstitial = -1;
    int native = -1;
    int nativeView = -1;  // the unit the native view was made for
};
AdIndexes& adIndexes() {
    static AdIndexes indexes;
    return indexes;
}

// Narrows a big integer to 64 bits by holding it at the nearest limit. A value of 2^63, one above
// INT64_MAX, comes back as INT64_MAX instead of turning negative.
int64_t saturatedInt64(const TavoInteger& value) {
    if (value > TavoInteger(INT64_MAX)) return INT64_MAX;
    if (value < TavoInteger(INT64_MIN)) return INT64_MIN;
    return value.ConvertToInt64();
}

// Takes the ad choices from a play answer and gets ads ready during the round, so that a result
// popup can find one already loaded. Nothing is shown here; the native ad is shown by
// onPlayResultAnswer().
void prepareAds(const rapidjson::Document& answer) {
    AdIndexes& ads = adIndexes();
    // Values outside the range are pulled in: 5 becomes 1 and -7 becomes -1. A missing member
    // leaves the index as it was.
    if (Json::member(answer, "interstitial_ad")) {
        ads.interstitial = std::clamp(Json::getInt(answer, "interstitial_ad", -1), -1, 1);
    }
    // Only the first native unit is used, so 0, 1 or 3 all become 0 and a negative number becomes
    // -1.
    if (Json::member(answer, "native_express_ad")) {
        ads.native = Json::getInt(answer, "native_express_ad", -1) < 0 ? -1 : 0;
    }
    if (ads.native == 0) {
        if (!AdMob::NativeExpressAd::hasView()) {
            AdMob::NativeExpressAd::init(Firebase::AdUnits::kNativeExpress[0], 720, 400);
            ads.nativeView = 0;
        } else if (ads.nativeView != 0) {
            AdMob::NativeExpressAd::destroy();
        } else if (!AdMob::NativeExpressAd::hasAd() && !AdMob::NativeExpressAd::isLoading()) {
            // A load starts only when no ad is waiting and none is on its way, which keeps one
            // request at a time.
            AdMob::NativeExpressAd::loadAd();
        }
        ads.native = -1;
    }
    if (ads.interstitial == 0 || ads.interstitial == 1) {
        if (!AdMob::InterstitialAd::hasAd() && !AdMob::InterstitialAd::isLoading()) {
            AdMob::InterstitialAd::loadAd(Firebase::AdUnits::kInterstitial[ads.interstitial]);
        }
        // Used up even when no load was needed, so a later answer without the member asks for
        // nothing.
        ads.interstitial = -1;
    }
}

}  // namespace

// Sends the finished round to the service from the view of seat 0. A round that seat 0 did not win
// goes out with score 0 and the round money negated; the reply comes back through
// onSocketCallBack() to onPlayResultAnswer().
void LayoutGame::reportRoundResult() {
    const CoreMatgo* core = CoreMatgo::getInstance();
    const S_CHAIR& player = core->chairs[0];
    int score = 0;
    int64_t money = 0;
    if (core->board.winner == 0) {
        // 64 bits, then held to what the service's field carries, so a huge multiplier cannot wrap.
        const int64_t product = int64_t(player.score) * int64_t(uint32_t(player.multTotal));
        // A score of 100000 with a multiplier of 65536 gives 6553600000, which is sent as INT_MAX,
        // 2147483647.
        score = int(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
        money = saturatedInt64(core->board.roundMoneyFull);
    } else {
        money = -saturatedInt64(core->board.roundMoneyFull);
    }
    Network::SocketLocal::getInstance()->member_play_result(score, money);
}

// Drives the round cycle: the inquiry answer asks for a play, the play answer starts the round,
// and the result answer opens a popup whose callback sends the next inquiry. An answer without
// err_code counts as a success here.
void LayoutGame::onSocketCallBack(const rapidjson::Document&, const rapidjson::Document& answer) {
    if (Json::getInt(answer, "err_code", 0) != 0) return;
    switch (Json::getInt(answer, "code", 0)) {
        case Network::kCodeInquiryInfo: {
            // The start data must be stored before the play request goes out, as the answer to
            // that request starts the round.
            Data::InfoData::getInstance()->setGaemStartInfo(answer);
            Data::InfoMem* memory = Data::InfoMem::getInstance();
            // The flag works once: it is cleared right after setPlayInit(), so later inquiries
            // leave the play state alone until the flag is set again.
            if (memory->isInitPlay()) {
                Data::InfoData::getInstance()->setPlayInit();
                memory->setInitPlay(false);
            }
            // The level is read at this moment, so an opponent chosen between rounds counts from
            // the next round on.
            Network::SocketLocal::getInstance()->member_play_game(Data::InfoFile::getInstance()->getOpponentLevel());
            break;
        }
        case Network::kCodePlayGame:
            onPlayGameAnswer(answer);
            break;
        case Network::kCodePlayResult:
            onPlayResultAnswer(answer);
            break;
        case Network::kCodeIncreaseMissionCard:
            Matgo_Process_Mission_Answer(answer);
            break;
        case Network::kCodeConsumeItem:
            onItemAnswer(answer);
            break;
        case Network::kCodeChargeItem:
            Data::InfoData::getInstance()->setItemTimes(answer);
            break;
        default:
            break;
    }
}

// Starts the round. The ads, the AI level and the item times are set before Matgo_Init() and the
// schedule, so play begins with all of them in place.
void LayoutGame::onPlayGameAnswer(const rapidjson::Document& answer) {
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    const char* kind = memory->isGoogleLogin() ? (memory->isAutoPlayEnabled() ? "google_auto" : "google_hand")
                                               : (memory->isAutoPlayEnabled() ? "guest_auto" : "guest_hand");
    Firebase::Analytics::logEvent("tavo_game_start", "type", kind);
    prepareAds(answer);
    // The easy level is set first, so an answer without ai_type does not keep the level of the
    // round before.
    Matgo_AI::setAI(AI_EASY);
    if (Json::member(answer, "ai_type"))
        Matgo_AI::setAI(Matgo_AI::levelFromName(Json::getString(answer, "ai_type")));
    Data::InfoData::getInstance()->setItemTimes(answer);
    // Cleared each round; only a result answer that carries is_show_review can set it again.
    showReviewNext_ = false;
    Matgo_Init();
    setSchedule(true, false);
}

// Stores the result, submits the leaderboard scores and opens the popup for a draw, a loss or a
// win. The next round waits for that popup's callback, except when no popup could be made.
void LayoutGame::onPlayResultAnswer(const rapidjson::Document& answer) {
    Data::InfoData* info = Data::InfoData::getInstance();
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    const CoreMatgo* core = CoreMatgo::getInstance();
    info->setGaemResultInfo(answer);
    if (Json::member(answer, "is_show_review")) showReviewNext_ = Json::getBool(answer, "is_show_review");
    if (Data::InfoFile::getInstance()->isVibrationEnabled()) TavoLib::Util::TavoDevice::vibrate(500);
    jackpotMode_ = false;
    // A multiplier of 1 is stored but leaves the jackpot mode off; 2 or more turns it on. Without
    // the member the stored multiplier stays and the mode is off.
    if (Json::member(answer, "jackpot_mult")) {
        const int multiplier = Json::getInt(answer, "jackpot_mult", 1);
        memory->setJackpotMulti(multiplier);
        jackpotMode_ = multiplier > 1;
    }
    if (memory->isGoogleLogin()) {
        Play::submitScore(TavoLib::Google::Games::LEADERBOARD_TODAY_PLAYS,
                          Json::getInt(answer, "today_plays"));
        Play::submitScore(TavoLib::Google::Games::LEADERBOARD_TODAY_MONEY,
                          Json::getInt64(answer, "today_money"));
        // Rounds that seat 0 did not win submit 0 and not a negative amount.
        Play::submitScore(TavoLib::Google::Games::LEADERBOARD_ROUND_WINNINGS,
                          core->board.winner == 0 ? saturatedInt64(core->board.roundMoneyFull) : 0);
    }

    Popup::PopupBase* popup = nullptr;
    bool scored = true;
    // The service's word on a draw is tested before the board's winner, because a draw would
    // otherwise fall into the win or lose branch.
    if (Json::getBool(answer, "is_draw")) {
        Firebase::Analytics::logEvent("tavo_game_result", "type", "draw");
        popup = Popup::PopupResultNagari::create();
        scored = false;
        if (popup) {
            popup->init_Callback_2(
                [this](engine::Node* node, int code) { onCallback_PopupGameResultNagari(node, code); });
        }
    } else if (core->board.winner != 0) {
        Firebase::Analytics::logEvent("tavo_game_result", "type", "lose");
        popup = Popup::PopupResultLose::create();
        if (popup) {
            popup->init_Callback_2(
                [this](engine::Node* node, int code) { onCallback_PopupGameResultLose(node, code); });
        }
    } else {
        Firebase::Analytics::logEvent("tavo_game_result", "type", "win");
        // The event is logged only when the win has left the opponent without money. The level is
        // comId plus one, so comId 0 is logged as 1; the 64-bit cast comes first so that adding
        // one cannot overflow.
        if (info->getComRecord()->money <= 0) {
            Firebase::Analytics::logEvent(
                "tavo_com_level", "level",
                std::to_string(int64_t(info->getPlayerRecord()->comId) + 1).c_str());
        }
        popup = Popup::PopupResultWin::create();
        if (popup) {
            popup->init_Callback_2(
                [this](engine::Node* node, int code) { onCallback_PopupGameResultWin(node, code); });
        }
    }
    if (!popup) {
        // Without its pictures the round still ends as a plain Continue would end it.
        if (scored) CoreMatgo::getInstance()->setContinue();
        // The inquiry takes the place of the popup's callback; without it no answer would arrive
        // to start the next round.
        pushedMoney_ = 0;
        Network::SocketLocal::getInstance()->member_inquiry_info(0);
        return;
    }
    // A draw never shows the native ad, which is why the draw callback has no hide() while the win
    // and lose callbacks begin with one.
    if (scored && AdMob::NativeExpressAd::hasAd()) {
        Firebase::Analytics::logEvent("tavo_show_ad", "type", "native_express");
        AdMob::NativeExpressAd::show();
        popup->setPosition(kBelowNativeAd);
    }
    Manager::PopupManager::getInstance()->addPopup(popup);
}

// The item times are taken over even when the use failed. Only a success disables the button and
// sets the multiplier of 100 for the round.
void LayoutGame::onItemAnswer(const rapidjson::Document& answer) {
    Data::InfoData::getInstance()->setItemTimes(answer);
    if (!Json::getBool(answer, "is_success")) return;
    itemUsed_ = true;
    if (buttonItem_) buttonItem_->setEnabled(false);
    CoreMatgo::getInstance()->setMult_Roulette(100);
    Firebase::Analytics::logEvent("tavo_used_item", "type", "100");
}

// Hands the inquiry to showBetweenRounds() as its follow-up step. The amount is captured by value
// because the step may run after this method has returned, and a negative amount takes money from
// the player.
void LayoutGame::continueAfterResult(engine::Node* popup, int64_t inquiryMoney) {
    showBetweenRounds(popup, showReviewNext_, [inquiryMoney] {
        Network::SocketLocal::getInstance()->member_inquiry_info(inquiryMoney);
    });
}

// No review prompt and no follow-up step are passed, so no inquiry is sent and no new round starts
// behind the title.
void LayoutGame::leaveAfterResult(engine::Node* popup) {
    showBetweenRounds(popup, false, nullptr);
    leaveToTitle();
}

void LayoutGame::onCallback_PopupGameResultWin(engine::Node* popup, int code) {
    AdMob::NativeExpressAd::hide();
    CoreMatgo* core = CoreMatgo::getInstance();
    switch (code) {
        case Popup::PopupResultWin::CODE_CONTINUE:
            pushedMoney_ = 0;
            core->setContinue();
            continueAfterResult(popup, 0);
            break;
        case Popup::PopupResultWin::CODE_PUSH:
            // Read before setPush(), so it is the amount of the round just won whatever that call
            // changes. With 5000 won, pushedMoney_ becomes 5000 and the inquiry carries -5000.
            pushedMoney_ = saturatedInt64(core->board.roundMoney);
            core->setPush();
            // The winnings stay on the table: the service takes them back from the player.
            continueAfterResult(popup, -pushedMoney_);
            break;
        case Popup::PopupResultWin::CODE_STOP:
            leaveAfterResult(popup);
            break;
        default:
            break;
    }
}

// A loss has no push, so continuing always clears the pushed money and sends an inquiry of 0.
void LayoutGame::onCallback_PopupGameResultLose(engine::Node* popup, int code) {
    AdMob::NativeExpressAd::hide();
    if (code == Popup::PopupResultLose::CODE_CONTINUE) {
        pushedMoney_ = 0;
        CoreMatgo::getInstance()->setContinue();
        continueAfterResult(popup, 0);
    } else if (code == Popup::PopupResultLose::CODE_STOP) {
        leaveAfterResult(popup);
    }
}

// The result code is ignored, as every way of closing a draw leads to the next round.
// setContinue() is not called because a draw has no scored result to settle.
void LayoutGame::onCallback_PopupGameResultNagari(engine::Node* popup, int) {
    Manager::PopupManager::getInstance()->removePopup(popup);
    Network::SocketLocal::getInstance()->member_inquiry_info(0);
}

}  // namespace Layout::Game
