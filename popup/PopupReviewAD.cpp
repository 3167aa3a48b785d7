/*
 * Builds a two-button question box and turns each way out of it into a result code. The text and
 * both buttons are required, so init fails if one of them cannot be made. The sound and the key
 * listener come last, so a popup that fails to build makes no noise and listens to no keys.
 */
#include "popup/PopupReviewAD.h"

#include "functions/Functions.h"
#include "popup/PopupParts.h"

namespace Popup {

PopupReviewAD* PopupReviewAD::create() {
    return engine::makeAutoreleased<PopupReviewAD>();
}

bool PopupReviewAD::init() {
    if (!PopupBase::init()) return false;
    engine::NineSliceSprite* background = Parts::addBackground(this, {540, 300}, {360, 800});
    if (!background) return false;
    engine::Label* text = GameParts::addLabel(
        background, "'맞고'가\n보다 나은 서비스를\n제공해드릴 수 있도록\n\n리뷰를 남겨주시는 건 어떤가요? ^^",
        {24, engine::kBlack}, {270, 200});
    if (!text) return false;
    text->setAlignment(engine::HAlign::Center, engine::VAlign::Center);
    // The left button is made first, and if that fails the right one is not tried.
    if (!Parts::addButton(background, Parts::kLeftButtonPicture, "다음에", {150, 75},
                          [this] { clickEvent_Button_Close(); }) ||
        !Parts::addButton(background, Parts::kRightButtonPicture, "리뷰쓰기", {390, 75},
                          [this] { clickEvent_Button_GoReview(); }))
        return false;
    Functions::Sound::playEffect(Parts::kPopupSound);
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupReviewAD::clickEvent_Button_Close() {
    answerOnce(RESULT_LATER);
}

void PopupReviewAD::clickEvent_Button_GoReview() {
    answerOnce(RESULT_REVIEW);
}

// Back has the same result as the later button and is consumed, so it goes no further. Other keys
// are ignored here and left unconsumed.
void PopupReviewAD::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key != engine::Key::Back) return;
    event.consume();
    answerOnce(RESULT_LATER);
}

}  // namespace Popup
