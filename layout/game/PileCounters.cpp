#include "layout/game/PileCounters.h"

#include <string>

#include "lib/ui/TavoUi.h"

namespace Layout::Game {
namespace {

constexpr const char* kBoxPictures[] = {"img/game/num_box_gray.png", "img/game/num_box_yellow_1.png",
                                        "img/game/num_box_yellow_2.png"};
constexpr engine::Color kGrayText{213, 213, 213, 255};
constexpr engine::Color kYellowText{46, 65, 10, 255};

struct Reading {
    int count;   // what the gray box shows
    int points;  // what the yellow boxes show
};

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

engine::Vec2 PileCounters::corner(int seat, Pile pile) {
    static constexpr float kX[] = {147, 321, 508};
    return {kX[pile], seat == 0 ? 470.0f : 1279.0f};
}

PileCounters PileCounters::build(engine::Node* background) {
    Counters counters;
    for (int seat = 0; seat < 2; ++seat)
        for (Pile pile : {MEONG, DDI, PEE})
            for (int box = GRAY; box <= YELLOW_2; ++box) {
                engine::Sprite* sprite = engine::Sprite::create(kBoxPictures[box]);
                if (!sprite) continue;
                sprite->setAnchor({0, 1});
                sprite->setPosition(corner(seat, pile));
                sprite->setVisible(false);
                background->addChild(sprite, 2);
                engine::Label* label = engine::Label::create("0", "fonts/font.ttf", 18);
                if (label) {
                    label->setTextColor(box == GRAY ? kGrayText : kYellowText);
                    const engine::Size size = sprite->contentSize();
                    label->setPosition(size.width / 2, size.height / 2);
                    sprite->addChild(label);
                }
                counters[size_t(seat)][pile].boxes[size_t(box)] = sprite;
                counters[size_t(seat)][pile].labels[size_t(box)] = label;
            }
    return PileCounters(counters);
}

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
