/*
 * Puts the shell state shared by the whole process back to its starting point, so that one test
 * does not see what an earlier one left. It goes through the shell's own setters and reset
 * functions and keeps no state here.
 */
#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "lib/util/TavoDevice.h"
#include "shell/DesktopAnalytics.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPresenter.h"
#include "shell/Shell.h"
#include "tests/support/SharedState.h"

namespace testsupport {

void resetShell() {
    shell::setShell(nullptr);
    shell::resetPresenter();
    shell::resetDesktopConfig();
    shell::analytics::setUserId("");

    // These callback objects outlive a test, so a receiver left in a slot could be called after
    // the objects it uses are gone.
    auto* games = TavoLib::Google::Games::Callback::getInstance();
    games->setCallback_GoogleSignIn(nullptr);
    games->setCallback_SnapshotUpdated(nullptr);
    games->setCallback_SnapshotDeleted(nullptr);
    games->setCallback_SnapshotLoaded(nullptr);
    TavoLib::Util::TavoDevice::Callback::getInstance()->setCallback_AlertDialog(nullptr);
    TavoLib::Network::TavoNetworkMonitor::Callback::getInstance()->setCallback_TavoNetworkMonitor(nullptr);
    auto* iga = TavoLib::IgaWorks::TavoIgaWorks::Callback::getInstance();
    iga->setCallback_LiveOpsPopupResource(nullptr);
    iga->setCallback_LiveOpsPopupDeeplink(nullptr);
    iga->setCallback_CouponResultDialog(nullptr);
    iga->setCallback_AdPopcornOfferWall(nullptr);
    TavoLib::Google::Firebase::resetServices();
}

}  // namespace testsupport
