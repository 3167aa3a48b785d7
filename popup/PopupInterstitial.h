#pragma once
#include "engine/Input.h"
#include "popup/PopupBase.h"

namespace Popup {

// Holds the screen while an interstitial advertisement shows. Answers 0 once it has closed, or at
// once when none can be shown; the back key cannot dismiss it.
class PopupInterstitial : public PopupBase {
public:
    static PopupInterstitial* create();
    bool init() override;
    void onExit() override;

    void onCallback_Interstitial_Close();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

private:
    void showAd();

    bool listening_ = false;
};

}  // namespace Popup
