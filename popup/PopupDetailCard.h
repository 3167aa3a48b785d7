#pragma once
#include "core/CoreMatgo.h"
#include "engine/Input.h"
#include "engine/Widget.h"
#include "popup/PopupBase.h"

namespace Popup {

// Both seats' captured cards laid out in rows with their points: the computer's half on top, the
// player's below. Built once from the engine's piles when opened; a touch anywhere, the back key,
// Enter or Space closes it (result 0).
class PopupDetailCard : public PopupBase {
public:
    static PopupDetailCard* create();
    bool init() override;

    void drawCard();
    void makeCard(int picture, engine::Vec2 position);
    void drawCardNumber(int number, engine::Vec2 position, bool points);
    void clickEvent_Button_Close(engine::Widget* sender);
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    // The distance between two pee cards for a pile of n cards.
    static float peeStep(int count);

private:
    void drawSeat(const Core::Gostop::S_CHAIR& seat, float base);
};

}  // namespace Popup
