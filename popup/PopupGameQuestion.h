#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "popup/PopupBase.h"
#include "popup/PopupGameParts.h"

namespace Popup {

// The frame every game question shares: a box centred at (360, 800) with a title, answer buttons, the
// prompt sound when it is built, and a back key that stops here so the game screen never hears it.
// An answer is reported once (the input gate of PopupBase).
class PopupGameQuestion : public PopupBase {
public:
    engine::NineSliceSprite* background() const { return background_; }
    engine::Label* titleLabel() const { return title_; }
    // The answer buttons in the order they were added (left first); null past the last.
    engine::Button* answerButton(size_t index) const {
        return index < buttons_.size() ? buttons_[index] : nullptr;
    }
    size_t answerButtonCount() const { return buttons_.size(); }

    virtual void onKeyReleased(engine::Key key, engine::KeyEvent& event);

protected:
    // The title style of the questions: 28 points, blue, white outline of 2.
    static constexpr GameParts::TextStyle kTitleStyle{28, {0, 180, 245, 255}, engine::kWhite, 2, false};
    struct Frame {
        const char* picture;
        engine::Size size;
        const char* title;
        engine::Vec2 titleAt;
        GameParts::TextStyle titleStyle = kTitleStyle;
        engine::Size titleArea = {};
    };
    // False without the box picture.
    bool initFrame(const Frame& frame);
    using ClickHandler = std::function<void(engine::Widget*)>;
    // An answer button: its picture, its title and the question's handler.
    template <class Question>
    struct AnswerButton {
        const char* picture;
        const char* title;
        void (Question::*onClick)(engine::Widget*);
    };
    // The left and the right answer button at their places in the box.
    template <class Question>
    void addAnswerButtons(const AnswerButton<Question>& left, const AnswerButton<Question>& right) {
        auto* self = static_cast<Question*>(this);
        for (const auto& [button, at] :
             {std::pair{left, GameParts::kLeftButtonAt}, {right, GameParts::kRightButtonAt}})
            addAnswerButton(
                button.picture, button.title, at,
                [self, onClick = button.onClick](engine::Widget* sender) { (self->*onClick)(sender); });
    }
    // A transparent button tagged `tag`, sized to the card and holding it; a null card adds nothing.
    void addCardButton(engine::Sprite* card, engine::Vec2 at, float scale, int tag, ClickHandler onClick);
    void addCard(engine::Sprite* card, engine::Vec2 at, float scale);

private:
    void addAnswerButton(const char* picture, const std::string& title, engine::Vec2 at,
                         ClickHandler onClick);
    engine::NineSliceSprite* background_ = nullptr;
    engine::Label* title_ = nullptr;
    std::vector<engine::Button*> buttons_;
};

}  // namespace Popup
