/*
 * Holds the state of a two-seat card game and moves it forward through packets, steps and events.
 * Packets wait in an inbox or outbox; process() empties the inbox, then advances the step once or
 * hands over to the dealing or playing code. A card move has two halves that must run in order:
 * setEventMessage takes the card from its source into the event, and popEventMessage puts it at
 * its destination and drops the event. Pile contents, seat counters and the board's per-slot
 * summaries are changed together along that path, so a card moved in another way leaves them out
 * of step.
 */
#include "core/CoreMatgo.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sstream>
#include <utility>

namespace Core::Gostop {

namespace {

bool validSeat(int seat) {
    return seat >= 0 && seat < SEATS;
}
bool validSlot(int slot) {
    return slot >= 0 && slot < SLOTS;
}

// What a captured card of each type adds to its seat's counters (a capture pile's card of the type, once):
// the set counts, its pee value (pee and bonus cards only) and the September animal. Looked up, not
// switched on, since every capture asks.
struct SeatCounters {
    unsigned char godori = 0;
    unsigned char hongdan = 0;
    unsigned char cheongdan = 0;
    unsigned char chodan = 0;
    unsigned char pee = 0;  // 1: the card's pee value counts
    bool gukjun = false;
};
struct SeatCountersByType {
    SeatCounters ofType[256];
};
// Types not set here, such as GWANG, plain MEONG, plain DDI and DUMMY, keep a row of zeros, so
// adding or subtracting their row changes no counter.
constexpr SeatCountersByType SEAT_COUNTERS = [] {
    SeatCountersByType table{};
    table.ofType[MEONG_GODORI].godori = 1;
    table.ofType[DDI_HONGDAN].hongdan = 1;
    table.ofType[DDI_CHEONGDAN].cheongdan = 1;
    table.ofType[DDI_CHODAN].chodan = 1;
    table.ofType[PEE].pee = 1;
    table.ofType[BONUS].pee = 1;
    table.ofType[MEONG_GUKJUN].gukjun = true;
    return table;
}();

// The hole is tested before the type because row 0 of the card table has type PEE and would
// otherwise print as 'P'.
char typeLetter(unsigned char card) {
    const unsigned char type = cardType(card);
    if (card == CARD_NONE) return '.';
    if (isGwangType(type)) return 'G';
    if (isMeongType(type)) return 'A';
    if (isDdiType(type)) return 'R';
    if (type == BONUS) return 'B';
    if (type == DUMMY) return 'D';
    return 'P';
}

// A hand of 1, a hole and 33 prints as "[1G 0. 33A]". The cast to int matters: a stream writes an
// unsigned char as a character, not as a number.
void dumpCards(std::ostringstream& out, const CoreCard& cards) {
    out << '[';
    for (int i = 0; i < cards.getCount(); ++i) {
        const unsigned char card = cards.getCard(static_cast<unsigned char>(i));
        out << (i ? " " : "") << int(card) << typeLetter(card);
    }
    out << ']';
}

}  // namespace

// ---- EventQueue ----

void EventQueue::reserve(std::size_t places) {
    // The size is a power of two, at least 32, because places are wrapped with a mask of size - 1:
    // a request for 33 gives 64 places and the mask 63.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(places, 32));
    if (size <= ring.size()) return;
    std::vector<S_EVENT*> larger(size, nullptr);
    // The queued events first, in order, then the free ones; every place keeps an event.
    for (std::size_t i = 0; i < ring.size(); ++i) larger[i] = ring[(head + i) & mask];
    // Only the added places get storage: growing from 32 to 64 allocates one block of 32 events.
    // The ring holds pointers, so the older events stay at their addresses and a pointer to a
    // queued event survives the growth.
    blocks.push_back(std::make_unique<S_EVENT[]>(size - ring.size()));
    for (std::size_t i = ring.size(); i < size; ++i) larger[i] = &blocks.back()[i - ring.size()];
    ring = std::move(larger);
    mask = ring.size() - 1;
    // The copy above unrolled the ring so that the front event lies at index 0; the head must
    // follow, and the mask must match the new size.
    head = 0;
}

void EventQueue::copyQueued(const EventQueue& other) {
    clear();
    // Room for the other's whole ring, so the copy grows no sooner than the original would.
    if (other.count > 0) reserve(other.ring.size());
    for (std::size_t n = 0; n < other.count; ++n) pushBack(*other.at(n));
}

// ---- S_BOARD, S_CHAIR ----

S_BOARD::S_BOARD() {
    clean();
}

// Puts the board in its state before a round. The slot numbers and the winner use -1 for "none",
// since 0 is a real slot and a real seat.
void S_BOARD::clean() {
    std::fill(std::begin(monthSeen), std::end(monthSeen), 0);
    handChoice = ANSWER_NONE;
    answer = ANSWER_NONE;
    chongtongMonth = 0;
    turn = 0;
    winner = -1;
    handSlot = -1;
    drawSlot = -1;
    nagariCount = 0;
    pushCount = 0;
    pile.clean();
    for (auto& slot : slots) slot->clean();
    // Must come after the slots are emptied, because the first months and month counts are worked
    // out from the cards in them.
    refreshSlots();
    // Copies of a zero reuse the blocks already held; assigning the integer 0 would allocate every round.
    roundMoney = TavoInteger::Yeong;
    roundMoneyFull = TavoInteger::Yeong;
    ppeokBonus = 0;
    ppeokBonusPaid = 0;
    plays = S_PLAYLOG{};
}

// Cleans the board but carries the turn, the winner and both counts over. clean() resets all four,
// so the turn and winner are saved first and the counts come in by value: nagari() with counts 1
// and 2 passes 2 and 2, and push() passes 1 and 3.
void S_BOARD::nextRound(int nagariCountKept, int pushCountKept) {
    const int turnKept = turn;
    const int winnerKept = winner;
    clean();
    turn = turnKept;
    winner = winnerKept;
    nagariCount = nagariCountKept;
    pushCount = pushCountKept;
}

void S_BOARD::nagari() {
    nextRound(nagariCount + 1, pushCount);
}

void S_BOARD::push() {
    nextRound(nagariCount, pushCount + 1);
}

// Unlike nagari() and push(), nothing is carried over: both counts return to 0, the turn to 0 and
// the winner to -1.
void S_BOARD::fin() {
    clean();
}

// Recomputes what is remembered about one slot from its cards. Cards 5 and 6 give first month 2
// and month counts 0x200, two in the field at bits 8 to 11. A slot whose first card is a bonus
// card has first month 13 and is not found under the month of the cards above it. Slot numbers out
// of range are ignored.
void S_BOARD::refreshSlot(int slot) {
    if (slot < 0 || slot >= SLOTS) return;
    const CoreCard& cards = *slots[slot];
    slotFirstMonth[slot] = cards.getCount() == 0 ? SLOT_EMPTY : cardMonth(cards.getCard(0));
    slotMonthCounts[slot] = cards.monthCounts();
}

void S_BOARD::refreshSlots() {
    // The whole array is filled first, so places past the last slot, if there are such, hold
    // SLOT_NONE; firstSlotOfMonth reads sixteen bytes whatever the number of slots.
    std::fill(std::begin(slotFirstMonth), std::end(slotFirstMonth), SLOT_NONE);
    for (int slot = 0; slot < SLOTS; ++slot) refreshSlot(slot);
}

int S_BOARD::firstSlotOfMonth(unsigned char month) const {
    // Eight slots at a time: a zero byte of (first months ^ month) is a match; the lowest flagged byte of
    // the classic test is always a true one, and on a little-endian machine it is the lowest slot.
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t ONES = 0x0101010101010101u;
    constexpr std::uint64_t HIGHS = 0x8080808080808080u;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t months;
        // memcpy reads eight bytes as one integer without any demand on the array's alignment.
        std::memcpy(&months, slotFirstMonth + 8 * half, sizeof months);
        const std::uint64_t differ = months ^ (ONES * month);
        // With month 3 and first months 1, 3, ..., the bytes of differ are 2, 0, ...; only the
        // second gets its high bit set, at bit 15, and 15 / 8 gives slot 1.
        const std::uint64_t zero = (differ - ONES) & ~differ & HIGHS;
        if (zero != 0) return 8 * half + std::countr_zero(zero) / 8;
    }
    return -1;
}

