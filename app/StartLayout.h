#pragma once
#include "engine/Widget.h"

namespace App {

// The first main layout until the title screen exists: the table cloth and the game's name.
class StartLayout : public engine::Panel {
public:
    static StartLayout* create();
    void onEnter() override;
};

}  // namespace App
