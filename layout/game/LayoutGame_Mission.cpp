// The daily missions on the table: the board of the round, its presentation at the first turn, and the
// captured mission cards. Until the board is drawn it reports no mission, so the round starts at once.
#include "layout/game/LayoutGame.h"
#include "service/SocketLocal.h"

namespace Layout::Game {

void LayoutGame::Matgo_Mission_Init() {
    missionPopup_.reset();
    missionCards_.clear();
}

void LayoutGame::Matgo_Mission_ChangeBG() {}

void LayoutGame::Matgo_Process_Mission() {
    setSchedule(false, true);
    onCallback_PopupGameResumeMission(nullptr, 0);
}

void LayoutGame::Matgo_Process_Mission_Card(int) {}

void LayoutGame::Matgo_Process_Mission_Answer(const rapidjson::Document&) {}

void LayoutGame::onCallback_PopupGameResumeMission(engine::Node*, int) {
    // The player gets control of the round here.
    setSchedule(true, true);
    if (buttonAuto_) buttonAuto_->setEnabled(true);
    if (buttonMenu_) buttonMenu_->setEnabled(true);
    detailArea_->setTouchEnabled(true);
    openAboutOnNewVersion();
}

}  // namespace Layout::Game