// The S_CHAIR_ROUND part is replaced as a whole by a default one, so a field added there is reset
// without a new line here. A pile added to the chair needs its own clean().
void S_CHAIR::clean() {
    static_cast<S_CHAIR_ROUND&>(*this) = S_CHAIR_ROUND{};
    hand.clean();
    gwang.clean();
    meong.clean();
    ddi.clean();
    pee.clean();
}

// Also empties the seat. The id goes back to 0 with the user, the value findUser treats as nobody.
void S_CHAIR::reset() {
    clean();
    user.reset();
    userId = 0;
}

// ---- CoreMatgo: life, packets ----

void CoreMatgo::init(unsigned long serverIdValue, unsigned long myIdValue) {
    // Ids are cut to 32 bits, the width a packet header carries, so that comparisons with received
    // ids hold. Equal server and own ids make this object its own host: it then answers the
    // requests it handles.
    serverId = static_cast<std::uint32_t>(serverIdValue);
    myId = static_cast<std::uint32_t>(myIdValue);
    step = STEP_WAIT_SEATS;
    roundNotice = false;
    std::fill(std::begin(chongtongAsked), std::end(chongtongAsked), false);
    hasStackedDeck = false;
    board.clean();
    for (S_CHAIR& chair : chairs) chair.reset();
    events.clear();
    inbox.clear();
    outbox.clear();
}

