#pragma once
#include "popup/PopupAdWait.h"

namespace Popup {

// Holds the screen while an interstitial advertisement shows. Answers 0 once it has closed, or at
// once when none can be shown.
class PopupInterstitial : public PopupAdWait {
public:
    static PopupInterstitial* create();
    bool init() override;

    void onCallback_Interstitial_Close();

protected:
    void showAd() override;
    void forgetAd() override;
};

}  // namespace Popup
