#pragma once
#include <cstdint>
#include <functional>

#include "engine/Input.h"
#include "popup/PopupBase.h"

namespace Popup {

// What the rewarded-video and interstitial popups share: they hold the screen from their arrival
// until the advertisement they start has ended, the back key cannot dismiss them, and they answer
// 0 half a second after the end.
class PopupAdWait : public PopupBase {
public:
    void onExit() override;
    // Taken and ignored.
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

protected:
    // The screen-sized black layout at background `opacity`, named "layout"; the advertisement
    // starts 0.1 s after the popup is on screen.
    bool initWait(uint8_t opacity);
    // Registers this popup's advertising callbacks and starts the advertisement.
    virtual void showAd() = 0;
    // Registers empty advertising callbacks.
    virtual void forgetAd() = 0;
    // The first end of the advertisement: forgets its callbacks, then after half a second runs
    // `then` and answers 0. Later ends do nothing.
    void endWait(std::function<void()> then);
    bool isWaiting() const { return waiting_; }

private:
    bool waiting_ = false;
};

}  // namespace Popup
