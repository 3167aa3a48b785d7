/*
 * Runs actions on nodes of a test stage and checks where they stand after an exact number of
 * frames. The stage steps at a fixed 60 frames a second, so a duration turns into a frame count:
 * 0.2 s is 12 frames. An action advances when runFrames is called and its node is in the scene,
 * which is why the tests add the node, start the action and then count frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::StageTest;

TEST(Ease, EveryCurveMapsItsEndsOntoTheEnds) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
    };
    const Case cases[] = {{"backIn", ease::backIn},
                          {"backOut", ease::backOut},
                          {"in rate 2", [](float t) { return ease::inRate(t, 2); }},
                          {"out rate 0.1", [](float t) { return ease::outRate(t, 0.1f); }},
                          {"out rate 3", [](float t) { return ease::outRate(t, 3); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0), 0, 1e-6);
        EXPECT_NEAR(c.curve(1), 1, 1e-6);
    }
}

TEST_F(StageTest, EasedMovesEndExactlyOnTheirTargetWithTheirOwnShapeOnTheWay) {
    struct Case {
        const char* name;
        std::function<Tween*(Tween*)> wrap;
        int checkFrame;   // of 12 (0.2 s)
        float low, high;  // the x expected at that frame, as a range
    };
    // At frame 6 of 12 half the time is gone: plain gives 50, rate 2 squares the half to 25, and
    // rate 0.1 raises it to the power 10, about 0.1 of the 100 points. The back curves are looked
    // at where they leave the range from 0 to 100, early for back-in and late for back-out.
    const Case cases[] = {
        {"plain", [](Tween* t) { return t; }, 6, 49.9f, 50.1f},
        {"back-in dips behind the start", [](Tween* t) { return act::backIn(t); }, 3, -10.0f, -0.1f},
        {"back-out overshoots", [](Tween* t) { return act::backOut(t); }, 8, 100.1f, 115.0f},
        {"ease-in rate 2", [](Tween* t) { return act::easeIn(t, 2); }, 6, 24.9f, 25.1f},
        {"ease-out rate 0.1 holds, then dashes", [](Tween* t) { return act::easeOut(t, 0.1f); }, 6, 0.0f,
         0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(c.wrap(act::moveTo(0.2f, {100, 0})));
        runFrames(c.checkFrame);
        EXPECT_GE(node->position().x, c.low);
        EXPECT_LE(node->position().x, c.high);
        // The rest of the 12 frames. The end is compared as an exact landing, whatever the curve
        // did on the way, and the finished action must be gone from the node.
        runFrames(12 - c.checkFrame);
        EXPECT_FLOAT_EQ(node->position().x, 100);
        EXPECT_EQ(node->runningActionCount(), 0);
    }
}

TEST_F(StageTest, TimelineOfSequenceSpawnAndRepeatAtTheFixedStep) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<long> calls;
    auto mark = [&] { calls.push_back(frameNumber()); };
    // The frame counter does not start at zero for this test, so the marks are counted from here.
    // The move takes 30 frames, the wait 15 and the spawn 12, as long as its longer part, which
    // puts the marks at 30 and 57.
    long start = frameNumber();
    // 0.5 s move, then 0.25 s wait, then a spawn of a 0.1 s fade and a 0.2 s scale, then a mark.
    node->runAction(
        act::sequence({act::moveBy(0.5f, {60, 0}), act::call(mark), act::delay(0.25f),
                       act::spawn({act::fadeTo(0.1f, 100), act::scaleTo(0.2f, 2.0f)}), act::call(mark)}));
    runFrames(15);
    EXPECT_FLOAT_EQ(node->position().x, 30);
    runFrames(15);
    EXPECT_FLOAT_EQ(node->position().x, 60);
    EXPECT_EQ(calls, (std::vector<long>{start + 30}));
    // Frame 51 of the timeline: 6 frames into the spawn, where the fade ends and the scale is half
    // done.
    runFrames(15 + 6);
    EXPECT_EQ(node->opacity(), 100);  // the fade is over, the scale runs on
    EXPECT_LT(node->scaleX(), 2.0f);
    runFrames(6);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_EQ(calls, (std::vector<long>{start + 30, start + 57}));
}

TEST_F(StageTest, RepeatForeverLoopsWithoutDrift) {
    Node* icon = Node::create();
    icon->setPosition(100, 100);
    scene->addChild(icon);
    int rounds = 0;
    icon->runAction(act::forever(act::sequence(
        {act::moveBy(0.5f, {0, 10}), act::moveBy(0.5f, {0, -10}), act::call([&] { ++rounds; })})));
    // 600 frames are 10 s, exactly ten rounds of 60 frames. The call takes no time of its own; a
    // frame lost per round would leave the tenth round unfinished.
    runFrames(600);
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(icon->position().y, 100, 1e-3);
    // A blink made of instant actions and delays.
    Node* blink = Node::create();
    scene->addChild(blink);
    blink->runAction(
        act::forever(act::sequence({act::show(), act::delay(1), act::hide(), act::delay(0.2f)})));
    // The cycle is 60 frames shown and 12 hidden. Frame 61 is just after the hide, and frame 73
    // just after the next round's show.
    runFrames(61);
    EXPECT_FALSE(blink->isVisible());
    runFrames(12);
    EXPECT_TRUE(blink->isVisible());
}

TEST_F(StageTest, ActionsRunBeforeTheNodeIsAddedWaitAndStartFromWhereTheNodeThenIs) {
    Node* stamp = Node::create();
    Retained<Node> keep(stamp);  // held by the screen until it is added
    stamp->runAction(act::moveBy(0.4f, {-720, 0}));
    stamp->setPosition(760, 0);  // placed after the action was given
    // Half a second outside the scene uses up none of the 24 frames the move needs. Once added, it
    // starts from 760 and ends at 760 - 720 = 40.
    runFrames(30);
    EXPECT_FLOAT_EQ(stamp->position().x, 760);
    scene->addChild(stamp);
    runFrames(24);
    EXPECT_FLOAT_EQ(stamp->position().x, 40);
}

TEST_F(StageTest, SeveralActionsRunTogetherAndStopAllEndsThem) {
    Node* hit = Node::create();
    scene->addChild(hit);
    hit->runAction(act::scaleTo(0.2f, 0.5f));
    hit->runAction(act::moveBy(0.2f, {0, -20}));
    Action* tagged = hit->runAction(act::fadeOut(1));
    tagged->setTag(3);
    runFrames(12);
    EXPECT_FLOAT_EQ(hit->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(hit->position().y, -20);
    EXPECT_EQ(hit->actionByTag(3), tagged);
    // The two 0.2 s actions are over by now, so this cuts off the one-second fade. The opacity
    // must stay where the fade got to, not jump to its end.
    hit->stopAllActions();
    uint8_t opacity = hit->opacity();
    runFrames(10);
    EXPECT_EQ(hit->opacity(), opacity);
    EXPECT_EQ(hit->runningActionCount(), 0);
}

TEST_F(StageTest, RemoveSelfEndsTheSequenceAndScaleXCanDifferFromY) {
    Node* ssul = Node::create();
    Retained<Node> watch(ssul);  // to look at it after it removed itself
    ssul->setScale(0, 1);
    scene->addChild(ssul);
    bool after = false;
    ssul->runAction(
        act::sequence({act::scaleTo(0.1f, 1, 1), act::removeSelf(), act::call([&] { after = true; })}));
    runFrames(3);
    EXPECT_GT(ssul->scaleX(), 0);
    EXPECT_FLOAT_EQ(ssul->scaleY(), 1);
    // Eight frames in all, past the 6 of the scaling, so the removal has been reached.
    runFrames(5);
    EXPECT_EQ(ssul->parent(), nullptr);
    EXPECT_FALSE(after);  // removal with cleanup stopped the rest
}

TEST_F(StageTest, JumpReturnsToTheLineAndFadeInReachesFullOpacity) {
    Node* ddadak = Node::create();
    ddadak->setOpacity(0);
    ddadak->setPosition(312, 800);
    scene->addChild(ddadak);
    ddadak->runAction(act::sequence({act::fadeIn(0.1f), act::jumpBy(0.1f, {0, 0}, 40, 1)}));
    runFrames(6);
    EXPECT_EQ(ddadak->opacity(), 255);
    // Half of the 6-frame hop, where its height of 40 is reached.
    runFrames(3);
    EXPECT_NEAR(ddadak->position().y, 840, 0.5);  // the top of the hop
    runFrames(3);
    EXPECT_FLOAT_EQ(ddadak->position().y, 800);
}

TEST_F(StageTest, ANodeRunsAnActionOnlyOnce) {
    Node* a = Node::create();
    Node* b = Node::create();
    Action* move = act::moveBy(0.1f, {10, 0});
    EXPECT_EQ(a->runAction(move), move);
    // The first node has taken the action, so a second one is refused with null and not given a
    // share in it.
    EXPECT_EQ(b->runAction(move), nullptr);
    EXPECT_EQ(a->runAction(nullptr), nullptr);
}
