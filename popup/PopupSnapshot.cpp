/*
 * Builds the saved-games choice and turns each way out of it into one Result. init lays two text
 * panels above three wide buttons on a shared background and gives up if a piece cannot be made.
 * The buttons and the Back key all end in answerOnce, so the popup itself neither restores nor
 * backs up anything: it only reports the choice.
 */
#include "popup/PopupSnapshot.h"

#include "popup/PopupParts.h"

namespace Popup {
namespace {

constexpr engine::Size kBackgroundSize{640, 800};
constexpr float kPanelWidth = 560;

// A white panel of `height` centred at (320, y) on the background, with `text` centred in it.
engine::Label* addPanel(engine::Node* background, float y, float height, const std::string& text) {
    engine::Panel* panel = engine::Panel::create();
    if (!panel || !panel->setBackgroundPicture("img/menu/button_white.png")) return nullptr;
    panel->setContentSize({kPanelWidth, height});
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(320, y);
    background->addChild(panel, 0);
    // The text box has the panel's own size and is centred on it, so long text wraps within the
    // 560 points and short text sits in the middle.
    engine::Label* label = engine::Label::create(text, Parts::kFont, 24, {kPanelWidth, height},
                                                 engine::HAlign::Center, engine::VAlign::Center);
    if (!label) return nullptr;
    label->setTextColor(engine::kBlack);
    label->setPosition(kPanelWidth / 2, height / 2);
    panel->addChild(label, 0);
    return label;
}

// A full-width choice button: the picture stretched to 560 points, its title at 24 points.
engine::Button* addChoice(engine::Node* background, float y, const char* title,
                          std::function<void()> onClick) {
    engine::Button* button =
        Parts::addButton(background, Parts::kRightButtonPicture, title, {320, y}, std::move(onClick));
    if (!button) return nullptr;
    if (engine::Label* label = button->titleLabel()) label->setFont(Parts::kFont, 24);
    button->setNineSlice(true);
    // Only the width is stretched; the height stays that of the picture.
    button->setContentSize({kPanelWidth, button->pictureSize().height});
    return button;
}

}  // namespace

PopupSnapshot* PopupSnapshot::create(const std::string& cloudText, const std::string& localText,
                                     bool restoreEnabled) {
    return engine::makeAutoreleased<PopupSnapshot>(cloudText, localText, restoreEnabled);
}

bool PopupSnapshot::init(const std::string& cloudText, const std::string& localText, bool restoreEnabled) {
    if (!PopupBase::init()) return false;
    engine::NineSliceSprite* background = Parts::addBackground(this, kBackgroundSize, {360, 640});
    if (!background || !Parts::addTitle(background, "데이터 파일 동기화", 28, {320, 740})) return false;
    // Heights and centres must be changed together: this panel covers 500 to 700 and the next 335
    // to 485, which leaves 15 points between them and keeps both clear of the title at 740.
    cloudText_ = addPanel(background, 600, 200, cloudText);
    localText_ = addPanel(background, 410, 150, localText);
    restore_ = addChoice(background, 265, "서버에 백업된 게임 데이터를 단말기로 복구합니다.",
                         [this] { clickEvent_Button_Cloud(); });
    backup_ = addChoice(background, 170, "현재의 게임 데이터를 서버에 백업합니다.",
                        [this] { clickEvent_Button_Local(); });
    close_ = addChoice(background, 75, "지금은 선택하지 않겠습니다.", [this] { clickEvent_Button_Close(); });
    // The helpers give null on failure, so all five are checked here before restore_ is used
    // below.
    if (!cloudText_ || !localText_ || !restore_ || !backup_ || !close_) return false;
    // With restoring disabled the button stays in place, so the layout is the same in both cases.
    restore_->setEnabled(restoreEnabled);
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupSnapshot::clickEvent_Button_Cloud() {
    answerOnce(RESULT_RESTORE);
}

void PopupSnapshot::clickEvent_Button_Local() {
    answerOnce(RESULT_BACKUP);
}

void PopupSnapshot::clickEvent_Button_Close() {
    answerOnce(RESULT_CLOSE);
}

void PopupSnapshot::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key != engine::Key::Back) return;
    // Consumed before answering, so the same press does not also act on whatever lies under the
    // popup.
    event.consume();
    answerOnce(RESULT_CLOSE);
}

}  // namespace Popup
