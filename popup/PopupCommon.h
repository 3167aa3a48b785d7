#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "lib/ui/TavoRichText.h"
#include "popup/PopupBase.h"

namespace Popup {

// The message popup: a title, a message of rich-text lines ("<br>" separates them) and one or
// two buttons on a 600 x 400 background centred on the canvas.
class PopupCommon : public PopupBase {
public:
    // The button kinds; the value is also the button's tag and the result it reports.
    enum ReturnType : int { RETURN_CANCEL = 0, RETURN_OK = 1, RETURN_YES = 2, RETURN_NO = 3 };

    // Null when the background picture cannot be loaded.
    static PopupCommon* create();
    bool init() override;

    void init_Title(const std::string& text);
    void init_Message(const std::string& text);
    // A kind outside 0..3 adds no button. Two buttons stand side by side, the first on the left.
    void add_Button(ReturnType type);
    void clickEvent_Button(engine::Widget* sender);
    // The back key answers RETURN_CANCEL, or RETURN_NO when the only answers shown are
    // "예" and "아니요" (such a popup has no cancel of its own).
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);
    // Takes out the title, the message lines and the buttons.
    void clean();

    engine::NineSliceSprite* background() const { return background_; }
    const std::vector<engine::Retained<TavoLib::Ui::TavoRichText>>& messageLines() const { return lines_; }
    const std::vector<engine::Retained<engine::Button>>& buttons() const { return buttons_; }

private:
    int backKeyAnswer() const;
    engine::NineSliceSprite* background_ = nullptr;
    std::vector<engine::Retained<TavoLib::Ui::TavoRichText>> lines_;
    std::vector<engine::Retained<engine::Button>> buttons_;
};

}  // namespace Popup
