// The engine message consumer: drives the rules engine once per tick, lays out the cards at rest and
// plays the head of the event queue.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CoreMatgo.h"
#include "data/InfoMem.h"
#include "functions/Functions.h"
#include "layout/game/GameGeometry.h"
#include "layout/game/LayoutGame.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/ui/TavoUi.h"
#include "service/SocketLocal.h"

namespace Layout::Game {

using namespace Core::Gostop;
using engine::Vec2;
namespace Sound = Functions::Sound;
using TavoLib::Ui::TavoUi::nodeReorder;
using Report = LayoutGame::MoveReport;

namespace {

// The first sound goes with a dealt or drawn card leaving the pile, the second with a card landing
// on others, the third with one landing on an empty slot, and the fourth with a card on its way to
// a capture pile.
constexpr const char* kPye1 = "snd/game_pye_01.mp3";
constexpr const char* kPye2 = "snd/game_pye_02.mp3";
constexpr const char* kPye3 = "snd/game_pye_03.mp3";
constexpr const char* kPye4 = "snd/game_pye_04.mp3";
// moveOntoSlot writes this scale out as 0.55 in its shrinking formula. The two have to stay equal,
// or a card would jump in size when it comes to rest.
constexpr float kBoardScale = 0.55f;
constexpr float kCapturedScale = 0.45f;
constexpr int kHandAreaZ = 12;  // the upper row's; the lower row's lies one above

void place(engine::Node* sprite, Point at) {
    sprite->setPosition(float(at.x), float(at.y));
}

// Card i of a seat's capture pile, laid out for the pile as long as the engine holds it now (or as
// long as card i makes it, for a card on its way there).
Point pileSpot(int seat, int kind, int i) {
    // `seat & 1` keeps the index within the two chairs. A kind outside 0 to 3 counts as an empty
    // pile.
    const S_CHAIR& chair = CoreMatgo::getInstance()->chairs[seat & 1];
    // Indexed by `kind`, so the order has to follow the values of the PILE_ constants.
    const CoreCard* piles[] = {&chair.gwang, &chair.meong, &chair.ddi, &chair.pee};
    const int count = kind >= 0 && kind < 4 ? piles[kind]->getCount() : 0;
    // With 4 cards in the pile, card 4 on its way there is laid out for max(4, 5) = 5 cards, and
    // card 2 for max(4, 3) = 4.
    return pilePosition(seat & 1, kind, i, std::max(count, i + 1));
}

// (r mod 1000) / 100 - 5 degrees: -5.00 up to 4.99.
float randomTilt() {
    return float(lrand48() % 1000) / 100.0f - 5.0f;
}

// The capture pile a move of types 16 to 24 comes from (-1: a floor slot) and goes to.
struct PileMove {
    int fromKind;
    int toKind;
};
// The default takes in MOVE_CAPTURE_PEE, so a type this switch does not name is also shown as a
// floor card going to the pee pile.
PileMove pileMoveOf(int type) {
    switch (type) {
        case MOVE_STEAL_GWANG:
            return {PILE_GWANG, PILE_GWANG};
        case MOVE_STEAL_MEONG:
            return {PILE_MEONG, PILE_MEONG};
        case MOVE_STEAL_DDI:
            return {PILE_DDI, PILE_DDI};
        case MOVE_STEAL_PEE:
            return {PILE_PEE, PILE_PEE};
        case MOVE_GUKJUN_PEE:
            return {PILE_MEONG, PILE_PEE};
        case MOVE_CAPTURE_GWANG:
            return {-1, PILE_GWANG};
        case MOVE_CAPTURE_MEONG:
            return {-1, PILE_MEONG};
        case MOVE_CAPTURE_DDI:
            return {-1, PILE_DDI};
        default:
            return {-1, PILE_PEE};
    }
}

// The picture of a Ppeok notice: the seat's P-th Ppeok on its P-th turn has its own picture.
int ppeokPicture(int ppeokCount, int handCount) {
    // One Ppeok with 9 cards left gives 1 = 10 - 9 and picture 20; one Ppeok with 7 cards left
    // gives 18. The second gets 21 on either path.
    if (ppeokCount == 10 - handCount) return ppeokCount + 19;
    return ppeokCount == 2 ? 21 : 18;
}

// The four tiers of the achievement of a completed set or of five brights, each one step on. The
// identifiers stand four by four in the order of the sets' notices, five brights last.
void incrementAchievements(int notice) {
    namespace Games = TavoLib::Google::Games;
    // The subtraction relies on the four set notices having consecutive values. Five brights take
    // index 4 and so identifiers 16 to 19; any other notice gives -1 and changes nothing.
    const int set = notice == NOTICE_GWANG5                               ? 4
                    : notice >= NOTICE_HONGDAN && notice <= NOTICE_GODORI ? notice - NOTICE_HONGDAN
                                                                          : -1;
    if (set < 0) return;
    for (int tier = 0; tier < 4; ++tier)
        Games::Play::incrementAchievement(Games::kAchievements[4 * set + tier].id, 1);
}

}  // namespace

// The scale of a lifted card, rising from 1 to 2 along a quarter sine, fast at first and slow at
// the end. For n = 4 it is 1.0 at t = 0, about 1.71 at t = 2 and 2.0 at t = 4. An n of zero or
// less gives full size at once and avoids the division.
float LayoutGame::calcPosition_PickUp_Card(int t, int n) {
    if (n <= 0) return 2.0f;
    return std::min(1.0f + float(std::sin(double(t) * M_PI / 2.0 / double(n))), 2.0f);
}

// missionCards_ lists the cards the mission still lacked when the board was set up, under their
// original identity, so the double pee is looked up as the September animal. Moves call this on
// many ticks, which is harmless because it only makes the tag visible.
void LayoutGame::showMissionTag(unsigned char card) {
    const unsigned char wanted = card == CARD_GUKJUN_PEE ? CARD_GUKJUN : card;
    if (std::find(missionCards_.begin(), missionCards_.end(), wanted) == missionCards_.end()) return;
    if (engine::Sprite* sprite = faceSprite(cardPicture(card))) {
        if (engine::Node* tag = sprite->childByName("tag_mission")) tag->setVisible(true);
    }
}

// The moving card has already left the engine's pile, so the count of the remaining cards is the
// index of the picture to hide: with 20 left, deck_[20] goes.
void LayoutGame::hideDeckTop() {
    const int count = CoreMatgo::getInstance()->board.pile.getCount();
    if (count >= 0 && count < CARD_PICTURES) deck_[count]->setVisible(false);
}

void LayoutGame::playRandomAni(const std::string& picture) {
    Matgo_Effect_Ani(picture, GameEffects::randomSound());
}

// ---- Cards at rest ----

void LayoutGame::Matgo_Process_Sort_Board() {
    // This runs every tick and leaves the rotation alone, so the random tilt a card got on landing
    // survives. A card in flight is not in a slot until its move is popped, so it is not pulled
    // out of its path here.
    const S_BOARD& board = CoreMatgo::getInstance()->board;
    for (int slot = 0; slot < SLOTS; ++slot) {
        const CoreCard& cards = *board.slots[slot];
        const int n = cards.getCount();
        for (int j = 0; j < n; ++j) {
            engine::Sprite* sprite = faceSprite(cardPicture(cards.getCard(static_cast<unsigned char>(j))));
            if (!sprite) continue;
            place(sprite, slotCardPosition(slot, j, n));
            sprite->setScale(kBoardScale);
            sprite->setVisible(true);
            nodeReorder(sprite);
        }
    }
}

// The whole pile is placed anew for its present count, so a card added or stolen also shifts its
// neighbours. The rotation is cleared because a card from the floor may still be tilted.
void LayoutGame::layPile(const CoreCard& pile, int seat, int kind) {
    const int n = pile.getCount();
    for (int i = 0; i < n; ++i) {
        engine::Sprite* sprite = faceSprite(cardPicture(pile.getCard(static_cast<unsigned char>(i))));
        if (!sprite) continue;
        place(sprite, pilePosition(seat, kind, i, n));
        sprite->setScale(kCapturedScale);
        sprite->setRotation(0);
        sprite->setVisible(true);
        nodeReorder(sprite);
    }
}

void LayoutGame::Matgo_Process_Sort_GwangCard() {
    const CoreMatgo* core = CoreMatgo::getInstance();
    for (int seat = 0; seat < SEATS; ++seat) layPile(core->chairs[seat].gwang, seat, PILE_GWANG);
}

void LayoutGame::Matgo_Process_Sort_MeongCard() {
    const CoreMatgo* core = CoreMatgo::getInstance();
    for (int seat = 0; seat < SEATS; ++seat) layPile(core->chairs[seat].meong, seat, PILE_MEONG);
    Update_MeongCardNumber();
}

void LayoutGame::Matgo_Process_Sort_DdiCard() {
    const CoreMatgo* core = CoreMatgo::getInstance();
    for (int seat = 0; seat < SEATS; ++seat) layPile(core->chairs[seat].ddi, seat, PILE_DDI);
    Update_DdiCardNumber();
}

void LayoutGame::Matgo_Process_Sort_PeeCard() {
    const CoreMatgo* core = CoreMatgo::getInstance();
    for (int seat = 0; seat < SEATS; ++seat) layPile(core->chairs[seat].pee, seat, PILE_PEE);
    Update_PeeCardNumber();
}

// Pops the head of the queue, so it may be called only while the merge event is that head;
// processMove sees to this.
void LayoutGame::Matgo_Process_Sort_Slot(S_MSG*) {
    Matgo_Process_Sort_Board();
    CoreMatgo::getInstance()->popEventMessage();
}

void LayoutGame::Matgo_Process_Sort_HandCard(S_MSG* msg) {
    const int seat = msg->toSeat & 1;
    layHand(seat);
    // The deal sorts both hands but re-lays only the starter's: when the computer starts, the player's
    // hand would stay in its dealt order for a whole turn. Laying it out with the computer's costs nothing
    // (its cards are at rest) and shows the player his sorted hand from the start.
    if (seat == 1) layHand(0);
    CoreMatgo::getInstance()->popEventMessage();
}

void LayoutGame::layHand(int seat) {
    CoreMatgo* core = CoreMatgo::getInstance();
    for (engine::Sprite* dummy : dummies_[seat]) dummy->setVisible(false);
    const S_CHAIR& chair = core->chairs[seat];
    if (seat == 1) {
        // The computer's cards all lie on one point. Going from the last place down to the first
        // leaves the lowest occupied place in front.
        for (int i = HAND_PLACES - 1; i >= 0; --i) {
            const unsigned char card = chair.hand.getCard(static_cast<unsigned char>(i));
            if (card == CARD_NONE) continue;
            if (engine::Sprite* sprite = cardSprite(card, seat, i)) {
                place(sprite, kComputerHand);
                sprite->setScale(1.0f);
                sprite->setOpacity(255);
                sprite->setRotation(0);
                sprite->setVisible(true);
                nodeReorder(sprite);
            }
        }
        return;
    }
    // The loop below only switches marks on, for occupied places, so those of the previous layout
    // have to go first.
    hideHandMarks();
    HandRows::Cards cards;
    for (int i = 0; i < HAND_PLACES; ++i)
        cards[size_t(i)] = chair.hand.getCard(static_cast<unsigned char>(i));
    // `i` is the card's index in the engine's hand and `places[i]` the place where it is shown.
    // The two may differ, which is why handPlace_ and handLaid_ are kept per engine index.
    const HandRows::Places places = handRows_.lay(cards);
    // The upper row first, so that the lower one lies in front of it, in the picture and for the touches.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < HAND_PLACES; ++i) {
            const unsigned char card = cards[size_t(i)];
            const int where = places[size_t(i)];
            handPlace_[i] = where;
            if (card == CARD_NONE || where / HandRows::ROW != row) continue;
            const Point at = handPlacePosition(where);
            // Written for occupied indices only, so an index whose card has been played keeps its
            // last position. playStart lifts the played card from there, and a card drawn into the
            // hand flies to the same hole.
            handLaid_[i] = at;
            handAreas_[i]->setPosition(float(at.x), float(at.y));
            handAreas_[i]->setLocalZOrder(kHandAreaZ + row);
            handAreas_[i]->setVisible(true);
            if (engine::Sprite* sprite = cardSprite(card, seat, i)) {
                place(sprite, at);
                sprite->setScale(1.0f);
                sprite->setOpacity(255);
                sprite->setRotation(0);
                sprite->setVisible(true);
                nodeReorder(sprite);
            }
            // The lamps belong to the player's own turn. While the computer is to play, the cards
            // are laid and the loop stops here.
            if (core->board.turn != 0) continue;
            const unsigned char month = cardMonth(card);
            // Counts the cards of the month that are either seen or in this hand: 1 seen and 3
            // held make 4, so none is left to come and the gray lamp goes before the yellow one. A
            // card without a month from 1 to MONTHS counts 0, which keeps the index into monthSeen
            // valid.
            const int monthCount = month >= 1 && month <= MONTHS
                                       ? core->board.monthSeen[month - 1] + chair.hand.getMonthCount(month)
                                       : 0;
            engine::Sprite* lamp = monthCount == 4          ? lampGray_[i]
                                   : core->isPairCard(card) ? lampYellow_[i]
                                                            : nullptr;
            if (lamp) {
                // The hover lift moves a lamp only if it stands exactly kLampAbove over the card's
                // resting place. A change of this offset has to be made there too, or the lamp
                // stays behind when its card rises.
                lamp->setPosition(float(at.x), float(at.y) + CARD_HEIGHT / 2);
                lamp->setVisible(true);
            }
        }
    }
    // Comes last because the badges read handPlace_, handLaid_ and the visibility of the areas,
    // all of which were set above.
    showKeyBadges();
}

