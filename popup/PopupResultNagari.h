#pragma once
#include "engine/Input.h"
#include "popup/PopupBase.h"

namespace Popup {

// A drawn round: told for a moment, then the popup reports code 0 by itself, or at once on Enter or
// Space. It has no buttons, and it keeps the back key from reaching the game screen while it shows.
class PopupResultNagari : public PopupBase {
public:
    enum Code : int { CODE_DONE = 0 };

    // Null without the box picture.
    static PopupResultNagari* create();
    bool init() override;

    // The end of the display time.
    void OnEffectCB();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);
};

}  // namespace Popup
