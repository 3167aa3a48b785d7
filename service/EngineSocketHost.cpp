/*
 * Connects the local service to the engine: ticks go to the scheduler, and error popups go to an
 * installed presenter. It also owns the one SocketLocal, which is made on first use with the
 * shared LocalDB and a host of this kind.
 */
#include <memory>

#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"
#include "service/SocketHost.h"
#include "service/SocketLocal.h"

namespace Network {
namespace {

constexpr const char* kTickKey = "asyncSocketProcess";

SocketLocal* g_instance = nullptr;

// Returned by reference so that setAlertPresenter can assign through it. The pointer is not owned
// and is never deleted here, so the presenter must outlive its use.
AlertPresenter*& presenter() {
    static AlertPresenter* installed = nullptr;
    return installed;
}

class EngineSocketHost : public SocketHost {
public:
    // The scheduled tick is keyed by this object, so it must be gone before the object is.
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
        // With no presenter installed nothing is shown, and onAnswer is not called.
        if (presenter()) presenter()->show(title, message, buttons, std::move(onAnswer));
    }
    void closeErrorPopup() override {
        if (presenter()) presenter()->close();
    }
    void quitApplication() override { engine::quit(); }
};

}  // namespace

void setAlertPresenter(AlertPresenter* installed) {
    presenter() = installed;
}

std::unique_ptr<SocketHost> makeEngineSocketHost() {
    return std::make_unique<EngineSocketHost>();
}

SocketLocal* SocketLocal::getInstance() {
    if (!g_instance) g_instance = new SocketLocal(*LocalDB::getInstance(), makeEngineSocketHost());
    return g_instance;
}

void SocketLocal::resetInstance() {
    // The service goes before the database it was built on.
    delete g_instance;
    g_instance = nullptr;
    LocalDB::resetInstance();
}

}  // namespace Network
