/*
 * Drives the engine one action at a time: an empty queue runs process(), otherwise the head event
 * is handled and popped. advance() notes the outcome when it meets an ending event, and
 * playRound() repeats it until settled() agrees or the limit is spent.
 */
#include "core/MatgoDriver.h"

#include <utility>

namespace Core::Gostop {

MatgoDriver::MatgoDriver(CoreMatgo& engine, Answerer answerer)
    : engine(engine), answerer(std::move(answerer)) {}

void MatgoDriver::advance() {
    ++actionCount;
    S_EVENT* head = engine.getEventMessage(0);
    if (head == nullptr) {
        ++processCount;
        engine.process();
        if (observer) observer(engine, nullptr);
        return;
    }
    if (head->kind == EVENT_MOVE) {
        engine.setEventMessage(head);
    } else if (head->kind == EVENT_REQUEST) {
        head->answer = answerer ? answerer(engine, *head) : 0;
    } else if (head->kind == EVENT_END) {
        ended = head->type == END_CHONGTONG ? RoundOutcome::CHONGTONG : RoundOutcome::WIN;
    } else if (head->kind == EVENT_NOTICE && head->type == NOTICE_NAGARI) {
        ended = RoundOutcome::NAGARI;
    }
    if (!observer) {
        engine.popEventMessage();
        return;
    }
    // The observer gets a copy: popping frees the head event.
    const S_EVENT consumed = *head;
    engine.popEventMessage();
    observer(engine, &consumed);
}

bool MatgoDriver::settled() const {
    return ended != RoundOutcome::UNFINISHED && engine.getEventCount() == 0 && engine.step == STEP_WAIT_SEATS;
}

RoundOutcome MatgoDriver::playRound(long maxActions) {
    // Cleared first, or the previous round's outcome could make settled() true before any action.
    ended = RoundOutcome::UNFINISHED;
    for (long i = 0; i < maxActions && !settled(); ++i) advance();
    // An outcome already noted is dropped if the limit hits before the queue drains.
    return settled() ? ended : RoundOutcome::UNFINISHED;
}

}  // namespace Core::Gostop
