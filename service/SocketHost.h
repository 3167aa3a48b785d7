#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Network {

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

    // Shows the always-on-top error popup with the message popup's buttons (Popup::PopupCommon::ReturnType,
    // in order);
    // onAnswer gets the kind of the button pressed, or 0 for the back key.
    virtual void showErrorPopup(const std::string& title, const std::string& message,
                                const std::vector<int>& buttons, std::function<void(int)> onAnswer) = 0;
    virtual void closeErrorPopup() = 0;
    virtual void quitApplication() = 0;
};

// The host over the 2D layer's scheduler, input switch, popup manager and frame loop.
std::unique_ptr<SocketHost> makeEngineSocketHost();

}  // namespace Network
