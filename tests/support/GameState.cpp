/*
 * Returns the shell, socket, match information, table, layouts and popups to their starting state
 * in one call, so that no test inherits what another left behind.
 */
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "service/SocketHost.h"
#include "service/SocketLocal.h"
#include "tests/support/GameTable.h"
#include "tests/support/InfoState.h"
#include "tests/support/SharedState.h"

namespace testsupport {

void resetGame() {
    resetShell();
    Network::SocketLocal::resetInstance();
    Network::setAlertPresenter(nullptr);
    resetInfo();
    resetGameTable();
    Manager::LayoutManager::resetInstance();
    Manager::PopupManager::resetInstance();
}

}  // namespace testsupport
