#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CardTable.h"
#include "core/CoreCard.h"
#include "core/RandomStream.h"
#include "lib/math/TavoInteger.h"

namespace Core::Gostop {

using TavoLib::Math::TavoInteger;

inline constexpr int SEATS = 2;
inline constexpr int SLOTS = 12;
inline constexpr int DEAL_SLOTS = 8;  // slots that receive the dealt floor cards
// Answer sentinels of the board's handChoice and answer.
inline constexpr int ANSWER_NONE = -2;     // nothing asked
inline constexpr int ANSWER_PENDING = -1;  // asked, not answered yet
inline constexpr std::uint32_t COMPUTER_USER_ID = 0xFFFFFFFF;

// A player's record as the engine reads and writes it. Owned by the caller (InfoData), never by the engine.
struct S_RECORD {
    std::uint32_t id = 0;
    std::uint32_t games = 0;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::uint32_t draws = 0;
    std::uint32_t winStreak = 0;
    int comId = 0;                     // level of the computer opponent
    std::int64_t betPerPoint = 0;      // stake per point
    std::uint64_t bestMultiplier = 0;  // largest multTotal this player has won with
    TavoInteger money;
};

// The engine's handle on a seated player's record. A copy holds a copy of the record of its own, so a copied
// table that plays on and settles never touches the records of the original (the game's are InfoData's).
class CoreUser {
public:
    CoreUser() = default;
    CoreUser(const CoreUser& other) { copyRecord(other); }
    CoreUser& operator=(const CoreUser& other) {
        if (this != &other) copyRecord(other);
        return *this;
    }

    void initUser(S_RECORD** p) {
        kept.reset();
        record = p != nullptr ? *p : nullptr;
    }
    S_RECORD* getRecord() const { return record; }

private:
    void copyRecord(const CoreUser& other) {
        if (other.record == nullptr) {
            kept.reset();
            record = nullptr;
            return;
        }
        kept = *other.record;
        record = &*kept;
    }