// Nothing happens to the seats yet: the request waits in the inbox until process() when this
// object is the host, and in the outbox otherwise.
int CoreMatgo::action(int actionCode, int arg1, int length, const unsigned char* data) {
    return sendPacket(myId, serverId, myId, actionCode, 0, arg1, length, data);
}

int CoreMatgo::sendPacket(std::uint32_t sender, std::uint32_t receiver, std::uint32_t user, int actionCode,
                          int arg0, int arg1, int length, const unsigned char* data) {
    // Null data or a length of 0 or less makes a packet of the header alone, so the second copy
    // below never reads a null pointer.
    const std::uint32_t dataLength = data != nullptr && length > 0 ? static_cast<std::uint32_t>(length) : 0;
    const S_PACKET header{sender, receiver, user, actionCode, arg0, arg1, dataLength};
    std::vector<unsigned char> buffer(sizeof(S_PACKET) + dataLength);
    std::memcpy(buffer.data(), &header, sizeof header);
    if (dataLength > 0) std::memcpy(buffer.data() + sizeof header, data, dataLength);
    // Packets addressed to this object skip the outbox and are handled by process() like received
    // ones. The returned size counts the packets waiting in the chosen queue, the new one
    // included.
    auto& queue = receiver == myId ? inbox : outbox;
    queue.push_back(std::move(buffer));
    return static_cast<int>(queue.size());
}

// The packet must be complete: a full header followed by as many bytes as its length field says.
// The bytes are copied, so the caller may release its buffer afterwards.
void CoreMatgo::recvPacket(const unsigned char* packet) {
    if (packet == nullptr) return;
    S_PACKET header;
    std::memcpy(&header, packet, sizeof header);
    inbox.emplace_back(packet, packet + sizeof header + header.length);
}

