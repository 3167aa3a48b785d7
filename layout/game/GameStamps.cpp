/*
 * Keeps two rows of badge sprites, one per seat, where each badge is a child of its seat's anchor
 * and carries its kind as the tag. The rows themselves are the only record of what is shown:
 * append looks for an existing tag before adding, and remove closes the gap left behind. refresh
 * derives some of the badges from the chairs and the push count and can be repeated freely,
 * because badges already up are not added again. A null anchor turns a call into nothing.
 */
#include "layout/game/GameStamps.h"

#include "engine/Action.h"
#include "engine/Sprite.h"

namespace Layout::Game {
namespace {

namespace act = engine::act;

constexpr const char* kStampSheet = "img/game/game_stamp.png";

bool repeatable(ENUM_STAMP kind) {
    return kind == STAMP_SHAKE || kind == STAMP_BOMB || kind == STAMP_GO || kind == STAMP_PPEOK;
}

// A seat's jackpot stamp for its multiplier, or 0.
ENUM_STAMP jackpotStamp(unsigned multiplier) {
    switch (multiplier) {
        case 10:
            return STAMP_JACKPOT_10;
        case 15:
            return STAMP_JACKPOT_15;
        case 20:
            return STAMP_JACKPOT_20;
        case 25:
            return STAMP_JACKPOT_25;
        case 30:
            return STAMP_JACKPOT_30;
        case 100:
            return STAMP_JACKPOT_100;
        default:
            return ENUM_STAMP(0);
    }
}

}  // namespace

engine::Rect GameStamps::cell(int kind) {
    struct Corner {
        int kind;
        float x, y;
    };
    // Kinds 14 and 15 share a cell, as do 24 and 25, so each pair looks alike and differs only by
    // tag. A kind missing here, such as 9, gets the empty rectangle, which append takes as nothing
    // to draw.
    static constexpr Corner kCells[] = {
        {1, 0, 0},      {2, 60, 0},     {3, 120, 0},    {4, 180, 0},    {5, 0, 44},    {6, 60, 44},
        {7, 120, 44},   {8, 180, 44},   {10, 0, 88},    {12, 180, 88},  {13, 0, 132},  {14, 120, 220},
        {15, 120, 220}, {16, 60, 132},  {17, 120, 132}, {18, 180, 132}, {19, 0, 176},  {20, 60, 176},
        {21, 120, 176}, {22, 180, 176}, {23, 0, 220},   {24, 60, 220},  {25, 60, 220},
    };
    for (const Corner& corner : kCells)
        if (corner.kind == kind) return {corner.x, corner.y, 60, 44};
    return {};
}

std::string GameStamps::announcement(int kind) {
    static constexpr const char* kJackpots[] = {"10", "15", "20", "25", "30", "100"};
    // Relies on the jackpot kinds being consecutive and in the order of kJackpots: 22 gives index
    // 3, so effect_chance_25.png.
    if (kind >= STAMP_JACKPOT_10 && kind <= STAMP_JACKPOT_100)
        return std::string("img/effect/effect_chance_") + kJackpots[kind - STAMP_JACKPOT_10] + ".png";
    if (kind == STAMP_ITEM_100) return "img/effect/effect_item_100.png";
    return "";
}

void GameStamps::append(int seat, ENUM_STAMP kind) {
    engine::Node* row = anchor(seat);
    if (!row) return;
    // Measured before the new stamp joins the row: with three stamps present, the fourth goes to x
    // = 120.
    const float place = kSpacing * float(row->childCount());
    if (!repeatable(kind) && row->childByTag(kind)) return;
    // Only seat 0 announces, so a jackpot stamped in both rows shows a single picture. The
    // duplicate check above keeps repeated calls from announcing it again.
    const std::string picture = seat == 0 ? announcement(kind) : "";
    if (!picture.empty() && announce_) announce_(picture, kind != STAMP_ITEM_100);

    const engine::Rect rect = cell(kind);
    if (rect.width == 0) return;
    engine::Sprite* stamp = engine::Sprite::create(kStampSheet, rect);
    if (!stamp) return;
    stamp->setTag(kind);
    stamp->setRotation(-40);
    stamp->setPosition(760, 0);
    engine::Node* target = stamp;
    stamp->runAction(act::sequence({act::easeIn(act::moveTo(0.4f, {place, 0}), 2),
                                    act::call([target] { target->setScale(1.5f); }), act::scaleTo(0.1f, 1)}));
    row->addChild(stamp);
}

void GameStamps::remove(int seat, ENUM_STAMP kind) {
    engine::Node* row = anchor(seat);
    if (!row) return;
    engine::Node* stamp = row->childByTag(kind);
    if (!stamp) return;
    row->removeChild(stamp);
    const std::vector<engine::Node*>& rest = row->children();
    // With the second of four stamps gone, the old third and fourth have indices 1 and 2 and slide
    // to x = 40 and 80. Stopping their actions first keeps an unfinished arrival from pulling
    // against the new move.
    for (size_t i = 0; i < rest.size(); ++i) {
        rest[i]->stopAllActions();
        // A stamp stopped in its arrival would otherwise keep the 1.5 of its landing.
        rest[i]->setScale(1);
        rest[i]->runAction(act::easeIn(act::moveTo(0.2f, {kSpacing * float(i), 0}), 2));
    }
}

void GameStamps::clear() {
    for (engine::Node* row : anchors_)
        if (row) row->removeAllChildren();
}

void GameStamps::follow(int seat, ENUM_STAMP kind, bool shown) {
    if (shown)
        append(seat, kind);
    else
        remove(seat, kind);
}

void GameStamps::refresh(const Core::Gostop::S_CHAIR (&chairs)[2], int pushCount) {
    if (chairs[0].multRoulette == 100) append(0, STAMP_ITEM_100);
    // An unlisted multiplier yields 0, which tests false. Nothing in refresh takes a jackpot stamp
    // off again.
    if (ENUM_STAMP jackpot = jackpotStamp(chairs[0].multJackpot)) {
        append(0, jackpot);
        append(1, jackpot);
    }
    // Seat 1's Bak stamps come from seat 0's multipliers and go with seat 0's carry-over stamps;
    // then the same with the seats exchanged.
    for (int bakSeat : {1, 0}) {
        const Core::Gostop::S_CHAIR& other = chairs[1 - bakSeat];
        follow(bakSeat, STAMP_PEE_BAK, other.multPeeBak >= 2);
        follow(bakSeat, STAMP_MEONG_BAK, other.multMeongBak >= 2);
        follow(bakSeat, STAMP_GWANG_BAK, other.multGwangBak >= 2);
        follow(bakSeat, STAMP_GO_BAK, other.multGoBak >= 2);
        const int seat = 1 - bakSeat;
        if (chairs[seat].multNagari > 1) append(seat, STAMP_NAGARI);
        // A count of 2 adds both kinds, which look the same, so the row shows that picture twice.
        if (pushCount == 2) append(seat, STAMP_PUSH_TWICE);
        if (pushCount == 1 || pushCount == 2) append(seat, STAMP_PUSH);
    }
}

}  // namespace Layout::Game