    S_RECORD* record = nullptr;
    std::optional<S_RECORD> kept;  // the copied record a copy points at
};

// The computer opponent's level (Matgo_AI), kept per table and seat.
enum TAG_AI : int {
    AI_RANDOM = 0,
    AI_EASY = 1,
    AI_HARD = 2,
    AI_MASTER = 3,  // searches copies of the position (Matgo_AI_Master.h)
};

enum TAG_EVENT : int {
    EVENT_ERROR = -1,
    EVENT_REQUEST = 7,
    EVENT_NOTICE = 8,
    EVENT_MOVE = 9,
    EVENT_END = 10,
    EVENT_LEAVE = 11,
};

// The type of an EVENT_MOVE.
enum TAG_MOVE : int {
    MOVE_FLOOR_MERGED = 0,    // lay out the floor again
    MOVE_HAND_SORTED = 1,     // lay out the hand of toSeat again
    MOVE_DEAL_SLOT = 2,       // pile top to a slot
    MOVE_DEAL_HAND = 3,       // pile top to a hand
    MOVE_PILE_CAPTURE = 4,    // pile top to a capture pile (understood, never queued)
    MOVE_DEAL_BONUS = 5,      // dealt bonus card from the floor to the starting seat's pee
    MOVE_HAND_SLOT = 6,       // hand card played to a slot
    MOVE_BOMB2_FIRST = 7,     // first card of a two-card bomb
    MOVE_BOMB2_SECOND = 8,    // second card of a two-card bomb; a dummy stays in the hand
    MOVE_BOMB3_FIRST = 9,     // first card of a three-card bomb
    MOVE_BOMB3_MORE = 10,     // further card of a three-card bomb; a dummy stays in the hand
    MOVE_HAND_BONUS = 11,     // bonus card played from the hand to own pee
    MOVE_HAND_DUMMY = 12,     // dummy card played and discarded
    MOVE_DRAW_SLOT = 13,      // drawn card to a slot
    MOVE_DRAW_BONUS = 14,     // drawn bonus card to own pee
    MOVE_DRAW_HAND = 15,      // replacement card from the pile into the hand hole
    MOVE_STEAL_GWANG = 16,    // a bright taken from the other seat
    MOVE_STEAL_MEONG = 17,    // an animal taken from the other seat
    MOVE_STEAL_DDI = 18,      // a ribbon taken from the other seat
    MOVE_STEAL_PEE = 19,      // a pee card taken from the other seat
    MOVE_GUKJUN_PEE = 20,     // own September animal turned into a double pee
    MOVE_CAPTURE_GWANG = 21,  // captured from a slot to the bright pile
    MOVE_CAPTURE_MEONG = 22,  // ... to the animal pile
    MOVE_CAPTURE_DDI = 23,    // ... to the ribbon pile
    MOVE_CAPTURE_PEE = 24,    // ... to the pee pile
};

// The type of an EVENT_REQUEST; the event's user is the seat that must answer.
enum TAG_REQUEST : int {
    REQUEST_HAND_CARD = 1,    // answer: hand position
    REQUEST_CHONGTONG = 2,    // value month; 1 declare, 0 play on
    REQUEST_GUKJUN = 3,       // 0 turn into a double pee, 1 keep as an animal
    REQUEST_GOSTOP = 4,       // 0 Go, 1 Stop
    REQUEST_SHAKE = 5,        // value month; 0 shake, 1 do not
    REQUEST_HAND_CHOICE = 6,  // value slot; 0 take position 0, 1 take position 1 (the hand card's slot)
    REQUEST_DRAW_CHOICE = 7,  // the same for the drawn card's slot
};

// The answers of the yes-or-no requests (2 to 7), by request; an event's answer holds them as ints.
enum TAG_CHONGTONG_ANSWER : int { CHONGTONG_PLAY_ON = 0, CHONGTONG_DECLARE = 1 };
enum TAG_GUKJUN_ANSWER : int { GUKJUN_DOUBLE_PEE = 0, GUKJUN_ANIMAL = 1 };
enum TAG_GOSTOP_ANSWER : int { GOSTOP_GO = 0, GOSTOP_STOP = 1 };
enum TAG_SHAKE_ANSWER : int { SHAKE_YES = 0, SHAKE_NO = 1 };
// Requests 6 and 7: the position in the slot of the card to take.
enum TAG_CHOICE_ANSWER : int { CHOICE_FIRST = 0, CHOICE_SECOND = 1 };

// The type of an EVENT_NOTICE; value 0 unless given.
enum TAG_NOTICE : int {
    NOTICE_FIRST_TURN = 1,
    NOTICE_CANCEL_HONGDAN = 5,  // 5..8: a warning of the addressed seat no longer stands
    NOTICE_CANCEL_CHEONGDAN = 6,
    NOTICE_CANCEL_CHODAN = 7,
    NOTICE_CANCEL_GODORI = 8,
    NOTICE_WARN_HONGDAN = 9,  // 9..12: two of three held, the opponent holds none
    NOTICE_WARN_CHEONGDAN = 10,
    NOTICE_WARN_CHODAN = 11,
    NOTICE_WARN_GODORI = 12,
    NOTICE_HONGDAN = 13,  // 13..16: set completed
    NOTICE_CHEONGDAN = 14,
    NOTICE_CHODAN = 15,
    NOTICE_GODORI = 16,
    NOTICE_GWANG3_RAIN = 18,
    NOTICE_GWANG3 = 19,
    NOTICE_GWANG4 = 20,
    NOTICE_GWANG5 = 21,
    NOTICE_NO_CAPTURE = 22,        // value: the drawn card's slot
    NOTICE_SHAKE = 23,             // value: month
    NOTICE_BOMB = 24,              // value: slot
    NOTICE_PPEOK_TAKEN = 26,       // value: slot
    NOTICE_PPEOK_TAKEN_BACK = 27,  // value: slot
    NOTICE_DDADAK = 28,            // value: slot
    NOTICE_JJOK = 29,              // value: slot
    NOTICE_PPEOK = 30,             // value: slot
    NOTICE_PPEOK_FIRST = 31,       // Ppeok on the first turn, with money bonus
    NOTICE_PPEOK_SECOND = 32,      // second Ppeok in a row on the second turn, with money bonus
    NOTICE_SSUL = 33,
    NOTICE_CHONGTONG = 35,  // value: month
    NOTICE_GO = 36,
    NOTICE_WIN = 37,
    NOTICE_NAGARI = 38,
};

// The type of an EVENT_END; both mean the round is over and the board's turn is the winner.
enum TAG_END : int {
    END_WIN = 0,
    END_CHONGTONG = 35,
};

// Packet actions and the error codes of action -1.
enum TAG_ACTION : int {
    ACTION_ERROR = -1,
    ACTION_ACK = 1,
    ACTION_SIT = 2,
    ACTION_STAND = 3,
};
enum TAG_PACKET_ERROR : int {
    PACKET_NOT_SEATED = 1,
    PACKET_ALREADY_SEATED = 2,
    PACKET_TABLE_FULL = 4,
};

// Packet header; `length` data bytes follow it in the same buffer. A sit-down carries the S_RECORD pointer
// as sizeof(S_RECORD*) bytes.
struct S_PACKET {
    std::uint32_t sender;
    std::uint32_t receiver;  // 0 addresses everybody
    std::uint32_t user;      // the user the packet is about
    std::int32_t action;     // TAG_ACTION
    std::int32_t arg0;       // error code for action -1
    std::int32_t arg1;       // for actions 1 and -1 the action answered
    std::uint32_t length;
};
static_assert(sizeof(S_PACKET) == 28, "seven 32-bit words");

// Card-move parameters. fromPos -1 is the top of the draw pile; toPos is where the card arrives.
struct S_MSG {
    unsigned char card = 0;  // filled when the move is taken
    int fromSeat = -1;
    int toSeat = -1;
    int fromSlot = -1;
    int fromPos = -1;
    int toSlot = -1;
    int toPos = -1;
};

struct S_EVENT {
    std::uint32_t user = 0;  // seat concerned; for requests the seat that must answer
    int kind = 0;            // TAG_EVENT
    int value = 0;
    int type = 0;
    int answer = ANSWER_PENDING;
    S_MSG msg;
    int tick = 0;   // free for the screen
    int spare = 0;  // free for the screen
};

// The cards of a floor slot, held in place with the table so that a board copies whole, behind the
// pointer-like access the rules and the screens use (slot->getCount(), *slot, slot.get()).
class SlotCards {
public:
    CoreCard* operator->() { return &cards; }
    const CoreCard* operator->() const { return &cards; }
    CoreCard& operator*() { return cards; }
    const CoreCard& operator*() const { return cards; }
    CoreCard* get() { return &cards; }
    const CoreCard* get() const { return &cards; }
    explicit operator bool() const { return true; }

private:
    CoreCard cards{CAPACITY_SLOT};
};

// One hand play as both seats saw it: the card, the floor and what the play showed of the hand. The master
// level reads a round's plays back to tell which hidden hands fit them.
struct S_PLAY {
    MonthCounts floor = 0;                 // the floor's month cards by month when the card was chosen
    unsigned char monthSeen[MONTHS] = {};  // the board's monthSeen then
    unsigned char seat = 0;
    unsigned char card = CARD_NONE;  // a month card, a bonus card or the dummy
    unsigned char onFloor = 0;       // ordinary cards in the slot the card went to, before it
    unsigned char cardsOut = 1;      // hand cards that left with it: 2 or 3 for a bomb
    unsigned char dummies = 0;       // dummies in the hand then
    bool shakeAsked = false;         // the hand held three of the month and no card of it lay out
    bool otherHasPee = false;        // the opponent had pee to lose
    unsigned char deadSets = 0;      // the sets both seats had broken into (HardRules::deadSets)
    unsigned char withIt[2] = {};    // the other cards of a bomb
};

// The round's hand plays in order, and what the deal's Chongtong check showed.
struct S_PLAYLOG {
    static constexpr int CAPACITY = 32;  // a round has at most 20 hand plays and 3 bonus cards

