#pragma once
#include <cstdint>
#include <functional>

#include "engine/KeyFocus.h"
#include "engine/Node.h"

namespace Popup {

// Every dialog: a full-canvas layer that reports one integer result. The keyboard reaches its
// buttons through a focus frame (Tab and the arrow keys move it, Enter or Space presses), which
// shows on the first button in reading order once the popup is on stage.
class PopupBase : public engine::Layer {
public:
    using ResultCallback = std::function<void(engine::Node* popup, int result)>;

    ~PopupBase() override;
    bool init() override;
    void onEnter() override;
    const engine::KeyFocus& focus() const { return focus_; }
    // Reports the result: to the callback when one is set (which then removes the popup),
    // otherwise by asking the popup host to remove this popup.
    virtual void final(int result);

    void init_Callback_2(ResultCallback callback) { callback_ = std::move(callback); }
    int32_t returnCode() const { return returnCode_; }
    bool isAcceptingInput() const { return acceptingInput_; }

protected:
    engine::KeyFocus& keyFocus() { return focus_; }
    // The input gate: the first answer closes it and reports `result`; every later one is ignored.
    void answerOnce(int result);

private:
    int32_t returnCode_ = 0;
    bool acceptingInput_ = true;
    ResultCallback callback_;
    engine::KeyFocus focus_;
};

}  // namespace Popup
