// The daily missions on the table: the board of the round, its presentation at the first turn, the
// captured mission cards reported to the service, and the celebrations of its answers.
#include <string>

#include "core/CardTable.h"
#include "data/InfoMem.h"
#include "layout/game/LayoutGame.h"
#include "lib/google/TavoFirebase.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "platform/Clock.h"
#include "popup/PopupMission.h"
#include "service/JsonFields.h"
#include "service/SocketLocal.h"

namespace Layout::Game {
namespace {

namespace Json = Network::Json;
namespace LiveOps = TavoLib::IgaWorks::TavoIgaWorks::LiveOps;

constexpr const char* kClearSound = "snd/game_mission_clear.mp3";

// The first celebration picture of a mission of the type; empty for an unknown type.
std::string celebrationPicture(const std::string& type) {
    if (type == "morning") return "img/effect/effect_mission_01.png";
    if (type == "afternoon") return "img/effect/effect_mission_02.png";
    if (type == "evening") return "img/effect/effect_mission_03.png";
    return "";
}

Popup::PopupMission* boardOf(const engine::Retained<engine::Node>& popup) {
    return dynamic_cast<Popup::PopupMission*>(popup.get());
}

}  // namespace

void LayoutGame::Matgo_Mission_Init() {
    if (missionPopup_) missionPopup_->removeFromParent();
    missionPopup_.reset();
    missionCards_.clear();
    Popup::PopupMission* board = Popup::PopupMission::create();
    if (!board) return;
    const Network::MissionInfo mission = Network::SocketLocal::getInstance()->getCurrentMission();
    board->initMission(cardSheet_.get(), mission, platform::now());
    board->init_Callback_2(
        [this](engine::Node* popup, int code) { onCallback_PopupGameResumeMission(popup, code); });
    background_->addChild(board, 0);
    missionPopup_ = board;
    if (!board->isEnabledMission()) return;
    for (const Network::MissionInfo::Card& card : mission.cards)
        if (card.currCount < card.cardCount) missionCards_.push_back(static_cast<unsigned char>(card.cardId));
}

void LayoutGame::Matgo_Mission_ChangeBG(int colour) {
    if (Popup::PopupMission* board = boardOf(missionPopup_)) board->changeBG(colour);
}

void LayoutGame::Matgo_Process_Mission() {
    setSchedule(false, true);
    Popup::PopupMission* board = boardOf(missionPopup_);
    if (!board) {
        onCallback_PopupGameResumeMission(nullptr, 0);
        return;
    }
    board->setLocalZOrder(4);
    board->action();
}

void LayoutGame::Matgo_Process_Mission_Card(int card) {
    // The September animal turned double pee is still the September animal for the missions.
    if (card == Core::Gostop::CARD_GUKJUN_PEE) card = Core::Gostop::CARD_GUKJUN;
    Popup::PopupMission* board = boardOf(missionPopup_);
    if (board && board->checkMission(card))
        Network::SocketLocal::getInstance()->member_increase_mission_card(card);
}

void LayoutGame::Matgo_Process_Mission_Answer(const rapidjson::Document& answer) {
    Popup::PopupMission* board = boardOf(missionPopup_);
    if (board)
        board->initMission(cardSheet_.get(), Network::SocketLocal::getInstance()->getCurrentMission(),
                           platform::now());
    const std::string picture = celebrationPicture(Json::getString(answer, "mission_type"));
    if (Json::getBool(answer, "is_all_clear")) {
        if (!picture.empty()) Matgo_Effect_Mission_All_Clear(picture, kClearSound);
        if (Json::member(answer, "bet_money")) {
            const std::string bet = std::to_string(Json::getInt64(answer, "bet_money"));
            TavoLib::Google::Firebase::Analytics::logEvent("tavo_increase_bet", "bet", bet.c_str());
        }
    } else if (Json::getBool(answer, "is_clear") && !picture.empty()) {
        Matgo_Effect_Mission_Clear(picture, kClearSound);
    }
}

void LayoutGame::onCallback_PopupGameResumeMission(engine::Node*, int) {
    // The player gets control of the round here.
    if (missionPopup_) missionPopup_->setLocalZOrder(0);
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    if (memory->hasIgaWorksPopup()) {
        memory->setHasIgaWorksPopup(false);
        TavoLib::IgaWorks::TavoIgaWorks::Callback::getInstance()->setCallback_LiveOpsPopupDeeplink(
            [](const char* link) { LiveOps::openDeeplink(link); });
        LiveOps::showPopup("popup_main");
    }
    if (buttonAuto_) buttonAuto_->setEnabled(true);
    if (buttonMenu_) buttonMenu_->setEnabled(true);
    detailArea_->setTouchEnabled(true);
    // The tick comes back through the help page's callback only, so that nothing is played behind the
    // page and the jackpot multiplier reaches the engine before the first card.
    openAboutOnNewVersion();
}

}  // namespace Layout::Game
