#pragma once
#include <array>

#include "data/InfoFile.h"
#include "engine/Node.h"
#include "engine/Widget.h"

namespace Popup {

// The row that chooses the opponent, in the menu and on the title: 기본 (the service's choice), 쉬움, 어려움,
// 고수. One picture per choice, the settings file's shown; a press moves on to the next choice and saves
// the file, so the next round is asked for it.
class OpponentChoice {
public:
    // The pictures as buttons of `parent`, centred at `at` and scaled; false when one cannot be loaded. The
    // buttons call back into this object, which must live as long as they do.
    bool attach(engine::Node* parent, engine::Vec2 at, float scale = 1.0f);
    void clickEvent_Button_Opponent();
    // Shows the picture of the settings file's choice.
    void show();

    // 0 to 3 in a ring.
    static int nextChoice(int choice);
    engine::Button* button(int choice) const { return buttons_[size_t(choice)]; }
    // The button of the choice shown (null before attach).
    engine::Button* shownButton() const;

private:
    std::array<engine::Button*, Data::InfoFile::kOpponentChoices> buttons_{};
};

}  // namespace Popup
