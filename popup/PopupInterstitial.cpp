#include "popup/PopupInterstitial.h"

#include "lib/google/TavoFirebase.h"
#include "popup/PopupParts.h"

namespace Popup {
namespace {

namespace InterstitialAd = TavoLib::Google::Firebase::AdMob::InterstitialAd;

}  // namespace

PopupInterstitial* PopupInterstitial::create() {
    return engine::makeAutoreleased<PopupInterstitial>();
}

bool PopupInterstitial::init() {
    if (!PopupBase::init()) return false;
    if (!Parts::addAdLayout(this, 0)) return false;
    addKeyListener(Parts::swallowBackKey);
    scheduleOnce("show_ad", Parts::kAdStartDelay, [this](float) { showAd(); });
    return true;
}

void PopupInterstitial::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    Parts::swallowBackKey(key, event);
}

void PopupInterstitial::showAd() {
    listening_ = true;
    // The ad may have gone since the screen asked for one: then nothing would ever close it.
    if (!InterstitialAd::hasAd()) {
        onCallback_Interstitial_Close();
        return;
    }
    InterstitialAd::setCallBack([this] { onCallback_Interstitial_Close(); });
    InterstitialAd::show();
    TavoLib::Google::Firebase::Analytics::logEvent("tavo_show_ad", "type", "interstitial");
}

void PopupInterstitial::onCallback_Interstitial_Close() {
    if (!listening_) return;
    listening_ = false;
    InterstitialAd::setCallBack(nullptr);
    Parts::afterAdEnds(this, [this] { answerOnce(0); });
}

void PopupInterstitial::onExit() {
    if (listening_) InterstitialAd::setCallBack(nullptr);
    listening_ = false;
    PopupBase::onExit();
}

}  // namespace Popup
