#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/CoreMatgo.h"

namespace Core::Gostop::Testing {

inline constexpr std::uint32_t PLAYER_ID = 1;

// Builds the computer's sit-down packet the way the match start sends it: sender and user the computer,
// receiver 0, the record pointer as a pointer-sized payload.
inline std::vector<unsigned char> sitDownPacket(std::uint32_t user, S_RECORD* record) {
    std::vector<unsigned char> packet(sizeof(S_PACKET) + sizeof record);
    const S_PACKET header{user, 0, user, ACTION_SIT, 0, 0, sizeof record};
    std::memcpy(packet.data(), &header, sizeof header);
    std::memcpy(packet.data() + sizeof header, &record, sizeof record);
    return packet;
}

// An engine of its own with both seats filled in the match-start calling order.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.id = PLAYER_ID;
        player.betPerPoint = 100;
        player.money = 1000000;
        computer.id = COMPUTER_USER_ID;
        computer.betPerPoint = 100;
        computer.money = 1000000;
        seatBoth();
    }

    void seatBoth() {
        engine->init(PLAYER_ID, PLAYER_ID);
        S_RECORD* record = &player;
        unsigned char data[sizeof record];
        std::memcpy(data, &record, sizeof record);
        engine->action(ACTION_SIT, 0, sizeof data, data);
        engine->process();
        const std::vector<unsigned char> packet = sitDownPacket(COMPUTER_USER_ID, &computer);
        engine->recvPacket(packet.data());
        engine->process();
    }

    S_RECORD player;
    S_RECORD computer;
    std::unique_ptr<CoreMatgo> engine = std::make_unique<CoreMatgo>();
};

}  // namespace Core::Gostop::Testing

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/MatgoDriver.h"
#include "core/StackedDeck.h"

namespace Core::Gostop::Testing {

// One scripted answer. For REQUEST_HAND_CARD the value is the card id to play (the driver finds its hand
// position when the request comes) unless `raw` asks for the value itself; for every other request it is
// the answer itself.
struct Answer {
    int type;
    int value;
    bool raw = false;
};

// A stacked deal plus a list of answers, played through the queue driver: the scripted game.
class ScriptedTest : public EngineTest {
protected:
    // Stacks the next deal with the given starting seat and runs the two steps that lead to it.
    void deal(const DealPlan& plan, int starter = 0) {
        unsigned char deck[DECK_SIZE];
        ASSERT_TRUE(stackDeck(plan, deck));
        ASSERT_TRUE(engine->setStackedDeck(deck));
        engine->board.turn = starter;
    }

    void answers(std::initializer_list<Answer> list) {
        script.insert(script.end(), list.begin(), list.end());
    }

    // Plays until a request arrives that the script does not answer, or the round is settled.
    void play(long maxActions = 20000) {
        for (long i = 0; i < maxActions; ++i) {
            const S_EVENT* head = engine->getEventMessage(0);
            if (head != nullptr && head->kind == EVENT_REQUEST && script.empty()) return;
            if (head == nullptr && roundOver()) return;
            driver.advance();
        }
        ADD_FAILURE() << "script did not finish\n" << engine->toString();
    }

    // Plays until the predicate holds before an action.
    void playUntil(const std::function<bool()>& done, long maxActions = 20000) {
        for (long i = 0; i < maxActions; ++i) {
            if (done()) return;
            driver.advance();
        }
        ADD_FAILURE() << "condition never met\n" << engine->toString();
    }

    // Keeps only the given cards in the seat's hand; the others go to the bottom of the pile, so the draws
    // stay as stacked. Makes a late-round position out of a fresh deal.
    void trimHand(int seat, std::initializer_list<unsigned char> keep) {
        CoreCard& hand = engine->chairs[seat].hand;
        CoreCard& pile = engine->board.pile;
        std::vector<unsigned char> bottom;
        for (int pos = hand.getCount() - 1; pos >= 0; --pos) {
            const unsigned char card = hand.getCard(static_cast<unsigned char>(pos));
            if (std::find(keep.begin(), keep.end(), card) != keep.end()) continue;
            bottom.push_back(hand.popCard(pos));
        }
        const std::vector<unsigned char> rest = cards(pile);
        pile.clean();
        for (unsigned char card : bottom) pile.putCard(card);
        for (unsigned char card : rest) pile.putCard(card);
    }