void CoreMatgo::process() {
    while (!inbox.empty()) {
        // The packet is moved out and removed before it is handled, because handling it may append
        // a reply to this same inbox. The loop then picks that reply up in the same call.
        const std::vector<unsigned char> buffer = std::move(inbox.front());
        inbox.pop_front();
        process(reinterpret_cast<const S_PACKET*>(buffer.data()));
    }
    // At most one step change is made here per call: once both chairs are taken, one call reaches
    // STEP_SEATED, the next STEP_SHUFFLE, and the one after that enters process_Setting.
    switch (step) {
        case STEP_WAIT_SEATS:
            if (chairs[0].user && chairs[1].user) step = STEP_SEATED;
            break;
        case STEP_SEATED:
            step = STEP_SHUFFLE;
            break;
        default:
            // The order of the step constants decides who handles them, so a new step must be
            // placed within the right range. Steps outside both ranges do nothing here.
            if (step >= STEP_SHUFFLE && step < STEP_HAND_CARD) {
                process_Setting();
            } else if (step >= STEP_HAND_CARD && step <= STEP_ROUND_WON) {
                process_Play();
            }
            break;
    }
}

void CoreMatgo::process(const S_PACKET* packet) {
    if (packet == nullptr) return;
    S_PACKET header;
    // The header is copied out rather than read in place, since the packet lies in a plain byte
    // buffer; the payload starts right behind it.
    std::memcpy(&header, packet, sizeof header);
    const unsigned char* data = reinterpret_cast<const unsigned char*>(packet) + sizeof header;
    const bool replies = myId == serverId;
    const auto reply = [&](int actionCode, int arg0, int arg1) {
        if (replies) sendPacket(myId, header.user, header.user, actionCode, arg0, arg1, 0, nullptr);
    };

    switch (header.action) {
        case ACTION_SIT: {
            // Only a pointer-sized payload can name a record; anything else is dropped unread.
            S_RECORD* record = nullptr;
            if (header.length != sizeof record) return;
            // The payload is the address of the record, not its content, so it has meaning only
            // inside this process and the record must still exist when the packet is handled.
            std::memcpy(&record, data, sizeof record);
            if (record == nullptr) return;
            // A user may hold one chair only. This pass covers both chairs before one is given
            // out, or a user in the second chair could also get a free first one.
            for (const S_CHAIR& chair : chairs) {
                if (chair.record() != nullptr && chair.record()->id == header.user) {
                    reply(ACTION_ERROR, PACKET_ALREADY_SEATED, ACTION_SIT);
                    return;
                }
            }
            for (S_CHAIR& chair : chairs) {
                if (chair.user) continue;
                chair.user.emplace().initUser(&record);
                chair.userId = header.user;
                reply(ACTION_ACK, 0, ACTION_SIT);
                // Besides the acknowledgement to the user, the host passes the same request,
                // payload included, on to receiver 0.
                if (replies) {
                    sendPacket(header.user, 0, header.user, ACTION_SIT, 0, header.arg1,
                               static_cast<int>(header.length), data);
                }
                return;
            }
            reply(ACTION_ERROR, PACKET_TABLE_FULL, ACTION_SIT);
            return;
        }
        case ACTION_STAND:
            for (S_CHAIR& chair : chairs) {
                if (!chair.user || chair.userId != header.user) continue;
                // Nothing refers to the user once the seat is cleared, so it is freed in both cases.
                chair.user.reset();
                chair.userId = 0;
                // When this object's own user leaves, an event is queued and no packet is sent;
                // for another user, the host sends a notice to receiver 0.
                if (header.user == myId) {
                    makeEvent(myId, EVENT_LEAVE, 0, ACTION_STAND, S_MSG{});
                } else if (replies) {
                    sendPacket(myId, 0, header.user, ACTION_STAND, 0, header.arg1, 0, nullptr);
                }
                return;
            }
            reply(ACTION_ERROR, PACKET_NOT_SEATED, ACTION_STAND);
            return;
        case ACTION_ERROR:
            // Matches the layout reply() uses: arg0 is the reason and arg1 the refused action.
            // Errors about other actions are dropped.
            if (header.arg1 == ACTION_SIT || header.arg1 == ACTION_STAND) {
                makeEvent(myId, EVENT_ERROR, header.arg0, header.arg1, S_MSG{});
            }
            return;
        default:
            return;
    }
}

// ---- Events ----

