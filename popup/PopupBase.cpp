#include "popup/PopupBase.h"

#include "manager/PopupManager.h"

namespace Popup {

PopupBase::~PopupBase() = default;

bool PopupBase::init() {
    if (!engine::Layer::init()) return false;
    focus_.setSource([this] { return engine::focusableWidgetsOf(this); });
    // First of the popup's listeners, so the focus keys never reach its own handler.
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) {
        if (focus_.onKey(key)) event.consume();
    });
    return true;
}

void PopupBase::onEnter() {
    engine::Layer::onEnter();
    focus_.show();
}

void PopupBase::final(int result) {
    returnCode_ = result;
    if (callback_) {
        // The callback usually removes this popup: keep both alive until it returns.
        engine::Retained<engine::Node> keep(this);
        ResultCallback callback = callback_;
        callback(this, result);
        return;
    }
    Manager::PopupManager::getInstance()->removePopup(this);
}

void PopupBase::answerOnce(int result) {
    if (!acceptingInput_) return;
    acceptingInput_ = false;
    final(result);
}

}  // namespace Popup