    S_PLAY plays[CAPACITY];
    int count = 0;
    bool complete = true;                       // no play was lost to a full log
    unsigned char chongtongChecked = 0;         // bit per seat: its dealt hand was checked
    std::uint16_t chongtongMonths[SEATS] = {};  // bit m: the seat was asked about four of month m

    void add(const S_PLAY& play) {
        if (count < CAPACITY) {
            plays[count++] = play;
        } else {
            complete = false;
        }
    }
};

struct S_BOARD {
    unsigned char monthSeen[MONTHS];  // cards of each month laid on the floor this round
    int handChoice;                   // answer to the hand-card request
    int answer;                       // answer to every other request
    int chongtongMonth;
    int turn;    // seat to play; at the end of a round the winner
    int winner;  // winner of the last round
    int handSlot;
    int drawSlot;
    int nagariCount;
    int pushCount;
    CoreCard pile{CAPACITY_PILE};  // draw pile, top at the last position
    SlotCards slots[SLOTS];
    // What the rules and the opponent ask of the floor all turn long, kept with the slots so that nobody
    // scans them: per slot the month of its first card (SLOT_EMPTY for none; the places past the last slot
    // never match a month) and its month cards counted by month. The engine refreshes a slot whenever it
    // changes the slot's cards; code that writes into a slot directly calls refreshSlot (or refreshSlots).
    static constexpr unsigned char SLOT_EMPTY = 0xFE;
    static constexpr unsigned char SLOT_NONE = 0xFF;
    unsigned char slotFirstMonth[16];
    MonthCounts slotMonthCounts[SLOTS];
    TavoInteger roundMoney;      // moved from loser to winner in the last round
    TavoInteger roundMoneyFull;  // the same before the cap at the loser's money
    std::int64_t ppeokBonus;
    std::int64_t ppeokBonusPaid;
    S_PLAYLOG plays;