// ---- Moves ----

void LayoutGame::popMove() {
    CoreMatgo::getInstance()->popEventMessage();
}

// A move ends by putting its card down, which the engine does for the head event only. A move that
// finished behind the head keeps its last frame until it is the head itself.
static bool finishMove(S_EVENT* event) {
    CoreMatgo* core = CoreMatgo::getInstance();
    // On false the callers leave their counters alone, so the same last frame is drawn again next
    // tick and the end is tried anew. On true the event is off the queue and must not be used
    // again.
    if (core->getEventMessage(0) != event) return false;
    core->popEventMessage();
    return true;
}

// The card takes three frames: on the pile at full size for t = 0, halfway and already small for t
// = 1, on the slot for t = 2. Until it is put down it reports EXCLUSIVE, so floor cards are dealt
// one after another.
Report LayoutGame::Matgo_Process_Init_Deck_Slot(S_EVENT* event) {
    engine::Sprite* sprite = faceSprite(cardPicture(event->msg.card));
    const int t = event->tick;
    if (!sprite) return finishMove(event) ? Report::FINISHED : Report::EXCLUSIVE;
    const Point start = pileTop(CoreMatgo::getInstance()->board.pile.getCount());
    const Point end = slotBase(event->msg.toSlot);
    if (t == 0) {
        hideDeckTop();
        sprite->setRotation(randomTilt());
        showMissionTag(event->msg.card);
        Sound::playEffect(kPye1);
    }
    nodeReorder(sprite);
    sprite->setVisible(true);
    sprite->setScale(t == 0 ? 1.0f : kBoardScale);
    place(sprite, interpolate(start, end, std::min(t, 2), 2));
    if (t >= 2) return finishMove(event) ? Report::FINISHED : Report::EXCLUSIVE;
    ++event->tick;
    return Report::EXCLUSIVE;
}

