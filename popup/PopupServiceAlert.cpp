/*
 * Puts the local service's alerts on screen as message popups. installServiceAlerts registers a
 * single presenter with the socket host; its show builds a PopupCommon and hands it to the popup
 * manager's error slot, and close empties that slot again. The player's answer returns through
 * onAnswer as the button's number.
 */
#include "popup/PopupServiceAlert.h"

#include "manager/PopupManager.h"
#include "popup/PopupCommon.h"
#include "service/SocketHost.h"

namespace Popup {
namespace {

// Button codes cross between the two enums by plain cast in show, and the result comes back as an
// int unchanged, so a differing value must stop the build.
static_assert(int(Network::ALERT_CANCEL) == PopupCommon::RETURN_CANCEL &&
              int(Network::ALERT_OK) == PopupCommon::RETURN_OK &&
              int(Network::ALERT_YES) == PopupCommon::RETURN_YES &&
              int(Network::ALERT_NO) == PopupCommon::RETURN_NO);

class PopupServiceAlert final : public Network::AlertPresenter {
public:
    void show(const std::string& title, const std::string& message, const std::vector<int>& buttons,
              std::function<void(int)> onAnswer) override {
        // Without its pictures there is no popup; the screen has had the error document already.
        PopupCommon* popup = PopupCommon::create();
        if (!popup) return;
        popup->init_Title(title);
        popup->init_Message(message);
        for (int button : buttons) popup->add_Button(static_cast<PopupCommon::ReturnType>(button));
        popup->init_Callback_2(
            [onAnswer = std::move(onAnswer)](engine::Node*, int result) { onAnswer(result); });
        Manager::PopupManager::getInstance()->setError(popup);
    }
    void close() override { Manager::PopupManager::getInstance()->removeError(); }
};

}  // namespace

void installServiceAlerts() {
    // Static, because the registration is a bare pointer that must outlive this call.
    static PopupServiceAlert alerts;
    Network::setAlertPresenter(&alerts);
}

}  // namespace Popup