    S_BOARD();

    void clean();
    // Cleans for the next round, keeping turn and winner, with the given Nagari and push counts.
    void nextRound(int nagariCountKept, int pushCountKept);
    void nagari();  // next round after a Nagari: nagariCount + 1
    void push();    // next round after a push: pushCount + 1
    // The engine's end: a clean (the slots live in the board, so there is nothing to free).
    void fin();
    void refreshSlot(int slot);
    void refreshSlots();
    // The summary after a card was put on a slot or taken from it (valid slots only): cheaper than a
    // refresh, for the moves of every turn.
    void cardPutOnSlot(int slot, unsigned char card) {
        slotMonthCounts[slot] += ONE_OF_MONTH.ofCard[card];
        // A card put on a slot goes last: it is the first one only on an empty slot.
        const unsigned char first = slotFirstMonth[slot];
        slotFirstMonth[slot] = first == SLOT_EMPTY ? cardMonth(card) : first;
    }
    void cardTakenFromSlot(int slot, unsigned char card) {
        slotMonthCounts[slot] -= ONE_OF_MONTH.ofCard[card];
        slotFirstMonth[slot] = slots[slot]->getCount() == 0 ? SLOT_EMPTY : cardMonth(slots[slot]->getCard(0));
    }
    // The first slot whose first card is of the month, or -1.
    int firstSlotOfMonth(unsigned char month) const;
};

// The part of a seat that S_CHAIR::clean resets.
struct S_CHAIR_ROUND {
    int instantScore = 0;  // replaces the category scores (10 after Chongtong)
    int gwangPoints = 0;
    int meongPoints = 0;
    int ddiPoints = 0;
    int peePoints = 0;
    int peeCount = 0;  // pee value of the pee pile
    int bonusPoints = 0;
    int goTarget = 7;  // score at which Go or Stop is next offered
    int score = 0;
    unsigned multGo = 0;
    unsigned multShake = 0;
    unsigned multNagari = 0;
    unsigned multPush = 0;
    unsigned multRoulette = 1;
    unsigned multJackpot = 1;
    int opponent = 0;
    unsigned multGwangBak = 0;
    unsigned multMeongBak = 0;
    unsigned multPeeBak = 0;
    unsigned multGoBak = 0;
    std::uint64_t multTotal = 0;
    int hongdanCount = 0;
    int cheongdanCount = 0;
    int chodanCount = 0;
    int godoriCount = 0;
    int goCount = 0;
    int ppeokCount = 0;
    int jjokCount = 0;
    int ddadakCount = 0;
    int ssulCount = 0;
    int shakeCount = 0;  // shakes plus bombs
    int bombCount = 0;
    bool noticeGwang3 = false;
    bool noticeGwang4 = false;
    bool noticeGwang5 = false;
    bool noticeHongdan = false;
    bool noticeCheongdan = false;
    bool noticeChodan = false;
    bool noticeGodori = false;
    bool reachHongdan = false;  // the two-of-three warning was given and still stands
    bool reachCheongdan = false;
    bool reachChodan = false;
    bool reachGodori = false;
    bool ppeokMonth[MONTHS] = {};  // this seat caused a Ppeok of that month
    bool hasGukjun = false;        // the September animal may still become a double pee
};

struct S_CHAIR : S_CHAIR_ROUND {
    std::uint32_t userId = 0;
    CoreCard hand{CAPACITY_HAND};
    CoreCard gwang{CAPACITY_GWANG};
    CoreCard meong{CAPACITY_MEONG};
    CoreCard ddi{CAPACITY_DDI};
    CoreCard pee{CAPACITY_PEE};
    std::optional<CoreUser> user;  // none while the seat is empty