// From the top of the pile to `end` over `ticks`, the card's back shown until it arrives: finished once
// the card is put down, in progress before.
Report LayoutGame::carryIntoHand(S_EVENT* event, Point end, int ticks) {
    engine::Sprite* sprite = faceSprite(cardPicture(event->msg.card));
    // Without a picture there is nothing to animate, but the event still has to leave the queue,
    // and still only as its head.
    if (!sprite) return finishMove(event) ? Report::FINISHED : Report::IN_PROGRESS;
    const int t = event->tick;
    if (t == 0) {
        hideDeckTop();
        // Only a card on its way to the player gets its mission tag here.
        if (event->msg.toSeat == 0) showMissionTag(event->msg.card);
        Sound::playEffect(kPye1);
        sprite->setRotation(0);
    }
    nodeReorder(sprite);
    sprite->setVisible(true);
    sprite->setScale(1.0f);
    place(sprite, interpolate(pileTop(CoreMatgo::getInstance()->board.pile.getCount()), end,
                              std::min(t, ticks), ticks));
    if (t >= ticks) {
        // The face is shown on arrival, before the attempt to finish, so a card that has to wait
        // for the events ahead of it lies open at its end point. Its tick no longer grows, so it
        // stays in this branch.
        sprite->setTextureRect(Popup::cardSheetCell(cardPicture(event->msg.card)));
        return finishMove(event) ? Report::FINISHED : Report::IN_PROGRESS;
    }
    sprite->setTextureRect(Popup::cardSheetCell(PICTURE_BACK));
    ++event->tick;
    return Report::IN_PROGRESS;
}

