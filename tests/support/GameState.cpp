#include "core/CoreMatgo.h"
#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "service/SocketHost.h"
#include "service/SocketLocal.h"
#include "tests/support/SharedState.h"

namespace testsupport {

void resetGame() {
    resetShell();
    Network::SocketLocal::resetInstance();
    Network::setAlertPresenter(nullptr);
    Data::InfoFile::resetInstance();
    // Kept in place: the table holds the addresses of the records, the opponent the table's.
    *Data::InfoData::getInstance() = Data::InfoData();
    *Data::InfoMem::getInstance() = Data::InfoMem();
    Core::Gostop::CoreMatgo& table = *Core::Gostop::CoreMatgo::getInstance();
    table = Core::Gostop::CoreMatgo();
    table.random.useShared();  // a copy draws from a stream of its own; the game's table never does
    Manager::LayoutManager::resetInstance();
    Manager::PopupManager::resetInstance();
}

}  // namespace testsupport
