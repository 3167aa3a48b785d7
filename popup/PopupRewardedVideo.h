#pragma once
#include <string>

#include "engine/Input.h"
#include "popup/PopupBase.h"

namespace Popup {

// Waits over the screen while a rewarded video plays. In charge mode a video watched to the end
// charges the 100x item. Answers 0 once the video has closed or failed; the back key cannot
// dismiss it.
class PopupRewardedVideo : public PopupBase {
public:
    static PopupRewardedVideo* create(bool chargeMode);
    bool init(bool chargeMode);
    void onExit() override;

    void onCallback_RewardedVideo_Reward(float amount, const char* type);
    void onCallback_RewardedVideo_Close();
    void onCallback_RewardedVideo_Error(int code, std::string message);
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    bool isChargeMode() const { return chargeMode_; }
    bool isRewarded() const { return rewarded_; }

private:
    void showVideo();
    // Forgets the video's callbacks, then answers after a moment, with the toast if any.
    void finish(const char* toast);

    bool chargeMode_ = false;
    bool rewarded_ = false;
    bool listening_ = false;
};

}  // namespace Popup