Report LayoutGame::Matgo_Process_Init_Deck_HandCard(S_EVENT* event) {
    // Read before carryIntoHand advances the event's tick, so the test below sees the frame that
    // was just drawn.
    const int t = event->tick;
    const Report report =
        carryIntoHand(event, event->msg.toSeat == 0 ? handPosition(event->msg.toPos) : kComputerHand, 5);
    // For t = 0 and 1 the card holds back everything behind it. From t = 2 it reports IN_PROGRESS
    // and the next event may be taken, so the dealt cards follow each other in a staggered stream.
    return report == Report::IN_PROGRESS && t < 2 ? Report::EXCLUSIVE : report;
}

Report LayoutGame::Matgo_Process_Init_Slot_PeeCard(S_EVENT* event) {
    engine::Sprite* sprite = faceSprite(cardPicture(event->msg.card));
    const int t = event->tick;
    if (!sprite) return finishMove(event) ? Report::FINISHED : Report::IN_PROGRESS;
    const Point start = slotBase(event->msg.fromSlot);
    // The engine's pile does not hold this card yet; pileSpot already leaves room for it.
    const Point end = pileSpot(event->msg.toSeat, PILE_PEE, event->msg.toPos);
    if (t == 0) Sound::playEffect(kPye4);
    nodeReorder(sprite);
    sprite->setVisible(true);
    sprite->setScale(kCapturedScale);
    sprite->setRotation(0);
    place(sprite, interpolate(start, end, std::min(t, 5), 5));
    if (t >= 5) return finishMove(event) ? Report::FINISHED : Report::IN_PROGRESS;
    ++event->tick;
    // Uses the same stagger as the cards dealt into a hand: two exclusive frames, then the next
    // event may start.
    return t < 2 ? Report::EXCLUSIVE : Report::IN_PROGRESS;
}

// Phase 0 of every played card: from `start` up to the staging point while it grows to twice its size.
// True once the phase is over (the event is then in phase 1 at t = 0).
static bool liftCard(engine::Sprite* sprite, S_EVENT* event, Point start, Point staging, int moving,
                     int delay) {
    // In played cards `tick` holds the phase and `spare` the frames within it. The card travels
    // for `moving` frames but grows for `moving + delay`, so it hangs at the staging point while
    // it finishes growing. With 6 and 4 it arrives at frame 6 with a scale of about 1.81 and
    // reaches 2.0 at frame 10.
    const int t = event->spare;
    sprite->setScale(LayoutGame::calcPosition_PickUp_Card(t, moving + delay));
    place(sprite, interpolate(start, staging, std::min(t, moving), moving));
    if (t >= moving + delay) {
        sprite->setScale(2.0f);
        event->tick = 1;
        event->spare = 0;
        return true;
    }
    ++event->spare;
    return false;
}

