/*
 * Draws a two-column table of fixed texts on a popup background. One shape node holds the red
 * fill, the frame and the lines, and the labels and values lie on a layer above it. Lines and
 * texts are both counted down from kTableTop in steps of kRowHeight, which keeps them aligned. If
 * a needed piece cannot be made, init() returns false; the confirm button and the back key both
 * answer 0 through the base's one-time gate.
 */
#include "popup/PopupGRAC.h"

#include "engine/ShapeNode.h"
#include "popup/PopupFacts.h"
#include "popup/PopupParts.h"

namespace Popup {
namespace {

constexpr engine::Size kBackgroundSize{640, 550};
constexpr float kTableLeft = 25;
constexpr float kTableRight = 615;
constexpr float kTableTop = 440;
// Has to stay kRowCount rows below the top, 440 - 6 * 50 = 140, or the last row no longer meets
// the frame.
constexpr float kTableBottom = 140;
constexpr float kColumnX = PopupGRAC::kColumnLineX;
constexpr float kRowHeight = 50;
constexpr float kLineWidth = 2;
constexpr float kLabelX = 40;
// The middle of the value column: (280 + 615) / 2 = 447.5.
constexpr float kValueX = (kColumnX + kTableRight) / 2;
// Text keeps this far from the lines around its cell.
constexpr float kCellPadding = 10;
constexpr engine::Color kTableRed{200, 30, 30, 255};

engine::Label* cellText(const char* text) {
    engine::Label* label = engine::Label::create(text, Parts::kFont, 24);
    if (!label) return nullptr;
    label->setTextColor(engine::kWhite);
    label->enableOutline(engine::kBlack, 1);
    return label;
}

}  // namespace

const PopupGRAC::Row* PopupGRAC::rows() {
    // Static, so the returned pointer stays valid after the call. The array's size is fixed by
    // kRowCount: raising that without adding a row here would leave null text pointers at the end.
    static const Row table[kRowCount] = {
        {"제명", "맞고"},
        {"이용등급", "청소년 이용불가"},
        {"등급분류일자", PopupFacts::kRatingDate},
        {"상호", PopupFacts::kCompanyName},
        {"등급분류번호", PopupFacts::kRatingNumber},
        {"제작배급업신고번호", PopupFacts::kBusinessNumber},
    };
    return table;
}

PopupGRAC* PopupGRAC::create() {
    return engine::makeAutoreleased<PopupGRAC>();
}

bool PopupGRAC::init() {
    if (!PopupBase::init()) return false;
    engine::NineSliceSprite* background = Parts::addBackground(this, kBackgroundSize, {360, 640});
    if (!background || !Parts::addTitle(background, "등급분류정보", 40, {320, 490})) return false;
    engine::ShapeNode* table = engine::ShapeNode::create();
    if (!table) return false;

    // The fill goes in first so that the frame and lines added after it are not covered.
    table->addSolidRect({kTableLeft, kTableBottom}, {kTableRight, kTableTop}, kTableRed);
    table->addRectOutline({kTableLeft, kTableBottom}, {kTableRight, kTableTop}, kLineWidth, engine::kWhite);
    // Starts at 1 because the frame already draws the outer edges, which leaves five lines, from
    // 390 down to 190.
    for (int line = 1; line < kRowCount; ++line) {
        float y = kTableTop - kRowHeight * float(line);
        table->addSegment({kTableLeft, y}, {kTableRight, y}, kLineWidth, engine::kWhite);
    }
    table->addSegment({kColumnX, kTableBottom}, {kColumnX, kTableTop}, kLineWidth, engine::kWhite);
    background->addChild(table, 1);

    for (int k = 0; k < kRowCount; ++k) {
        // The extra half row gives the middle of the cell: 415 for the first row, 165 for the
        // last.
        float y = kTableTop - kRowHeight * (float(k) + 0.5f);
        engine::Label* label = cellText(rows()[k].label);
        engine::Label* value = cellText(rows()[k].value);
        if (!label || !value) return false;
        label->setAnchor({0, 0.5f});
        label->setPosition(kLabelX, y);
        // A label too long for its cell is made smaller, never run into the column line.
        const float room = kColumnX - kLineWidth / 2 - kCellPadding - kLabelX;
        // The room is 280 - 1 - 10 - 40 = 229, so a label 300 wide is scaled to about 0.76. With
        // its anchor on the left edge it shrinks towards x 40 and stays in line with the others.
        if (label->contentSize().width > room) label->setScale(room / label->contentSize().width);
        value->setPosition(kValueX, y);
        background->addChild(label, 2);
        background->addChild(value, 2);
    }
    if (!Parts::addButton(background, Parts::kRightButtonPicture, "확인", {320, 75},
                          [this] { clickEvent_Button_OK(); }))
        return false;
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupGRAC::clickEvent_Button_OK() {
    answerOnce(0);
}

void PopupGRAC::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key != engine::Key::Back) return;
    event.consume();
    answerOnce(0);
}

}  // namespace Popup
