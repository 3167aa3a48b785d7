#include "popup/PopupBase.h"

#include "manager/PopupManager.h"

namespace Popup {

PopupBase::~PopupBase() = default;

bool PopupBase::init() {
    return engine::Layer::init();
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