Report LayoutGame::moveOntoSlot(S_EVENT* event, Point start, Point staging, bool liftFromPile) {
    const int M = getMovingTime_CurrentSetting();
    const int D = getDelayTime_CurrentSetting();
    const int H = getHittingTime_CurrentSetting();
    const unsigned char card = event->msg.card;
    engine::Sprite* sprite = faceSprite(cardPicture(card));
    if (!sprite) return finishMove(event) ? Report::FINISHED : Report::EXCLUSIVE;
    const int slot = event->msg.toSlot;
    // The card is not in the slot until its move is popped, so this is the number of cards it
    // lands on, and it selects the landing point, the sound and the effect. A slot out of range
    // counts as empty.
    const int onSlot =
        slot >= 0 && slot < SLOTS ? CoreMatgo::getInstance()->board.slots[slot]->getCount() : 0;
    const Point target = landingPosition(slot, onSlot);
    nodeReorder(sprite);
    sprite->setVisible(true);
    const int t = event->spare;
    // Phase 0 lifts the card, phase 1 strikes it down onto the slot and phase 2 lets it rest
    // there. Each change of phase sets `spare` back to 0, on which the steps that test t == 0
    // depend.
    switch (event->tick) {
        case 0:
            if (liftFromPile) {
                // The picture on top of the pile goes as the card itself appears in its place, and
                // the card is given its face, since it may still have been showing its back.
                if (t == 0) hideDeckTop();
                sprite->setRotationSkewY(0);
                sprite->setTextureRect(Popup::cardSheetCell(cardPicture(card)));
            }
            showMissionTag(card);
            liftCard(sprite, event, start, staging, M, D);
            // Nothing behind the card moves while it is being lifted; from the strike on it
            // reports IN_PROGRESS.
            return Report::EXCLUSIVE;
        case 1:
            if (!liftFromPile) showMissionTag(card);
            place(sprite, interpolate(staging, target, std::min(t, H), H));
            // Shrinks from 2.0, where the lift ended, to 0.55, the scale on the board. With H = 5
            // the scale is 2.0 at t = 0, 1.42 at t = 2 and 0.55 at t = 5.
            sprite->setScale(std::max(float(H - t) * 1.45f / float(H) + 0.55f, 0.55f));
            // A delay of -2 starts the sound two frames before the card lands. `t` runs from 0 to
            // H in this phase, so the delay has to lie between -H and 0 for the sound to be heard.
            if (t == H + Sound::getDelayTime()) Sound::playEffect(onSlot > 0 ? kPye2 : kPye3);
            if (t >= H) {
                event->tick = 2;
                event->spare = 0;
            } else {
                ++event->spare;
            }
            return Report::IN_PROGRESS;
        case 2:
            if (!liftFromPile) showMissionTag(card);
            // Done once, on the first frame at rest. Matgo_Process_Sort_Board keeps this tilt when
            // the card later becomes part of the floor.
            if (t == 0) {
                sprite->setRotation(randomTilt());
                const Vec2 at{float(target.x), float(target.y)};
                if (onSlot > 0) {
                    Matgo_Effect_Card_Hit(at);
                } else {
                    Matgo_Effect_Card_Nothing(at);
                }
            }
            // The rest lasts D frames: with D = 3 the frames t = 0, 1 and 2 are shown and the move
            // ends on the last. A D of 0 or 1 gives a single frame.
            if (t + 1 >= D) return finishMove(event) ? Report::FINISHED : Report::IN_PROGRESS;
            ++event->spare;
            return Report::IN_PROGRESS;
        default:
            return Report::EXCLUSIVE;
    }
}

// Works like moveOntoSlot, but with two phases: the lift, then a flight to the pee pile that ends
// the move without a rest. It reports nothing, so processMove passes on the report of the move
// before it.
void LayoutGame::moveOntoPee(S_EVENT* event, Point start, Point staging, bool liftFromPile) {
    const int M = getMovingTime_CurrentSetting();
    const int D = getDelayTime_CurrentSetting();
    const unsigned char card = event->msg.card;
    engine::Sprite* sprite = faceSprite(cardPicture(card));
    if (!sprite) {
        finishMove(event);
        return;
    }
    nodeReorder(sprite);
    sprite->setVisible(true);
    if (!liftFromPile || event->tick == 0) showMissionTag(card);
    if (event->tick == 0) {
        if (liftFromPile && event->spare == 0) {
            hideDeckTop();
            sprite->setRotationSkewY(0);
            sprite->setTextureRect(Popup::cardSheetCell(cardPicture(card)));
        }
        liftCard(sprite, event, start, staging, M, D);
        return;
    }
    const int t = event->spare;
    if (t == 0) Sound::playEffect(kPye4);
    // A bonus card from the hand goes to the pile of the seat whose turn it is, a drawn one to the
    // seat named in the message.
    const int seat = liftFromPile ? event->msg.toSeat : CoreMatgo::getInstance()->board.turn;
    place(sprite, interpolate(staging, pileSpot(seat, PILE_PEE, event->msg.toPos), std::min(t, M), M));
    // The lift ended at 2.0, and 1.55 + 0.45 starts there as well; at t = M the captured scale is
    // reached, so layPile takes the card over without a jump.
    sprite->setScale(std::max(float(M - t) * 1.55f / float(M) + kCapturedScale, kCapturedScale));
    sprite->setRotation(0);
    if (t >= M) {
        finishMove(event);
        return;
    }
    ++event->spare;
}

// A played card starts where the hand layout put it.
Point LayoutGame::playStart(const S_EVENT& event, bool own) const {
    // The engine's hand index is looked up in handLaid_, not turned into a position directly,
    // because the shown place may be another one. An index out of range falls back to the first
    // hand position.
    const int pos = event.msg.fromPos;
    if (!own) return kComputerHand;
    return pos >= 0 && pos < HAND_PLACES ? handLaid_[pos] : handPosition(0);
}

Report LayoutGame::Matgo_Process_Play_HandCard_Slot(S_EVENT* event) {
    const bool own = isOwn(*event);
    return moveOntoSlot(event, playStart(*event, own), own ? kPlayerStaging : kComputerStaging, false);
}

void LayoutGame::Matgo_Process_Play_HandCard_PeeCard(S_EVENT* event) {
    const bool own = isOwn(*event);
    moveOntoPee(event, playStart(*event, own), own ? kPlayerStaging : kComputerStaging, false);
}

