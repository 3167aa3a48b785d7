#include <memory>

#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"
#include "manager/PopupManager.h"
#include "popup/PopupCommon.h"
#include "service/SocketHost.h"
#include "service/SocketLocal.h"

namespace Network {
namespace {

constexpr const char* kTickKey = "asyncSocketProcess";

class EngineSocketHost : public SocketHost {
public:
    ~EngineSocketHost() override { engine::unscheduleAllFor(this); }

    void registerTick(std::function<void()> tick) override {
        engine::scheduleFor(
            this, kTickKey, [tick = std::move(tick)](float) { tick(); }, 0, true);
    }
    void unregisterTick() override { engine::unscheduleAllFor(this); }
    void resumeTick() override { engine::resumeTarget(this); }
    void pauseTick() override { engine::pauseTarget(this); }
    void setInputEnabled(bool enabled) override { engine::setInputEnabled(enabled); }

    void showErrorPopup(const std::string& title, const std::string& message, const std::vector<int>& buttons,
                        std::function<void(int)> onAnswer) override {
        // Without its pictures there is no popup; the screen has had the error document already.
        Popup::PopupCommon* popup = Popup::PopupCommon::create();
        if (!popup) return;
        popup->init_Title(title);
        popup->init_Message(message);
        for (int button : buttons) popup->add_Button(static_cast<Popup::PopupCommon::ReturnType>(button));
        popup->init_Callback_2(
            [onAnswer = std::move(onAnswer)](engine::Node*, int result) { onAnswer(result); });
        Manager::PopupManager::getInstance()->setError(popup);
    }
    void closeErrorPopup() override { Manager::PopupManager::getInstance()->removeError(); }
    void quitApplication() override { engine::quit(); }
};

}  // namespace

std::unique_ptr<SocketHost> makeEngineSocketHost() {
    return std::make_unique<EngineSocketHost>();
}

SocketLocal* SocketLocal::getInstance() {
    static SocketLocal* instance = new SocketLocal(*LocalDB::getInstance(), makeEngineSocketHost());
    return instance;
}

}  // namespace Network
