/*
 * Feeds synthetic touches and keys to a running scene and checks which nodes react. Touches and
 * keys are queued by the calls and handed out by the next frame, so a test injects input, runs a
 * frame and then reads a log that its callbacks filled. The cases cover front-to-back order,
 * transformed hit areas, what makes a click, handlers that change the tree while input is being
 * delivered, and the global input switch. That switch is turned on again by the fixture before
 * each test, so a test may leave it off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::StageTest;

namespace {

// The zero anchor makes position the bottom-left corner, so the touch area runs from position to
// position + size. A null log leaves the panel without a click callback. Otherwise the callback
// keeps the pointer, and the log must outlive any click on the panel.
Panel* touchPanel(Node* parent, Vec2 position, Size size, int z, std::vector<std::string>* log,
                  const std::string& name) {
    Panel* panel = Panel::create();
    panel->setContentSize(size);
    panel->setAnchor({0, 0});
    panel->setPosition(position);
    panel->setTouchEnabled(true);
    panel->setName(name);
    if (log) panel->setClickCallback([log](Widget* sender) { log->push_back(sender->name()); });
    parent->addChild(panel, z);
    return panel;
}

}  // namespace

TEST_F(StageTest, TheFrontMostTouchEnabledWidgetTakesTheTouch) {
    std::vector<std::string> clicks;
    Panel* detail = touchPanel(scene, {0, 0}, {720, 700}, 0, &clicks, "detail");
    Panel* hand = touchPanel(scene, {100, 100}, {140, 218}, 12, &clicks, "hand");
    // A backdrop with no callback still swallows.
    Panel* backdrop = touchPanel(scene, {0, 0}, {720, 1280}, 100, nullptr, "backdrop");

    // The point lies inside all three panels, and the backdrop has the highest z-order. An empty
    // log shows that the touch was not passed on to the panels behind it.
    tap(150, 150);
    runFrames(1);
    EXPECT_TRUE(clicks.empty());

    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 at;
        std::string expected;
    };
    // The steps build on each other and cannot be reordered: the backdrop stays hidden from the
    // first one on, and the third leaves the hand's touch off for the fourth to restore. The hand
    // covers x 100..240 and y 100..318, so (50, 50) misses it and falls through to the detail
    // panel.
    const Step steps[] = {
        {"backdrop hidden", [&] { backdrop->setVisible(false); }, {150, 150}, "hand"},
        {"outside the hand area", [] {}, {50, 50}, "detail"},
        {"hand touch off", [&] { hand->setTouchEnabled(false); }, {150, 150}, "detail"},
        {"hand back on, detail disabled",
         [&] {
             hand->setTouchEnabled(true);
             detail->setEnabled(false);
         },
         {150, 150},
         "hand"},
        {"hand hidden through its parent",
         [&] {
             // Keeps the hand alive while it has no parent. Its own visible flag is never changed,
             // so the touch can only skip it because the hit test looks at the hidden group above
             // it.
             Retained<Node> keep(hand);
             scene->removeChild(hand, false);
             Node* group = Node::create();
             group->setVisible(false);
             scene->addChild(group, 12);
             group->addChild(hand);
             detail->setEnabled(true);
         },
         {150, 150},
         "detail"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        clicks.clear();
        step.change();
        tap(step.at.x, step.at.y);
        runFrames(1);
        EXPECT_EQ(clicks, (std::vector<std::string>{step.expected}));
    }
}

TEST_F(StageTest, HitTestsFollowScaleAndRotation) {
    std::vector<std::string> clicks;
    Node* board = Node::create();
    board->setPosition(360, 640);
    board->setScale(2);
    board->setRotation(90);
    scene->addChild(board);
    Panel* card = touchPanel(board, {0, 0}, {100, 20}, 0, &clicks, "card");
    (void)card;
    // The 100 x 20 area, doubled and turned clockwise, covers x 360..400 and y 440..640.
    tap(380, 500);
    // Both of these miss. Mapped back into the card, (380, 500) is local (70, 10) and inside,
    // (450, 500) is (70, 45) and above the height of 20, and (380, 700) is (-30, 10) and left of
    // the edge.
    tap(450, 500);
    tap(380, 700);
    runFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"card"}));
}

TEST_F(StageTest, AClickNeedsTheTouchToEndInsideTheWidget) {
    std::vector<std::string> clicks;
    Panel* button = touchPanel(scene, {100, 100}, {100, 100}, 0, &clicks, "ok");
    // A frame runs after each event so that the pressed state can be read between them. Dragging
    // out of the widget clears it before the finger lifts.
    touchDown(0, 150, 150);
    runFrames(1);
    EXPECT_TRUE(button->isPressed());
    touchMove(0, 300, 300);
    runFrames(1);
    EXPECT_FALSE(button->isPressed());
    touchUp(0, 300, 300);
    runFrames(1);
    EXPECT_TRUE(clicks.empty());
    // Began elsewhere and ended on it: not a click either, and nobody owned it.
    touchDown(0, 400, 400);
    touchUp(0, 150, 150);
    runFrames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(StageTest, AClickCallbackMayRemoveItsOwnWidget) {
    std::vector<std::string> clicks;
    Panel* close = touchPanel(scene, {0, 0}, {100, 100}, 0, &clicks, "close");
    // Replaces the callback set by touchPanel, which is why "close" is not in the log. The sender
    // must stay usable after it has removed itself, since the next line still asks it whether it
    // is running.
    close->setClickCallback([&](Widget* sender) {
        sender->removeFromParent();
        clicks.push_back(sender->isRunning() ? "still running" : "removed");
    });
    tap(50, 50);
    runFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"removed"}));
}

TEST_F(StageTest, KeysGoFrontMostFirstAndAConsumerStopsThem) {
    std::vector<std::string> heard;
    Node* game = Node::create();
    scene->addChild(game, 0);
    game->addKeyListener([&](Key key, KeyEvent&) {
        if (key == Key::Back) heard.push_back("game");
    });
    Node* host = Node::create();
    // The popup sits two levels down, yet it hears the key before the game because its parent's
    // z-order of 1000 puts the whole branch in front.
    scene->addChild(host, 1000);
    Node* popup = Node::create();
    host->addChild(popup, 2);
    int popupListener = popup->addKeyListener([&](Key, KeyEvent& event) {
        heard.push_back("popup");
        event.consume();
    });
    // Never added to the scene, so its listener must stay silent in all three rounds.
    Node* offStage = Node::create();
    offStage->addKeyListener([&](Key, KeyEvent&) { heard.push_back("off stage"); });

    keyBack();
    runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"}));

    heard.clear();
    popup->removeKeyListener(popupListener);
    popup->addKeyListener([&](Key, KeyEvent&) { heard.push_back("popup"); });  // hears, does not consume
    keyBack();
    runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "game"}));

    // A listener that removes the other popup with cleanup: the removed one hears nothing more.
    heard.clear();
    Node* top = Node::create();
    // In front of the popup's 2, so this listener runs first and takes the popup away while the
    // same key is still being delivered. It does not consume the event, so the game still hears
    // it.
    host->addChild(top, 4);
    top->addKeyListener([&](Key, KeyEvent&) {
        heard.push_back("top");
        popup->removeFromParent(true);
    });
    keyBack();
    runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "game"}));
}

TEST_F(StageTest, SwitchedOffInputReachesNobodyAndCancelsATouchInProgress) {
    std::vector<std::string> clicks;
    Panel* button = touchPanel(scene, {0, 0}, {200, 200}, 0, &clicks, "start");
    int keys = 0;
    button->addKeyListener([&](Key, KeyEvent&) { ++keys; });

    touchDown(0, 50, 50);
    runFrames(1);
    EXPECT_TRUE(button->isPressed());
    // Switching off in the middle of a touch cancels the press. The release, key and tap that
    // follow are dropped, not saved up for when input returns.
    setInputEnabled(false);
    EXPECT_FALSE(isInputEnabled());
    touchUp(0, 50, 50);
    keyBack();
    tap(50, 50);
    runFrames(1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(keys, 0);

    setInputEnabled(true);
    touchUp(0, 50, 50);  // the end of the cancelled touch: nobody owns it
    runFrames(1);
    EXPECT_TRUE(clicks.empty());
    // A fresh tap and key work again, and the counts of one show that nothing from the
    // switched-off period was delivered late.
    tap(50, 50);
    keyBack();
    runFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"start"}));
    EXPECT_EQ(keys, 1);
}

TEST_F(StageTest, AHandlerThatSwitchesInputOffDropsTheRestOfTheFrame) {
    std::vector<std::string> clicks;
    Panel* start = touchPanel(scene, {0, 0}, {100, 100}, 0, &clicks, "start");
    start->setClickCallback([&](Widget*) {
        clicks.push_back("start");
        setInputEnabled(false);  // a request went out
    });
    touchPanel(scene, {200, 0}, {100, 100}, 0, &clicks, "other");
    // Both taps wait for the same frame. The first one's callback switches input off, so the
    // second is discarded although it was queued while input was still on.
    tap(50, 50);
    tap(250, 50);
    runFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"start"}));
}
