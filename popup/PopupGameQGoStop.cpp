#include "popup/PopupGameQGoStop.h"

#include "core/CoreMatgo.h"
#include "lib/ui/TavoNumber.h"

namespace Popup {
namespace {

using TavoLib::Math::TavoInteger;

// What stopping now wins the seat at turn: score x multiplier x stake, and the same held to the
// other seat's money, which is all that can change hands. A seat outside the table or without a record
// wins 0.
struct StopMoney {
    TavoInteger full = 0;
    TavoInteger moved = 0;
};
StopMoney stopMoney(const Core::Gostop::CoreMatgo& engine) {
    const int seat = engine.board.turn;
    if (seat < 0 || seat >= Core::Gostop::SEATS) return {};
    const Core::Gostop::S_CHAIR& chair = engine.chairs[seat];
    const Core::Gostop::S_RECORD* record = chair.record();
    if (!record) return {};
    const TavoInteger full =
        TavoInteger(chair.score) * TavoInteger(chair.multTotal) * TavoInteger(record->betPerPoint);
    const Core::Gostop::S_RECORD* loser = engine.chairs[(seat + 1) % Core::Gostop::SEATS].record();
    return {full, loser ? GameParts::heldToLoser(full, loser->money) : full};
}

}  // namespace

PopupGameQGoStop* PopupGameQGoStop::create() {
    return engine::makeAutoreleased<PopupGameQGoStop>();
}

bool PopupGameQGoStop::init() {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 320}, "고 하시겠습니까?", {270, 260}})) return false;
    addAnswerButtons<PopupGameQGoStop>(
        {"img/menu/button_02.png", "스톱", &PopupGameQGoStop::clickEvent_Button_Stop},
        {"img/menu/button_03.png", "고", &PopupGameQGoStop::clickEvent_Button_Continue});
    const Core::Gostop::CoreMatgo& table = *Core::Gostop::CoreMatgo::getInstance();
    const StopMoney stop = stopMoney(table);
    const std::string money = TavoLib::Ui::TavoNumber::ToNumber(stop.moved.toString().c_str(), nullptr);
    stake_ = GameParts::addLabel(background(), "스톱 시 " + money + "콩 획득",
                                 {24, engine::kBlack, engine::kWhite, 2, false}, {270, 170});
    heldNote_ = GameParts::addHeldMoneyNote(
        background(), GameParts::heldMoneyNote(table.board.turn == 0, stop.moved, stop.full), {270, 135},
        {90, 90, 90, 255}, false);
    return true;
}

}  // namespace Popup
