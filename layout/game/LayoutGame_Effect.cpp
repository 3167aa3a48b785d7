// Effects, stamps and the capture counters of the table. Each full-screen effect stops the tick while
// it plays and resumes it at its end (GameEffects); the card contacts and the stamps never stop it.
#include <vector>

#include "core/CardTable.h"
#include "core/CoreMatgo.h"
#include "layout/game/LayoutGame.h"

namespace Layout::Game {
namespace {

using Core::Gostop::CoreCard;
using Core::Gostop::CoreMatgo;

// Month 0 means no filter, so the whole pile is returned; any other value keeps just the cards of
// that month. Pile order is preserved, and an empty pile or a month without cards gives an empty
// list.
std::vector<unsigned char> cardsOf(const CoreCard& pile, int month = 0) {
    std::vector<unsigned char> cards;
    for (unsigned char i = 0; i < pile.getCount(); ++i) {
        const unsigned char card = pile.getCard(i);
        if (month == 0 || Core::Gostop::cardMonth(card) == month) cards.push_back(card);
    }
    return cards;
}

// The seat whose turn the engine is playing.
const Core::Gostop::S_CHAIR& seatToPlay() {
    CoreMatgo* core = CoreMatgo::getInstance();
    // The lowest bit of the turn picks the seat, so the index stays 0 or 1: turn 6 gives chair 0,
    // turn 7 gives chair 1.
    return core->chairs[core->board.turn & 1];
}

}  // namespace

// Builds the effect helpers from the layout's sprites, anchors and counter boxes. These are read
// here, so they have to be in place before this runs. The callbacks hold `this`, so the helpers
// must not call them once the layout is gone.
void LayoutGame::wireEffects() {
    effects_ = GameEffects(this, cardSheet_.get(), [this](bool enable) { setSchedule(enable, false); });
    contacts_ = CardContactEffects({{{hitCores_[0], hitEffects_[0]}, {hitCores_[1], hitEffects_[1]}}},
                                   {{{emptyEffects_[0]}, {emptyEffects_[1]}}});
    // A stamp that has a picture to show comes back through Matgo_Effect_Ani, and so through
    // effects_; a jackpot also changes the background.
    stamps_ =
        GameStamps({stampAnchors_[0], stampAnchors_[1]}, [this](const std::string& picture, bool jackpot) {
            Matgo_Effect_Ani(picture, GameEffects::randomSound());
            if (jackpot) changeBG(true);
        });
    PileCounters::Counters boxes;
    for (int seat = 0; seat < Core::Gostop::SEATS; ++seat)
        for (int kind = 0; kind < 3; ++kind)
            for (int box = 0; box < 3; ++box) {
                boxes[size_t(seat)][size_t(kind)].boxes[size_t(box)] = counters_[seat][kind].boxes[box];
                boxes[size_t(seat)][size_t(kind)].labels[size_t(box)] = counters_[seat][kind].labels[box];
            }
    pileCounters_ = PileCounters(boxes);
}

void LayoutGame::Matgo_Effect_Ani(const std::string& picture, const std::string& sound) {
    effects_.ani(picture, sound);
}

// The cards come from the engine at the moment of the call, so call it before the turn passes, or
// the other seat's pile is shown.
void LayoutGame::Matgo_Effect_Gwang(const std::string& picture, const std::string& sound) {
    effects_.withCards(picture, sound, cardsOf(seatToPlay().gwang));
}

void LayoutGame::Matgo_Effect_Hongdan() {
    effects_.setCompletion("hongdan");
}

void LayoutGame::Matgo_Effect_Cheongdan() {
    effects_.setCompletion("cheongdan");
}

void LayoutGame::Matgo_Effect_Chodan() {
    effects_.setCompletion("chodan");
}

void LayoutGame::Matgo_Effect_Godori() {
    effects_.setCompletion("godori");
}

// The month's cards are looked up in the hand of the seat to play, so they must still be there
// when this is called.
void LayoutGame::Matgo_Effect_Shake(int month) {
    effects_.shake(cardsOf(seatToPlay().hand, month));
}

void LayoutGame::Matgo_Effect_Bomb(int) {
    effects_.bomb();
}

void LayoutGame::Matgo_Effect_Ddadak(int) {
    effects_.ddadak();
}

void LayoutGame::Matgo_Effect_Jjok(int) {
    effects_.jjok();
}

void LayoutGame::Matgo_Effect_Ssul() {
    effects_.ssul();
}

void LayoutGame::Matgo_Effect_4Cards(const std::string& picture, const std::string& sound, int month) {
    std::vector<unsigned char> cards;
    // Card numbers run four to a month from 1, so month 3 gives 9, 10, 11, 12 and month 12 ends at
    // 48. A month outside 1 to 12 leaves the list empty, and the effect is started without cards.
    if (month >= 1 && month <= 12)
        for (int k = 3; k >= 0; --k) cards.push_back(static_cast<unsigned char>(4 * month - k));
    effects_.withCards(picture, sound, cards);
}

void LayoutGame::Matgo_Effect_Mission_Clear(const std::string& picture, const std::string& sound) {
    effects_.missionClear(picture, sound);
}

void LayoutGame::Matgo_Effect_Mission_All_Clear(const std::string& picture, const std::string& sound) {
    effects_.missionAllClear(picture, sound);
}

void LayoutGame::Matgo_Effect_Card_Hit(engine::Vec2 at) {
    contacts_.hit(at.x, at.y);
}

void LayoutGame::Matgo_Effect_Card_Nothing(engine::Vec2 at) {
    contacts_.nothing(at.x, at.y);
}

void LayoutGame::Matgo_Effect_Stamp_Append(int seat, int kind) {
    stamps_.append(seat, ENUM_STAMP(kind));
}

void LayoutGame::Matgo_Effect_Stamp_Remove(int seat, int kind) {
    stamps_.remove(seat, ENUM_STAMP(kind));
}

// Unlike the append and remove calls, this hands over both chairs and the push count instead of
// naming one stamp.
void LayoutGame::Matgo_Effect_Stamp_Bak() {
    CoreMatgo* core = CoreMatgo::getInstance();
    stamps_.refresh(core->chairs, core->board.pushCount);
}

// Like the two updates below, this passes the engine's current chairs, so call it after the engine
// has moved the cards.
void LayoutGame::Update_MeongCardNumber() {
    pileCounters_.update(PileCounters::MEONG, CoreMatgo::getInstance()->chairs);
}

void LayoutGame::Update_DdiCardNumber() {
    pileCounters_.update(PileCounters::DDI, CoreMatgo::getInstance()->chairs);
}

void LayoutGame::Update_PeeCardNumber() {
    pileCounters_.update(PileCounters::PEE, CoreMatgo::getInstance()->chairs);
}

}  // namespace Layout::Game
