// Whole rounds of hard against hard on one thread, and the two pieces every round repeats most: one step of
// the engine's step machine and one scoring; and one copy of a position in the middle of a round, what a
// search pays per line it plays out; and the master level's rollouts. The allocation counter shows whether a
// round in the steady state allocates (it should not: the event queue keeps its pool) and what a copy
// allocates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/Matgo_AI_Master.h"
#include "tools/sim/Simulator.h"

namespace {

using namespace Core::Gostop;
using Tools::Sim::SimConfig;
using Tools::Sim::SimTable;

long allocations = 0;

SimConfig hardAgainstHard() {
    SimConfig config;
    config.seatLevel[0] = AI_HARD;
    config.seatLevel[1] = AI_HARD;
    return config;
}

// Rounds to play before measuring, so that the event pool and the containers have reached their size.
void warmUp(SimTable& table) {
    for (int i = 0; i < 200; ++i) table.prepareNextRound(table.playRound());
}

void BM_RoundHardVsHard(benchmark::State& state) {
    srand48(1);
    SimTable table(hardAgainstHard());
    warmUp(table);
    const long allocationsBefore = allocations;
    for (auto _ : state) table.prepareNextRound(table.playRound());
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_round"] =
        static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoundHardVsHard);

// Only the process() calls of whole rounds are timed; the clock read around each call is part of the figure
// (a few tens of nanoseconds).
void BM_ProcessStep(benchmark::State& state) {
    srand48(2);
    SimTable table(hardAgainstHard());
    warmUp(table);
    long steps = 0;
    RoundOutcome outcome = RoundOutcome::UNFINISHED;
    table.driver.setObserver([&](CoreMatgo&, const S_EVENT* consumed) {
        if (consumed == nullptr) return;
        if (consumed->kind == EVENT_END) outcome = RoundOutcome::WIN;
        if (consumed->kind == EVENT_NOTICE && consumed->type == NOTICE_NAGARI) outcome = RoundOutcome::NAGARI;
    });
    for (auto _ : state) {
        std::chrono::nanoseconds spent{0};
        outcome = RoundOutcome::UNFINISHED;
        table.startRound();
        while (outcome == RoundOutcome::UNFINISHED || table.engine.getEventCount() != 0 ||
               table.engine.step != STEP_WAIT_SEATS) {
            if (table.engine.getEventCount() == 0) {
                const auto start = std::chrono::steady_clock::now();
                table.engine.process();
                spent += std::chrono::steady_clock::now() - start;
                ++steps;
            } else {
                table.driver.advance();
            }
        }
        table.prepareNextRound(outcome);
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
    state.SetItemsProcessed(steps);
    state.counters["steps_per_round"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProcessStep)->UseManualTime();

// A table in the middle of a round: six cards played from seat 0's hand, cards in every capture pile.
void playToMidRound(SimTable& table) {
    while (table.engine.step != STEP_HAND_CARD || table.engine.chairs[0].hand.getCount() > 4 ||
           table.engine.getEventCount() != 0) {
        table.driver.advance();
    }
}

// Scoring a seat in the middle of a round.
void BM_CalcScore(benchmark::State& state) {
    srand48(3);
    SimTable table(hardAgainstHard());
    playToMidRound(table);
    int seat = 0;
    for (auto _ : state) {
        table.engine.calcScore(seat, false);
        seat ^= 1;
        benchmark::DoNotOptimize(table.engine.chairs[0].multTotal);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcScore);

// One copy of the whole position (and its end) in the middle of a round, at the hand-card request.
void BM_CopyMidRound(benchmark::State& state) {
    srand48(4);
    SimTable table(hardAgainstHard());
    playToMidRound(table);
    table.driver.advance();  // the hand-card request is queued
    const long allocationsBefore = allocations;
    for (auto _ : state) {
        CoreMatgo copy = table.engine;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_copy"] =
        static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CopyMidRound);

// The master level's rollouts (a sampled world played out to the end of the round for one answer) in the
// middle of a round, by a fixed number per decision: items are rollouts, to set beside whole rounds above.
void BM_MasterRollouts(benchmark::State& state) {
    srand48(5);
    SimTable table(hardAgainstHard());
    playToMidRound(table);
    table.driver.advance();
    table.ai.setSeatLevel(table.engine.board.turn, AI_MASTER);
    const MasterBudget kept = masterBudget();
    setMasterBudget(MasterBudget{.fixedRollouts = 1000});
    long rollouts = 0;
    const long allocationsBefore = allocations;
    for (auto _ : state) {
        CoreMatgo position = table.engine;
        MasterSearch search(position);
        benchmark::DoNotOptimize(search.answer(*position.getEventMessage(0)));
        rollouts += search.rolloutsPlayed();
    }
    setMasterBudget(kept);
    state.SetItemsProcessed(rollouts);
    state.counters["allocs_per_rollout"] =
        static_cast<double>(allocations - allocationsBefore) / static_cast<double>(rollouts);
}
BENCHMARK(BM_MasterRollouts);

}  // namespace

// Counting allocations in this program only; everything else goes to malloc as usual. (GCC takes the
// replaced pair for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    std::abort();  // out of memory: the measurement is over
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
