/*
 * Supplies the lost round's look to the shared result popup and adds its two buttons. initScore
 * has to succeed first, because it builds the box the buttons go into. Both handlers end in the
 * shared press, which reports this popup's own codes.
 */
#include "popup/PopupResultLose.h"

#include <string>

#include "data/InfoData.h"
#include "lib/ui/TavoNumber.h"

namespace Popup {

PopupResultLose* PopupResultLose::create() {
    return engine::makeAutoreleased<PopupResultLose>();
}

bool PopupResultLose::init() {
    Data::InfoData* info = Data::InfoData::getInstance();
    // A balance of exactly 0 already counts as broke, which picks the taller box, the other stamp
    // and the tip notice.
    const bool broke = info->getPlayerRecord()->money <= 0;
    const std::string notice =
        "개평 " + TavoLib::Ui::TavoNumber::ToMoney(info->getTipMoney().toString().c_str(), 2, "콩") +
        "을 받았습니다.";
    const Look look{{222, 50, 50, 255},           "-",
                    {100, 100, 100, 255},         "img/game/game_stamp_02.png",
                    "img/game/game_stamp_03.png", "snd/game_lose.mp3"};
    if (!initScore(look, broke, notice)) return false;
    stop_ = addResultButton("img/menu/button_02.png", "그만", GameParts::kLeftButtonAt, 1,
                            &PopupResultLose::clickEvent_Button_Stop);
    continue_ = addResultButton("img/menu/button_03.png", "계속", GameParts::kRightButtonAt, 1,
                                &PopupResultLose::clickEvent_Button_Continue);
    // Playing on is what most answer: the keyboard starts there.
    keyFocus().focusOn(continue_);
    return true;
}

}  // namespace Popup
