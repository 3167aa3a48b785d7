/*
 * Fills the visible area with a green panel and sets two centred lines of text on it, 60 points to
 * either side of the middle.
 */
#include "app/StartLayout.h"

#include "engine/Label.h"
#include "engine/Stage.h"

namespace App {

StartLayout* StartLayout::create() {
    return engine::makeAutoreleased<StartLayout>();
}

void StartLayout::onEnter() {
    engine::Panel::onEnter();
    if (childCount() > 0) return;  // built on the first entry only
    engine::Size size = engine::visibleSize();
    setContentSize(size);
    setBackgroundColor({28, 102, 58, 255});
    // A label that cannot be made is left out. If both fail, the panel stays childless and the
    // next entry tries again. On a 720 x 1280 canvas this one sits at (360, 700).
    if (engine::Label* name = engine::Label::create("맞고", "fonts/font.ttf", 96)) {
        name->setTextColor({255, 236, 200, 255});
        name->enableOutline({59, 30, 30, 255}, 3);
        name->enableShadow({0, 0, 0, 255}, {2, -2});
        name->setPosition(size.width / 2, size.height / 2 + 60);
        addChild(name);
    }
    if (engine::Label* note = engine::Label::create("판을 까는 중입니다", "fonts/font.ttf", 32)) {
        note->setTextColor({255, 255, 255, 255});
        note->setPosition(size.width / 2, size.height / 2 - 60);
        addChild(note);
    }
}

}  // namespace App
