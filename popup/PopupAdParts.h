#pragma once
#include <functional>

#include "engine/Input.h"
#include "engine/Node.h"

namespace Popup::Parts {

inline constexpr const char* kAdLayoutName = "layout";
inline constexpr float kAdStartDelay = 0.1f;
inline constexpr float kAdEndDelay = 0.5f;

// The screen-sized black layout under an advertisement popup, at `opacity`, named "layout";
// false when it cannot be made.
bool addAdLayout(engine::Node* popup, uint8_t opacity);
// Runs `then` on the popup's "layout" after the end delay.
void afterAdEnds(engine::Node* popup, std::function<void()> then);
// The back key is taken and does nothing while an advertisement runs.
void swallowBackKey(engine::Key key, engine::KeyEvent& event);

}  // namespace Popup::Parts
