/*
 * Builds the help page in one go: background, title, a long text label, one confirm button and a
 * key listener. If a picture or label cannot be made, init() returns false. The button and the
 * back key both end in answerOnce(0), so whichever comes first closes the page and the other is
 * ignored.
 */
#include "popup/PopupAbout.h"

#include "popup/PopupParts.h"

namespace Popup {
namespace {

// Taller than the help text alone needs, for the keyboard's lines at its end.
constexpr engine::Size kBackgroundSize{640, 1040};

}  // namespace

const char* const PopupAbout::kHelpText =
    "▣ 아침 점심 저녁 미션이란 무엇인가요?\n"
    "- 점당 금액을 올릴 수 있는 미션이에요.\n"
    "- 3개 모두 달성하면 점당 금액이 증가해요.\n"
    "- 아침 미션: 04시 ~ 12시\n"
    "- 점심 미션: 12시 ~ 20시\n"
    "- 저녁 미션: 20시 ~ 04시\n"
    "- 아침 미션을 16시에 완료했을 경우 점심 미션이 주어지는 시간 중이므로 다음 미션이 곧바로 주어집니다.\n"
    "- 아침 미션을 22시에 완료했을 경우 점심 미션이 주어지는 시간이 지났으므로 다음 미션은 다음날 12시 ~ "
    "20시 사이에 주어집니다.\n"
    "\n"
    "▣ 100배 아이템은 뭐에요?\n"
    "- 큰 점수로 이기고 있을 때 한번씩 사용하면 좋지만 한번 사용하면 20시간을 기다려야 다시 사용할 수 "
    "있어요.\n"
    "\n"
    "▣ 주의\n"
    "- 데이터 백업을 하지 않고 '맞고'를 삭제하거나 데이터 삭제를 하면 게임 정보가 모두 사라집니다.\n"
    "- 데이터 백업은 구글 로그인 후 이용하실 수 있습니다.\n"
    "\n"
    "▣ 키보드\n"
    "- 1~5: 손패 윗줄, 6~9·0: 아랫줄 (왼쪽부터) · A: 자동\n"
    "- D: 먹은 패 · Tab, 방향키: 고르기 · Enter: 누르기\n"
    "- Esc: 뒤로 · F11: 전체 화면 · 목록: PgUp/PgDn";

PopupAbout* PopupAbout::create() {
    return engine::makeAutoreleased<PopupAbout>();
}

bool PopupAbout::init() {
    if (!PopupBase::init()) return false;
    engine::NineSliceSprite* background = Parts::addBackground(this, kBackgroundSize, {360, 640});
    if (!background) return false;
    engine::Label* title = Parts::addTitle(background, "도움말", 40, {320, kBackgroundSize.height - 60});
    // The text gets a fixed area of 590 x 1040 and is centred vertically in it, so added or
    // removed lines spread evenly around the label's position.
    help_ = engine::Label::create(kHelpText, Parts::kFont, 25,
                                  {kBackgroundSize.width - 50, kBackgroundSize.height}, engine::HAlign::Left,
                                  engine::VAlign::Center);
    if (!title || !help_) return false;
    help_->setTextColor(engine::kBlack);
    help_->enableOutline(engine::kWhite, 1);
    help_->setAnchor({0.5f, 0.5f});
    // 1040 / 2 + 15 puts the text's centre at 535, between the button at 75 and the title at 980.
    help_->setPosition(320, kBackgroundSize.height / 2 + 15);
    background->addChild(help_, 1);
    if (!Parts::addButton(background, Parts::kRightButtonPicture, "확인", {320, 75},
                          [this] { clickEvent_Button_OK(); }))
        return false;
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupAbout::clickEvent_Button_OK() {
    answerOnce(0);
}

void PopupAbout::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    // Other keys return before consume(), so they are left for whoever listens next.
    if (key != engine::Key::Back) return;
    event.consume();
    answerOnce(0);
}

}  // namespace Popup
