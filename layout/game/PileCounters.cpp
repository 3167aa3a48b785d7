/*
 * Turns the card counts and points of both seats into the one box that shows for each pile. The
 * constructor takes a table of boxes and labels, places them and sets their colours; update then
 * rewrites one pile for both seats, and hide clears the whole table. The node pointers are
 * borrowed: nothing here frees them, so they must stay alive as long as the counters are used. A
 * null entry is skipped, so a missing picture costs only its own box.
 */
#include "layout/game/PileCounters.h"

#include <string>

#include "lib/ui/TavoUi.h"

namespace Layout::Game {
namespace {

constexpr engine::Color kGrayText{213, 213, 213, 255};
constexpr engine::Color kYellowText{46, 65, 10, 255};

struct Reading {
    int count;   // what the gray box shows
    int points;  // what the yellow boxes show
};

// The Pee count comes from a stored number, while the other two count the cards of the pile. The
// zeros at the end catch a value outside the enum.
Reading readPile(const Core::Gostop::S_CHAIR& seat, PileCounters::Pile pile) {
    switch (pile) {
        case PileCounters::MEONG:
            return {seat.meong.getCount(), seat.meongPoints};
        case PileCounters::DDI:
            return {seat.ddi.getCount(), seat.ddiPoints};
        case PileCounters::PEE:
            return {seat.peeCount, seat.peePoints};
    }
    return {0, 0};
}

}  // namespace

// The column depends on the pile and the height on the seat: DDI of seat 1 lies at (321, 1279).
engine::Vec2 PileCounters::corner(int seat, Pile pile) {
    static constexpr float kX[] = {147, 321, 508};
    return {kX[pile], seat == 0 ? 470.0f : 1279.0f};
}

PileCounters::PileCounters(const Counters& counters) : counters_(counters) {
    for (int seat = 0; seat < 2; ++seat)
        for (Pile pile : {MEONG, DDI, PEE})
            for (int box = GRAY; box <= YELLOW_2; ++box) {
                const Counter& counter = counters_[size_t(seat)][pile];
                if (engine::Sprite* sprite = counter.boxes[size_t(box)]) {
                    // With the anchor at the top left, boxes of different sizes still share the
                    // same corner.
                    sprite->setAnchor({0, 1});
                    sprite->setPosition(corner(seat, pile));
                }
                if (engine::Label* label = counter.labels[size_t(box)])
                    label->setTextColor(box == GRAY ? kGrayText : kYellowText);
            }
}

// All three labels get their text, hidden ones too, and all boxes are hidden before one is chosen.
void PileCounters::update(Pile pile, const Core::Gostop::S_CHAIR (&chairs)[2]) {
    for (int seat = 0; seat < 2; ++seat) {
        const Counter& counter = counters_[size_t(seat)][pile];
        const Reading reading = readPile(chairs[seat], pile);
        const std::string count = std::to_string(reading.count), points = std::to_string(reading.points);
        for (int box = GRAY; box <= YELLOW_2; ++box) {
            if (engine::Label* label = counter.labels[size_t(box)])
                label->setText(box == GRAY ? count : points);
            if (engine::Sprite* sprite = counter.boxes[size_t(box)]) sprite->setVisible(false);
        }
        // Three cards without points show gray, 1 point shows yellow_1, 12 points show yellow_2,
        // and an empty pile gives -1, which shows nothing.
        const int shown = reading.points >= 10 ? YELLOW_2
                          : reading.points > 0 ? YELLOW_1
                          : reading.count > 0  ? GRAY
                                               : -1;
        if (shown >= 0 && counter.boxes[size_t(shown)]) counter.boxes[size_t(shown)]->setVisible(true);
        for (int box : {YELLOW_2, YELLOW_1, GRAY})
            if (engine::Sprite* sprite = counter.boxes[size_t(box)]) TavoLib::Ui::TavoUi::nodeReorder(sprite);
    }
}

void PileCounters::hide() {
    for (const auto& seat : counters_)
        for (const Counter& counter : seat)
            for (engine::Sprite* box : counter.boxes)
                if (box) box->setVisible(false);
}

}  // namespace Layout::Game
