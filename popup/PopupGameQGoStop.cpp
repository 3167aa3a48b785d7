/*
 * Asks go or stop and prints the prize for stopping. The amount is worked out from the rules
 * engine's table once, while the box is built, so the label does not follow later changes there.
 */
#include "popup/PopupGameQGoStop.h"

#include "core/CoreMatgo.h"
#include "lib/ui/TavoNumber.h"

namespace Popup {
namespace {

using TavoLib::Math::TavoInteger;

// Score x multiplier x stake of the seat at turn; a seat outside the table or without a record wins 0.
TavoInteger stopMoney(const Core::Gostop::CoreMatgo& engine) {
    const int seat = engine.board.turn;
    // Must come before the seat is used as an index into chairs.
    if (seat < 0 || seat >= Core::Gostop::SEATS) return 0;
    const Core::Gostop::S_CHAIR& chair = engine.chairs[seat];
    const Core::Gostop::S_RECORD* record = chair.record();
    if (!record) return 0;
    // Each factor is converted first, so the multiplication itself is done in TavoInteger: score
    // 7, multiplier 2 and stake 100 give 1400.
    return TavoInteger(chair.score) * TavoInteger(chair.multTotal) * TavoInteger(record->betPerPoint);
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
    const std::string money = TavoLib::Ui::TavoNumber::ToNumber(
        stopMoney(*Core::Gostop::CoreMatgo::getInstance()).toString().c_str(), nullptr);
    // Without the font stake_ stays null and the question still opens.
    stake_ = GameParts::addLabel(background(), "스톱 시 " + money + "콩 획득",
                                 {24, engine::kBlack, engine::kWhite, 2, false}, {270, 170});
    return true;
}

}  // namespace Popup
