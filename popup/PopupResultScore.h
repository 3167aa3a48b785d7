#pragma once
#include <functional>
#include <string>

#include "core/CoreMatgo.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "popup/PopupBase.h"
#include "popup/PopupGameParts.h"

namespace Popup {

// What the won and the lost round's popups share: the winner's points and multipliers, the stake line,
// the money that changed hands, a stamp (or, when the loser is broke, a bigger box with the level-up or
// tip notice), the jackpot mark, the music, a back key that stops here, and a Continue that presses
// itself after 3 s while auto-play is on. Buttons answer once and cancel that automatic Continue.
class PopupResultScore : public PopupBase {
public:
    // The winner's non-zero point items; with none, the Chongtong or the three-Ppeok win.
    static std::string pointsText(const Core::Gostop::S_CHAIR_ROUND& seat);
    // The winner's multipliers of 2 or more, or the base multiplier when there are none.
    static std::string multipliersText(const Core::Gostop::S_CHAIR_ROUND& seat);

    // Adds the points and multiplier lines of the board's winner.
    void detailInfo();
    virtual void clickEvent_Button_Continue(engine::Widget* sender) = 0;
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    engine::NineSliceSprite* background() const { return background_; }
    engine::Sprite* stamp() const { return stamp_; }
    // The level-up or tip notice; null while the loser still has money.
    engine::Label* noticeLabel() const { return notice_; }
    engine::Label* pointsLabel() const { return points_; }
    engine::Label* multipliersLabel() const { return multipliers_; }
    engine::Label* stakeLabel() const { return stake_; }
    engine::Label* moneyLabel() const { return money_; }
    // Why the money is less than the round's full worth; null when it is all of it.
    engine::Label* heldMoneyLabel() const { return heldNote_; }
    engine::Sprite* jackpotMark() const { return jackpotMark_; }

protected:
    struct Look {
        engine::Color colour;   // the notice, the stake and the money line
        const char* moneySign;  // "+" or "-"
        engine::Color moneyOutline;
        const char* keptStamp;   // the loser still has money
        const char* brokeStamp;  // the loser is broke
        const char* music;
    };
    // Builds everything but the buttons; `brokeNotice` is the notice when the loser is broke. False
    // without the box picture.
    bool initScore(const Look& look, bool loserBroke, const std::string& brokeNotice);
    // A button inside the box, stretched to `widthShare` of its picture's width, calling the popup's handler.
    template <class Result>
    engine::Button* addResultButton(const char* picture, const std::string& title, engine::Vec2 at,
                                    float widthShare, void (Result::*onClick)(engine::Widget*)) {
        auto* self = static_cast<Result*>(this);
        return addButton(picture, title, at, widthShare,
                         [self, onClick](engine::Widget* sender) { (self->*onClick)(sender); });
    }
    // The press of a button: the gate closes and the automatic Continue is called off.
    void press(int code);

private:
    engine::Button* addButton(const char* picture, const std::string& title, engine::Vec2 at,
                              float widthShare, std::function<void(engine::Widget*)> onClick);
    engine::NineSliceSprite* background_ = nullptr;
    engine::Sprite* stamp_ = nullptr;
    engine::Label* notice_ = nullptr;
    engine::Label* points_ = nullptr;
    engine::Label* multipliers_ = nullptr;
    engine::Label* stake_ = nullptr;
    engine::Label* money_ = nullptr;
    engine::Label* heldNote_ = nullptr;
    engine::Sprite* jackpotMark_ = nullptr;
};

}  // namespace Popup
