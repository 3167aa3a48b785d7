#pragma once
#include <array>

#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "popup/OpponentChoice.h"
#include "popup/PopupBase.h"

namespace Popup {

// The in-game menu: the opponent, sound, vibration, game speed and table colour settings (kept in sav.dat),
// the help page, the rating information, leaving the game and closing.
class PopupMenu : public PopupBase {
public:
    enum Result : int { RESULT_CLOSE = 0, RESULT_COLOR = 1, RESULT_EXIT = 2 };
    static constexpr int kSpeedCount = 5;

    // Null when a picture cannot be loaded.
    static PopupMenu* create(bool colourEnabled);
    bool init(bool colourEnabled);

    void clickEvent_Button_Sound();
    void clickEvent_Button_Vibration();
    void clickEvent_Button_Speed();
    // Reports RESULT_COLOR and stays open, still answering.
    void clickEvent_Button_Color();
    void clickEvent_Button_About();
    void clickEvent_Button_GRAC();
    void clickEvent_Button_Exit();
    void clickEvent_Button_Close();
    // Shows the one picture of each setting that matches the settings file.
    void settingMenu();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    // The speed that follows `speed` on a press: 1 to 5 in a ring, anything else goes to 4.
    static int nextSpeed(int speed);
    // The table colour that follows `colour`: 1 to 4 in a ring (5 goes to 1), others stay.
    static int nextColor(int colour);

    engine::NineSliceSprite* background() const { return background_; }
    engine::Button* soundButton(bool on) const { return sound_[on ? 0 : 1]; }
    engine::Button* vibrationButton(bool on) const { return vibration_[on ? 0 : 1]; }
    // Speed 1 to 5.
    engine::Button* speedButton(int speed) const { return speed_[size_t(speed - 1)]; }
    engine::Button* colorButton() const { return color_; }
    const OpponentChoice& opponentChoice() const { return opponent_; }

private:
    // Saves the settings and reports `result`, once.
    void closeWith(int result);

    engine::NineSliceSprite* background_ = nullptr;
    std::array<engine::Button*, 2> sound_{};
    std::array<engine::Button*, 2> vibration_{};
    std::array<engine::Button*, kSpeedCount> speed_{};
    engine::Button* color_ = nullptr;
    OpponentChoice opponent_;
};

}  // namespace Popup
