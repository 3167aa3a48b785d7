#pragma once
#include <cstdint>
#include <functional>

#include "engine/Node.h"

namespace Popup {

// Every dialog: a full-canvas layer that reports one integer result.
class PopupBase : public engine::Layer {
public:
    using ResultCallback = std::function<void(engine::Node* popup, int result)>;

    ~PopupBase() override;
    bool init() override;
    // Reports the result: to the callback when one is set (which then removes the popup),
    // otherwise by asking the popup host to remove this popup.
    virtual void final(int result);

    void init_Callback_2(ResultCallback callback) { callback_ = std::move(callback); }
    int32_t returnCode() const { return returnCode_; }
    bool isAcceptingInput() const { return acceptingInput_; }

protected:
    // The input gate: the first answer closes it and reports `result`; every later one is ignored.
    void answerOnce(int result);

private:
    int32_t returnCode_ = 0;
    bool acceptingInput_ = true;
    ResultCallback callback_;
};

}  // namespace Popup
