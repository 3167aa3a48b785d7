#include "popup/PopupGameQChoice.h"

namespace Popup {

PopupGameQChoice* PopupGameQChoice::create(engine::Sprite* card1, engine::Sprite* card2) {
    return engine::makeAutoreleased<PopupGameQChoice>(card1, card2);
}

bool PopupGameQChoice::init(engine::Sprite* card1, engine::Sprite* card2) {
    if (!initFrame({"img/menu/popup_bg_02.png", kBoxSize, "카드를 선택하세요", {270, 205}})) return false;
    // Above the floor, whose cards (and the card just played or drawn) the player is choosing between.
    background()->setPosition(kBoxCentre);
    auto onClick = [this](engine::Widget* sender) { clickEvent_Button_Card(sender); };
    addCardButton(card1, {200, 92}, kCardScale, CODE_FIRST, onClick);
    addCardButton(card2, {340, 92}, kCardScale, CODE_SECOND, onClick);
    return true;
}

// If card1 is null, card2's button has index 0 yet still answers 1, because the tag decides and
// not the place. A null sender or another tag gives no answer.
void PopupGameQChoice::clickEvent_Button_Card(engine::Widget* sender) {
    if (sender && (sender->tag() == CODE_FIRST || sender->tag() == CODE_SECOND)) answerOnce(sender->tag());
}

}  // namespace Popup