    void clean();
    // Cleans and empties the seat.
    void reset();
    S_RECORD* record() const { return user ? user->getRecord() : nullptr; }
};

// The positions of the step machine; one step runs per process() call.
enum TAG_STEP : int {
    STEP_WAIT_SEATS = 0,
    STEP_SEATED = 1,
    STEP_SHUFFLE = 2,
    STEP_DEAL_FLOOR_FIRST = 3,
    STEP_DEAL_OTHER_FIRST = 4,
    STEP_DEAL_STARTER_FIRST = 5,
    STEP_DEAL_FLOOR_SECOND = 6,
    STEP_DEAL_OTHER_SECOND = 7,
    STEP_DEAL_STARTER_SECOND = 8,
    STEP_BONUS_CHECK = 9,
    STEP_BONUS_REFILL = 10,
    STEP_BONUS_RECHECK = 11,
    STEP_SORT_HANDS = 13,
    STEP_FLOOR_FOUR = 14,
    STEP_CHONGTONG_STARTER = 15,
    STEP_CHONGTONG_OTHER = 16,
    STEP_HAND_CARD = 18,
    STEP_DRAW_CARD = 19,
    STEP_SHAKE = 20,
    STEP_BOMB = 21,
    STEP_JJOK = 22,
    STEP_PPEOK = 23,
    STEP_DDADAK = 24,
    STEP_SSUL = 25,
    STEP_PPEOK_TAKEN_BY_HAND = 26,
    STEP_PPEOK_TAKEN_BY_DRAW = 27,
    STEP_PPEOK_BACK_BY_HAND = 28,
    STEP_PPEOK_BACK_BY_DRAW = 29,
    STEP_CAPTURE = 30,
    STEP_SSUL_CHECK = 31,
    STEP_NOTICES = 32,
    STEP_GOSTOP = 33,
    STEP_END_TURN = 34,
    STEP_NAGARI = 35,
    STEP_CHONGTONG = 36,
    STEP_ROUND_WON = 37,
};

// The queued events: a ring of pointers in which every place owns an event for good, so queueing reuses
// the event of the place it lands on and the steady state of a round allocates nothing. Pointers stay
// valid until their event is popped (growing moves pointers, never events). Every event of a round passes
// through here, so the common paths are inline and only growing is out of line. A copy holds copies of the
// queued events in places of its own.
class EventQueue {
public:
    EventQueue() = default;
    EventQueue(const EventQueue& other) { copyQueued(other); }
    EventQueue& operator=(const EventQueue& other) {
        if (this != &other) copyQueued(other);
        return *this;
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    S_EVENT* at(std::size_t n) const {
        return n == 0 ? front : n < count ? ring[(head + n) & mask] : nullptr;
    }
    // A copy of the event appended at the back or put at the front; the queued copy it returns.
    S_EVENT* pushBack(const S_EVENT& event) {
        if (count == ring.size()) grow();
        S_EVENT* queued = ring[(head + count) & mask];
        if (count++ == 0) front = queued;
        *queued = event;
        return queued;
    }
    S_EVENT* pushFront(const S_EVENT& event) {
        if (count == ring.size()) grow();
        head = (head + mask) & mask;
        ++count;
        front = ring[head];
        *front = event;
        return front;
    }
    void popFront() {
        if (count == 0) return;
        head = (head + 1) & mask;
        front = --count != 0 ? ring[head] : nullptr;
    }
    void clear() {
        head = 0;
        count = 0;
        front = nullptr;
    }

private:
    // Doubles the ring (at least 32 places) when it is full.
    void grow() { reserve(ring.size() * 2); }
    // At least this many places (a power of two, 32 or more), with one new block of events for the new ones.
    void reserve(std::size_t places);
    void copyQueued(const EventQueue& other);

    std::vector<S_EVENT*> ring;  // size is a power of two
    std::size_t mask = 0;        // ring size - 1 once the ring exists
    std::size_t head = 0;
    std::size_t count = 0;
    // The head event, kept apart: the screen and the driver ask for it at every step, and the lookup
    // through the ring is a chain of loads.
    S_EVENT* front = nullptr;
    std::vector<std::unique_ptr<S_EVENT[]>> blocks;  // own the events of every place
};

// The rules engine of one two-seat table. It advances one step per process() call and reports everything
// as queued events; its piles change only as the events are consumed (setEventMessage takes a moving card,
// popEventMessage puts it down). Seat 0 is the local player, seat 1 the computer.
class CoreMatgo {
public:
    static CoreMatgo* getInstance();

