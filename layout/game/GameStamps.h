#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/CoreMatgo.h"
#include "engine/Node.h"

namespace Layout::Game {

// The badges beside each seat's score; the value is the badge's tag on its seat's anchor.
enum ENUM_STAMP : int {
    STAMP_PEE_BAK = 1,
    STAMP_MEONG_BAK = 2,
    STAMP_GWANG_BAK = 3,
    STAMP_GO_BAK = 4,
    STAMP_HONGDAN = 5,
    STAMP_CHEONGDAN = 6,
    STAMP_CHODAN = 7,
    STAMP_GODORI = 8,
    STAMP_SHAKE = 10,
    STAMP_BOMB = 12,
    STAMP_NAGARI = 13,
    STAMP_PUSH = 14,
    STAMP_PUSH_TWICE = 15,
    STAMP_GO = 16,
    STAMP_PPEOK = 17,
    STAMP_WINNER = 18,
    STAMP_JACKPOT_10 = 19,
    STAMP_JACKPOT_15 = 20,
    STAMP_JACKPOT_20 = 21,
    STAMP_JACKPOT_25 = 22,
    STAMP_JACKPOT_30 = 23,
    STAMP_JACKPOT_100 = 24,
    STAMP_ITEM_100 = 25,
};

// The two stamp rows. Stamps are children of their seat's anchor, tagged with their kind, 40
// points apart in child order. Only Shake, Bomb, Go and Ppeok may be shown more than once.
class GameStamps {
public:
    // announce(picture, jackpot): seat 0's jackpot and item stamps are announced by a full-screen
    // picture; a jackpot also turns the table to its jackpot colour.
    using Announce = std::function<void(const std::string& picture, bool jackpot)>;

    GameStamps() = default;
    GameStamps(std::array<engine::Node*, 2> anchors, Announce announce)
        : anchors_(anchors), announce_(std::move(announce)) {}

    void append(int seat, ENUM_STAMP kind);
    void remove(int seat, ENUM_STAMP kind);
    // Both rows emptied (the round start).
    void clear();
    // The stamps that follow the engine's state, called every tick before the head event.
    void refresh(const Core::Gostop::S_CHAIR (&chairs)[2], int pushCount);

    engine::Node* anchor(int seat) const { return seat == 0 || seat == 1 ? anchors_[size_t(seat)] : nullptr; }
    // The stamp's cell on "img/game/game_stamp.png"; a 0 x 0 rectangle for a kind without one.
    static engine::Rect cell(int kind);
    // The announcement picture of a jackpot or item stamp; empty for the others.
    static std::string announcement(int kind);

    static constexpr float kSpacing = 40;

private:
    void follow(int seat, ENUM_STAMP kind, bool shown);

    std::array<engine::Node*, 2> anchors_{};
    Announce announce_;
};

}  // namespace Layout::Game
