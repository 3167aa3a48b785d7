#pragma once
#include "engine/Input.h"
#include "engine/Label.h"
#include "popup/PopupBase.h"

namespace Popup {

// The help page: missions, the 100x item and the backup warning. Answers 0.
class PopupAbout : public PopupBase {
public:
    static const char* const kHelpText;

    // Null when a picture or the font cannot be loaded.
    static PopupAbout* create();
    bool init() override;

    void clickEvent_Button_OK();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    engine::Label* helpLabel() const { return help_; }

private:
    engine::Label* help_ = nullptr;
};

}  // namespace Popup