    // Public so that a simulator or a search can run tables of its own; the game uses getInstance().
    CoreMatgo() = default;
    // The whole position: board, seats with copies of their records, queued events and packets, the
    // opponent's levels and a private random stream in the original's state. The copy plays on alone.
    CoreMatgo(const CoreMatgo&) = default;
    CoreMatgo& operator=(const CoreMatgo&) = default;

    // Starts a match: ids set, step 0, board cleaned, both seats emptied, every event and packet freed.
    void init(unsigned long serverId, unsigned long myId);

    // Packets.
    int action(int action, int arg1, int length, const unsigned char* data);
    int sendPacket(std::uint32_t sender, std::uint32_t receiver, std::uint32_t user, int action, int arg0,
                   int arg1, int length, const unsigned char* data);
    // Copies a whole packet (header plus its length bytes) into the inbox; null is ignored.
    void recvPacket(const unsigned char* packet);
    // Drains the inbox, then runs one step.
    void process();
    void process(const S_PACKET* packet);

    // Events.
    int makeEvent(unsigned long user, int kind, int value, int type, S_MSG msg) {
        events.pushBack(newEvent(user, kind, value, type, msg));
        return static_cast<int>(events.size());
    }
    // Like makeEvent, but at the front of the queue.
    int roulette_MakeEvent(unsigned long user, int kind, int value, int type, S_MSG msg);
    S_EVENT* getEventMessage(int n) const { return n < 0 ? nullptr : events.at(static_cast<std::size_t>(n)); }
    int getEventCount() const { return static_cast<int>(events.size()); }
    // The taking half of a move: 1 when it took a card or the type takes nothing, 0 for null, a non-move,
    // a move already taken or a card that is not there.
    int setEventMessage(S_EVENT* event);
    // Applies the head event (the putting half of a move, or a request's answer) and frees it.
    void popEventMessage();

    const CoreUser* findUser(unsigned long id) const;
    CoreUser* findUser(unsigned long id) {
        return const_cast<CoreUser*>(static_cast<const CoreMatgo*>(this)->findUser(id));
    }
    static int calcNextIndex(int a, int b) { return (a + b) % SEATS; }
    // who 255: the card joins the seat's capture piles by its type; who 0: its hand.
    void putCard(int seat, int who, unsigned char card);

    // Dealing.
    void settingBoard();
    void sortHandCard(int seat);
    void sortSlotCard(int minSlots);
    int findIndexSlot(unsigned char card) const;

    // Turns.
    void process_Play();
    void getPeeCard(int seat, int offset, int count);
    bool isPairCard(unsigned char card) const;

    // Scoring and round control.
    void calcScore(int seat, bool withGoBak);
    void calcResult();
    void calcDraw();
    void setContinue();
    void setPush();
    void setNagari();

    // Multipliers and roulette.
    void setMult_Roulette(int m);
    void setMult_Jackpot(int m);
    void roulette_Score(int points);
    void roulette_Gwang();
    void roulette_Meong();
    void roulette_Godori();
    void roulette_Ddi();
    void roulette_HongDan();
    void roulette_ChuengDan();
    void roulette_ChoDan();
    void roulette_BonusPee();
    void roulette_2Pee();

    // Test seam: the next deal uses this deck order instead of the shuffle (deck[50] is drawn first).
    // False, and nothing kept, unless it holds every id 1..51 once.
    bool setStackedDeck(const unsigned char (&deck)[DECK_SIZE]);