int CoreMatgo::roulette_MakeEvent(unsigned long user, int kind, int value, int type, S_MSG msg) {
    // Put at the front, so this event comes before those already waiting.
    events.pushFront(newEvent(user, kind, value, type, msg));
    return static_cast<int>(events.size());
}

// Takes the card of a move out of its source and stores it in the message; until popEventMessage
// runs, the card is in no pile. A message that already has a card is refused, so a second call
// cannot take another one. The result is 1 when the move can go on, also for moves that carry no
// card, and 0 when it does not apply or no card was found.
int CoreMatgo::setEventMessage(S_EVENT* event) {
    if (event == nullptr || event->kind != EVENT_MOVE || event->msg.card != CARD_NONE) return 0;
    S_MSG& msg = event->msg;
    const bool from = validSeat(msg.fromSeat);
    const bool to = validSeat(msg.toSeat);
    unsigned char card = CARD_NONE;
    switch (event->type) {
        case MOVE_FLOOR_MERGED:
        case MOVE_HAND_SORTED:
            return 1;
        case MOVE_DEAL_SLOT:
        case MOVE_DEAL_HAND:
        case MOVE_PILE_CAPTURE:
        case MOVE_DRAW_SLOT:
        case MOVE_DRAW_BONUS:
        case MOVE_DRAW_HAND:
            card = board.pile.popCard(msg.fromPos);
            break;
        case MOVE_DEAL_BONUS:
        case MOVE_CAPTURE_GWANG:
        case MOVE_CAPTURE_MEONG:
        case MOVE_CAPTURE_DDI:
        case MOVE_CAPTURE_PEE:
            // Both ends are checked before the card is taken, so a bad message leaves the slot as
            // it was.
            if (!validSlot(msg.fromSlot) || !to) return 0;
            card = board.slots[msg.fromSlot]->popCard(msg.fromPos);
            // The slot's remembered first month and month counts must follow the removal.
            board.cardTakenFromSlot(msg.fromSlot, card);
            // The position given when the move was queued is replaced by the pile's present size,
            // which is where putCard will append the card.
            if (CoreCard* pile = capturePile(msg.toSeat, cardType(card))) msg.toPos = pile->getCount();
            break;
        case MOVE_HAND_SLOT:
        case MOVE_BOMB2_FIRST:
        case MOVE_BOMB3_FIRST:
        case MOVE_HAND_DUMMY:
            if (!from) return 0;
            // The card leaves a hole instead of closing the gap, so the positions of the other
            // hand cards, which later moves may name, stay valid.
            card = chairs[msg.fromSeat].hand.pickCard(msg.fromPos);
            break;
        case MOVE_BOMB2_SECOND:
        case MOVE_BOMB3_MORE:
            if (!from) return 0;
            card = chairs[msg.fromSeat].hand.pickCard(msg.fromPos);
            // The first card of a bomb leaves a hole and each further one a dummy: one
            // MOVE_BOMB3_FIRST and two MOVE_BOMB3_MORE leave one hole and two dummies.
            if (card != CARD_NONE) chairs[msg.fromSeat].hand.insertCard(msg.fromPos, CARD_DUMMY);
            break;
        case MOVE_HAND_BONUS:
            if (!from || !to) return 0;
            card = chairs[msg.fromSeat].hand.pickCard(msg.fromPos);
            msg.toPos = chairs[msg.toSeat].pee.getCount();
            break;
        case MOVE_STEAL_GWANG:
        case MOVE_STEAL_MEONG:
        case MOVE_STEAL_DDI:
        case MOVE_STEAL_PEE:
            if (!from || !to) return 0;
            card = pileOfSteal(msg.fromSeat, event->type)->popCard(msg.fromPos);
            // Stops before the counters are touched, so a steal from an empty position costs the
            // seat nothing.
            if (card == CARD_NONE) return 0;
            msg.toPos = pileOfSteal(msg.toSeat, event->type)->getCount();
            loseCapturedCard(msg.fromSeat, event->type, card);
            // The seat that loses the card is rescored now; the seat that gains it is rescored in
            // popEventMessage, once the card has arrived.
            calcScore(msg.fromSeat, false);
            break;
        case MOVE_GUKJUN_PEE:
            if (!from || !to) return 0;
            card = chairs[msg.fromSeat].meong.popCard(msg.fromPos);
            // Id 33 becomes 33 + 19 = 52, whose type is PEE with value 2, so putCard later files
            // it in the pee pile. The position must be that of id 33, since the offset is added to
            // whatever card is there.
            if (card != CARD_NONE) card = static_cast<unsigned char>(card + GUKJUN_PEE_OFFSET);
            msg.toPos = chairs[msg.toSeat].pee.getCount();
            break;
        default:
            return 1;
    }
    msg.card = card;
    return card != CARD_NONE ? 1 : 0;
}

