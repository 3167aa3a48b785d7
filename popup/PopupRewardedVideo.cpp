/*
 * Keeps a waiting popup up while a rewarded video is loaded and shown. showAd registers the
 * callbacks and starts the video; a reward is only noted, while close and error both lead to
 * finish, which ends the wait. In charge mode rewarded_ carries the outcome from the reward
 * callback to the close callback, which picks its toast by it.
 */
#include "popup/PopupRewardedVideo.h"

#include "engine/Label.h"
#include "engine/Stage.h"
#include "lib/google/TavoFirebase.h"
#include "lib/util/TavoDevice.h"
#include "popup/PopupParts.h"
#include "service/SocketLocal.h"

namespace Popup {
namespace {

namespace RewardedVideo = TavoLib::Google::Firebase::AdMob::RewardedVideo;
using TavoLib::Util::TavoDevice;

constexpr const char* kTextName = "text";

}  // namespace

PopupRewardedVideo* PopupRewardedVideo::create(bool chargeMode) {
    return engine::makeAutoreleased<PopupRewardedVideo>(chargeMode);
}

bool PopupRewardedVideo::init(bool chargeMode) {
    if (!initWait(150)) return false;
    chargeMode_ = chargeMode;
    engine::Label* text = engine::Label::create("동영상 준비 중...", Parts::kFont, 30);
    if (!text) return false;
    text->setTextColor(engine::kWhite);
    text->enableOutline(engine::kBlack, 2);
    const engine::Size visible = engine::visibleSize();
    const engine::Vec2 origin = engine::visibleOrigin();
    text->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // The name lets the reward callback and finish look the label up again later.
    addChildWithName(text, 1, kTextName);
    return true;
}

void PopupRewardedVideo::showAd() {
    // Registered before show, so no early result is missed. The lambdas hold this popup's pointer
    // and must not be called once it is gone; forgetAd replaces them with null.
    RewardedVideo::setCallBack(
        [this](float amount, std::string type) { onCallback_RewardedVideo_Reward(amount, type.c_str()); },
        [this] { onCallback_RewardedVideo_Close(); },
        [this](int code, std::string message) { onCallback_RewardedVideo_Error(code, std::move(message)); });
    const int unit = Network::SocketLocal::getInstance()->getRewardedVideoIndex();
    RewardedVideo::show(TavoLib::Google::Firebase::AdUnits::kRewardedVideo[unit]);
    TavoLib::Google::Firebase::Analytics::logEvent("tavo_show_ad", "type", "rewarded_video");
}

void PopupRewardedVideo::forgetAd() {
    RewardedVideo::setCallBack(nullptr, nullptr, nullptr);
}

void PopupRewardedVideo::onCallback_RewardedVideo_Reward(float, const char*) {
    if (auto* text = dynamic_cast<engine::Label*>(childByName(kTextName))) text->setText("");
    // The flag is set before the charge request, so a repeated reward charges once. Outside charge
    // mode nothing is charged.
    if (!chargeMode_ || rewarded_) return;
    rewarded_ = true;
    Network::SocketLocal::getInstance()->member_charge_item();
}

void PopupRewardedVideo::onCallback_RewardedVideo_Close() {
    // Stays null outside charge mode, and finish then shows no toast.
    const char* toast = nullptr;
    if (chargeMode_)
        toast = rewarded_ ? "100배 아이템 사용이 가능해졌습니다." : "동영상 보기가 취소되었습니다.";
    finish(toast);
}

void PopupRewardedVideo::onCallback_RewardedVideo_Error(int, std::string) {
    finish("동영상 초기화 오류입니다.");
}

void PopupRewardedVideo::finish(const char* toast) {
    // The first close or error ends the wait; a later one, such as a close after an error, returns
    // here.
    if (!isWaiting()) return;
    if (auto* text = dynamic_cast<engine::Label*>(childByName(kTextName))) text->setText("");
    // The lambda keeps only the pointer, so the text must outlive the wait's end; the string
    // literals passed here do.
    endWait([toast] {
        TavoDevice::emptyActivity();
        if (toast) TavoDevice::showToast(toast, 1);
    });
}

}  // namespace Popup
