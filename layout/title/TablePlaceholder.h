#pragma once
#include "engine/Widget.h"

namespace Layout::Title {

// What "start" opens until the game screen exists: a plain screen that says the table is coming.
// The back key goes back to the title.
class TablePlaceholder : public engine::Panel {
public:
    static TablePlaceholder* create();
    void onEnter() override;
};

}  // namespace Layout::Title
