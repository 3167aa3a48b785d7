#include "popup/PopupParts.h"

#include "engine/Action.h"
#include "engine/Stage.h"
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

engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          engine::Vec2 at, std::function<void()> onClick) {
    engine::Button* button = GameParts::addButton(parent, picture, title, at,
                                                  [onClick = std::move(onClick)](engine::Widget*) { onClick(); });
    // Below the marks that sit on a button's shoulder.
    if (button) button->setLocalZOrder(1);
    return button;
}

bool addAdLayout(engine::Node* popup, uint8_t opacity) {
    engine::Panel* layout = engine::Panel::create();
    if (!layout) return false;
    const engine::Size visible = engine::visibleSize();
    const engine::Vec2 origin = engine::visibleOrigin();
    layout->setContentSize(visible);
    layout->setBackgroundColor({0, 0, 0, opacity});
    layout->setAnchor({0.5f, 0.5f});
    layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    popup->addChildWithName(layout, 0, kAdLayoutName);
    return true;
}

void afterAdEnds(engine::Node* popup, std::function<void()> then) {
    engine::Node* layout = popup->childByName(kAdLayoutName);
    if (!layout) return;
    layout->runAction(
        engine::act::sequence({engine::act::delay(kAdEndDelay), engine::act::call(std::move(then))}));
}

void swallowBackKey(engine::Key key, engine::KeyEvent& event) {
    if (key == engine::Key::Back) event.consume();
}

}  // namespace Popup::Parts
