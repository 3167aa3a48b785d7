#pragma once
#include <cstddef>
#include <vector>

#include "engine/Input.h"
#include "engine/ShapeNode.h"
#include "engine/Widget.h"

namespace Popup {

// The keyboard's way through a popup's buttons: a frame marks the focused one, the arrow keys
// move it (wrapping at either end) and Enter or Space presses it as a touch would.
class ButtonFocus {
public:
    // Puts the frame on the focused button (the first, until a key moves it).
    void show(const std::vector<engine::Button*>& buttons);
    // True when the key was one of the focus keys, which then stop at the popup.
    bool onKey(engine::Key key, const std::vector<engine::Button*>& buttons);
    size_t index() const { return index_; }
    engine::Node* marker() const { return marker_.get(); }

private:
    size_t index_ = 0;
    engine::Retained<engine::ShapeNode> marker_;
};

}  // namespace Popup