    S_RECORD* getRecord(int seat) const;
    // ASCII dump of the table for failing tests.
    std::string toString() const;

    EventQueue events;
    std::deque<std::vector<unsigned char>> outbox;  // packets for anybody else; nothing reads it
    std::deque<std::vector<unsigned char>> inbox;
    std::uint32_t serverId = 0;
    std::uint32_t myId = 0;
    int step = STEP_WAIT_SEATS;
    bool roundNotice = false;  // the first hand-card request of the round is preceded by notice 1
    S_BOARD board;
    S_CHAIR chairs[SEATS];
    bool chongtongAsked[MONTHS] = {};
    // The stream of the deal and of the opponent (Matgo_AI draws from its table's). The game's table draws
    // from the shared stream; a copy, a simulator table or a search draws from a private one.
    RandomStream random;
    // The rules the opponent answers each seat by: seat 0 (auto-play for the local player) plays hard, the
    // computer's seat by the level of the match (Matgo_AI::setSeatLevel).
    TAG_AI seatLevels[SEATS] = {AI_HARD, AI_EASY};

private:
    // Every event the rules queue goes through these, so they are inline. The event is written whole,
    // once: answer -1 and the screen's fields 0.
    static S_EVENT newEvent(unsigned long user, int kind, int value, int type, const S_MSG& msg) {
        return S_EVENT{.user = static_cast<std::uint32_t>(user),
                       .kind = kind,
                       .value = value,
                       .type = type,
                       .answer = ANSWER_PENDING,
                       .msg = msg};
    }
    int queueEvent(int seat, int kind, int value, int type, const S_MSG& msg) {
        return makeEvent(seat >= 0 && seat < SEATS ? chairs[seat].userId : myId, kind, value, type, msg);
    }
    int queueMove(int seat, int type, const S_MSG& msg) { return queueEvent(seat, EVENT_MOVE, 0, type, msg); }
    int queueNotice(int seat, int type, int value = 0) {
        return queueEvent(seat, EVENT_NOTICE, value, type, S_MSG{});
    }
    int queueRequest(int seat, int type, int value = 0) {
        return queueEvent(seat, EVENT_REQUEST, value, type, S_MSG{});
    }
    void rescore();
    CoreCard* capturePile(int seat, unsigned char type);
    // The pile a steal move (16..19) takes from and gives to.
    CoreCard* pileOfSteal(int seat, int moveType);
    // Captures queue toPos as a running count per destination pile: bright, animal, ribbon, pee.
    void startCaptureCounts(int seat, int (&running)[4]) const;
    void queueCapture(int seat, int slot, int pos, int (&running)[4]);
    void loseCapturedCard(int seat, int moveType, unsigned char card);
    void queueRouletteSteal(int moveType, bool (*qualifies)(unsigned char card));

    // Steps.
    void process_Setting();
    void stepDealHands(int seat, int firstPos);
    void stepDealSlots(int firstSlot);
    void stepBonusCheck();
    void stepBonusRefill();
    void stepFloorFour();
    // True when it stopped the step (asked, declared or played on).
    bool askChongtong(int seat, int askStep);
    void askHandCard();
    void stepHandCard();
    void queueBomb(int pos, int slot, int firstType, int moreType, int moreCards);
    // Logs the turn's hand card as chosen, before any of its moves land.
    void logPlay(unsigned char card, int onFloor, int cardsOut, bool shakeAsked);
    void playHandCardNormally(int pos);
    void stepDrawCard();
    // The seat takes the Ppeok pile of the month in the slot: one pee from the opponent, two when it takes
    // back a Ppeok it made itself. True when taken back.
    bool takePpeok(int seat, int slot, unsigned char month);
    // Pays stakes x the seat's stake per point from the opponent, at most the opponent's money.
    void payPpeokBonus(int stakes);
    void stepCapture();
    void stepSsulCheck();
    void stepNotices();
    void stepGoStop();
    void stepEndTurn();
    bool validHandChoice() const;
    // Ordinary cards (getMonthCount(0)) and all cards of a slot; 0 for an index outside 0..11.
    int ordinaryIn(int slot) const;
    int slotCardCount(int slot) const;
    int findEmptySlot() const;

    unsigned char stackedDeck[DECK_SIZE] = {};
    bool hasStackedDeck = false;
};

}  // namespace Core::Gostop
