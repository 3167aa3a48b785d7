#pragma once
#include <string>

#include "engine/Types.h"

namespace engine {

// Mouse and fingers become touches in design points (y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

// Escape and Backspace are the Android back key; listeners hear keys on release. Digits and
// letters run in order, so keyDigit and keyLetter can read them back. BackTab is Tab with Shift.
enum class Key {
    Unknown,
    Back,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    BackTab,
    PageUp,
    PageDown,
    Digit0,
    Digit9 = Digit0 + 9,
    LetterA,
    LetterZ = LetterA + 25,
};

// 0..9 for a digit key, else -1.
int keyDigit(Key key);
// 'a'..'z' for a letter key, else 0.
char keyLetter(Key key);
Key digitKey(int digit);
Key letterKey(char letter);
// The key a script names: "0".."9", "a".."z", "enter", "space", "tab", "shift+tab", "left",
// "right", "up", "down", "pageup", "pagedown", "back" (or "escape"); Unknown for any other name.
Key namedKey(const std::string& name);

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
void keyPress(Key key);
// A mouse pointer resting at (x, y) with no button down; the widget under it shows its hover
// state. Touch screens never hover.
void hoverAt(float x, float y);
void hoverLeave();
// A turn of the mouse wheel over (x, y): positive `lines` away from the user (towards the top of a
// list), as the window system reports it.
void wheelAt(float x, float y, float lines);
// What the pointer looks like: a hand over a widget that would take a click, else the arrow.
enum class Cursor { Arrow, Hand };
Cursor pointerCursor();
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);

}  // namespace engine
