/*
 * Checks in which frame, and in what order, scheduled calls run, and what pausing, resuming,
 * unscheduling and resetting do to them. The tests advance time by hand with runFrames, a sixtieth
 * of a second per frame, and callbacks write to local logs or counters that are compared
 * afterwards. Calls belong either to a node, which must be on stage for them to run, or to a plain
 * address such as that of a local int. Work registered or resumed during a frame waits for the
 * next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::StageTest;

TEST_F(StageTest, RegistrationsRunInOrderAndOneMadeDuringAFrameFirstRunsInTheNext) {
    std::vector<std::string> log;
    int owner = 0;  // any stable address serves as a plain target
    scheduleFor(&owner, "delivery", [&](float) {
        log.push_back("delivery " + std::to_string(frameNumber()));
        // Without this check the call would register "late" again in each frame.
        if (!isScheduledFor(&owner, "late"))
            scheduleFor(&owner, "late",
                        [&](float) { log.push_back("late " + std::to_string(frameNumber())); });
    });
    Node* game = Node::create();
    scene->addChild(game);
    game->schedule("tick", [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
        log.push_back("tick " + std::to_string(frameNumber()));
    });
    // With f at 10 the log reads delivery 11, tick 11, delivery 12, tick 12, late 12. "late"
    // shares its target with "delivery" but still runs after "tick", because order follows
    // registration and not the target.
    long f = frameNumber();
    runFrames(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"delivery " + std::to_string(f + 1), "tick " + std::to_string(f + 1),
                                        "delivery " + std::to_string(f + 2), "tick " + std::to_string(f + 2),
                                        "late " + std::to_string(f + 2)}));
    // The callbacks refer to locals of this test, so they must be gone before it returns.
    unscheduleAllFor(&owner);
}

TEST_F(StageTest, APausedTargetResumedDuringAFrameRunsFromTheNextFrame) {
    int socket = 0;
    int calls = 0;
    // The interval of 0 means a call in each frame, and the final true registers it already
    // paused.
    scheduleFor(
        &socket, "asyncSocketProcess", [&](float) { ++calls; }, 0, true);
    Node* screen = Node::create();
    scene->addChild(screen);
    screen->schedule("tick", [&](float) {
        if (calls == 0 && isTargetPaused(&socket)) resumeTarget(&socket);  // like a request sent by the tick
    });
    runFrames(1);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    // The tick resumes the socket only while calls is 0, so this pause holds for all three frames.
    pauseTarget(&socket);
    runFrames(3);
    EXPECT_EQ(calls, 1);
    unscheduleAllFor(&socket);
}

// What an earlier test left waiting is gone, a pause included: a target registered again runs at once.
TEST_F(StageTest, AResetSchedulerKeepsNoCallAndNoPause) {
    int answer = 0;
    int socket = 0;
    int calls = 0;
    scheduleOnceFor(&answer, "later", 0, [&](float) { ++calls; });
    scheduleFor(
        &socket, "asyncSocketProcess", [&](float) { ++calls; }, 0, true);
    Node* screen = Node::create();
    scene->addChild(screen);
    screen->schedule("tick", [&](float) { ++calls; });
    // Drops the node's tick as well, though the node itself stays on stage.
    resetScheduler();
    EXPECT_FALSE(isScheduledFor(&answer, "later"));
    EXPECT_FALSE(isTargetPaused(&socket));
    runFrames(2);
    EXPECT_EQ(calls, 0);
    // The same target and key as before, now without asking for a pause. Had the old pause
    // outlived the reset, this call would not run.
    scheduleFor(&socket, "asyncSocketProcess", [&](float) { ++calls; });
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, ACallThatUnschedulesItselfFinishesAndSchedulingTwiceIsHarmless) {
    Node* game = Node::create();
    scene->addChild(game);
    int ticks = 0;
    bool restAfterUnschedule = false;
    game->schedule("tick", [&](float) {
        ++ticks;
        // Removes the call while it is running. The rest of the body still uses its captures, so
        // the callable has to stay alive until it returns.
        game->unschedule("tick");
        restAfterUnschedule = true;
    });
    // The key is already taken, so this must not add a second call: one tick is expected, not two.
    game->schedule("tick", [&](float) {
        ++ticks;
        game->unschedule("tick");
        restAfterUnschedule = true;
    });
    runFrames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(restAfterUnschedule);
    EXPECT_FALSE(game->isScheduled("tick"));
}

TEST_F(StageTest, ReschedulingFromInsideTheCallReplacesItAfterTheCallReturns) {
    Node* game = Node::create();
    scene->addChild(game);
    std::vector<int> seen;
    game->schedule("tick", [&](float) {
        seen.push_back(1);
        // The key is that of the running call. The first frame logs 1 and 1, and the replacement
        // logs 2 in the second.
        game->schedule("tick", [&](float) { seen.push_back(2); });
        seen.push_back(1);  // the first call's state is still there
    });
    runFrames(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
}

TEST_F(StageTest, NodeCallsWaitOffStageAndDieAtCleanup) {
    Node* popup = Node::create();
    Retained<Node> keep(popup);  // the waiting popup is retained by the host
    int fired = 0;
    // A delay of 0.1 seconds is six frames, counted from when the popup is on stage: five are not
    // enough, the sixth fires it. The twelve frames before that would have been twice the delay.
    popup->scheduleOnce("show", 0.1f, [&](float) { ++fired; });
    runFrames(12);  // waiting to be added: the delay does not run down
    EXPECT_EQ(fired, 0);
    scene->addChild(popup);
    runFrames(5);
    EXPECT_EQ(fired, 0);
    runFrames(1);
    EXPECT_EQ(fired, 1);
    runFrames(10);
    EXPECT_EQ(fired, 1);

    popup->schedule("bar", [&](float) { ++fired; });
    // Cleanup on removal drops the node's calls. The popup can still be asked about them because
    // keep holds it.
    popup->removeFromParent(true);
    EXPECT_FALSE(popup->isScheduled("bar"));
}

TEST_F(StageTest, AOnceCallCancelledBeforeItsTimeNeverRuns) {
    Node* win = Node::create();
    scene->addChild(win);
    int continued = 0;
    // Three seconds are 180 frames, so after 179 the call is still waiting.
    win->scheduleOnce("autoContinue", 3.0f, [&](float) { ++continued; });
    runFrames(179);
    EXPECT_TRUE(win->isScheduled("autoContinue"));
    win->unschedule("autoContinue");  // a button was pressed
    runFrames(60);
    EXPECT_EQ(continued, 0);

    // The key can be used again after unscheduling, and the delay starts afresh with a full 180
    // frames.
    win->scheduleOnce("autoContinue", 3.0f, [&](float) { ++continued; });
    runFrames(180);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(win->isScheduled("autoContinue"));
}

TEST_F(StageTest, IntervalCallsGetTheTimeSinceTheirLastCall) {
    int owner = 0;
    std::vector<float> passed;
    scheduleFor(
        &owner, "every half second", [&](float dt) { passed.push_back(dt); }, 0.5f);
    // 90 frames are 1.5 seconds, so the calls fall at about frames 30, 60 and 90. Each gets about
    // 0.5 as its time, not the sixtieth of a single frame.
    runFrames(90);
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_NEAR(passed[0], 0.5f, 1e-4);
    unscheduleAllFor(&owner);
}

TEST_F(StageTest, OneFrameRunsInputThenSchedulerThenActionsThenDrawsThenFrees) {
    std::vector<std::string> order;
    Panel* button = Panel::create();
    button->setContentSize({100, 100});
    button->setTouchEnabled(true);
    button->setClickCallback([&](Widget*) { order.push_back("input"); });
    scene->addChild(button);
    int owner = 0;
    scheduleFor(&owner, "service", [&](float) {
        // Logs only when exactly one entry is there, so a scheduler pass that came before the
        // input would leave its entry out and fail the comparison.
        if (order.size() == 1) order.push_back("scheduler");
    });
    button->runAction(act::call([&] { order.push_back("actions"); }));
    // A node freed at the end of the frame: created now, never retained.
    struct Marker : Node {
        std::vector<std::string>* log = nullptr;
        ~Marker() override { log->push_back("freed"); }
    };
    Marker* marker = makeAutoreleased<Marker>();
    // Set before any frame runs, because the destructor writes through this pointer.
    marker->log = &order;
    tap(50, 50);
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "scheduler", "actions", "freed"}));
    unscheduleAllFor(&owner);
}

// Input runs before the scheduler in the same frame: what a tap registers, resumes or puts on stage must
// still wait for the next frame.
TEST_F(StageTest, WhatATapSchedulesOrResumesFirstRunsOnTheNextFrame) {
    int owner = 0;
    int socket = 0;
    std::vector<std::string> log;
    scheduleFor(
        &socket, "socket", [&](float) { log.push_back("resumed " + std::to_string(frameNumber())); }, 0,
        true);
    Node* popup = Node::create();
    Retained<Node> keep(popup);
    popup->schedule("popup", [&](float) { log.push_back("on stage " + std::to_string(frameNumber())); });
    Panel* button = Panel::create();
    button->setContentSize({100, 100});
    button->setTouchEnabled(true);
    button->setClickCallback([&](Widget*) {
        scheduleFor(&owner, "request",
                    [&](float) { log.push_back("scheduled " + std::to_string(frameNumber())); });
        resumeTarget(&socket);
        scene->addChild(popup);
    });
    scene->addChild(button);
    // A frame with the socket paused and the popup off stage, in which neither may log.
    runFrames(1);
    tap(50, 50);
    // The tap is handled in the coming frame, so with the counter at 20 the tap frame is 21 and
    // the three calls run in 22.
    const long tapFrame = frameNumber() + 1;
    runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{});
    runFrames(1);
    const std::string next = std::to_string(tapFrame + 1);
    // The order is that of registration, not of the statements in the click: "request" is
    // registered last and so runs last, though the click schedules it first.
    EXPECT_EQ(log, (std::vector<std::string>{"resumed " + next, "on stage " + next, "scheduled " + next}));
    unscheduleAllFor(&owner);
    unscheduleAllFor(&socket);
}

// Resumed during the scheduler pass by a call that runs before it, a registration later in the order must not
// run in the same pass.
TEST_F(StageTest, ATargetResumedByAnEarlierCallWaitsForTheNextFrame) {
    int owner = 0;
    int socket = 0;
    std::vector<long> runs;
    // Registered before the socket so that it runs earlier in the same pass; the socket's turn is
    // still to come when it is resumed.
    scheduleFor(&owner, "tick", [&](float) {
        if (isTargetPaused(&socket)) resumeTarget(&socket);
    });
    scheduleFor(
        &socket, "socket", [&](float) { runs.push_back(frameNumber()); }, 0, true);
    runFrames(1);
    const long resumedIn = frameNumber();
    EXPECT_TRUE(runs.empty());
    runFrames(1);
    EXPECT_EQ(runs, (std::vector<long>{resumedIn + 1}));
    unscheduleAllFor(&owner);
    unscheduleAllFor(&socket);
}
