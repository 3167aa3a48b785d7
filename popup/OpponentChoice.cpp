/*
 * Stacks one picture button per choice at the same spot and leaves visible just the one whose
 * index equals the stored setting. A press writes the next index to the shared InfoFile, saves it
 * and calls show(), which reads the setting back, so the settings and not the buttons decide what
 * is seen.
 */
#include "popup/OpponentChoice.h"

#include <cstdio>
#include <string>

#include "popup/PopupParts.h"

namespace Popup {
namespace {

constexpr int kFirstPicture = 13;  // img/menu/menu_13.png is the service's choice

}  // namespace

bool OpponentChoice::attach(engine::Node* parent, engine::Vec2 at, float scale) {
    for (int choice = 0; choice < Data::InfoFile::kOpponentChoices; ++choice) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "img/menu/menu_%02d.png", kFirstPicture + choice);
        engine::Button* made =
            Parts::addButton(parent, picture, "", at, [this] { clickEvent_Button_Opponent(); });
        if (!made) return false;
        made->setScale(scale);
        buttons_[size_t(choice)] = made;
    }
    show();
    return true;
}

int OpponentChoice::nextChoice(int choice) {
    // Whatever lies outside the range goes to 0 as well as the last choice: 2 gives 3, while 3, -1
    // and 9 give 0.
    return choice >= 0 && choice < Data::InfoFile::kOpponentChoices - 1 ? choice + 1 : 0;
}

void OpponentChoice::clickEvent_Button_Opponent() {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    settings->setOpponent(nextChoice(settings->getOpponent()));
    settings->save();
    show();
}

engine::Button* OpponentChoice::shownButton() const {
    for (engine::Button* button : buttons_) {
        if (button && button->isVisible()) return button;
    }
    return buttons_[0];
}

void OpponentChoice::show() {
    const int chosen = Data::InfoFile::getInstance()->getOpponent();
    for (int choice = 0; choice < Data::InfoFile::kOpponentChoices; ++choice) {
        if (buttons_[size_t(choice)]) buttons_[size_t(choice)]->setVisible(choice == chosen);
    }
}

}  // namespace Popup
