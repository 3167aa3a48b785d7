/*
 * Puts up a single screen: a panel as large as the visible area, with a message naming the folder,
 * run as the only scene. The panel takes the tap that quits.
 */
#include "app/FolderInUse.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Widget.h"

namespace App {

bool FolderInUse::onLaunch() {
    engine::Scene* scene = engine::Scene::create();
    engine::Panel* screen = engine::Panel::create();
    // Without a scene or panel there is nothing to tap, so the launch fails.
    if (!scene || !screen) return false;
    const engine::Size size = engine::visibleSize();
    screen->setAnchor({0, 0});
    screen->setContentSize(size);
    screen->setBackgroundColor({24, 60, 40, 255});
    screen->setTouchEnabled(true);
    screen->setClickCallback([](engine::Widget*) { engine::quit(); });
    scene->addChild(screen);
    const std::string text =
        "이미 실행 중인 게임이 이 폴더를 쓰고 있습니다.\n" + folder_ +
        "\n\n그 게임을 끝낸 뒤 다시 시작하거나\n--data-dir 로 다른 폴더를 고르세요.\n\n(누르면 닫힙니다)";
    // On a 720 x 1280 canvas the text box is 640 x 640. If no label can be made, the bare panel
    // still runs and a tap still quits.
    if (engine::Label* label =
            engine::Label::create(text, "fonts/font.ttf", 32, {size.width - 80, size.height / 2},
                                  engine::HAlign::Center, engine::VAlign::Center)) {
        label->setName("folder-in-use");
        label->setPosition(size.width / 2, size.height / 2);
        screen->addChild(label);
    }
    engine::runScene(scene);
    return true;
}

}  // namespace App
