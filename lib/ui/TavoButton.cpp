/*
 * Adds pressed and disabled pictures of its own to the engine's button. init() loads them once,
 * and draw() picks one by the current state; when there is none, the base button does the drawing.
 * Grey is a separate switch, kept by the base class, that applies to these pictures too.
 */
#include "lib/ui/TavoButton.h"

#include "engine/DrawList.h"
#include "engine/Sprite.h"
#include "lib/ui/TavoUi.h"

namespace TavoLib::Ui {

TavoButton* TavoButton::create() {
    return engine::makeAutoreleased<TavoButton>();
}

TavoButton* TavoButton::create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled) {
    return engine::makeAutoreleased<TavoButton>(normal, pressed, disabled);
}

TavoButton* TavoButton::createWithZipFile(const std::string& normal, const std::string& pressed,
                                          const std::string& disabled) {
    // Each frame covers its whole picture and is cached under its path, as is the picture itself,
    // so the button then finds the pictures by those names.
    for (const std::string* name : {&normal, &pressed, &disabled})
        if (!name->empty()) TavoUi::createSpriteFrameWithZipFile(*name);
    return create(normal, pressed, disabled);
}

bool TavoButton::init() {
    setTouchEnabled(true);
    return true;
}

bool TavoButton::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // Only the normal picture decides success; a null pressed or disabled picture sends draw() to
    // the base button.
    if (!engine::Button::init(normal)) return false;
    if (!pressed.empty()) pressed_ = engine::loadTexture(pressed);
    if (!disabled.empty()) disabled_ = engine::loadTexture(disabled);
    return true;
}

void TavoButton::setGray(bool gray) {
    setGrey(gray);
}

void TavoButton::draw(engine::DrawList& list, const engine::Affine& world, uint8_t opacity) {
    engine::Texture* state = nullptr;
    // Disabled is tested first, so a disabled button never shows its own pressed picture.
    if (!isEnabled())
        state = disabled_.get();
    else if (isPressed())
        state = pressed_.get();
    if (!state) {
        engine::Button::draw(list, world, opacity);
        return;
    }
    engine::Texture* texture = isGray() ? state->greyCopy() : state;
    // The tint goes on top of the grey copy as well, so colour and opacity still apply.
    engine::Color tint = color();
    tint.a = opacity;
    engine::drawWholePicture(list, world, texture, contentSize(), isNineSlice(), tint);
}

}  // namespace TavoLib::Ui
