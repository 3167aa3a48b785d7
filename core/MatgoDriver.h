#pragma once

#include <functional>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

enum class RoundOutcome {
    WIN,         // a Stop, a last-card stop or a third Ppeok
    CHONGTONG,   // a declared Chongtong
    NAGARI,      // both hands used up without a winner
    UNFINISHED,  // the action limit was reached first
};

// Plays the engine's queue exactly as the game screen does, without animation: a move at the head is taken
// (setEventMessage) and put (popEventMessage); a request is answered through the callback, then popped;
// every other event is popped; process() runs only when the queue is empty. Nothing is skipped or reordered.
class MatgoDriver {
public:
    // The answer to write into a request event.
    using Answerer = std::function<int(CoreMatgo& engine, const S_EVENT& request)>;
    // Called after every consumed event with a copy of it (a taken move carries its card), and after every
    // process() call with null.
    using Observer = std::function<void(CoreMatgo& engine, const S_EVENT* consumed)>;

    MatgoDriver(CoreMatgo& engine, Answerer answerer);

    void setObserver(Observer observer) { this->observer = std::move(observer); }

    // One action: process() on an empty queue, otherwise the head event consumed.
    void advance();
    // Actions until the round in progress is over and settled (EVENT_END or notice 38 consumed, then the
    // queue empty and the step machine back at step 0), at most maxActions of them.
    RoundOutcome playRound(long maxActions);

    long actions() const { return actionCount; }
    long processCalls() const { return processCount; }

private:
    bool settled() const;

    CoreMatgo& engine;
    Answerer answerer;
    Observer observer;
    long actionCount = 0;
    long processCount = 0;
    RoundOutcome ended = RoundOutcome::UNFINISHED;
};

}  // namespace Core::Gostop
