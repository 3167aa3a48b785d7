/*
 * Shows the drawn-round text in a box and ends without needing a choice. A timed action and the
 * Enter or Space key both lead to OnEffectCB, so whichever comes first gives the answer through
 * answerOnce.
 */
#include "popup/PopupResultNagari.h"

#include "engine/Action.h"
#include "functions/Functions.h"
#include "popup/PopupGameParts.h"

namespace Popup {

PopupResultNagari* PopupResultNagari::create() {
    return engine::makeAutoreleased<PopupResultNagari>();
}

bool PopupResultNagari::init() {
    if (!PopupBase::init()) return false;
    engine::NineSliceSprite* box = GameParts::addBox(this, "img/menu/popup_bg_01.png", {540, 300});
    if (!box) return false;
    const GameParts::TextStyle title{28, {222, 255, 0, 255}, {170, 200, 50, 255}, 1, true};
    GameParts::TextStyle body = title;
    body.size = 24;
    GameParts::addLabel(box, "나가리", title, {270, 250});
    GameParts::addLabel(box, "이번판은 무효판입니다.\n자동으로 다음판은 2배가 적용됩니다.", body, {270, 130},
                        {460, 120});
    Functions::Sound::playEffect("snd/game_nagari.mp3");
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    // The answer comes about 1.6 s after opening: 1.5 s of waiting, then the 0.1 s fade, then the
    // call.
    runAction(engine::act::sequence({engine::act::delay(1.5f), engine::act::fadeTo(0.1f, 255),
                                     engine::act::call([this] { OnEffectCB(); })}));
    return true;
}

void PopupResultNagari::OnEffectCB() {
    answerOnce(CODE_DONE);
}

void PopupResultNagari::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    // Other keys return before consume, so this listener leaves them to whoever else listens.
    if (key != engine::Key::Back && key != engine::Key::Enter && key != engine::Key::Space) return;
    event.consume();
    // Enter or Space goes on without waiting; the back key is only kept from the table.
    if (key != engine::Key::Back) OnEffectCB();
}

}  // namespace Popup