void LayoutGame::Matgo_Process_Play_HandCard_None(S_EVENT* event) {
    const int M = getMovingTime_CurrentSetting();
    const int D = getDelayTime_CurrentSetting();
    const bool own = isOwn(*event);
    const int pos = event->msg.fromPos;
    // A dummy has no card picture of its own, so the sprite is found by seat and hand index. An
    // index out of range leaves no sprite, and the move is simply put down.
    engine::Sprite* sprite = pos >= 0 && pos < HAND_PLACES ? dummies_[event->msg.fromSeat & 1][pos] : nullptr;
    if (!sprite) {
        finishMove(event);
        return;
    }
    nodeReorder(sprite);
    sprite->setVisible(true);
    if (event->tick == 0) {
        liftCard(sprite, event, playStart(*event, own), own ? kPlayerStaging : kComputerStaging, M, D);
        return;
    }
    const int t = event->spare;
    // Fades out over M frames: with M = 10 the opacity is 255 at t = 0, 127 at t = 5 and 0 at t =
    // 10. The clamp keeps the value within a byte.
    sprite->setOpacity(static_cast<uint8_t>(std::clamp((M - t) * 255 / M, 0, 255)));
    if (t >= M) {
        // While the move is waiting to become the head, the dummy stays fully faded. Its opacity
        // is restored only once the move is popped, together with hiding it, so it does not flash
        // up and can be used again.
        if (!finishMove(event)) return;
        sprite->setOpacity(255);
        sprite->setVisible(false);
        return;
    }
    ++event->spare;
}

void LayoutGame::Matgo_Process_Play_Deck_Slot(S_EVENT* event) {
    // The report of moveOntoSlot is dropped here, unlike for a card from the hand, so a drawn card
    // goes by the report of the move ahead of it in the queue.
    moveOntoSlot(event, pileTop(CoreMatgo::getInstance()->board.pile.getCount()), kDrawStaging, true);
}

void LayoutGame::Matgo_Process_Play_Deck_PeeCard(S_EVENT* event) {
    moveOntoPee(event, pileTop(CoreMatgo::getInstance()->board.pile.getCount()), kDrawStaging, true);
}

void LayoutGame::Matgo_Process_Play_Deck_HandCard(S_EVENT* event) {
    // Into the hole the played card left.
    const int pos = event->msg.toPos;
    // handLaid_ still holds the position of the played card, since layHand does not touch the
    // entry of an empty index.
    const Point hole = pos >= 0 && pos < HAND_PLACES ? handLaid_[pos] : handPosition(0);
    carryIntoHand(event, event->msg.toSeat == 0 ? hole : kComputerHand, getMovingTime_CurrentSetting());
}

void LayoutGame::Matgo_Process_Play_Pile_Pile(S_EVENT* event) {
    const int M = getMovingTime_CurrentSetting();
    const S_MSG& msg = event->msg;
    engine::Sprite* sprite = faceSprite(cardPicture(msg.card));
    if (!sprite) {
        finishMove(event);
        return;
    }
    const PileMove route = pileMoveOf(event->type);
    // The September animal changes piles within one seat, so its start is taken from toSeat as
    // well.
    const int fromSeat = event->type == MOVE_GUKJUN_PEE ? msg.toSeat : msg.fromSeat;
    const Point start =
        route.fromKind < 0 ? slotBase(msg.fromSlot) : pileSpot(fromSeat, route.fromKind, msg.fromPos);
    const Point end = pileSpot(msg.toSeat, route.toKind, msg.toPos);
    const int t = event->tick;
    if (t == 0) {
        Sound::playEffect(kPye4);
        // Tested on the first frame only, so a card is reported once, and only when it comes to
        // the player. The comparison relies on the order of the move types: whatever stands before
        // MOVE_STEAL_PEE is not reported.
        if (event->type >= MOVE_STEAL_PEE && msg.toSeat == 0) Matgo_Process_Mission_Card(msg.card);
    }
    nodeReorder(sprite);
    sprite->setVisible(true);
    // A card from the floor is larger and may be tilted, so it takes its captured look at the
    // start; one from a capture pile already has it.
    if (route.fromKind < 0) {
        sprite->setScale(kCapturedScale);
        sprite->setRotation(0);
    }
    place(sprite, interpolate(start, end, std::min(t, M), M));
    if (t >= M) {
        finishMove(event);
        return;
    }
    ++event->tick;
}

