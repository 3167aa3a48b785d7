/*
 * Keeps an index into a button list that the caller passes in on each call, and parents one
 * outline shape to the button at that index. An arrow key steps the index and then calls show(),
 * which redraws the outline and moves it over. The list is not stored, so the index is checked
 * against its size at each use.
 */
#include "popup/ButtonFocus.h"

namespace Popup {
namespace {

constexpr engine::Color kFocusColor{255, 214, 0, 255};
constexpr float kFocusWidth = 4;
constexpr float kFocusMargin = 6;

}  // namespace

void ButtonFocus::show(const std::vector<engine::Button*>& buttons) {
    if (buttons.empty()) {
        if (marker_) marker_->removeFromParent(true);
        return;
    }
    // A list shorter than at the last call can leave the index past its end.
    if (index_ >= buttons.size()) index_ = 0;
    if (!marker_) marker_ = engine::Retained<engine::ShapeNode>(engine::ShapeNode::create());
    if (!marker_) return;
    engine::Button* focused = buttons[index_];
    const engine::Size size = focused->contentSize();
    marker_->clear();
    marker_->addRectOutline({-kFocusMargin, -kFocusMargin},
                            {size.width + kFocusMargin, size.height + kFocusMargin}, kFocusWidth,
                            kFocusColor);
    if (marker_->parent() == focused) return;
    marker_->removeFromParent(true);
    marker_->setAnchor({0, 0});
    marker_->setPosition(0, 0);
    focused->addChild(marker_.get(), 5);
}

bool ButtonFocus::onKey(engine::Key key, const std::vector<engine::Button*>& buttons) {
    const size_t count = buttons.size();
    switch (key) {
        case engine::Key::Left:
        case engine::Key::Up:
            // Adding count first keeps the unsigned value from wrapping below zero: with 3
            // buttons, index 0 gives (0 + 3 - 1) % 3 = 2.
            if (count) index_ = (index_ + count - 1) % count;
            break;
        case engine::Key::Right:
        case engine::Key::Down:
            if (count) index_ = (index_ + 1) % count;
            break;
        case engine::Key::Enter:
        case engine::Key::Space:
            if (index_ < count) buttons[index_]->click();
            return true;
        default:
            return false;
    }
    show(buttons);
    return true;
}

}  // namespace Popup
