/*
 * Covers the screen with a dark layout while an advertisement runs: initWait() schedules the
 * derived class's showAd(), and endWait() later drops the callbacks and answers. waiting_ is true
 * from just before showAd() until the first end or the popup's exit, so a second end returns at
 * once. The closing delay runs as an action on the layout, which is found again by name.
 */
#include "popup/PopupAdWait.h"

#include "engine/Action.h"
#include "engine/Stage.h"
#include "engine/Widget.h"

namespace Popup {
namespace {

constexpr const char* kLayoutName = "layout";

}  // namespace

bool PopupAdWait::initWait(uint8_t opacity) {
    if (!PopupBase::init()) return false;
    engine::Panel* layout = engine::Panel::create();
    if (!layout) return false;
    const engine::Size visible = engine::visibleSize();
    const engine::Vec2 origin = engine::visibleOrigin();
    layout->setContentSize(visible);
    layout->setBackgroundColor({0, 0, 0, opacity});
    layout->setAnchor({0.5f, 0.5f});
    layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChildWithName(layout, 0, kLayoutName);
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    scheduleOnce("show_ad", 0.1f, [this](float) {
        // Set before showAd(), so that an end reported from within that call is still accepted by
        // endWait().
        waiting_ = true;
        showAd();
    });
    return true;
}

void PopupAdWait::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key == engine::Key::Back) event.consume();
}

void PopupAdWait::endWait(std::function<void()> then) {
    if (!waiting_) return;
    waiting_ = false;
    forgetAd();
    engine::Node* layout = childByName(kLayoutName);
    if (!layout) return;
    layout->runAction(engine::act::sequence({engine::act::delay(0.5f), engine::act::call([this, then] {
                                                 // Runs before the answer, because answering can
                                                 // remove this popup.
                                                 if (then) then();
                                                 answerOnce(0);
                                             })}));
}

void PopupAdWait::onExit() {
    // A popup taken away before its advertisement ended must not be called back.
    if (waiting_) forgetAd();
    waiting_ = false;
    PopupBase::onExit();
}

}  // namespace Popup
