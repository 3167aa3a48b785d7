#pragma once

#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

// The computer opponent's level. Only the computer's seat plays by it; seat 0 (auto-play for the local
// player) always answers with the hard rules.
enum TAG_AI : int {
    AI_RANDOM = 0,
    AI_EASY = 1,
    AI_HARD = 2,
};

// Answers the engine's requests for the seat that must answer, from the table's current state and the
// shared lrand48 stream. It keeps no state of its own beyond the level, so one instance per table is enough.
class Matgo_AI {
public:
    // A short ordered list of card ids or hand positions, on the stack (the opponent runs in the hot loop of
    // the simulator, so it never allocates).
    template <int N>
    struct FixedList {
        unsigned char items[N];
        int count = 0;

        void add(unsigned char item) {
            if (count < N) items[count++] = item;
        }
        bool empty() const { return count == 0; }
        // The element at lrand48() mod count; the list must not be empty.
        unsigned char random() const {
            return items[static_cast<unsigned>(lrand48()) % static_cast<unsigned>(count)];
        }
    };
    using CardList = FixedList<DECK_SIZE>;
    using PositionList = FixedList<CAPACITY_HAND>;

    // searchType_HandCard and friends: no card found.
    static constexpr unsigned char NO_CARD = 255;
    // request_GoStop answers.
    static constexpr int ANSWER_GO = 0;
    static constexpr int ANSWER_STOP = 1;

    // The game's opponent, answering for the singleton engine.
    static Matgo_AI* getInstance();

    // The process-wide level of the computer's seat.
    static void setAI(TAG_AI level);
    static TAG_AI getAI();
    // The level a service answer names: "easy", "hard", anything else random.
    static TAG_AI levelFromName(std::string_view name);

    // An opponent for a table of its own (the simulator's engines, tests).
    explicit Matgo_AI(CoreMatgo& engine);

    // Simulator seam: the seat answers by this level's rules instead of the game's choice (hard for seat 0,
    // the process-wide level for seat 1).
    void setSeatLevel(int seat, TAG_AI level);
    // The rules the seat answers by.
    TAG_AI levelFor(int seat) const;

    // The answer to any request event, by its type; 0 for a type that is not a request of this engine.
    int answer(const S_EVENT& request);

    // Request 1: hand position for the seat whose turn it is.
    int request_ChoiceHandCard();
    // Request 2: always play on.
    int request_ChongTong() const { return 0; }
    // Request 3: always turn the September animal into a double pee.
    int request_GukJun() const { return 0; }
    // Request 4: 0 Go, 1 Stop.
    int request_GoStop();
    // Request 5: always shake.
    int request_Shake() const { return 0; }
    // Requests 6 and 7: which of the two cards at positions 0 and 1 of the hand card's or the drawn card's
    // slot to take.
    int request_HandCard();
    int request_GiriCard();

    int request_GoStop_Hard(int seat);
    // The card of the two to take.
    unsigned char request_Choice_Hard(int seat, const unsigned char cards[2]);
    // The card to play; 0 when the hand holds nothing to play.
    unsigned char request_ChoiceHandCard_Hard(int seat);
    // For each target of the type (or pee value), in order, the first candidate of the same month; NO_CARD
    // when none.
    static unsigned char searchType_HandCard(unsigned char type, const CardList& targets,
                                             const CardList& candidates);
    static unsigned char searchPee_HandCard(unsigned char peeValue, const CardList& targets,
                                            const CardList& candidates);
    // The candidate to give away; NO_CARD for an empty list.
    unsigned char searchRand_HandCard(int seat, const CardList& candidates) const;

private:
    // Seats are 0 and 1; anything else is read modulo 2, so a bad index cannot reach past the two chairs.
    const S_CHAIR& chairOf(int seat) const { return engine.chairs[seat & 1]; }
    const S_CHAIR& opponentOf(int seat) const { return engine.chairs[(seat + 1) & 1]; }
    int choiceHandCardEasy(int seat) const;
    int choiceInSlot(int slot);

    CoreMatgo& engine;
    std::optional<TAG_AI> seatLevel[SEATS];
};

}  // namespace Core::Gostop
