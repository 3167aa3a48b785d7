#pragma once
#include <array>

#include "core/CoreMatgo.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace Layout::Game {

// The counters beside each seat's Meong, Ddi and Pee piles. A counter is three boxes in one
// place; at most one shows: the yellow_2 box for 10 points or more, the yellow_1 box for points,
// the gray box for cards that make no points yet.
class PileCounters {
public:
    enum Pile { MEONG = 0, DDI = 1, PEE = 2 };
    enum Box { GRAY = 0, YELLOW_1 = 1, YELLOW_2 = 2 };
    struct Counter {
        std::array<engine::Sprite*, 3> boxes{};
        std::array<engine::Label*, 3> labels{};
    };
    using Counters = std::array<std::array<Counter, 3>, 2>;  // [seat][pile]

    PileCounters() = default;
    // Takes the boxes the screen built and puts them at their corners with their label colours.
    explicit PileCounters(const Counters& counters);

    // One pile's counters of both seats, from the engine's seats.
    void update(Pile pile, const Core::Gostop::S_CHAIR (&chairs)[2]);
    // Every box hidden (the round start).
    void hide();

    const Counter& counter(int seat, Pile pile) const { return counters_[size_t(seat)][pile]; }
    // The top-left corner of a counter's boxes.
    static engine::Vec2 corner(int seat, Pile pile);

private:
    Counters counters_{};
};

}  // namespace Layout::Game
