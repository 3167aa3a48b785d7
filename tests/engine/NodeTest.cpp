/*
 * Checks the scene tree: where nodes end up in the world, the order of siblings, enter and exit
 * hooks, when nodes are freed, lookup, and inherited opacity. Nodes are created autoreleased and
 * are held by their parent once added, so a removed node lives until the end of the frame unless
 * something retains it. Two small node types make hidden steps visible, one by writing to a log
 * and one by keeping the opacity it was drawn with. Frames advance by a sixtieth of a second,
 * which the expected tick counts and positions depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::StageTest;

namespace {

// A node that records its hooks and its destruction.
class Probe : public Node {
public:
    // The log is borrowed and the destructor writes to it too. A test must therefore see its
    // probes freed before its local log goes away, which is earlier than the fixture's TearDown.
    static Probe* create(std::vector<std::string>* log, const std::string& label) {
        Probe* probe = makeAutoreleased<Probe>();
        probe->log_ = log;
        probe->label_ = label;
        return probe;
    }
    ~Probe() override {
        if (log_) log_->push_back(label_ + " freed");
    }
    void onEnter() override {
        // The base hook runs first, so the entry is written after the node's own state has
        // changed.
        Node::onEnter();
        log_->push_back(label_ + " enter");
    }
    void onExit() override {
        Node::onExit();
        log_->push_back(label_ + " exit");
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

// A node that keeps the opacity it was last drawn with.
class OpacityProbe : public Node {
public:
    static OpacityProbe* create() { return makeAutoreleased<OpacityProbe>(); }
    // -1 means not drawn yet. It lies outside the range of an opacity, so a node drawn with 0 can
    // be told from one that was skipped.
    int drawnWith = -1;

protected:
    void draw(DrawList&, const Affine&, uint8_t opacity) override { drawnWith = opacity; }
};

// Rotations go through floating-point sines and cosines, so points are compared within a
// thousandth and not exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

}  // namespace

TEST_F(StageTest, AnchorSaysWhereThePositionGoes) {
    struct Case {
        Vec2 anchor;
        Vec2 expectedBottomLeft;
    };
    // A 100 x 50 node placed at (200, 300).
    const Case cases[] = {{{0.5f, 0.5f}, {150, 275}}, {{0, 0}, {200, 300}},    {{0, 1}, {200, 250}},
                          {{1, 0.5f}, {100, 275}},    {{0.5f, 1}, {150, 250}}, {{1, 1}, {100, 250}}};
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({100, 50});
        node->setAnchor(c.anchor);
        node->setPosition(200, 300);
        scene->addChild(node);
        // Local (0, 0) is the node's bottom-left corner whatever the anchor is. With anchor (0.5,
        // 0.5) it lands at 200 - 50 = 150 and 300 - 25 = 275.
        expectNear(node->toWorld({0, 0}), c.expectedBottomLeft);
        Rect box = node->boundingBox();
        EXPECT_FLOAT_EQ(box.x, c.expectedBottomLeft.x);
        EXPECT_FLOAT_EQ(box.width, 100);
    }
}

TEST_F(StageTest, ChildPositionsAreInTheParentsBottomLeftSpace) {
    Node* panel = Node::create();
    panel->setContentSize({600, 400});
    panel->setPosition(360, 640);  // centred
    scene->addChild(panel);
    Node* title = Node::create();
    title->setPosition(300, 340);
    panel->addChild(title);
    // The panel's bottom-left corner is at (60, 440).
    expectNear(title->toWorld({0, 0}), {360, 780});
    // toLocal must undo toWorld. The title has no size, so its anchor does not shift it and its
    // origin is its position: 60 + 300 = 360 and 440 + 340 = 780.
    expectNear(title->toLocal({360, 780}), {0, 0});
}

TEST_F(StageTest, RotationTurnsClockwiseAndScaleMultipliesDownTheTree) {
    Node* parent = Node::create();
    parent->setScale(2);
    parent->setAnchor({0, 0});
    scene->addChild(parent);
    Node* arm = Node::create();
    arm->setContentSize({100, 0});
    arm->setAnchor({0, 0});
    arm->setPosition(100, 100);
    arm->setRotation(90);
    parent->addChild(arm);
    // The arm's tip, 100 to its right, turns to point down on screen (y up), doubled by the parent.
    expectNear(arm->toWorld({100, 0}), {200, 0});
    // The arm starts at world (200, 200). At -40 degrees the tip rises by 100 * sin 40, about 64,
    // which the parent doubles, so y is near 329.
    arm->setRotation(-40);
    EXPECT_GT(arm->toWorld({100, 0}).y, 200);  // negative turns counter-clockwise: the tip rises
}

TEST_F(StageTest, SkewAnglesTurnTheAxesSeparately) {
    Node* node = Node::create();
    node->setAnchor({0, 0});
    node->setRotationSkewY(90);  // the x axis only
    scene->addChild(node);
    // Turning the x axis a quarter clockwise sends (10, 0) to (0, -10), while a point on the y
    // axis stays where it was. Setting the angle back to 0 restores the first point.
    expectNear(node->toWorld({10, 0}), {0, -10});
    expectNear(node->toWorld({0, 10}), {0, 10});
    node->setRotationSkewY(0);
    expectNear(node->toWorld({10, 0}), {10, 0});
}

TEST_F(StageTest, LayersArePlacedByTheirCornerAndScaleAroundTheirMiddle) {
    Layer* popup = Layer::create();
    scene->addChild(popup);
    Node* background = Node::create();
    background->setPosition(360, 640);
    popup->addChild(background);
    // A new layer takes the size of the whole canvas without being told, and its position places
    // its bottom-left corner. A child at (360, 640) therefore has the same world position.
    EXPECT_EQ(popup->contentSize(), (Size{720, 1280}));
    expectNear(background->toWorld({0, 0}), {360, 640});

    popup->setPosition(0, -410);
    expectNear(background->toWorld({0, 0}), {360, 230});

    // Back to the origin first, so that only the scale is measured below. The pivot is the middle,
    // (360, 640), and the button 100 to the right of it ends up 50 away, at 410.
    popup->setPosition(0, 0);
    popup->setScale(0.5f);
    Node* button = Node::create();
    button->setPosition(460, 640);
    popup->addChild(button);
    expectNear(background->toWorld({0, 0}), {360, 640});  // the pivot stays
    expectNear(button->toWorld({0, 0}), {410, 640});
}

TEST_F(StageTest, EqualZOrdersKeepArrivalAndReAddingMovesToTheEnd) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* low = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 2);
    scene->addChild(c, 2);
    scene->addChild(low, 1);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{low, a, b, c}));

    // Out without cleanup and back at the same z-order: after its equal-z siblings.
    Retained<Node> keep(a);
    scene->removeChild(a, false);
    scene->addChild(a, 2);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{low, b, c, a}));

    // Changing a z-order re-sorts, and the changed node is the latest of its z-order.
    b->setLocalZOrder(2);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{low, c, a, b}));
    low->setLocalZOrder(4);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{c, a, b, low}));
}

// Drawing follows the order of the children, so the last of two equal siblings covers the other.
// Taking red out and adding it again makes it the later one, and the same pixel changes from blue
// to red.
TEST_F(StageTest, TheLaterOfTwoEqualZSiblingsDrawsOnTop) {
    ColorLayer* red = ColorLayer::create({255, 0, 0, 255}, {100, 100});
    ColorLayer* blue = ColorLayer::create({0, 0, 255, 255}, {100, 100});
    scene->addChild(red, 5);
    scene->addChild(blue, 5);
    enginetest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(enginetest::near(canvas.at(50, 50), {0, 0, 255, 255}));

    Retained<Node> keep(red);
    scene->removeChild(red, false);
    scene->addChild(red, 5);
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(enginetest::near(canvas.at(50, 50), {255, 0, 0, 255}));
}

TEST_F(StageTest, ACallBackThatRemovesItsOwnNodeRunsToTheEndOfTheFrame) {
    std::vector<std::string> log;
    Probe* effect = Probe::create(&log, "effect");
    scene->addChild(effect);
    bool ranAfterRemoval = false;
    // The delay of 0.05 s is three frames, so the call runs in the third one. The lambda belongs
    // to an action of the node it removes, so freeing the node at once would destroy the code's
    // own captures while it runs.
    effect->runAction(act::sequence({act::delay(0.05f), act::call([&] {
                                         effect->removeFromParent();
                                         // Still allocated: the removal waits for the frame's end.
                                         ranAfterRemoval =
                                             !effect->isRunning() && effect->parent() == nullptr;
                                         log.push_back("after removal");
                                     })}));
    runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"effect enter"}));
    runFrames(1);
    EXPECT_TRUE(ranAfterRemoval);
    // The exit hook fires inside removeFromParent, before the callback's next statement. Only the
    // freeing waits for the end of the frame.
    EXPECT_EQ(log,
              (std::vector<std::string>{"effect enter", "effect exit", "after removal", "effect freed"}));
}

TEST_F(StageTest, RetainKeepsARemovedNodeAlive) {
    std::vector<std::string> log;
    Probe* held = Probe::create(&log, "held");
    held->retain();
    scene->addChild(held);
    held->removeFromParent();
    // This frame would free a node that nobody holds. The extra reference keeps it, and the
    // release below frees it at once, without another frame.
    runFrames(1);
    EXPECT_EQ(log.back(), "held exit");
    held->release();
    EXPECT_EQ(log.back(), "held freed");
}

TEST_F(StageTest, CleanupStopsActionsSchedulesAndListenersButRemovalWithoutItKeepsThem) {
    struct Case {
        bool cleanup;
        bool expectAlive;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        int ticks = 0, keys = 0;
        // 60 points in one second is one point per frame, so the x position counts the frames in
        // which the action ran.
        child->runAction(act::moveBy(1.0f, {60, 0}));
        child->schedule("tick", [&](float) { ++ticks; });
        child->addKeyListener([&](Key, KeyEvent&) { ++keys; });
        runFrames(1);
        // Five frames pass while the parent is off stage, so without this reference it would be
        // freed before it is added again.
        Retained<Node> keep(parent);
        scene->removeChild(parent, c.cleanup);
        runFrames(5);  // off stage: nothing moves either way
        EXPECT_EQ(ticks, 1);
        scene->addChild(parent);
        // The key is pressed after the return to the stage, so it tells whether the listener
        // survived. Without cleanup the two frames below bring ticks from 1 to 3 and x from 1 to
        // 3. With cleanup both stay at 1 and the key goes unheard.
        keyBack();
        runFrames(2);
        SCOPED_TRACE(c.cleanup ? "with cleanup" : "without cleanup");
        EXPECT_EQ(child->runningActionCount() == 1, c.expectAlive);
        EXPECT_EQ(child->isScheduled("tick"), c.expectAlive);
        EXPECT_EQ(ticks, c.expectAlive ? 3 : 1);
        EXPECT_EQ(keys, c.expectAlive ? 1 : 0);
        EXPECT_NEAR(child->position().x, c.expectAlive ? 3.0 : 1.0, 1e-3);
        // Takes the branch off before the next case. Its callbacks hold references to this pass's
        // counters, which end with the loop body.
        scene->removeChild(parent);
    }
}

TEST_F(StageTest, EnterHooksRunWhenTheSceneStartsAndTheOldLayoutExitsBeforeTheNewEnters) {
    std::vector<std::string> log;
    Scene* root = Scene::create();
    Probe* host = Probe::create(&log, "host");
    root->addChild(host);
    Probe* title = Probe::create(&log, "title");
    root->addChild(title);
    // Adding to a scene that is not running calls no enter hook. The hooks wait for runScene and
    // then follow the order of the children.
    EXPECT_TRUE(log.empty());
    runScene(root);
    EXPECT_EQ(log, (std::vector<std::string>{"host enter", "title enter"}));

    log.clear();
    // On a running scene both calls fire their hooks at once, so the exit is logged before the
    // enter as long as the removal comes first. The title itself is freed only by the next frame.
    root->removeChild(title);
    root->addChild(Probe::create(&log, "game"));
    EXPECT_EQ(log, (std::vector<std::string>{"title exit", "game enter"}));
    runFrames(1);
    EXPECT_EQ(log.back(), "title freed");
    // Lets go of the scene without running another frame, and draining the pool by hand frees what
    // is left. This has to happen while the log still exists, because the remaining probes write
    // to it as they go.
    runScene(nullptr);
    drainAutoreleasePool();
    EXPECT_EQ(log.back(), "game freed");
}

TEST_F(StageTest, LookupByNameAndTag) {
    Node* face = Node::create();
    scene->addChildWithTag(face, 0, 7);
    Node* mark = Node::create();
    face->addChildWithName(mark, 0, "tag_mission");
    EXPECT_EQ(scene->childByTag(7), face);
    EXPECT_EQ(scene->childByName("tag_mission"), nullptr);  // not a direct child
    EXPECT_EQ(face->childByName("tag_mission"), mark);
    // The childBy lookups see direct children only, while the findBy ones also search further down
    // the tree.
    EXPECT_EQ(scene->findByName("tag_mission"), mark);
    EXPECT_EQ(scene->findByTag(7), face);
    face->removeChildByName("tag_mission");
    EXPECT_EQ(face->childCount(), 0u);
    scene->removeChildByTag(99);  // not there: nothing happens
    // Removing a node that belongs to no parent must leave the children alone, just like the
    // unknown tag above.
    scene->removeChild(Node::create());
    EXPECT_EQ(scene->childCount(), 1u);
}

TEST_F(StageTest, ANodeWithAParentIsNotAddedTwice) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    // The second add is ignored, not treated as a move: the node stays with its first parent and
    // must be removed before it can go elsewhere. Adding a node to itself is ignored as well.
    b->addChild(a);
    EXPECT_EQ(a->parent(), scene);
    EXPECT_EQ(b->childCount(), 0u);
    a->addChild(a);
    EXPECT_EQ(a->childCount(), 0u);
}

// Each level's opacity scales what reaches it by opacity / 255, exactly: full opacity all the way down keeps
// 255, and half of full is 128.
TEST_F(StageTest, OpacityMultipliesDownTheTreeExactly) {
    struct Case {
        uint8_t grandparent, parent, own;
        int drawn;
    };
    // The fraction is dropped at each level, not once at the end. For 200, 200, 200 the steps are
    // 200 * 200 / 255 = 156 and 156 * 200 / 255 = 122, where rounding would give 123. The case
    // with a parent of 0 expects 0 and not -1, so a fully transparent node is still drawn.
    const Case cases[] = {{255, 255, 255, 255}, {255, 128, 255, 128}, {128, 255, 255, 128},
                          {255, 128, 128, 64},  {255, 0, 255, 0},     {51, 255, 200, 40},
                          {255, 255, 1, 1},     {200, 200, 200, 122}};
    for (const Case& c : cases) {
        Node* grandparent = Node::create();
        Node* parent = Node::create();
        OpacityProbe* probe = OpacityProbe::create();
        grandparent->setOpacity(c.grandparent);
        parent->setOpacity(c.parent);
        probe->setOpacity(c.own);
        scene->addChild(grandparent);
        grandparent->addChild(parent);
        parent->addChild(probe);
        runFrames(1);
        EXPECT_EQ(probe->drawnWith, c.drawn)
            << int(c.grandparent) << " " << int(c.parent) << " " << int(c.own);
        // Clears the branch so that the next case starts from a scene without the earlier nodes.
        grandparent->removeFromParent(true);
    }
}