// Undoes what putCard added for a captured card, after the card has left its pile. Losing card 2,
// a DDI_HONGDAN, lowers hongdanCount by 1; losing card 52 from the pee pile lowers peeCount by 2.
void CoreMatgo::loseCapturedCard(int seat, int moveType, unsigned char card) {
    S_CHAIR& chair = chairs[seat];
    // Only the pee pile counts pee value; the September animal's pee value must not leave with an animal.
    if (moveType == MOVE_STEAL_PEE) chair.peeCount -= cardPee(card);
    const SeatCounters& counts = SEAT_COUNTERS.ofType[cardType(card)];
    chair.godoriCount -= counts.godori;
    chair.hongdanCount -= counts.hongdan;
    chair.cheongdanCount -= counts.cheongdan;
    chair.chodanCount -= counts.chodan;
    if (counts.gukjun) chair.hasGukjun = false;
}

// Finishes the front event and removes it. The answer to a request is stored on the board, with
// the choice of a hand card kept apart from other answers. A move is carried out only if
// setEventMessage has given it a card; otherwise it is dropped without effect.
void CoreMatgo::popEventMessage() {
    S_EVENT* event = events.at(0);
    if (event == nullptr) return;
    if (event->kind == EVENT_REQUEST) {
        if (event->type == REQUEST_HAND_CARD) {
            board.handChoice = event->answer;
        } else {
            board.answer = event->answer;
        }
    } else if (event->kind == EVENT_MOVE && event->msg.card != CARD_NONE) {
        const S_MSG& msg = event->msg;
        const unsigned char card = msg.card;
        const bool to = validSeat(msg.toSeat);
        switch (event->type) {
            case MOVE_DEAL_SLOT:
            case MOVE_HAND_SLOT:
            case MOVE_BOMB2_FIRST:
            case MOVE_BOMB2_SECOND:
            case MOVE_BOMB3_FIRST:
            case MOVE_BOMB3_MORE:
            case MOVE_DRAW_SLOT:
                if (!validSlot(msg.toSlot)) break;
                // A full slot refuses the card, and then its remembered month and counts must not
                // change either.
                if (board.slots[msg.toSlot]->putCard(card)) board.cardPutOnSlot(msg.toSlot, card);
                // Only months 1 to 12 pass the test, which keeps the index within 0 to 11; bonus
                // cards are not counted.
                if (isMonthCard(card)) ++board.monthSeen[cardMonth(card) - 1];
                break;
            case MOVE_DEAL_HAND:
                if (to) putCard(msg.toSeat, 0, card);
                break;
            case MOVE_DEAL_BONUS:
            case MOVE_HAND_BONUS:
            case MOVE_DRAW_BONUS:
            case MOVE_CAPTURE_GWANG:
            case MOVE_CAPTURE_MEONG:
            case MOVE_CAPTURE_DDI:
            case MOVE_CAPTURE_PEE:
            case MOVE_PILE_CAPTURE:
                if (to) putCard(msg.toSeat, 255, card);
                break;
            case MOVE_DRAW_HAND:
                if (!to) break;
                // Fills the hole left in the hand at that position; the sort then shifts cards, so
                // hand positions noted earlier no longer hold.
                chairs[msg.toSeat].hand.insertCard(msg.toPos, card);
                sortHandCard(msg.toSeat);
                queueMove(msg.toSeat, MOVE_HAND_SORTED, S_MSG{.toSeat = msg.toSeat});
                break;
            case MOVE_STEAL_GWANG:
            case MOVE_STEAL_MEONG:
            case MOVE_STEAL_DDI:
            case MOVE_STEAL_PEE:
                if (!to) break;
                putCard(msg.toSeat, 255, card);
                calcScore(msg.toSeat, false);
                break;
            case MOVE_GUKJUN_PEE:
                if (!to) break;
                putCard(msg.toSeat, 255, card);
                // Both seats are rescored here, because setEventMessage rescores neither for this
                // move, unlike for a steal.
                calcScore(0, false);
                calcScore(1, false);
                break;
            default:
                break;
        }
    }
    // Removed last, because msg refers to the event itself up to this point.
    events.popFront();
}

