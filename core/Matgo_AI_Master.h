#pragma once

#include "core/CoreMatgo.h"
#include "core/MatgoDriver.h"

namespace Core::Gostop {

// How much thinking the master level does per decision: a time budget on the wall clock, or a fixed number
// of rollouts, which reads no clock and gives the same answer for the same stream (tests, reproducible
// runs).
struct MasterBudget {
    double milliseconds = 40;
    // Rollouts per decision, spread over the answers by successive halving; 0 means the time budget.
    int fixedRollouts = 0;
    // The clock the time budget is read on, in milliseconds; null for the wall clock. The simulator may
    // give the thread's own clock, so that on a busy machine a decision thinks as it would on a core of
    // its own.
    double (*clock)() = nullptr;
};

// The budget every master seat thinks with, process-wide; set it before tables start playing (the
// simulator's threads only read it).
void setMasterBudget(const MasterBudget& budget);
MasterBudget masterBudget();

// How the search deals the cards its seat cannot see. The game always plays with the defaults; the
// simulator turns parts off to measure what each adds.
struct MasterOptions {
    // Worlds keep every public fact of the round: the cards a shake showed, what a play without a bomb
    // or a shake rules out, a Chongtong question.
    bool consistent = true;
    // Worlds are drawn as likely as the opponent's plays make them (OpponentModel.h).
    bool weighted = true;
    // What a won round is worth to the search beyond its points (a lost one costs as much). Searching for
    // money alone takes every risk that pays on average, a Go on a thin lead above all; with this the
    // search wins many more rounds for about the same money.
    double winBonus = 30;
    // Deals a world in place of the search's own dealing; null for the search's own. The world is a copy
    // of the true table, so a dealer can measure what knowing more would be worth.
    bool (*dealer)(CoreMatgo& world, int seat, RandomStream& stream) = nullptr;
};

// The master level: the answer to a request by Monte-Carlo search over copies of the position. Each sampled
// world deals the cards the seat cannot see (the other hand and the pile) anew from what it can see; every
// legal answer is played out to the end of the round in the same worlds with the hard rules on both seats,
// and the answer with the best average value for the seat wins: its money, and a bonus for winning. The
// table's stream gives one number per decision, which seeds the search's own stream; the table is only read.
class MasterSearch {
public:
    explicit MasterSearch(CoreMatgo& engine, const MasterOptions& options = {})
        : engine(engine), options(options) {}

    // The answer to the request at the head of the table's queue (requests 1 to 7).
    int answer(const S_EVENT& request);
    // Rollouts the last answer played.
    long rolloutsPlayed() const { return rollouts; }

    // The seat's share of a settled round in points (score x multipliers, Go-bak included), negative when
    // the other seat won; 0 for a round without a winner. Money is this times the stake. The search adds
    // the bonus to a win and takes it from a loss.
    static double roundValue(const CoreMatgo& settled, RoundOutcome outcome, int seat, double winBonus = 0);
    // The world as the seat sees it, with every card it cannot see dealt anew from the stream, by the
    // options: only hands that keep to the round's public facts, drawn as the opponent's plays weigh them.
    // False (and the world untouched) when the cards do not add up, which a consistent table never gives.
    static bool sampleWorld(CoreMatgo& world, int seat, RandomStream& stream, const MasterOptions& options = {});

private:
    CoreMatgo& engine;
    MasterOptions options;
    long rollouts = 0;
};

}  // namespace Core::Gostop
