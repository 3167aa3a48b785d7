/*
 * Lays the in-game menu out as a column of rows in one box and ties each row to a change of the
 * settings, a further popup or an answer. A press on a setting writes to Data::InfoFile and then
 * calls settingMenu, which shows the picture that fits the new value. Closing and leaving both go
 * through closeWith, which saves the settings before it answers.
 */
#include "popup/PopupMenu.h"

#include <cstdio>

#include "data/InfoFile.h"
#include "functions/Functions.h"
#include "manager/PopupManager.h"
#include "popup/PopupAbout.h"
#include "popup/PopupGRAC.h"
#include "popup/PopupParts.h"

namespace Popup {
namespace {

// The rows stand 90 apart, from 745 down to 115, and kRowX is half the box width, so a new row
// means moving its neighbours or making the box taller.
constexpr engine::Size kBackgroundSize{536, 850};
constexpr float kRowX = 268;
constexpr float kOpponentY = 745;
constexpr float kSoundY = 655;
constexpr float kVibrationY = 565;
constexpr float kSpeedY = 475;
constexpr float kColorY = 385;
constexpr float kAboutY = 295;
constexpr float kGRACY = 205;
constexpr float kExitY = 115;

// Row pictures are numbered with two digits: 4 gives "img/menu/menu_04.png".
std::string rowPicture(int number) {
    char path[32];
    std::snprintf(path, sizeof path, "img/menu/menu_%02d.png", number);
    return path;
}

}  // namespace

PopupMenu* PopupMenu::create(bool colourEnabled) {
    return engine::makeAutoreleased<PopupMenu>(colourEnabled);
}

bool PopupMenu::init(bool colourEnabled) {
    if (!PopupBase::init()) return false;
    background_ = Parts::addBackground(this, kBackgroundSize, {360, 640});
    if (!background_) return false;
    auto row = [this](int picture, float y, void (PopupMenu::*handler)()) {
        return Parts::addButton(background_, rowPicture(picture).c_str(), "", {kRowX, y},
                                [this, handler] { (this->*handler)(); });
    };
    // Both states of a switch stand at the same place with the same handler; settingMenu hides
    // one, so a press always lands on the visible one.
    sound_ = {row(1, kSoundY, &PopupMenu::clickEvent_Button_Sound),
              row(2, kSoundY, &PopupMenu::clickEvent_Button_Sound)};
    vibration_ = {row(3, kVibrationY, &PopupMenu::clickEvent_Button_Vibration),
                  row(4, kVibrationY, &PopupMenu::clickEvent_Button_Vibration)};
    // Speeds 1 to 5 take pictures 5 to 9 and share one place, like the switches above.
    for (int speed = 1; speed <= kSpeedCount; ++speed)
        speed_[size_t(speed - 1)] = row(4 + speed, kSpeedY, &PopupMenu::clickEvent_Button_Speed);
    color_ = row(10, kColorY, &PopupMenu::clickEvent_Button_Color);
    engine::Button* about = row(11, kAboutY, &PopupMenu::clickEvent_Button_About);
    engine::Button* grac = row(12, kGRACY, &PopupMenu::clickEvent_Button_GRAC);
    engine::Button* exit = row(0, kExitY, &PopupMenu::clickEvent_Button_Exit);
    engine::Button* close = engine::Button::create("img/menu/button_close.png");
    // Every button is checked before the first use below, since close, color_ and the pictures
    // settingMenu toggles are dereferenced without another test.
    for (engine::Button* button :
         {sound_[0], sound_[1], vibration_[0], vibration_[1], color_, about, grac, exit, close})
        if (!button) return false;
    for (engine::Button* button : speed_)
        if (!button) return false;
    close->setPosition(kBackgroundSize.width - 38, kBackgroundSize.height - 40);
    close->setClickCallback([this](engine::Widget*) { clickEvent_Button_Close(); });
    background_->addChild(close, 0);
    color_->setEnabled(colourEnabled);
    if (!opponent_.attach(background_, {kRowX, kOpponentY})) return false;
    settingMenu();
    // The keyboard starts on the first row (its shown picture), not on the close mark above it.
    keyFocus().focusOn(opponent_.shownButton());
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

// Speed 3 has no case of its own: it reaches 4 through the default, together with values out of
// range. That fits settingMenu, which shows such a value as speed 3, so the press moves on from
// the picture the player sees.
int PopupMenu::nextSpeed(int speed) {
    switch (speed) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 4:
            return 5;
        case 5:
            return 1;
        default:
            return 4;
    }
}

// Colour 5 is accepted but never produced here: 3 gives 4, while 4 and 5 both give 1. A value such
// as 0 or 6 comes back unchanged.
int PopupMenu::nextColor(int colour) {
    if (colour < 1 || colour > 5) return colour;
    return colour >= 4 ? 1 : colour + 1;
}

// The effect volume is set again after the switch is flipped, so the change is heard at once and
// not only when the menu closes.
void PopupMenu::clickEvent_Button_Sound() {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    settings->setSoundsEnabled(!settings->isSoundsEnabled());
    Functions::Sound::setEffectVolume(settings->getSoundVolume());
    settingMenu();
}

void PopupMenu::clickEvent_Button_Vibration() {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    settings->setVibrationEnabled(!settings->isVibrationEnabled());
    settingMenu();
}

void PopupMenu::clickEvent_Button_Speed() {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    settings->setSpeed(nextSpeed(settings->getSpeed()));
    settingMenu();
}

void PopupMenu::clickEvent_Button_Color() {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    settings->setColor(nextColor(settings->getColor()));
    settingMenu();
    // The board repaints while the menu stays: this answer leaves the input gate open.
    final(RESULT_COLOR);
}

// The page opens through the popup manager and the menu gives no answer, so it is still there
// afterwards; if the page cannot be created, the press does nothing.
void PopupMenu::clickEvent_Button_About() {
    if (PopupAbout* about = PopupAbout::create()) Manager::PopupManager::getInstance()->addPopup(about);
}

void PopupMenu::clickEvent_Button_GRAC() {
    if (PopupGRAC* grac = PopupGRAC::create()) Manager::PopupManager::getInstance()->addPopup(grac);
}

void PopupMenu::clickEvent_Button_Exit() {
    closeWith(RESULT_EXIT);
}

void PopupMenu::clickEvent_Button_Close() {
    closeWith(RESULT_CLOSE);
}

// The gate is tested before saving, so a second press after the answer neither writes the settings
// again nor reports another result.
void PopupMenu::closeWith(int result) {
    if (!isAcceptingInput()) return;
    Data::InfoFile::getInstance()->save();
    answerOnce(result);
}

// Needs all switch and speed buttons in place, so init calls it only after its null checks. It
// only changes visibility and never writes to the settings.
void PopupMenu::settingMenu() {
    const Data::InfoFile* settings = Data::InfoFile::getInstance();
    const bool sound = settings->isSoundsEnabled();
    sound_[0]->setVisible(sound);
    sound_[1]->setVisible(!sound);
    const bool vibration = settings->isVibrationEnabled();
    vibration_[0]->setVisible(vibration);
    vibration_[1]->setVisible(!vibration);
    int speed = settings->getSpeed();
    // A stored speed out of range would otherwise hide all five pictures and leave the row with
    // nothing to press.
    if (speed < 1 || speed > kSpeedCount) speed = 3;
    for (int k = 1; k <= kSpeedCount; ++k) speed_[size_t(k - 1)]->setVisible(k == speed);
}

// Back is consumed even when closeWith ignores it because an answer was already given; other keys
// pass on untouched.
void PopupMenu::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key != engine::Key::Back) return;
    event.consume();
    closeWith(RESULT_CLOSE);
}

}  // namespace Popup
