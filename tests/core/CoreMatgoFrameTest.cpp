/*
 * Drives the engine through its public calls and fields, with no screen: packets go into the
 * inbox, process() works them off, and what results is read from the chairs, the outbox or the
 * event queue. The frame tests cover seating, leaving, refused packets and the order and reuse of
 * queued events. The move tests put cards straight into piles, queue a move, have setEventMessage
 * take the card and popEventMessage finish it, then compare piles and counters. The last test
 * turns from the fixture's own engine to the game's shared one, and checks that the computer
 * opponent reads that same table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/CoreMatgo.h"
#include "core/Matgo_AI.h"
#include "tests/core/EngineFixture.h"
#include "tests/support/GameTable.h"

namespace Core::Gostop {
namespace {

using Testing::EngineTest;
using Testing::PLAYER_ID;
using Testing::sitDownPacket;

// Copies the header out instead of casting the pointer, because a byte buffer promises no
// alignment for S_PACKET. The buffer must hold at least a whole header; a payload, if there is
// one, follows straight after it.
S_PACKET headerOf(const std::vector<unsigned char>& buffer) {
    S_PACKET header;
    std::memcpy(&header, buffer.data(), sizeof header);
    return header;
}

// Base for the tests that look at packets and queued events. EngineTest supplies the engine and
// the records of the player and the computer, which the tests expect to find seated at the start
// unless they call init() again.
class FrameTest : public EngineTest {
protected:
    // Consumes the whole queue the way the screen does, without answering anything.
    void consumeAll() {
        // The loop ends when position 0 has no event and getEventMessage returns null. A move must
        // be offered to setEventMessage before it is popped, otherwise its card is never taken;
        // for other kinds that call does nothing and returns 0.
        while (S_EVENT* event = engine->getEventMessage(0)) {
            engine->setEventMessage(event);
            engine->popEventMessage();
        }
    }
};

TEST_F(FrameTest, SeatingFillsBothSeatsAndStartsTheStepMachine) {
    EXPECT_EQ(engine->chairs[0].userId, PLAYER_ID);
    EXPECT_EQ(engine->chairs[0].record(), &player);
    EXPECT_EQ(engine->chairs[1].userId, COMPUTER_USER_ID);
    EXPECT_EQ(engine->chairs[1].record(), &computer);
    EXPECT_EQ(engine->findUser(PLAYER_ID)->getRecord(), &player);
    EXPECT_EQ(engine->findUser(COMPUTER_USER_ID)->getRecord(), &computer);
    // Id 0 belongs to nobody, since it is the userId an emptied chair holds, so looking it up must
    // give null just as an unknown id does.
    EXPECT_EQ(engine->findUser(0), nullptr);
    EXPECT_EQ(engine->findUser(77), nullptr);
    // The process() after the second sit-down found both seats filled; the acknowledgement to the player
    // came back through the inbox and was dropped, the copies of both sit-downs went out.
    EXPECT_EQ(engine->step, STEP_SEATED);
    EXPECT_EQ(engine->getEventCount(), 0);
    EXPECT_TRUE(engine->inbox.empty());
    ASSERT_EQ(engine->outbox.size(), 3u);  // copy of the player's sit-down, ack and copy for the computer
    // Receiver 0 addresses a packet to everybody, which is how the copies go out; the
    // acknowledgement names the one user it answers.
    EXPECT_EQ(headerOf(engine->outbox[0]).receiver, 0u);
    EXPECT_EQ(headerOf(engine->outbox[1]).action, ACTION_ACK);
    EXPECT_EQ(headerOf(engine->outbox[1]).receiver, COMPUTER_USER_ID);

    // One more process() leaves the seated step for the shuffle, and that change alone queues no
    // event.
    engine->process();
    EXPECT_EQ(engine->step, STEP_SHUFFLE);
    EXPECT_EQ(engine->getEventCount(), 0);
}

// init() empties the seats the fixture filled. Repeated process() calls must not move the step on,
// because only two filled chairs do that.
TEST_F(FrameTest, StepZeroWaitsForBothSeats) {
    engine->init(PLAYER_ID, PLAYER_ID);
    for (int i = 0; i < 3; ++i) engine->process();
    EXPECT_EQ(engine->step, STEP_WAIT_SEATS);
}

// The payload is the address of the record, not a copy of it, so its length is the size of a
// pointer and the record has to outlive its use by the engine. The chairs then hand back that same
// address from record().
TEST_F(FrameTest, SitDownPayloadCarriesAWholePointer) {
    const std::vector<unsigned char> packet = sitDownPacket(COMPUTER_USER_ID, &computer);
    const S_PACKET header = headerOf(packet);
    EXPECT_EQ(header.length, sizeof(S_RECORD*));
    S_RECORD* carried = nullptr;
    std::memcpy(&carried, packet.data() + sizeof(S_PACKET), sizeof carried);
    EXPECT_EQ(carried, &computer);
}

// A refused sit-down must leave both chairs as they were and tell the sender why. The engine's own
// user hears of it through an event, anybody else through a packet in the outbox.
TEST_F(FrameTest, SitDownErrors) {
    struct Case {
        const char* name;
        std::uint32_t user;
        int errorValue;  // 0: no error reaches the engine's own user
    };
    const Case cases[] = {
        {"own user again", PLAYER_ID, PACKET_ALREADY_SEATED},
        {"computer again", COMPUTER_USER_ID, 0},  // the error goes to the computer, through the outbox
        {"third user", 5, 0},                     // table full, answered to user 5
    };
    for (const Case& c : cases) {
        // Seats both users afresh, so that a case does not start from the events or packets of the
        // one before.
        seatBoth();
        S_RECORD stranger;
        stranger.id = c.user;
        // The two known users send the record they already sit with, so the refusal comes from the
        // seat being taken and not from a different record.
        S_RECORD* record = c.user == PLAYER_ID ? &player : c.user == COMPUTER_USER_ID ? &computer : &stranger;
        const std::vector<unsigned char> packet = sitDownPacket(c.user, record);
        // Seating has already put its own copies and acknowledgement in the outbox; without this
        // the count of one reply below would not hold.
        engine->outbox.clear();
        engine->recvPacket(packet.data());
        engine->process();
        EXPECT_EQ(engine->chairs[0].record(), &player) << c.name;
        EXPECT_EQ(engine->chairs[1].record(), &computer) << c.name;
        if (c.errorValue != 0) {
            ASSERT_EQ(engine->getEventCount(), 1) << c.name;
            const S_EVENT* event = engine->getEventMessage(0);
            EXPECT_EQ(event->kind, EVENT_ERROR);
            // In an error event the value holds the reason and the type holds the action that was
            // refused; a reply packet carries the same pair in arg0 and arg1.
            EXPECT_EQ(event->value, c.errorValue);
            EXPECT_EQ(event->type, ACTION_SIT);
            EXPECT_EQ(event->user, PLAYER_ID);
        } else {
            EXPECT_EQ(engine->getEventCount(), 0) << c.name;
            ASSERT_EQ(engine->outbox.size(), 1u) << c.name;
            const S_PACKET reply = headerOf(engine->outbox[0]);
            EXPECT_EQ(reply.action, ACTION_ERROR);
            EXPECT_EQ(reply.receiver, c.user);
            // User 5 has no chair and finds none free, while the computer is found in its chair
            // first: it gets the already-seated answer although the table is full as well.
            EXPECT_EQ(reply.arg0, c.user == 5 ? PACKET_TABLE_FULL : PACKET_ALREADY_SEATED) << c.name;
            EXPECT_EQ(reply.arg1, ACTION_SIT);
        }
    }
}

// Strangers 8 and 9 take both chairs before the engine's own user asks. All three packets wait in
// the inbox for a single process(), so the result depends on their being handled in order of
// arrival.
TEST_F(FrameTest, TableFullForTheOwnUser) {
    engine->init(PLAYER_ID, PLAYER_ID);
    S_RECORD first, second;
    first.id = 8;
    second.id = 9;
    for (auto* record : {&first, &second}) {
        const std::vector<unsigned char> packet = sitDownPacket(record->id, record);
        engine->recvPacket(packet.data());
    }
    const std::vector<unsigned char> own = sitDownPacket(PLAYER_ID, &player);
    engine->recvPacket(own.data());
    engine->process();
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->kind, EVENT_ERROR);
    EXPECT_EQ(engine->getEventMessage(0)->value, PACKET_TABLE_FULL);
    EXPECT_EQ(engine->getEventMessage(0)->type, ACTION_SIT);
}

// Two bad payloads: one whose stated length is 4, shorter than a 64-bit pointer, and one of full
// length that holds null. Both are dropped without a seat, an event or an error.
TEST_F(FrameTest, MalformedSitDownIsDropped) {
    engine->init(PLAYER_ID, PLAYER_ID);
    S_RECORD* record = &player;
    unsigned char data[sizeof record];
    std::memcpy(data, &record, sizeof record);
    engine->action(ACTION_SIT, 0, 4, data);  // a truncated pointer must never be used
    S_RECORD* none = nullptr;
    std::memcpy(data, &none, sizeof none);
    engine->action(ACTION_SIT, 0, sizeof data, data);
    engine->process();
    EXPECT_FALSE(engine->chairs[0].user);
    EXPECT_FALSE(engine->chairs[1].user);
    EXPECT_EQ(engine->getEventCount(), 0);
}

TEST_F(FrameTest, StandUp) {
    // The step is set by hand to keep the shuffle and deal out of the way, as both seats are
    // filled and process() would otherwise run the round on.
    engine->step = 99;  // a step that does nothing, so only the packets make events
    // The computer leaves: its seat is emptied and the stand-up is passed on to everybody.
    engine->outbox.clear();
    engine->sendPacket(COMPUTER_USER_ID, PLAYER_ID, COMPUTER_USER_ID, ACTION_STAND, 0, 0, 0, nullptr);
    engine->process();
    EXPECT_FALSE(engine->chairs[1].user);
    EXPECT_EQ(engine->chairs[1].userId, 0u);
    ASSERT_EQ(engine->outbox.size(), 1u);
    EXPECT_EQ(headerOf(engine->outbox[0]).action, ACTION_STAND);
    EXPECT_EQ(headerOf(engine->outbox[0]).receiver, 0u);
    EXPECT_EQ(engine->getEventCount(), 0);

    // Leaving again: not seated, answered with an error to the computer.
    engine->outbox.clear();
    engine->sendPacket(COMPUTER_USER_ID, PLAYER_ID, COMPUTER_USER_ID, ACTION_STAND, 0, 0, 0, nullptr);
    engine->process();
    // The outbox was cleared before the second attempt, so this one packet is the error and not
    // the earlier stand-up copy.
    ASSERT_EQ(engine->outbox.size(), 1u);
    EXPECT_EQ(headerOf(engine->outbox[0]).arg0, PACKET_NOT_SEATED);
    EXPECT_EQ(headerOf(engine->outbox[0]).arg1, ACTION_STAND);

    // The engine's own user leaves: EVENT_LEAVE.
    engine->action(ACTION_STAND, 0, 0, nullptr);
    engine->process();
    EXPECT_FALSE(engine->chairs[0].user);
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->kind, EVENT_LEAVE);
    EXPECT_EQ(engine->getEventMessage(0)->type, ACTION_STAND);

    // And once more: the error comes back to the own user as EVENT_ERROR 1 / 3.
    engine->popEventMessage();
    engine->action(ACTION_STAND, 0, 0, nullptr);
    engine->process();
    // The leave event was popped beforehand, so the count of one belongs to the error alone.
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->kind, EVENT_ERROR);
    EXPECT_EQ(engine->getEventMessage(0)->value, PACKET_NOT_SEATED);
    EXPECT_EQ(engine->getEventMessage(0)->type, ACTION_STAND);
}

TEST_F(FrameTest, RepliesOnlyWhenTheEngineIsTheServer) {
    // The first id is the server and the second the engine's own user. With 50 as the server the
    // engine still seats the player from the packet, but sends no acknowledgement, copy or error,
    // as those are the server's to give.
    engine->init(50, PLAYER_ID);
    const std::vector<unsigned char> packet = sitDownPacket(PLAYER_ID, &player);
    engine->recvPacket(packet.data());
    engine->recvPacket(packet.data());  // a duplicate: no error either
    engine->process();
    EXPECT_EQ(engine->chairs[0].record(), &player);
    EXPECT_FALSE(engine->chairs[1].user);
    EXPECT_TRUE(engine->outbox.empty());
    EXPECT_EQ(engine->getEventCount(), 0);
}

// An unknown action, an error about an action that is neither sitting nor standing, and a null
// packet. They must make no event, yet still leave the inbox, or they would be met again at the
// next process().
TEST_F(FrameTest, OtherPacketsAreIgnored) {
    engine->sendPacket(PLAYER_ID, PLAYER_ID, PLAYER_ID, 42, 0, 0, 0, nullptr);
    engine->sendPacket(PLAYER_ID, PLAYER_ID, PLAYER_ID, ACTION_ERROR, 9, 5, 0, nullptr);  // answers action 5
    engine->recvPacket(nullptr);
    engine->process();
    EXPECT_EQ(engine->getEventCount(), 0);
    EXPECT_TRUE(engine->inbox.empty());
}

TEST_F(FrameTest, EventsKeepTheirOrderAndRouletteEventsGoFirst) {
    // makeEvent returns the length of the queue after adding, hence 1 to 4 over these calls.
    EXPECT_EQ(engine->makeEvent(PLAYER_ID, EVENT_NOTICE, 0, NOTICE_GO, S_MSG{}), 1);
    EXPECT_EQ(engine->makeEvent(PLAYER_ID, EVENT_NOTICE, 0, NOTICE_WIN, S_MSG{}), 2);
    // These go in at the front, so the later one overtakes the earlier: SSUL then JJOK in front of
    // GO, WIN reads JJOK, SSUL, GO, WIN.
    EXPECT_EQ(engine->roulette_MakeEvent(PLAYER_ID, EVENT_NOTICE, 0, NOTICE_SSUL, S_MSG{}), 3);
    EXPECT_EQ(engine->roulette_MakeEvent(PLAYER_ID, EVENT_NOTICE, 0, NOTICE_JJOK, S_MSG{}), 4);
    const int expected[] = {NOTICE_JJOK, NOTICE_SSUL, NOTICE_GO, NOTICE_WIN};
    for (int i = 0; i < 4; ++i) {
        const S_EVENT* event = engine->getEventMessage(i);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->type, expected[i]);
        EXPECT_EQ(event->answer, ANSWER_PENDING);
        EXPECT_EQ(event->tick, 0);
        EXPECT_EQ(event->spare, 0);
    }
    // Positions run from 0 to 3 here; one past the end and a negative one both give null rather
    // than an event.
    EXPECT_EQ(engine->getEventMessage(4), nullptr);
    EXPECT_EQ(engine->getEventMessage(-1), nullptr);
    // setEventMessage takes only moves.
    EXPECT_EQ(engine->setEventMessage(nullptr), 0);
    EXPECT_EQ(engine->setEventMessage(engine->getEventMessage(0)), 0);
}

TEST_F(FrameTest, QueueSurvivesManyEventsAndReusesThem) {
    // More than the ring holds at first, with pointers taken before it grows staying valid.
    const S_EVENT* first = nullptr;
    for (int i = 0; i < 100; ++i) {
        engine->makeEvent(PLAYER_ID, EVENT_NOTICE, i, NOTICE_GO, S_MSG{});
        if (i == 0) first = engine->getEventMessage(0);
    }
    // The screen holds event pointers between calls, so growing the queue may move its slots but
    // not the events themselves.
    EXPECT_EQ(engine->getEventMessage(0), first);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(engine->getEventMessage(0)->value, i);
        engine->popEventMessage();
    }
    // After a hundred pops, an event put in at the front must carry its own value and a pending
    // answer, with nothing left over from an earlier use.
    engine->roulette_MakeEvent(PLAYER_ID, EVENT_NOTICE, 7, NOTICE_GO, S_MSG{});
    EXPECT_EQ(engine->getEventMessage(0)->value, 7);
    EXPECT_EQ(engine->getEventMessage(0)->answer, ANSWER_PENDING);
}

// The answer is written into the queued event, and popping that event copies it to the board. A
// hand card goes to handChoice and the other requests to answer, so one kind never overwrites the
// other.
TEST_F(FrameTest, PoppingARequestStoresItsAnswer) {
    struct Case {
        int type;
        int answer;
    };
    const Case cases[] = {
        {REQUEST_HAND_CARD, 3}, {REQUEST_GOSTOP, 0}, {REQUEST_SHAKE, 1}, {REQUEST_DRAW_CHOICE, 1}};
    for (const Case& c : cases) {
        // Both fields are reset for each case, so a value left by the previous one cannot pass for
        // this answer.
        engine->board.handChoice = ANSWER_NONE;
        engine->board.answer = ANSWER_NONE;
        engine->makeEvent(PLAYER_ID, EVENT_REQUEST, 0, c.type, S_MSG{});
        engine->getEventMessage(0)->answer = c.answer;
        engine->popEventMessage();
        if (c.type == REQUEST_HAND_CARD) {
            EXPECT_EQ(engine->board.handChoice, c.answer);
            EXPECT_EQ(engine->board.answer, ANSWER_NONE);
        } else {
            EXPECT_EQ(engine->board.answer, c.answer) << c.type;
            EXPECT_EQ(engine->board.handChoice, ANSWER_NONE);
        }
    }
}

TEST_F(FrameTest, CaptureRulesByType) {
    struct Case {
        unsigned char card;
        // A pointer to member, so that one loop can check whichever of the four piles the card
        // belongs in.
        const CoreCard S_CHAIR::*pile;
        int godori, gukjun, hongdan, cheongdan, chodan, pee;
    };
    // Cards are numbered from 1, four to a month, so 33 opens month 9. It counts as an animal here
    // and adds no pee. Card 47 is a ribbon outside the three ribbon sets, and a single pile entry
    // can be worth more than one pee: 42 and 52 count 2, 51 counts 3.
    const Case cases[] = {
        {1, &S_CHAIR::gwang, 0, 0, 0, 0, 0, 0},  {45, &S_CHAIR::gwang, 0, 0, 0, 0, 0, 0},
        {17, &S_CHAIR::meong, 0, 0, 0, 0, 0, 0}, {5, &S_CHAIR::meong, 1, 0, 0, 0, 0, 0},
        {33, &S_CHAIR::meong, 0, 1, 0, 0, 0, 0}, {47, &S_CHAIR::ddi, 0, 0, 0, 0, 0, 0},
        {2, &S_CHAIR::ddi, 0, 0, 1, 0, 0, 0},    {22, &S_CHAIR::ddi, 0, 0, 0, 1, 0, 0},
        {14, &S_CHAIR::ddi, 0, 0, 0, 0, 1, 0},   {3, &S_CHAIR::pee, 0, 0, 0, 0, 0, 1},
        {42, &S_CHAIR::pee, 0, 0, 0, 0, 0, 2},   {51, &S_CHAIR::pee, 0, 0, 0, 0, 0, 3},
        {52, &S_CHAIR::pee, 0, 0, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        S_CHAIR& chair = engine->chairs[0];
        // Empties piles and counters, so the expected numbers are what this one card adds.
        chair.clean();
        // With 255 the card is sorted into a capture pile by its type and the matching counters go
        // up; the hand stays untouched.
        engine->putCard(0, 255, c.card);
        EXPECT_EQ((chair.*c.pile).getCount(), 1) << int(c.card);
        EXPECT_EQ((chair.*c.pile).getCard(0), c.card);
        EXPECT_EQ(chair.godoriCount, c.godori) << int(c.card);
        EXPECT_EQ(chair.hasGukjun, c.gukjun == 1) << int(c.card);
        EXPECT_EQ(chair.hongdanCount, c.hongdan) << int(c.card);
        EXPECT_EQ(chair.cheongdanCount, c.cheongdan) << int(c.card);
        EXPECT_EQ(chair.chodanCount, c.chodan) << int(c.card);
        EXPECT_EQ(chair.peeCount, c.pee) << int(c.card);
        EXPECT_EQ(chair.hand.getCount(), 0);
    }
    // Dummies and holes are dropped; who 0 is the hand.
    S_CHAIR& chair = engine->chairs[1];
    engine->putCard(1, 255, CARD_DUMMY);
    engine->putCard(1, 255, CARD_NONE);
    engine->putCard(1, 0, CARD_NONE);
    engine->putCard(1, 0, 12);
    EXPECT_EQ(chair.gwang.getCount() + chair.meong.getCount() + chair.ddi.getCount() + chair.pee.getCount(),
              0);
    // Of the two cards sent to the hand only 12 arrives, since a hole is dropped there too.
    EXPECT_EQ(chair.hand.getCount(), 1);
    engine->putCard(5, 255, 3);  // no such seat
}

class MoveTest : public FrameTest {
protected:
    // Queues a move, takes it and puts it, returning what setEventMessage said.
    int play(int type, S_MSG msg) {
        // Returns 1 when a card was taken and 0 when the source had none to give. The event is
        // appended, so it is found at the last position.
        engine->makeEvent(PLAYER_ID, EVENT_MOVE, 0, type, msg);
        S_EVENT* event = engine->getEventMessage(engine->getEventCount() - 1);
        const int taken = engine->setEventMessage(event);
        // Kept before the pop, because a popped event may be reused. It shows the card and the
        // landing position that setEventMessage filled in.
        lastTaken = event->msg;
        EXPECT_EQ(engine->setEventMessage(event), 0) << "a move is taken only once";
        // Events queued ahead of the move are popped first. The loop stops at the move itself, so
        // whatever its landing queued stays for the test to see.
        while (engine->getEventCount() > 0) {
            if (engine->getEventMessage(0) == event) {
                engine->popEventMessage();
                break;
            }
            engine->popEventMessage();
        }
        return taken;
    }
    S_MSG lastTaken;
};

// The pile gives its last card first: 16 goes to slot 4, 15 to the computer's hand and 14 to slot
// 4, which leaves two of the five.
TEST_F(MoveTest, PileMovesTakeTheTopAndLand) {
    for (unsigned char card : {12, 13, 14, 15, 16}) engine->board.pile.putCard(card);
    EXPECT_EQ(play(MOVE_DEAL_SLOT, S_MSG{.toSlot = 4}), 1);
    EXPECT_EQ(lastTaken.card, 16);
    EXPECT_EQ(engine->board.slots[4]->getCard(0), 16);
    // The index is the month less one: (16 - 1) / 4 = 3. Card 15 is of the same month but goes to
    // a hand and is not counted, so the count reaches 2 only with card 14.
    EXPECT_EQ(engine->board.monthSeen[3], 1);
    EXPECT_EQ(play(MOVE_DEAL_HAND, S_MSG{.toSeat = 1, .toPos = 0}), 1);
    EXPECT_EQ(engine->chairs[1].hand.getCard(0), 15);
    EXPECT_EQ(play(MOVE_DRAW_SLOT, S_MSG{.toSlot = 4}), 1);
    EXPECT_EQ(engine->board.slots[4]->getCount(), 2);
    EXPECT_EQ(engine->board.monthSeen[3], 2);
    EXPECT_EQ(engine->board.pile.getCount(), 2);
    engine->board.pile.clean();
    EXPECT_EQ(play(MOVE_DEAL_SLOT, S_MSG{.toSlot = 5}), 0);  // nothing to take
    EXPECT_EQ(engine->board.slots[5]->getCount(), 0);
}

// A card leaving the hand keeps its position open so that the other positions stay valid. The
// second card of the pair leaves a dummy in its place, and playing that dummy turns the position
// into a hole.
TEST_F(MoveTest, HandMovesLeaveHolesOrDummies) {
    CoreCard& hand = engine->chairs[0].hand;
    for (unsigned char card : {1, 2, 3, 4, 49}) hand.putCard(card);
    EXPECT_EQ(play(MOVE_BOMB2_FIRST, S_MSG{.fromSeat = 0, .fromPos = 0, .toSlot = 0}), 1);
    EXPECT_EQ(play(MOVE_BOMB2_SECOND, S_MSG{.fromSeat = 0, .fromPos = 1, .toSlot = 0}), 1);
    EXPECT_EQ(hand.getCard(0), CARD_NONE);
    EXPECT_EQ(hand.getCard(1), CARD_DUMMY);
    EXPECT_EQ(engine->board.slots[0]->getCount(), 2);
    EXPECT_EQ(play(MOVE_HAND_DUMMY, S_MSG{.fromSeat = 0, .toSeat = 0, .fromPos = 1}), 1);
    EXPECT_EQ(lastTaken.card, CARD_DUMMY);
    EXPECT_EQ(hand.getCard(1), CARD_NONE);
    EXPECT_EQ(play(MOVE_HAND_BONUS, S_MSG{.fromSeat = 0, .toSeat = 0, .fromPos = 4}), 1);
    EXPECT_EQ(engine->chairs[0].pee.getCard(0), 49);
    EXPECT_EQ(engine->chairs[0].peeCount, 2);
    EXPECT_EQ(hand.getCount(), 5);  // holes keep the count until the hand is sorted
    EXPECT_EQ(play(MOVE_HAND_SLOT, S_MSG{.fromSeat = 0, .fromPos = 1, .toSlot = 0}), 0);  // a hole
    EXPECT_EQ(play(MOVE_HAND_SLOT, S_MSG{.fromSeat = 3, .fromPos = 1, .toSlot = 0}), 0);  // no such seat
}

// The 0 in the middle is the hole. Card 2 fills position 1 instead of being appended, giving 9, 2,
// 30, and sorting then makes it 2, 9, 30 with the count still 3.
TEST_F(MoveTest, ReplacementFillsTheHoleThenTheHandIsSorted) {
    CoreCard& hand = engine->chairs[1].hand;
    for (unsigned char card : {9, 0, 30}) hand.putCard(card);
    engine->board.pile.putCard(2);
    engine->makeEvent(COMPUTER_USER_ID, EVENT_MOVE, 0, MOVE_DRAW_HAND, S_MSG{.toSeat = 1, .toPos = 1});
    engine->setEventMessage(engine->getEventMessage(0));
    engine->popEventMessage();
    EXPECT_EQ(hand.getCount(), 3);
    EXPECT_EQ(hand.getCard(0), 2);
    EXPECT_EQ(hand.getCard(1), 9);
    EXPECT_EQ(hand.getCard(2), 30);
    // Sorting moves cards to other positions, so a further event for the same seat and user tells
    // of it.
    ASSERT_EQ(engine->getEventCount(), 1);
    EXPECT_EQ(engine->getEventMessage(0)->kind, EVENT_MOVE);
    EXPECT_EQ(engine->getEventMessage(0)->type, MOVE_HAND_SORTED);
    EXPECT_EQ(engine->getEventMessage(0)->msg.toSeat, 1);
    EXPECT_EQ(engine->getEventMessage(0)->user, COMPUTER_USER_ID);
}

TEST_F(MoveTest, SlotCapturesRecomputeTheirLandingPosition) {
    CoreCard& slot = *engine->board.slots[2];
    for (unsigned char card : {9, 10, 11, 51}) slot.putCard(card);
    engine->chairs[0].pee.putCard(3);
    // Position 9 is asked for, but the pile holds one card, so the card lands at 1. Taking
    // position 3 before position 1 keeps the latter pointing at card 10.
    EXPECT_EQ(play(MOVE_CAPTURE_PEE, S_MSG{.toSeat = 0, .fromSlot = 2, .fromPos = 3, .toPos = 9}), 1);
    EXPECT_EQ(lastTaken.toPos, 1);
    EXPECT_EQ(play(MOVE_CAPTURE_DDI, S_MSG{.toSeat = 0, .fromSlot = 2, .fromPos = 1}), 1);
    EXPECT_EQ(lastTaken.toPos, 0);
    EXPECT_EQ(engine->chairs[0].hongdanCount, 1);
    // Card 3 was put straight into the pile, past the counter, so the 3 here comes from card 51
    // alone.
    EXPECT_EQ(engine->chairs[0].peeCount, 3);
    EXPECT_EQ(slot.getCount(), 2);
    EXPECT_EQ(play(MOVE_CAPTURE_PEE, S_MSG{.toSeat = 0, .fromSlot = 12, .fromPos = 0}), 0);
}

// Each stolen card takes its own worth from the victim's counters and adds it to the thief's. The
// victim starts with 3 pee, 2 from card 42 and 1 from card 3, so losing 42 leaves 1 and gives the
// thief 2.
TEST_F(MoveTest, StealsLowerOnlyTheCountersOfTheCardTaken) {
    S_CHAIR& victim = engine->chairs[1];
    S_CHAIR& thief = engine->chairs[0];
    for (unsigned char card : {33, 5}) engine->putCard(1, 255, card);
    for (unsigned char card : {2, 6}) engine->putCard(1, 255, card);
    for (unsigned char card : {42, 3}) engine->putCard(1, 255, card);
    ASSERT_EQ(victim.peeCount, 3);

    // The September animal taken as an animal: its pee value stays out of both pee counts.
    EXPECT_EQ(play(MOVE_STEAL_MEONG, S_MSG{.fromSeat = 1, .toSeat = 0, .fromPos = 0}), 1);
    EXPECT_EQ(lastTaken.card, 33);
    EXPECT_EQ(victim.peeCount, 3);
    EXPECT_FALSE(victim.hasGukjun);
    EXPECT_TRUE(thief.hasGukjun);
    EXPECT_EQ(thief.peeCount, 0);
    // Position 0 again: the pile closed up after 33 left, so this is card 5, the Godori animal.
    EXPECT_EQ(play(MOVE_STEAL_MEONG, S_MSG{.fromSeat = 1, .toSeat = 0, .fromPos = 0}), 1);
    EXPECT_EQ(victim.godoriCount, 0);
    EXPECT_EQ(thief.godoriCount, 1);
    EXPECT_EQ(play(MOVE_STEAL_DDI, S_MSG{.fromSeat = 1, .toSeat = 0, .fromPos = 1}), 1);
    EXPECT_EQ(victim.hongdanCount, 1);
    EXPECT_EQ(thief.hongdanCount, 1);
    EXPECT_EQ(victim.peeCount, 3);
    EXPECT_EQ(play(MOVE_STEAL_PEE, S_MSG{.fromSeat = 1, .toSeat = 0, .fromPos = 0}), 1);
    EXPECT_EQ(lastTaken.card, 42);
    EXPECT_EQ(lastTaken.toPos, 0);
    EXPECT_EQ(victim.peeCount, 1);
    EXPECT_EQ(thief.peeCount, 2);
    // Past the end of the pile: nothing moves.
    EXPECT_EQ(play(MOVE_STEAL_PEE, S_MSG{.fromSeat = 1, .toSeat = 0, .fromPos = 5}), 0);
    EXPECT_EQ(victim.pee.getCount(), 1);
}

TEST_F(MoveTest, SeptemberAnimalBecomesADoublePee) {
    S_CHAIR& chair = engine->chairs[0];
    for (unsigned char card : {17, 33}) engine->putCard(0, 255, card);
    for (unsigned char card = 3; card <= 40; card += 4) engine->putCard(0, 255, card);  // ten single pee
    // Position 1 of the animals is 33, behind 17. It lands behind the ten single pee, at position
    // 10, and counts double: 10 + 2 = 12. Ten pee score 1 and each further one adds 1, so the
    // score is 3.
    EXPECT_EQ(play(MOVE_GUKJUN_PEE, S_MSG{.fromSeat = 0, .toSeat = 0, .fromPos = 1}), 1);
    EXPECT_EQ(lastTaken.card, CARD_GUKJUN_PEE);
    EXPECT_EQ(lastTaken.toPos, 10);
    EXPECT_EQ(chair.meong.getCount(), 1);
    EXPECT_EQ(chair.pee.getCard(10), CARD_GUKJUN_PEE);
    EXPECT_EQ(chair.peeCount, 12);
    EXPECT_EQ(chair.score, 3);  // rescored at once
}

// Fills the queue, both packet boxes, a hand, the pile and the step first, so that init() has
// something to clear in each.
TEST_F(FrameTest, InitFreesEverythingAndEmptiesBothSeats) {
    for (int i = 0; i < 40; ++i) engine->makeEvent(PLAYER_ID, EVENT_NOTICE, 0, NOTICE_GO, S_MSG{});
    engine->sendPacket(PLAYER_ID, 99, PLAYER_ID, ACTION_SIT, 0, 0, 0, nullptr);
    // Addressed to the engine's own user, so it waits in the inbox, while the one to 99 goes to
    // the outbox.
    engine->sendPacket(PLAYER_ID, PLAYER_ID, PLAYER_ID, ACTION_SIT, 0, 0, 0, nullptr);
    engine->chairs[0].hand.putCard(5);
    engine->board.pile.putCard(7);
    engine->step = STEP_DRAW_CARD;
    engine->init(PLAYER_ID, PLAYER_ID);
    EXPECT_EQ(engine->getEventCount(), 0);
    EXPECT_TRUE(engine->inbox.empty());
    EXPECT_TRUE(engine->outbox.empty());
    EXPECT_EQ(engine->step, STEP_WAIT_SEATS);
    for (const S_CHAIR& chair : engine->chairs) {
        EXPECT_FALSE(chair.user);
        EXPECT_EQ(chair.userId, 0u);
        EXPECT_EQ(chair.hand.getCount(), 0);
        // These start values are not zero, so plain zeroing of a chair would not do; likewise the
        // winner is -1, because 0 is a seat.
        EXPECT_EQ(chair.goTarget, 7);
        EXPECT_EQ(chair.multRoulette, 1u);
    }
    EXPECT_EQ(engine->board.pile.getCount(), 0);
    EXPECT_EQ(engine->board.handChoice, ANSWER_NONE);
    EXPECT_EQ(engine->board.winner, -1);
}

// The game's table as a new run has it; what the test leaves behind stays for the end of the process.
class CoreMatgoSingleton : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetGameTable(); }
};

// The game's table: what the screens do to the engine is what the game's opponent answers from, and both draw
// from the shared stream.
TEST_F(CoreMatgoSingleton, TheGameOpponentAnswersForTheGameEngine) {
    CoreMatgo* game = CoreMatgo::getInstance();
    EXPECT_TRUE(game->random.isShared());
    game->init(PLAYER_ID, PLAYER_ID);
    game->makeEvent(PLAYER_ID, EVENT_NOTICE, 0, NOTICE_GO, S_MSG{});
    EXPECT_EQ(CoreMatgo::getInstance()->getEventCount(), 1);

    // The level is shared by the whole process, so it is saved here and put back after the loop
    // for the tests that follow.
    const TAG_AI level = Matgo_AI::getAI();
    // Seat 1 is the computer's, and the turn decides whom the opponent answers for.
    game->board.turn = 1;
    for (TAG_AI computer : {AI_RANDOM, AI_HARD}) {
        Matgo_AI::setAI(computer);
        EXPECT_EQ(Matgo_AI::getInstance()->levelFor(1), computer);
        // The score of the other seat is what changes the answer: at 9 the computer stops, at 0 it
        // goes on, at both levels tried.
        game->chairs[0].score = 9;
        EXPECT_EQ(Matgo_AI::getInstance()->request_GoStop(), GOSTOP_STOP) << computer;
        game->chairs[0].score = 0;
        EXPECT_EQ(Matgo_AI::getInstance()->request_GoStop(), GOSTOP_GO) << computer;
    }
    Matgo_AI::setAI(level);
    game->board.turn = 0;

    // Steps on from a seat and wraps round the two: one step from seat 1 is seat 0, and two steps
    // lead back to the same seat.
    EXPECT_EQ(CoreMatgo::calcNextIndex(0, 1), 1);
    EXPECT_EQ(CoreMatgo::calcNextIndex(1, 1), 0);
    EXPECT_EQ(CoreMatgo::calcNextIndex(1, 2), 1);
    // Leaves events and packets behind on purpose: the engine's end must free them (the sanitizer build).
    game->sendPacket(PLAYER_ID, 3, PLAYER_ID, ACTION_SIT, 0, 0, 0, nullptr);
}

}  // namespace
}  // namespace Core::Gostop