// `report` comes in as the answer of the move handled before this one in the same tick. Handlers
// that give no answer of their own return it unchanged, so such a move lets later ones run only if
// the one ahead of it did.
Report LayoutGame::processMove(S_EVENT* event, int place, Report report) {
    // A move whose card was not there has nothing to show.
    if (event->type >= MOVE_DEAL_SLOT && event->msg.card == CARD_NONE) {
        // Only the head can be popped. Further back the event stays where it is, and the caller
        // steps over it.
        if (place == 0) popMove();
        return report;
    }
    switch (event->type) {
        case MOVE_FLOOR_MERGED:
        case MOVE_HAND_SORTED:
            // They lay out and pop at once, which only the head may do.
            if (place != 0) return Report::EXCLUSIVE;
            if (event->type == MOVE_FLOOR_MERGED) {
                Matgo_Process_Sort_Slot(&event->msg);
            } else {
                Matgo_Process_Sort_HandCard(&event->msg);
            }
            return report;
        case MOVE_DEAL_SLOT:
            return Matgo_Process_Init_Deck_Slot(event);
        case MOVE_DEAL_HAND:
            return Matgo_Process_Init_Deck_HandCard(event);
        case MOVE_DEAL_BONUS:
            return Matgo_Process_Init_Slot_PeeCard(event);
        case MOVE_HAND_SLOT:
        case MOVE_BOMB2_FIRST:
        case MOVE_BOMB2_SECOND:
        case MOVE_BOMB3_FIRST:
        case MOVE_BOMB3_MORE:
            return Matgo_Process_Play_HandCard_Slot(event);
        case MOVE_HAND_BONUS:
            Matgo_Process_Play_HandCard_PeeCard(event);
            return report;
        case MOVE_HAND_DUMMY:
            Matgo_Process_Play_HandCard_None(event);
            return report;
        case MOVE_DRAW_SLOT:
            Matgo_Process_Play_Deck_Slot(event);
            return report;
        case MOVE_DRAW_BONUS:
            Matgo_Process_Play_Deck_PeeCard(event);
            return report;
        case MOVE_DRAW_HAND:
            Matgo_Process_Play_Deck_HandCard(event);
            return report;
        case MOVE_STEAL_GWANG:
        case MOVE_STEAL_MEONG:
        case MOVE_STEAL_DDI:
        case MOVE_STEAL_PEE:
        case MOVE_GUKJUN_PEE:
        case MOVE_CAPTURE_GWANG:
        case MOVE_CAPTURE_MEONG:
        case MOVE_CAPTURE_DDI:
        case MOVE_CAPTURE_PEE:
            Matgo_Process_Play_Pile_Pile(event);
            return report;
        default:
            // A move this screen does not show is put down at once, so it cannot hold the queue.
            if (place == 0) popMove();
            return report;
    }
}

void LayoutGame::processMoves() {
    CoreMatgo* core = CoreMatgo::getInstance();
    int place = 0;
    // Starting with EXCLUSIVE means that a head move without a report of its own keeps all events
    // behind it waiting.
    Report report = Report::EXCLUSIVE;
    // `place` is the queue index being looked at. A move that is popped shifts the rest forward,
    // so `place` stays and the same index yields the next event. The walk ends at the first event
    // that is not a move, so a notice waits until the moves ahead of it are done.
    for (S_EVENT* event = core->getEventMessage(0); event && event->kind == EVENT_MOVE;
         event = core->getEventMessage(place)) {
        // A card is taken in one tick and starts moving in the next; a type this screen does not know is
        // not taken but put down at once by its handler, so it can never hold the queue.
        const bool known = event->type >= MOVE_DEAL_SLOT && event->type <= MOVE_CAPTURE_PEE;
        // An answer of 1 means the card was taken in this tick, and nothing further back is looked
        // at until the next one.
        if (known && core->setEventMessage(event) == 1) return;
        report = processMove(event, place, report);
        if (report == Report::EXCLUSIVE) return;
        // An event still in its place has had its step for this tick, whatever the decision says.
        if (report == Report::IN_PROGRESS || core->getEventMessage(place) == event) ++place;
    }
}

// ---- Notices ----