// ---- Seats and capture ----

const CoreUser* CoreMatgo::findUser(unsigned long id) const {
    // Empty chairs have id 0, so 0 never names a user. The pointer leads into the chair and is
    // good only until that user stands or the chair is reset.
    if (id == 0) return nullptr;
    for (const S_CHAIR& chair : chairs) {
        if (chair.user && chair.userId == id) return &*chair.user;
    }
    return nullptr;
}

S_RECORD* CoreMatgo::getRecord(int seat) const {
    return validSeat(seat) ? chairs[seat].record() : nullptr;
}

// Chooses by the kind of move, where capturePile chooses by the type of card. It returns a pile
// for the four steal moves and null for others, so setEventMessage can use the result directly in
// its steal cases once the seats are checked.
CoreCard* CoreMatgo::pileOfSteal(int seat, int moveType) {
    if (!validSeat(seat)) return nullptr;
    S_CHAIR& chair = chairs[seat];
    switch (moveType) {
        case MOVE_STEAL_GWANG:
            return &chair.gwang;
        case MOVE_STEAL_MEONG:
            return &chair.meong;
        case MOVE_STEAL_DDI:
            return &chair.ddi;
        case MOVE_STEAL_PEE:
            return &chair.pee;
        default:
            return nullptr;
    }
}

CoreCard* CoreMatgo::capturePile(int seat, unsigned char type) {
    // Indexed by CapturePile, so the order must stay gwang, meong, ddi, pee. PILE_NONE is -1 and
    // has to be ruled out before the lookup.
    static constexpr CoreCard S_CHAIR::*PILES[4] = {&S_CHAIR::gwang, &S_CHAIR::meong, &S_CHAIR::ddi,
                                                    &S_CHAIR::pee};
    const CapturePile pile = capturePileOf(type);
    if (!validSeat(seat) || pile == PILE_NONE) return nullptr;
    return &(chairs[seat].*PILES[pile]);
}

// Adds a card to the hand when who is 0 and to the matching capture pile when who is 255; other
// values do nothing. The score is not recalculated here.
void CoreMatgo::putCard(int seat, int who, unsigned char card) {
    if (card == CARD_NONE || !validSeat(seat)) return;
    S_CHAIR& chair = chairs[seat];
    if (who == 0) {
        chair.hand.putCard(card);
        return;
    }
    if (who != 255) return;
    const unsigned char type = cardType(card);
    CoreCard* pile = capturePile(seat, type);
    // The counters below change only when the pile took the card, which keeps them in step with
    // its contents.
    if (pile == nullptr || !pile->putCard(card)) return;
    const SeatCounters& counts = SEAT_COUNTERS.ofType[type];
    chair.godoriCount += counts.godori;
    chair.hongdanCount += counts.hongdan;
    chair.cheongdanCount += counts.cheongdan;
    chair.chodanCount += counts.chodan;
    // The factor is 0 for types outside PEE and BONUS: card 33 captured as an animal adds nothing
    // although its table row says 2, while card 42 adds 2.
    chair.peeCount += counts.pee * cardPee(card);
    chair.hasGukjun |= counts.gukjun;
}

