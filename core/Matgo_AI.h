#pragma once

#include <string_view>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

// Answers the engine's requests for the seat that must answer, from the table's current state, its random
// stream and its seat levels (TAG_AI): it keeps no state of its own, so a copied table answers alike and any
// number of opponents may answer for one table.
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
        // The element at the stream's next number mod count; the list must not be empty.
        unsigned char random(RandomStream& stream) const {
            return items[stream.below(static_cast<unsigned>(count))];
        }
    };
    using CardList = FixedList<DECK_SIZE>;
    using PositionList = FixedList<CAPACITY_HAND>;

    // searchType_HandCard and friends: no card found.
    static constexpr unsigned char NO_CARD = 255;
    // request_GoStop answers.
    static constexpr TAG_GOSTOP_ANSWER ANSWER_GO = GOSTOP_GO;
    static constexpr TAG_GOSTOP_ANSWER ANSWER_STOP = GOSTOP_STOP;

    // The game's opponent, answering for the game's engine (CoreMatgo::getInstance()).
    static Matgo_AI* getInstance();

    // The level of the computer's seat at the game's table; other tables keep their own.
    static void setAI(TAG_AI level);
    static TAG_AI getAI();
    // The level a service answer names: "easy", "hard", "master", anything else random.
    static TAG_AI levelFromName(std::string_view name);

    // An opponent for a table of its own (the simulator's engines, a search, tests).
    explicit Matgo_AI(CoreMatgo& engine) : engine(engine) {}

    // The rules the seat answers by, kept by the table (a new table: seat 0 hard, seat 1 easy). Setting seat
    // 0 to anything but hard is the simulator's seam: the game's auto-play always plays hard.
    void setSeatLevel(int seat, TAG_AI level);
    // Any seat but 0 and 1 reads as the computer's.
    TAG_AI levelFor(int seat) const;

    // The answer to any request event, by its type; 0 for a type that is not a request of this engine. A
    // seat at the master level answers every request by search (Matgo_AI_Master.h); the request functions
    // below search for requests 1, 4, 6 and 7 too, and give the fixed answers for the others.
    int answer(const S_EVENT& request);

    // Request 1: hand position for the seat whose turn it is.
    int request_ChoiceHandCard();
    // Request 2: always play on.
    TAG_CHONGTONG_ANSWER request_ChongTong() const { return CHONGTONG_PLAY_ON; }
    // Request 3: always turn the September animal into a double pee.
    TAG_GUKJUN_ANSWER request_GukJun() const { return GUKJUN_DOUBLE_PEE; }
    // Request 4.
    TAG_GOSTOP_ANSWER request_GoStop();
    // Request 5: always shake.
    TAG_SHAKE_ANSWER request_Shake() const { return SHAKE_YES; }
    // Requests 6 and 7: which of the two cards at positions 0 and 1 of the hand card's or the drawn card's
    // slot to take.
    TAG_CHOICE_ANSWER request_HandCard();
    TAG_CHOICE_ANSWER request_GiriCard();

    TAG_GOSTOP_ANSWER request_GoStop_Hard(int seat);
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
    TAG_CHOICE_ANSWER choiceInSlot(int type, int slot);
    // The request at the head of the queue when it is of that type and the seat plays at the master level
    // (the screens call the request functions directly), else null.
    const S_EVENT* masterRequest(int seat, int type) const;
    RandomStream& stream() const { return engine.random; }

    CoreMatgo& engine;
};

}  // namespace Core::Gostop
