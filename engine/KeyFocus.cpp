/*
 * Keeps track of the widget that holds the keyboard focus and draws a frame around it. The source
 * is asked for its list again at each step, so the focus is remembered both as a retained widget
 * and as a place, and the place serves when the widget has left the list. onKey moves the focus or
 * clicks, and show then settles on a widget that takes clicks and hangs the frame on it as a
 * child. The free function at the top puts a subtree's widgets into reading order.
 */
#include "engine/KeyFocus.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Color kFocusColor{255, 214, 0, 255};
constexpr float kFocusWidth = 4;
constexpr float kFocusMargin = 6;
constexpr int kFrameZOrder = 5;

// Depth first, a parent before its children. Widgets inside a focusable widget are listed as well.
void collect(Node* node, std::vector<Widget*>& out) {
    for (Node* child : node->children()) {
        if (auto* widget = dynamic_cast<Widget*>(child); widget && widget->isKeyFocusable())
            out.push_back(widget);
        collect(child, out);
    }
}

struct Placed {
    Widget* widget;
    Vec2 middle;
    float height;
};

// Measured in world space, so widgets under different parents compare. The height is the vertical
// distance between the middles of the bottom and top edges, and shrinks as a widget is turned on
// its side.
Placed placed(Widget* widget) {
    const Size size = widget->contentSize();
    const Affine world = widget->worldTransform();
    const Vec2 bottom = world.apply({size.width / 2, 0});
    const Vec2 top = world.apply({size.width / 2, size.height});
    return {widget, world.apply({size.width / 2, size.height / 2}), std::abs(top.y - bottom.y)};
}

}  // namespace

std::vector<Widget*> focusableWidgetsOf(Node* root) {
    std::vector<Widget*> found;
    if (!root) return found;
    collect(root, found);
    std::vector<Placed> all;
    for (Widget* widget : found) all.push_back(placed(widget));
    std::stable_sort(all.begin(), all.end(),
                     [](const Placed& a, const Placed& b) { return a.middle.y > b.middle.y; });
    std::vector<Widget*> ordered;
    // Each row is measured from its topmost widget, not from neighbour to neighbour, so a slanting
    // line of widgets cannot run together into one row. With heights of 40 and middles at y 100,
    // 95 and 60, the first two share a row (5 < 20) and the third starts the next (40).
    for (size_t first = 0; first < all.size();) {
        size_t end = first + 1;
        while (end < all.size() &&
               all[first].middle.y - all[end].middle.y < std::min(all[first].height, all[end].height) / 2)
            ++end;
        std::stable_sort(all.begin() + long(first), all.begin() + long(end),
                         [](const Placed& a, const Placed& b) { return a.middle.x < b.middle.x; });
        for (size_t i = first; i < end; ++i) ordered.push_back(all[i].widget);
        first = end;
    }
    return ordered;
}

std::vector<Widget*> KeyFocus::widgets() const {
    return source_ ? source_() : std::vector<Widget*>{};
}

size_t KeyFocus::placeIn(const std::vector<Widget*>& list) const {
    const auto at = std::find(list.begin(), list.end(), focused_.get());
    // The remembered place can lie past the end of a list that has shrunk; callers wrap it.
    return at != list.end() ? size_t(at - list.begin()) : place_;
}

size_t KeyFocus::index() const {
    return placeIn(widgets());
}

// Needs a place inside the list. Widget and place are set together so that they agree.
void KeyFocus::focusAt(const std::vector<Widget*>& list, size_t at) {
    place_ = at;
    focused_ = Retained<Widget>(list[at]);
}

void KeyFocus::focusOn(const Widget* widget) {
    const std::vector<Widget*> list = widgets();
    const auto at = std::find(list.begin(), list.end(), widget);
    if (at == list.end()) return;
    focusAt(list, size_t(at - list.begin()));
    show();
}

void KeyFocus::show() {
    const std::vector<Widget*> list = widgets();
    Widget* target = nullptr;
    size_t from = placeIn(list);
    // A widget that gave way to another in its place (a switch's on and off pictures) hands the
    // focus to that one.
    if (focused_ && !focused_->takesClicks()) {
        const Vec2 middle = placed(focused_.get()).middle;
        for (size_t at = 0; at < list.size(); ++at) {
            const Vec2 other = placed(list[at]).middle;
            // Middles less than one unit apart on both axes count as the same spot.
            if (list[at]->takesClicks() && std::abs(other.x - middle.x) < 1 &&
                std::abs(other.y - middle.y) < 1)
                from = at;
        }
    }
    // Starts at the focus itself and wraps once around: place 5 in a list of 3 starts at 2. An
    // empty list skips the loop, and with it the division by zero.
    for (size_t tried = 0; tried < list.size() && !target; ++tried) {
        const size_t at = (from + tried) % list.size();
        if (list[at]->takesClicks()) {
            // Not yet on stage, nothing takes clicks: the first place stays where it was put.
            focusAt(list, at);
            target = list[at];
        }
    }
    // The focus has been set by now even if the frame stays hidden, so the first key has a place
    // to show.
    if (!target || (hiddenUntilKey_ && !keyed_)) {
        if (marker_) marker_->removeFromParent(true);
        return;
    }
    if (!marker_) marker_ = Retained<ShapeNode>(ShapeNode::create());
    if (!marker_) return;
    const Size size = target->contentSize();
    // Drawn anew each time, as the target's size may differ. A 100 x 40 widget gets a frame from
    // (-6, -6) to (106, 46).
    marker_->clear();
    marker_->addRectOutline({-kFocusMargin, -kFocusMargin},
                            {size.width + kFocusMargin, size.height + kFocusMargin}, kFocusWidth,
                            kFocusColor);
    if (marker_->parent() == target) return;
    marker_->removeFromParent(true);
    marker_->setAnchor({0, 0});
    marker_->setPosition(0, 0);
    target->addChild(marker_.get(), kFrameZOrder);
}

void KeyFocus::step(int direction) {
    const std::vector<Widget*> list = widgets();
    const long count = long(list.size());
    const long from = long(placeIn(list));
    for (long tried = 1; tried <= count; ++tried) {
        // The second remainder is for steps below zero: from 0 back by one in a list of 4, -1
        // becomes 3. The last try comes back to the starting place.
        const long at = ((from + direction * tried) % count + count) % count;
        if (list[size_t(at)]->takesClicks()) {
            focusAt(list, size_t(at));
            return;
        }
    }
}

bool KeyFocus::onKey(Key key) {
    int direction = 0;
    switch (key) {
        case Key::Tab:
        case Key::Right:
        case Key::Down:
            direction = 1;
            break;
        case Key::BackTab:
        case Key::Left:
        case Key::Up:
            direction = -1;
            break;
        case Key::Enter:
        case Key::Space:
            break;
        default:
            return false;
    }
    // With nothing to focus, the key is left for other listeners.
    if (widgets().empty()) return false;
    // On a screen the first focus key only shows where the frame is.
    if (hiddenUntilKey_ && !keyed_) {
        keyed_ = true;
        show();
        return true;
    }
    if (direction != 0) {
        step(direction);
        show();
        return true;
    }
    // Moves the focus off a widget that no longer takes clicks, so that the click lands on the one
    // in the frame.
    show();
    // The local reference keeps the widget alive through its own click, which may remove it or
    // move the focus.
    if (Retained<Widget> widget = focused_; widget && widget->takesClicks()) {
        widget->click();
        show();  // the press may have hidden or switched off what it pressed
    }
    return true;
}

}  // namespace engine
