#pragma once
#include "app/StartLayout.h"

namespace App {

// The first main layout until the title screen exists: the start screen with a message popup
// over it, so that the popup host, the popup and its rich text can be seen working.
class DemoLayout : public StartLayout {
public:
    static DemoLayout* create();
    void onEnter() override;

private:
    void onCallback_PopupCommon(engine::Node* popup, int result);
    bool shown_ = false;
};

}  // namespace App
