#include "popup/PopupParts.h"

namespace Popup::Parts {

engine::NineSliceSprite* addBackground(engine::Node* parent, engine::Size size, engine::Vec2 centre) {
    engine::NineSliceSprite* background = engine::NineSliceSprite::create(kBackgroundPicture);
    if (!background) return nullptr;
    background->setContentSize(size);
    background->setAnchor({0.5f, 0.5f});
    background->setPosition(centre);
    parent->addChild(background, 0);
    return background;
}

engine::Label* makeTitle(const std::string& text, float size) {
    engine::Label* title = engine::Label::create(text, kFont, size);
    if (!title) return nullptr;
    title->setTextColor(kTitleColour);
    title->enableOutline(engine::kWhite, 2);
    title->setAnchor({0.5f, 0.5f});
    return title;
}

void styleButtonTitle(engine::Button* button, const std::string& text, float size) {
    engine::Label* title = button->setTitle(text, kFont, size);
    if (!title) return;
    title->setTextColor(engine::kWhite);
    title->enableOutline({170, 170, 170, 255}, 1);
    title->enableShadow(engine::kBlack, {2, -2});
}

engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          float titleSize, engine::Vec2 at, std::function<void()> onClick) {
    engine::Button* button = engine::Button::create(picture);
    if (!button) return nullptr;
    button->setAnchor({0.5f, 0.5f});
    button->setPosition(at);
    button->setClickCallback([onClick = std::move(onClick)](engine::Widget*) { onClick(); });
    parent->addChild(button, 1);
    if (!title.empty()) styleButtonTitle(button, title, titleSize);
    return button;
}

}  // namespace Popup::Parts
