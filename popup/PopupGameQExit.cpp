/*
 * Builds the box with staying on the left and leaving on the right, and turns the back key, which
 * the shared question only consumes, into an answer.
 */
#include "popup/PopupGameQExit.h"

namespace Popup {

PopupGameQExit* PopupGameQExit::create() {
    return engine::makeAutoreleased<PopupGameQExit>();
}

bool PopupGameQExit::init() {
    Frame frame{
        "img/menu/popup_bg_01.png", {540, 300}, "게임을 포기하고\n타이틀로 이동하시겠습니까?", {270, 200}};
    frame.titleStyle = {24, engine::kBlack, engine::kWhite, 2, false};
    // Wrapping at 460 leaves 40 on each side of the 540 wide box.
    frame.titleArea = {460, 120};
    if (!initFrame(frame)) return false;
    // The pictures stand the other way round here: staying is the inviting answer.
    addAnswerButtons<PopupGameQExit>(
        {"img/menu/button_03.png", "아니요", &PopupGameQExit::clickEvent_Button_No},
        {"img/menu/button_02.png", "예", &PopupGameQExit::clickEvent_Button_Yes});
    return true;
}

void PopupGameQExit::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    // The base runs first, so the focus keys still work and Back is consumed before it answers.
    PopupGameQuestion::onKeyReleased(key, event);
    if (key == engine::Key::Back) answerOnce(CODE_NO);
}

}  // namespace Popup
