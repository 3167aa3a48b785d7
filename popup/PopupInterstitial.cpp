#include "popup/PopupInterstitial.h"

#include "lib/google/TavoFirebase.h"

namespace Popup {
namespace {

namespace InterstitialAd = TavoLib::Google::Firebase::AdMob::InterstitialAd;

}  // namespace

PopupInterstitial* PopupInterstitial::create() {
    return engine::makeAutoreleased<PopupInterstitial>();
}

bool PopupInterstitial::init() {
    return initWait(0);
}

void PopupInterstitial::showAd() {
    // The ad may have gone since the screen asked for one: then nothing would ever close it.
    if (!InterstitialAd::hasAd()) {
        onCallback_Interstitial_Close();
        return;
    }
    InterstitialAd::setCallBack([this] { onCallback_Interstitial_Close(); });
    InterstitialAd::show();
    TavoLib::Google::Firebase::Analytics::logEvent("tavo_show_ad", "type", "interstitial");
}

void PopupInterstitial::forgetAd() {
    InterstitialAd::setCallBack(nullptr);
}

void PopupInterstitial::onCallback_Interstitial_Close() {
    endWait(nullptr);
}

}  // namespace Popup
