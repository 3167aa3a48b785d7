/*
 * Shows a welcome popup over the start screen on first entry and removes it when the popup reports
 * a result.
 */
#include "app/DemoLayout.h"

#include "manager/PopupManager.h"
#include "popup/PopupCommon.h"

namespace App {

DemoLayout* DemoLayout::create() {
    return engine::makeAutoreleased<DemoLayout>();
}

void DemoLayout::onEnter() {
    StartLayout::onEnter();
    // The flag is set before the popup is made, so a failed create() is not tried again on a later
    // entry.
    if (shown_) return;
    shown_ = true;
    Popup::PopupCommon* popup = Popup::PopupCommon::create();
    if (!popup) return;  // no popup pictures: the plain start screen
    popup->init_Title("맞고");
    popup->init_Message(
        "<#E03C28>맞고</#>에 오신 것을 환영합니다.<br>"
        "판을 까는 동안<tab>잠시만 기다려 주세요.<br><br>"
        "<#1E78DC>확인</#>을 누르면 창이 닫힙니다.");
    popup->add_Button(Popup::PopupCommon::RETURN_OK);
    // The callback keeps a bare this, so the layout must still be alive when the popup calls back.
    popup->init_Callback_2([this](engine::Node* self, int result) { onCallback_PopupCommon(self, result); });
    Manager::PopupManager::getInstance()->addPopup(popup);
}

void DemoLayout::onCallback_PopupCommon(engine::Node* popup, int) {
    Manager::PopupManager::getInstance()->removePopup(popup);
}

}  // namespace App
