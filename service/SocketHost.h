#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Network {

// The answers of the service's error popup; the same numbers as the message popup's buttons.
enum AlertButton : int { ALERT_CANCEL = 0, ALERT_OK = 1, ALERT_YES = 2, ALERT_NO = 3 };

// What the local service needs from the screen side: a tick once per frame, the global input switch
// and the error popup. The game's host is the 2D layer (makeEngineSocketHost); tests bring their own.
class SocketHost {
public:
    virtual ~SocketHost() = default;

    // Registers the tick to run once per frame, paused until resumeTick. A tick resumed during a
    // frame first runs in the next one.
    virtual void registerTick(std::function<void()> tick) = 0;
    virtual void unregisterTick() = 0;
    virtual void resumeTick() = 0;
    virtual void pauseTick() = 0;
    virtual void setInputEnabled(bool enabled) = 0;

    // Shows the always-on-top error popup with these buttons (AlertButton, in order); onAnswer gets
    // the button pressed, or ALERT_CANCEL for the back key.
    virtual void showErrorPopup(const std::string& title, const std::string& message,
                                const std::vector<int>& buttons, std::function<void(int)> onAnswer) = 0;
    virtual void closeErrorPopup() = 0;
    virtual void quitApplication() = 0;
};

// Draws the error popup for the 2D layer's host. The popups live above the service, so they install
// theirs (Popup::installServiceAlerts); until then an error shows no popup, the screen has its answer.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual void show(const std::string& title, const std::string& message, const std::vector<int>& buttons,
                      std::function<void(int)> onAnswer) = 0;
    virtual void close() = 0;
};
// Not owned; null removes it.
void setAlertPresenter(AlertPresenter* presenter);

// The host over the 2D layer's scheduler, input switch, popup manager and frame loop.
std::unique_ptr<SocketHost> makeEngineSocketHost();

}  // namespace Network
