#pragma once
#include <string>

#include "popup/PopupAdWait.h"

namespace Popup {

// Waits over the screen while a rewarded video plays. In charge mode a video watched to the end
// charges the 100x item. Answers 0 once the video has closed or failed.
class PopupRewardedVideo : public PopupAdWait {
public:
    static PopupRewardedVideo* create(bool chargeMode);
    bool init(bool chargeMode);

    void onCallback_RewardedVideo_Reward(float amount, const char* type);
    void onCallback_RewardedVideo_Close();
    void onCallback_RewardedVideo_Error(int code, std::string message);

    bool isChargeMode() const { return chargeMode_; }
    bool isRewarded() const { return rewarded_; }

protected:
    void showAd() override;
    void forgetAd() override;

private:
    // Empties the text and ends the wait with the toast, if any.
    void finish(const char* toast);

    bool chargeMode_ = false;
    bool rewarded_ = false;
};

}  // namespace Popup