void LayoutGame::processNotice(S_EVENT* event) {
    CoreMatgo* core = CoreMatgo::getInstance();
    // What is needed from the event is copied here, before the pop; `event` must not be read below
    // it.
    const bool own = isOwn(*event);
    const int seat = own ? 0 : 1;
    const int type = event->type;
    const int value = event->value;
    const S_CHAIR& toPlay = core->chairs[core->board.turn & 1];
    char picture[48];
    // The notice is popped first: the effects that take time go on after it.
    core->popEventMessage();
    switch (type) {
        case NOTICE_FIRST_TURN:
            Matgo_Process_Mission();
            break;
        case NOTICE_CANCEL_HONGDAN:
        case NOTICE_CANCEL_CHEONGDAN:
        case NOTICE_CANCEL_CHODAN:
        case NOTICE_CANCEL_GODORI:
            // Cancelling, warning and completing a set share one stamp number: the cancel notice
            // has the number itself, the warning lies 4 above it and the completed set 8 above.
            // This is why the cases below subtract 4 and 8, and the three groups have to keep that
            // distance.
            for (int s = 0; s < SEATS; ++s) Matgo_Effect_Stamp_Remove(s, type);
            break;
        case NOTICE_WARN_HONGDAN:
        case NOTICE_WARN_CHEONGDAN:
        case NOTICE_WARN_CHODAN:
        case NOTICE_WARN_GODORI:
            // The picture, numbered by the notice itself, appears for the computer's threats only;
            // the stamp is set for either seat.
            if (!own) {
                std::snprintf(picture, sizeof picture, "img/effect/effect_%02d.png", type);
                playRandomAni(picture);
            }
            Matgo_Effect_Stamp_Append(seat, type - 4);
            break;
        case NOTICE_HONGDAN:
        case NOTICE_CHEONGDAN:
        case NOTICE_CHODAN:
        case NOTICE_GODORI:
            if (type == NOTICE_HONGDAN) Matgo_Effect_Hongdan();
            if (type == NOTICE_CHEONGDAN) Matgo_Effect_Cheongdan();
            if (type == NOTICE_CHODAN) Matgo_Effect_Chodan();
            if (type == NOTICE_GODORI) Matgo_Effect_Godori();
            // A completed set ends the warning for both seats, whichever of them made it.
            for (int s = 0; s < SEATS; ++s) Matgo_Effect_Stamp_Remove(s, type - 8);
            if (own && Data::InfoMem::getInstance()->isGoogleLogin()) incrementAchievements(type);
            break;
        case NOTICE_GWANG3_RAIN:
        case NOTICE_GWANG3:
        case NOTICE_GWANG4:
        case NOTICE_GWANG5: {
            // Five brights are the one notice of this group that counts for an achievement, and
            // only for a player signed in to Google.
            if (type == NOTICE_GWANG5 && own && Data::InfoMem::getInstance()->isGoogleLogin()) {
                incrementAchievements(type);
            }
            // 18 -> effect_04, 19 -> effect_03, 20 -> effect_02, 21 -> effect_01.
            std::snprintf(picture, sizeof picture, "img/effect/effect_%02d.png", 22 - type);
            Matgo_Effect_Gwang(picture, GameEffects::randomSound());
            break;
        }
        case NOTICE_SHAKE:
            Matgo_Effect_Shake(value);
            Matgo_Effect_Stamp_Append(seat, 10);
            break;
        case NOTICE_BOMB:
        case NOTICE_BOMB + 1:
            Matgo_Effect_Bomb(value);
            Matgo_Effect_Stamp_Append(seat, 12);
            break;
        case NOTICE_PPEOK_TAKEN:
            playRandomAni("img/effect/effect_22.png");
            break;
        case NOTICE_PPEOK_TAKEN_BACK:
            playRandomAni("img/effect/effect_23.png");
            break;
        case NOTICE_DDADAK:
            Matgo_Effect_Ddadak(value);
            break;
        case NOTICE_JJOK:
            Matgo_Effect_Jjok(value);
            break;
        case NOTICE_PPEOK:
        case NOTICE_PPEOK_FIRST:
        case NOTICE_PPEOK_SECOND: {
            Matgo_Effect_Stamp_Append(seat, 17);
            std::snprintf(picture, sizeof picture, "img/effect/effect_%02d.png",
                          ppeokPicture(toPlay.ppeokCount, toPlay.hand.getCount()));
            playRandomAni(picture);
            // The amount is positive when a bonus was paid for this Ppeok. The service is told the
            // change from the player's side: 700 on his own turn is sent as 700, on the computer's
            // turn as -700.
            const int64_t paid = core->board.ppeokBonusPaid;
            if (paid > 0) {
                refreshLabels();
                Network::SocketLocal::getInstance()->member_increase_money(core->board.turn == 0 ? paid
                                                                                                 : -paid);
            }
            break;
        }
        case NOTICE_SSUL:
            Matgo_Effect_Ssul();
            break;
        case NOTICE_CHONGTONG:
            Matgo_Effect_4Cards("img/effect/effect_chongtong_01.png", GameEffects::randomSound(), value);
            break;
        case NOTICE_GO: {
            const int go = toPlay.goCount;
            // There are pictures for go 1 to 9; beyond that only the stamp is set.
            if (go >= 1 && go <= 9) {
                std::snprintf(picture, sizeof picture, "img/effect/effect_go_%02d.png", go);
                playRandomAni(picture);
            }
            Matgo_Effect_Stamp_Append(seat, 16);
            break;
        }
        case NOTICE_WIN:
            playRandomAni("img/effect/effect_stop_01.png");
            break;
        case NOTICE_NAGARI:
            // The round is over without going through EVENT_END, so this case stops the tick and
            // closes the controls itself before it reports a result of 0 and 0.
            setSchedule(false, true);
            endRoundControls();
            Network::SocketLocal::getInstance()->member_play_result(0, 0);
            break;
        default:
            break;
    }
}

// ---- The tick's entry ----

void LayoutGame::Matgo_Process() {
    CoreMatgo* core = CoreMatgo::getInstance();
    // The rules engine moves on only when the queue is empty, so whatever it has announced is
    // fully shown before it produces more.
    if (core->getEventCount() == 0) core->process();
    // The resting cards are placed before the queue is played. The moving cards are reordered
    // after them in the same tick and so lie in front.
    Matgo_Process_Sort_Board();
    Matgo_Process_Sort_GwangCard();
    Matgo_Process_Sort_MeongCard();
    Matgo_Process_Sort_DdiCard();
    Matgo_Process_Sort_PeeCard();
    Matgo_Effect_Stamp_Bak();

    // Fetched after the engine's step, so an event produced just now is already handled in this
    // tick. One notice is handled per tick, while processMoves may advance several moves.
    S_EVENT* head = core->getEventMessage(0);
    if (!head) return;
    switch (head->kind) {
        case EVENT_REQUEST:
            processRequest(head);
            break;
        case EVENT_NOTICE:
            processNotice(head);
            break;
        case EVENT_MOVE:
            processMoves();
            break;
        case EVENT_END:
            // The end event is popped before the result is reported, so it is not left at the head
            // of the queue.
            core->popEventMessage();
            setSchedule(false, true);
            endRoundControls();
            reportRoundResult();
            break;
        default:
            // Errors and any kind this screen does not know are popped, so none can freeze the round.
            core->popEventMessage();
            break;
    }
}

}  // namespace Layout::Game
