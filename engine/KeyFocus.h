#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/ShapeNode.h"
#include "engine/Widget.h"

namespace engine {

// The keyboard's way through the widgets of a screen or a popup: a frame marks the focused one,
// Tab, Right and Down move it on and Shift-Tab, Left and Up back (wrapping at either end), and
// Enter or Space clicks it as a touch would. Widgets that would take no click now (hidden,
// disabled, touch-off) are stepped over and never hold the frame.
class KeyFocus {
public:
    // The widgets in focus order, asked afresh at every key, since what can be pressed changes.
    using Source = std::function<std::vector<Widget*>()>;
    void setSource(Source source) { source_ = std::move(source); }
    // A screen's frame stays hidden until a focus key is pressed there; a popup's shows at once.
    void setHiddenUntilKey(bool hidden) { hiddenUntilKey_ = hidden; }

    // Puts the frame on the focused widget, or on the next one that takes clicks when it no
    // longer does; takes the frame away when none does.
    void show();
    // Focuses `widget` when the source holds it.
    void focusOn(const Widget* widget);
    // True when the key was one of the focus keys and there are widgets to focus (the key then
    // should stop here).
    bool onKey(Key key);

    // The focused widget's place in the source's order.
    size_t index() const;
    Widget* focused() const { return focused_.get(); }
    Node* marker() const { return marker_.get(); }

private:
    std::vector<Widget*> widgets() const;
    // The focused widget's place in `list`, else the place it last had there.
    size_t placeIn(const std::vector<Widget*>& list) const;
    void focusAt(const std::vector<Widget*>& list, size_t at);
    void step(int direction);
    Source source_;
    Retained<Widget> focused_;
    size_t place_ = 0;
    bool hiddenUntilKey_ = false;
    bool keyed_ = false;
    Retained<ShapeNode> marker_;
};

// The key-focusable widgets of `root`'s subtree in reading order: rows from the top, each from
// the left (widgets whose middles lie within half a height of each other share a row).
std::vector<Widget*> focusableWidgetsOf(Node* root);

}  // namespace engine
