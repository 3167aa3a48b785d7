/*
 * Asks for one of two cards by making the cards themselves the buttons; both share one handler,
 * which tells them apart by tag.
 */
#include "popup/PopupGameQChoice.h"

namespace Popup {

PopupGameQChoice* PopupGameQChoice::create(engine::Sprite* card1, engine::Sprite* card2) {
    return engine::makeAutoreleased<PopupGameQChoice>(card1, card2);
}

bool PopupGameQChoice::init(engine::Sprite* card1, engine::Sprite* card2) {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 320}, "카드를 선택하세요", {270, 260}})) return false;
    auto onClick = [this](engine::Widget* sender) { clickEvent_Button_Card(sender); };
    addCardButton(card1, {170, 140}, 0.8f, CODE_FIRST, onClick);
    addCardButton(card2, {370, 140}, 0.8f, CODE_SECOND, onClick);
    return true;
}

// If card1 is null, card2's button has index 0 yet still answers 1, because the tag decides and
// not the place. A null sender or another tag gives no answer.
void PopupGameQChoice::clickEvent_Button_Card(engine::Widget* sender) {
    if (sender && (sender->tag() == CODE_FIRST || sender->tag() == CODE_SECOND)) answerOnce(sender->tag());
}

}  // namespace Popup
