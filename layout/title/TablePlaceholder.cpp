/*
 * Shows three centred lines of text on a plain background and waits for the back key. Entering the
 * panel fills it once and registers the key listener, whose handler swaps this layout for a newly
 * created title.
 */
#include "layout/title/TablePlaceholder.h"

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "layout/title/LayoutTitle.h"
#include "manager/LayoutManager.h"

namespace Layout::Title {

TablePlaceholder* TablePlaceholder::create() {
    return engine::makeAutoreleased<TablePlaceholder>();
}

void TablePlaceholder::onEnter() {
    engine::Panel::onEnter();
    // A panel that already has children was filled by an earlier entry; going on would double its
    // labels and its key listener.
    if (childCount() > 0) return;
    const engine::Size size = engine::visibleSize();
    setContentSize(size);
    setBackgroundColor({28, 102, 58, 255});
    const struct {
        const char* text;
        float size;
        float y;
    } lines[] = {{"판을 까는 중입니다", 56, size.height / 2 + 60},
                 {"게임 화면이 곧 열립니다.", 32, size.height / 2 - 30},
                 {"뒤로 가기를 누르면 타이틀로 돌아갑니다.", 26, 120}};
    for (const auto& line : lines) {
        if (engine::Label* label = engine::Label::create(line.text, "fonts/font.ttf", line.size)) {
            label->setTextColor({255, 236, 200, 255});
            label->setAnchor({0.5f, 0.5f});
            label->setPosition(size.width / 2, line.y);
            addChild(label);
        }
    }
    addKeyListener([](engine::Key key, engine::KeyEvent& event) {
        if (key != engine::Key::Back) return;
        event.consume();
        Manager::LayoutManager::getInstance()->replaceLayout(LayoutTitle::create());
    });
}

}  // namespace Layout::Title
