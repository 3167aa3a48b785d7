/*
 * Covers the canvas with an opaque panel and lays out both chairs' captured cards over it.
 * drawCard() reads the shared CoreMatgo object and gives each chair a base height, drawSeat()
 * turns that into four rows, and makeCard() and drawCardNumber() add the sprites as children of
 * the popup. This happens once, in init(), and nothing is redrawn when the piles change later. A
 * touch on the panel and the closing keys all end in answerOnce(0).
 */
#include "popup/PopupDetailCard.h"

#include <string>
#include <utility>

#include "engine/Label.h"
#include "engine/ShapeNode.h"
#include "engine/Stage.h"
#include "popup/CardSheet.h"

namespace Popup {
namespace {

constexpr float kCardsX = 60;
constexpr float kNumberX = 16;
constexpr engine::Color kBackdrop{18, 22, 20, 255};

}  // namespace

PopupDetailCard* PopupDetailCard::create() {
    return engine::makeAutoreleased<PopupDetailCard>();
}

bool PopupDetailCard::init() {
    if (!PopupBase::init()) return false;
    const engine::Size visible = engine::visibleSize();
    engine::Panel* backdrop = engine::Panel::create();
    // Opaque and over the whole canvas: the hand and the floor must not show between the captured cards.
    backdrop->setContentSize(visible);
    backdrop->setBackgroundColor(kBackdrop);
    backdrop->setPosition(engine::visibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2});
    backdrop->setTouchEnabled(true);
    backdrop->setClickCallback([this](engine::Widget* sender) { clickEvent_Button_Close(sender); });
    addChild(backdrop, 0);

    if (engine::Label* title = engine::Label::create("카드 상세 보기", "fonts/font.ttf", 40)) {
        title->setTextColor({0, 180, 245, 255});
        title->setPosition(360, 1235);
        addChild(title);
    }
    // Whose cards each half holds, at its top right, clear of the rows (which start at the left).
    for (const auto& [text, y] : {std::pair{"상대가 딴 패", 1175.0f}, {"내가 딴 패", 560.0f}}) {
        if (engine::Label* seat = engine::Label::create(text, "fonts/font.ttf", 24)) {
            seat->setTextColor({200, 200, 190, 255});
            seat->setAnchor({1, 0.5f});
            seat->setPosition(705, y);
            addChild(seat);
        }
    }
    engine::ShapeNode* line = engine::ShapeNode::create();
    // The divider at 610 runs between the lower half's top row at 520 and the upper half's bottom
    // row at 700.
    line->addSegment({0, 610}, {720, 610}, 3, engine::Color::fromFloats(0.45f, 0.68f, 0.22f, 0.8f));
    addChild(line);

    drawCard();
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

// The step shrinks as the pile grows to keep the row on the 720 wide canvas. From x 60 the last of
// 12 cards lands at 610, of 15 at 620, of 20 at 630, and of 29 at 704.
float PopupDetailCard::peeStep(int count) {
    return count <= 12 ? 50 : count <= 15 ? 40 : count <= 20 ? 30 : 23;
}

void PopupDetailCard::drawCard() {
    // Chair 0 takes the lower half and chair 1 the upper, matching the captions placed in init().
    const Core::Gostop::CoreMatgo* engine = Core::Gostop::CoreMatgo::getInstance();
    drawSeat(engine->chairs[0], 85);
    drawSeat(engine->chairs[1], 700);
}

// base is the height of the pee row; the others stand 145 apart above it, so base 85 gives rows at
// 85, 230, 375 and 520. A card scaled to 0.6 is about 131 high, which leaves some 14 between rows.
void PopupDetailCard::drawSeat(const Core::Gostop::S_CHAIR& seat, float base) {
    struct Row {
        const Core::Gostop::CoreCard& cards;
        float y;
        float step;
        int points;  // shown as points when above 0
        int plain;   // shown plain otherwise, when above 0
    };
    // The gwang row has a plain value of 0, so it shows no number until it has points. The pee row
    // takes its step from the number of cards but shows peeCount, a separate value of the seat.
    const Row rows[] = {
        {seat.gwang, base + 435, 50, seat.gwangPoints, 0},
        {seat.meong, base + 290, 50, seat.meongPoints, seat.meong.getCount()},
        {seat.ddi, base + 145, 50, seat.ddiPoints, seat.ddi.getCount()},
        {seat.pee, base, peeStep(seat.pee.getCount()), seat.peePoints, seat.peeCount},
    };
    for (const Row& row : rows) {
        // Scaled cards are 84 wide, so at a step of 50 neighbours overlap by 34.
        for (unsigned char i = 0; i < row.cards.getCount(); ++i)
            makeCard(Core::Gostop::cardPicture(row.cards.getCard(i)), {kCardsX + row.step * float(i), row.y});
        // Points take precedence over the plain count, and a row with neither gets no box. The
        // offset of 66 is about half a scaled card's height.
        if (row.points > 0)
            drawCardNumber(row.points, {kNumberX, row.y + 66}, true);
        else if (row.plain > 0)
            drawCardNumber(row.plain, {kNumberX, row.y + 66}, false);
    }
}

void PopupDetailCard::makeCard(int picture, engine::Vec2 position) {
    engine::Sprite* card = engine::Sprite::create(kCardSheetPath, cardSheetCell(picture));
    // A card whose sprite cannot be made leaves a gap, and the rest of the row keeps its places.
    if (!card) return;
    card->setScale(0.6f);
    card->setPosition(position);
    addChild(card, 1);
}

void PopupDetailCard::drawCardNumber(int number, engine::Vec2 position, bool points) {
    // A plain count gets the grey box; 7 points get the first yellow picture and 12 points the
    // second.
    const char* picture = !points       ? "img/game/num_box_gray.png"
                          : number < 10 ? "img/game/num_box_yellow_1.png"
                                        : "img/game/num_box_yellow_2.png";
    engine::Sprite* box = engine::Sprite::create(picture);
    if (!box) return;
    box->setAnchor({0, 1});
    box->setPosition(position);
    box->setScale(1.4f);
    addChild(box, 2);
    if (engine::Label* label = engine::Label::create(std::to_string(number), "fonts/font.ttf", 14)) {
        label->setTextColor(points ? engine::Color{46, 65, 10, 255} : engine::Color{213, 213, 213, 255});
        // The label is a child of the box, so it is placed in the box's unscaled space and grows
        // with its 1.4 scale.
        label->setPosition(box->contentSize().width / 2, box->contentSize().height / 2);
        box->addChild(label);
    }
}

void PopupDetailCard::clickEvent_Button_Close(engine::Widget*) {
    answerOnce(0);
}

void PopupDetailCard::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    // Any other key returns unconsumed and leaves the popup open.
    if (key != engine::Key::Back && key != engine::Key::Enter && key != engine::Key::Space) return;
    event.consume();
    answerOnce(0);
}

}  // namespace Popup
