#pragma once
#include "engine/Input.h"
#include "popup/PopupBase.h"

namespace Popup {

// Asks for a store review between rounds: 0 later, 1 write a review.
class PopupReviewAD : public PopupBase {
public:
    enum Result : int { RESULT_LATER = 0, RESULT_REVIEW = 1 };

    // Null when a picture or the font cannot be loaded.
    static PopupReviewAD* create();
    bool init() override;

    void clickEvent_Button_Close();
    void clickEvent_Button_GoReview();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);
};

}  // namespace Popup
