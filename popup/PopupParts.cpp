/*
 * Supplies the menu popups' background, title style and button order, and leaves the building to
 * GameParts, whose null results are passed on to the caller.
 */
#include "popup/PopupParts.h"

#include "engine/Widget.h"

namespace Popup::Parts {

engine::NineSliceSprite* addBackground(engine::Node* popup, engine::Size size, engine::Vec2 centre) {
    engine::NineSliceSprite* background = GameParts::addBox(popup, kBackgroundPicture, size);
    if (background) background->setPosition(centre);
    return background;
}

engine::Label* addTitle(engine::Node* parent, const std::string& text, float size, engine::Vec2 at) {
    return GameParts::addLabel(parent, text, {size, {0, 180, 245, 255}, engine::kWhite, 2}, at);
}

// The callback takes no sender, so a lambda that owns it drops the widget argument. It is called
// without a test, so onClick must not be empty.
engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          engine::Vec2 at, std::function<void()> onClick) {
    engine::Button* button = GameParts::addButton(
        parent, picture, title, at, [onClick = std::move(onClick)](engine::Widget*) { onClick(); });
    // Below the marks that sit on a button's shoulder.
    if (button) button->setLocalZOrder(1);
    return button;
}

}  // namespace Popup::Parts
