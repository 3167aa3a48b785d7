#pragma once
#include "engine/Types.h"

namespace engine {

// Mouse and fingers become touches in design points (y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

// Escape and Backspace are the Android back key; listeners hear keys on release.
enum class Key { Unknown, Back, Enter, Space };

struct KeyEvent {
    Key key = Key::Unknown;
    bool consumed = false;
    // No listener behind this one hears the event.
    void consume() { consumed = true; }
};

// The global switch: while off, no touch or key reaches any node, and touches in progress are
// cancelled.
void setInputEnabled(bool enabled);
bool isInputEnabled();

// Test and script input, handled at the start of the next frame.
void tap(float x, float y);
void keyBack();
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);

}  // namespace engine
