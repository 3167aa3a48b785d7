#pragma once
#include <string>

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Widget.h"
#include "popup/PopupBase.h"

namespace Popup {

// The saved-games choice: the cloud backup's summary over the device's, and restore, backup or
// neither.
class PopupSnapshot : public PopupBase {
public:
    enum Result : int { RESULT_CLOSE = 0, RESULT_RESTORE = 1, RESULT_BACKUP = 2 };

    // Null when a picture or the font cannot be loaded.
    static PopupSnapshot* create(const std::string& cloudText, const std::string& localText,
                                 bool restoreEnabled);
    bool init(const std::string& cloudText, const std::string& localText, bool restoreEnabled);

    // Restore the cloud backup to the device.
    void clickEvent_Button_Cloud();
    // Back the device's data up to the cloud.
    void clickEvent_Button_Local();
    void clickEvent_Button_Close();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    engine::Label* cloudLabel() const { return cloudText_; }
    engine::Label* localLabel() const { return localText_; }
    engine::Button* restoreButton() const { return restore_; }
    engine::Button* backupButton() const { return backup_; }
    engine::Button* closeButton() const { return close_; }

private:
    engine::Label* cloudText_ = nullptr;
    engine::Label* localText_ = nullptr;
    engine::Button* restore_ = nullptr;
    engine::Button* backup_ = nullptr;
    engine::Button* close_ = nullptr;
};

}  // namespace Popup
