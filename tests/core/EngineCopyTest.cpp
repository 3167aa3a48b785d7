// A copied table is the whole position: played on from the same stream state it gives the original's events,
// and its play leaves the original, its records and the shared stream alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Matgo_AI.h"
#include "tests/core/EngineFixture.h"

namespace Core::Gostop {
namespace {

using Testing::EngineTest;
using Testing::PLAYER_ID;

constexpr long MAX_ACTIONS = 20000;

bool sameEvent(const S_EVENT& a, const S_EVENT& b) {
    const S_MSG& m = a.msg;
    const S_MSG& n = b.msg;
    return a.user == b.user && a.kind == b.kind && a.value == b.value && a.type == b.type &&
           a.answer == b.answer && m.card == n.card && m.fromSeat == n.fromSeat && m.toSeat == n.toSeat &&
           m.fromSlot == n.fromSlot && m.fromPos == n.fromPos && m.toSlot == n.toSlot && m.toPos == n.toPos;
}

// The events a table's own opponent and the queue driver consume from here to the settled end of the round.
std::vector<S_EVENT> playOut(CoreMatgo& table) {
    Matgo_AI ai(table);
    MatgoDriver driver(table, [&ai](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); });
    std::vector<S_EVENT> log;
    driver.setObserver([&log](CoreMatgo&, const S_EVENT* consumed) {
        if (consumed != nullptr) log.push_back(*consumed);
    });
    EXPECT_NE(driver.playRound(MAX_ACTIONS), RoundOutcome::UNFINISHED) << table.toString();
    return log;
}

std::string recordText(const S_RECORD& r) {
    return std::to_string(r.games) + " " + std::to_string(r.wins) + " " + std::to_string(r.losses) + " " +
           std::to_string(r.draws) + " " + std::to_string(r.winStreak) + " " + r.money.toString();
}

class EngineCopy : public EngineTest {
protected:
    // A fresh match on the shared stream, both seats drawing (easy and hard), advanced by `actions` actions.
    void startAndAdvance(long seed, long actions) {
        SetUp();
        Matgo_AI ai(*engine);
        ai.setSeatLevel(0, AI_EASY);
        ai.setSeatLevel(1, AI_HARD);
        srand48(seed);
        MatgoDriver driver(*engine, [&ai](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); });
        for (long i = 0; i < actions; ++i) driver.advance();
    }

    long actionsOfRound(long seed) {
        startAndAdvance(seed, 0);
        Matgo_AI ai(*engine);
        MatgoDriver driver(*engine, [&ai](CoreMatgo&, const S_EVENT& request) { return ai.answer(request); });
        EXPECT_NE(driver.playRound(MAX_ACTIONS), RoundOutcome::UNFINISHED);
        return driver.actions();
    }
};

// Every point of a round, from before the deal to the last event, including a move the screen has taken and
// not yet put down.
TEST_F(EngineCopy, ACopyAtAnyPointPlaysOnLikeTheOriginalAndLeavesItAlone) {
    for (long seed : {3L, 8L}) {
        const long actions = actionsOfRound(seed);
        ASSERT_GT(actions, 100);
        for (long k = 0; k < actions; ++k) {
            startAndAdvance(seed, k);
            S_EVENT* head = engine->getEventMessage(0);
            if (head != nullptr && head->kind == EVENT_MOVE && k % 2 == 1) engine->setEventMessage(head);

            CoreMatgo copy = *engine;
            ASSERT_FALSE(copy.random.isShared());
            const std::string position = engine->toString();
            const int queued = engine->getEventCount();
            const std::uint64_t sharedState = RandomStream().currentState();
            const std::string records = recordText(player) + " / " + recordText(computer);

            const std::vector<S_EVENT> fromCopy = playOut(copy);
            EXPECT_EQ(engine->toString(), position) << "seed " << seed << " at " << k;
            EXPECT_EQ(engine->getEventCount(), queued);
            EXPECT_EQ(RandomStream().currentState(), sharedState) << "the copy drew from the shared stream";
            EXPECT_EQ(recordText(player) + " / " + recordText(computer), records) << "the copy settled ours";
            EXPECT_NE(copy.getRecord(0), &player);

            const std::vector<S_EVENT> fromOriginal = playOut(*engine);
            ASSERT_EQ(fromCopy.size(), fromOriginal.size()) << "seed " << seed << " at " << k;
            for (std::size_t i = 0; i < fromCopy.size(); ++i) {
                ASSERT_TRUE(sameEvent(fromCopy[i], fromOriginal[i]))
                    << "seed " << seed << " at " << k << ": event " << i << " of " << fromCopy.size();
            }
            EXPECT_EQ(copy.toString(), engine->toString());
            EXPECT_EQ(recordText(*copy.getRecord(0)), recordText(player)) << "the copy settled alike";
            EXPECT_EQ(recordText(*copy.getRecord(1)), recordText(computer));
        }
    }
}

// Assigning over a table in another round, and copying a copy: each holds records of its own and plays on
// the same way.
TEST_F(EngineCopy, AssignedCopiesAndCopiesOfCopiesPlayAlike) {
    startAndAdvance(5, 120);
    CoreMatgo first = *engine;
    CoreMatgo other;
    other.random.seed(77);
    {
        CoreMatgo elsewhere = *engine;
        playOut(elsewhere);
        other = elsewhere;  // a settled table with records of its own
    }
    other = first;
    const CoreMatgo second = other;
    CoreMatgo third = second;
    EXPECT_NE(other.getRecord(0), first.getRecord(0));
    EXPECT_NE(third.getRecord(0), second.getRecord(0));
    EXPECT_EQ(third.getRecord(0)->id, PLAYER_ID);
    const std::vector<S_EVENT> a = playOut(first);
    const std::vector<S_EVENT> b = playOut(other);
    const std::vector<S_EVENT> c = playOut(third);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(sameEvent(a[i], b[i])) << i;
        EXPECT_TRUE(sameEvent(a[i], c[i])) << i;
    }
    EXPECT_EQ(recordText(*other.getRecord(0)), recordText(*first.getRecord(0)));
}

}  // namespace
}  // namespace Core::Gostop