    // Moves a card from anywhere in the pile onto a slot.
    void pileCardToSlot(unsigned char card, int slot) {
        CoreCard& pile = engine->board.pile;
        ASSERT_GE(pile.findCard(card), 0) << int(card);
        engine->board.slots[slot]->putCard(pile.popCard(pile.findCard(card)));
        engine->board.refreshSlot(slot);
    }

    // The request waiting at the head, or null.
    const S_EVENT* pendingRequest() const {
        const S_EVENT* head = engine->getEventMessage(0);
        return head != nullptr && head->kind == EVENT_REQUEST ? head : nullptr;
    }

    bool roundOver() const {
        for (const S_EVENT& event : log) {
            if (event.kind == EVENT_END) return true;
        }
        return engine->step == STEP_WAIT_SEATS && sawNagari();
    }

    bool sawNagari() const { return count(EVENT_NOTICE, NOTICE_NAGARI) > 0; }

    int count(int kind, int type) const {
        int n = 0;
        for (const S_EVENT& event : log) n += event.kind == kind && event.type == type;
        return n;
    }

    // Consumed events of one kind and type, in order.
    std::vector<S_EVENT> events(int kind, int type) const {
        std::vector<S_EVENT> out;
        for (const S_EVENT& event : log) {
            if (event.kind == kind && event.type == type) out.push_back(event);
        }
        return out;
    }

    std::vector<unsigned char> cards(const CoreCard& pile) const {
        std::vector<unsigned char> out;
        for (int i = 0; i < pile.getCount(); ++i) out.push_back(pile.getCard(static_cast<unsigned char>(i)));
        return out;
    }

    void SetUp() override {
        EngineTest::SetUp();
        driver.setObserver([this](CoreMatgo&, const S_EVENT* consumed) {
            if (consumed != nullptr) log.push_back(*consumed);
        });
    }

    std::deque<Answer> script;
    std::vector<S_EVENT> log;
    MatgoDriver driver{*engine,
                       [this](CoreMatgo& table, const S_EVENT& request) { return answer(table, request); }};

private:
    int answer(CoreMatgo& table, const S_EVENT& request) {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected request " << request.type << "\n" << table.toString();
            return 0;
        }
        const Answer next = script.front();
        script.pop_front();
        EXPECT_EQ(request.type, next.type) << "request out of script\n" << table.toString();
        if (request.type != REQUEST_HAND_CARD || next.raw) return next.value;
        const int seat = request.user == table.chairs[0].userId ? 0 : 1;
        const int pos = table.chairs[seat].hand.findCard(static_cast<unsigned char>(next.value));
        EXPECT_GE(pos, 0) << "card " << next.value << " not in hand of seat " << seat << "\n"
                          << table.toString();
        return pos;
    }
};

// Positions built straight into the piles, scored or stepped without a deal.
class PositionTest : public EngineTest {
protected:
    void give(int seat, const std::vector<unsigned char>& cards) {
        for (unsigned char card : cards) engine->putCard(seat, 255, card);
    }
    // Hand cards only count here; their ids do not matter.
    void handOf(int seat, int n) {
        engine->chairs[seat].hand.clean();
        for (int i = 0; i < n; ++i) engine->chairs[seat].hand.putCard(static_cast<unsigned char>(1 + i));
    }
    // Runs one step of the turn in progress and returns the types of what it queued, by kind.
    std::vector<int> runStep(int stepNumber, int kind) {
        engine->step = stepNumber;
        engine->process();
        std::vector<int> out;
        for (int i = 0; i < engine->getEventCount(); ++i) {
            if (engine->getEventMessage(i)->kind == kind) out.push_back(engine->getEventMessage(i)->type);
        }
        return out;
    }
    void consumeAll() {
        while (S_EVENT* event = engine->getEventMessage(0)) {
            engine->setEventMessage(event);
            engine->popEventMessage();
        }
    }
    void answerHead(int answer) {
        ASSERT_NE(engine->getEventMessage(0), nullptr);
        ASSERT_EQ(engine->getEventMessage(0)->kind, EVENT_REQUEST);
        engine->getEventMessage(0)->answer = answer;
        engine->popEventMessage();
    }
};

}  // namespace Core::Gostop::Testing
