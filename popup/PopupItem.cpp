/*
 * Builds the offer box in one of three forms, chosen once from the current, item and video times.
 * The form fixes the message, the right button's title and handler, and whether a blinking icon is
 * added; the left button closes in all three. The handlers only report a result code through
 * answerOnce, leaving the action itself to whoever receives it.
 */
#include "popup/PopupItem.h"

#include "data/InfoData.h"
#include "engine/Action.h"
#include "functions/Functions.h"
#include "popup/PopupParts.h"

namespace Popup {
namespace {

constexpr engine::Size kBackgroundSize{540, 320};

}  // namespace

PopupItem* PopupItem::create() {
    return engine::makeAutoreleased<PopupItem>();
}

bool PopupItem::init() {
    if (!PopupBase::init()) return false;
    background_ = Parts::addBackground(this, kBackgroundSize, {360, 800});
    if (!background_ || !Parts::addTitle(background_, "100배 아이템을 사용하시겠습니까?", 28, {270, 260}))
        return false;

    const Data::InfoData* times = Data::InfoData::getInstance();
    const int64_t now = times->getDateCurr();
    std::string message;
    const char* leftTitle = "닫기";
    const char* rightTitle = "사용하기";
    // Held as a member pointer so that one addButton call below serves all three forms; the lambda
    // copies it, since this local is gone by the time of a press.
    void (PopupItem::*rightHandler)() = &PopupItem::clickEvent_Button_Use;
    // Reaching the item time exactly counts as usable. With item time 200 and video time 150, a
    // current time of 200 offers the use, 160 the charge and 100 only the advertisement.
    if (now >= times->getDateItem()) {
        message = "아이템을 사용하면\n20시간 이후에 다시 사용할 수 있습니다.";
        leftTitle = "아껴두기";
    } else {
        message =
            "아직 사용할 수 없습니다.\n남은시간 : " + Functions::calcRemainingTime(times->getDateItem(), now);
        const bool chargeable = now >= times->getDateVideo();
        rightTitle = chargeable ? "충전하기" : "광고만 보기";
        rightHandler =
            chargeable ? &PopupItem::clickEvent_Button_Charge : &PopupItem::clickEvent_Button_ShowAD;
        if (chargeable) {
            chargeIcon_ = engine::Sprite::create("img/menu/icon_charge.png");
            if (!chargeIcon_) return false;
            chargeIcon_->setAnchor({0, 0});
            chargeIcon_->setPosition(433, 75);
            // One blink lasts 1.2 seconds: 1 second shown, 0.2 hidden.
            chargeIcon_->runAction(
                engine::act::forever(engine::act::sequence({engine::act::show(), engine::act::delay(1.0f),
                                                            engine::act::hide(), engine::act::delay(0.2f)})));
            background_->addChild(chargeIcon_, 2);
        }
    }
    message_ = GameParts::addLabel(background_, message, {24, engine::kBlack, engine::kWhite, 2}, {270, 170});
    if (!message_) return false;
    message_->setAlignment(engine::HAlign::Center, engine::VAlign::Center);

    left_ = Parts::addButton(background_, Parts::kLeftButtonPicture, leftTitle, {150, 75},
                             [this] { clickEvent_Button_Close(); });
    right_ = Parts::addButton(background_, Parts::kRightButtonPicture, rightTitle, {390, 75},
                              [this, rightHandler] { (this->*rightHandler)(); });
    if (!left_ || !right_) return false;
    if (chargeIcon_ && right_->titleLabel()) {
        // The mark sits on the button's right shoulder: the title steps aside so both read.
        engine::Label* label = right_->titleLabel();
        label->setPosition(label->position().x - 16, label->position().y);
    }
    // The sound and the key listener come after every check that can fail, so a popup that could
    // not be built stays silent.
    Functions::Sound::playEffect(Parts::kPopupSound);
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupItem::clickEvent_Button_Close() {
    answerOnce(RESULT_CLOSE);
}

void PopupItem::clickEvent_Button_Use() {
    answerOnce(RESULT_USE);
}

void PopupItem::clickEvent_Button_Charge() {
    answerOnce(RESULT_CHARGE);
}

void PopupItem::clickEvent_Button_ShowAD() {
    answerOnce(RESULT_SHOW_AD);
}

// Back gives the same answer as the left button; other keys pass on unconsumed.
void PopupItem::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key != engine::Key::Back) return;
    event.consume();
    answerOnce(RESULT_CLOSE);
}

}  // namespace Popup
