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

// Escape and Backspace are the Android back key; listeners hear keys on release. Digits and
// letters run in order, so keyDigit and keyLetter can read them back.
enum class Key {
    Unknown,
    Back,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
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
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);

}  // namespace engine
