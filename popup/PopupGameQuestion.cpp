/*
 * Builds the box that game questions share and gathers their answer buttons. The derived
 * question's init calls initFrame first, because that sets the box every later button and card is
 * parented to. Buttons are kept in the order they are added, which is the index order of
 * answerButton().
 */
#include "popup/PopupGameQuestion.h"

#include "functions/Functions.h"

namespace Popup {

bool PopupGameQuestion::initFrame(const Frame& frame) {
    if (!PopupBase::init()) return false;
    background_ = GameParts::addBox(this, frame.picture, frame.size);
    if (!background_) return false;
    title_ = GameParts::addLabel(background_, frame.title, frame.titleStyle, frame.titleAt, frame.titleArea);
    Functions::Sound::playEffect("snd/game_popup.mp3");
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupGameQuestion::addAnswerButton(const char* picture, const std::string& title, engine::Vec2 at,
                                        ClickHandler onClick) {
    engine::Button* button = GameParts::addButton(background_, picture, title, at, std::move(onClick));
    if (!button) return;
    buttons_.push_back(button);
}

void PopupGameQuestion::addCardButton(engine::Sprite* card, engine::Vec2 at, float scale, int tag,
                                      ClickHandler onClick) {
    // A skipped card leaves no gap in buttons_, so the later buttons move down one index; the tag,
    // not the index, tells which card was pressed.
    if (!card) return;
    engine::Button* button =
        GameParts::addButton(background_, "img/menu/button_transparent.png", "", at, std::move(onClick));
    if (!button) return;
    button->setNineSlice(true);
    button->setContentSize(card->contentSize());
    button->setScale(scale);
    button->setTag(tag);
    // With its corner at the button's origin, the card exactly covers the button, which has just
    // taken the card's size. The scale sits on the button alone and reaches the card as its child.
    card->setAnchor({0, 0});
    card->setPosition(0, 0);
    button->addChild(card, 0);
    buttons_.push_back(button);
}

void PopupGameQuestion::addCard(engine::Sprite* card, engine::Vec2 at, float scale) {
    GameParts::addCard(background_, card, at, scale);
}

void PopupGameQuestion::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key == engine::Key::Back) event.consume();
}

}  // namespace Popup