// Starts the counts that successive queueCapture calls share. With 3 cards in the pee pile, two
// queued pee captures get target positions 3 and 4, although neither card has moved yet.
void CoreMatgo::startCaptureCounts(int seat, int (&running)[4]) const {
    const S_CHAIR& chair = chairs[seat];
    running[0] = chair.gwang.getCount();
    running[1] = chair.meong.getCount();
    running[2] = chair.ddi.getCount();
    running[3] = chair.pee.getCount();
}

// Only looks at the card; it stays in the slot until setEventMessage runs the move. Since popCard
// then moves later cards down, several captures from one slot should be queued from the highest
// position: taking position 0 first would move the card at 1 to 0.
void CoreMatgo::queueCapture(int seat, int slot, int pos, int (&running)[4]) {
    const unsigned char card = board.slots[slot]->getCard(static_cast<unsigned char>(pos));
    const unsigned char type = cardType(card);
    if (card == CARD_NONE) return;
    const CapturePile kind = capturePileOf(type);
    if (kind == PILE_NONE) return;
    // Relies on the four capture moves being numbered in a row in the order of CapturePile.
    queueMove(seat, MOVE_CAPTURE_GWANG + static_cast<int>(kind),
              S_MSG{.toSeat = seat, .fromSlot = slot, .fromPos = pos, .toPos = running[kind]++});
}

void CoreMatgo::rescore() {
    calcScore(board.turn, false);
    calcScore(calcNextIndex(board.turn, 1), false);
}

// Accepts a deck only if its 51 cards all lie in 1 to 51 without a repeat, which means each id
// occurs exactly once. The stored deck is written after the whole check, so a refused one leaves
// an earlier deck in place; init() drops it.
bool CoreMatgo::setStackedDeck(const unsigned char (&deck)[DECK_SIZE]) {
    bool seen[DECK_SIZE + 1] = {};
    for (unsigned char card : deck) {
        if (card < 1 || card > DECK_SIZE || seen[card]) return false;
        seen[card] = true;
    }
    std::copy(std::begin(deck), std::end(deck), stackedDeck);
    hasStackedDeck = true;
    return true;
}

// Describes the table as text, leaving out empty slots. The four bak values are printed without
// separators, in the order gwang, meong, pee, go.
std::string CoreMatgo::toString() const {
    std::ostringstream out;
    out << "step " << step << ", turn " << board.turn << ", handSlot " << board.handSlot << ", drawSlot "
        << board.drawSlot << ", pile " << int(board.pile.getCount()) << ' ';
    dumpCards(out, board.pile);
    out << '\n';
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (board.slots[slot]->getCount() == 0) continue;
        out << "  slot " << slot << ' ';
        dumpCards(out, *board.slots[slot]);
        out << '\n';
    }
    for (int seat = 0; seat < SEATS; ++seat) {
        const S_CHAIR& chair = chairs[seat];
        out << "seat " << seat << ": score " << chair.score << " x" << chair.multTotal << " (go "
            << chair.multGo << " shake " << chair.multShake << " nagari " << chair.multNagari << " push "
            << chair.multPush << " roulette " << chair.multRoulette << " jackpot " << chair.multJackpot
            << " bak " << chair.multGwangBak << chair.multMeongBak << chair.multPeeBak << chair.multGoBak
            << "), pee " << chair.peeCount << ", go " << chair.goCount << ", shakes " << chair.shakeCount
            << ", ppeok " << chair.ppeokCount << ", hand ";
        dumpCards(out, chair.hand);
        out << "\n  gwang ";
        dumpCards(out, chair.gwang);
        out << " meong ";
        dumpCards(out, chair.meong);
        out << " ddi ";
        dumpCards(out, chair.ddi);
        out << " pee ";
        dumpCards(out, chair.pee);
        out << '\n';
    }
    return out.str();
}

}  // namespace Core::Gostop
