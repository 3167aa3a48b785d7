/*
 * Tests the popup host: the stacking of popups with a backdrop and a touch blocker, the opening
 * and closing animations, the queue for popups that arrive during a close, and the separate error
 * layer. A Recorder passes its answer through answerOnce to its callback, which logs "name=result"
 * and asks the host to remove the popup. addPopup and removePopup only start an animation, so
 * tests call runAnimation before they look at the final state. The stacking test uses addChild and
 * removeChild instead and checks the order with no frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/PopupManager.h"
#include "popup/PopupBase.h"
#include "tests/popup/PopupTestSupport.h"

using Manager::PopupManager;

namespace {

// A popup that records its answers; its callback removes it, as the screens' callbacks do. Like
// any new node it must be handed over (or retained) within the frame that made it.
class Recorder : public Popup::PopupBase {
public:
    static Recorder* create(std::vector<std::string>* log, const std::string& name,
                            bool withCallback = true) {
        Recorder* popup = engine::makeAutoreleased<Recorder>();
        popup->setName(name);
        // Without a callback the popup falls back on what PopupBase does with an answer, which
        // AnswersWithoutACallbackCloseThePopup relies on.
        if (withCallback)
            popup->init_Callback_2([log, name](engine::Node* self, int result) {
                log->push_back(name + "=" + std::to_string(result));
                PopupManager::getInstance()->removePopup(self);
            });
        return popup;
    }
    // Gives tests a way to answer without a button. It passes the same gate as a real answer, so a
    // second call changes nothing.
    void answer(int result) { answerOnce(result); }
};

class PopupHost : public popuptest::PopupStageTest {
protected:
    Recorder* make(const std::string& name) { return Recorder::create(&log, name); }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (engine::Node* popup : host->popups()) list.push_back(popup->name());
        return list;
    }
    std::vector<std::string> log;
};

TEST_F(PopupHost, LivesInTheRunningSceneAboveTheScreens) {
    EXPECT_EQ(host->parent(), scene);
    EXPECT_EQ(host->localZOrder(), 1000);
    EXPECT_EQ(host->popupLayer()->localZOrder(), 10000);
    EXPECT_EQ(host->errorLayer()->localZOrder(), 12000);
    engine::Scene* next = engine::Scene::create();
    engine::runScene(next);
    // Asking for the instance after the scene change gives the same host, now a child of the new
    // scene with its z-order kept.
    EXPECT_EQ(PopupManager::getInstance(), host);
    EXPECT_EQ(host->parent(), next);
    EXPECT_EQ(host->localZOrder(), 1000);
}

TEST_F(PopupHost, StacksPopupsWithTheBackdropBelowTheTopOne) {
    Recorder* a = make("a");
    Recorder* b = make("b");
    Recorder* c = make("c");
    host->addChild(a);
    EXPECT_EQ(a->localZOrder(), 2);
    EXPECT_EQ(host->backdrop()->localZOrder(), 1);
    host->addChild(b);
    host->addChild(c);
    EXPECT_EQ(a->localZOrder(), 2);
    EXPECT_EQ(b->localZOrder(), 4);
    EXPECT_EQ(c->localZOrder(), 6);
    // Popups take even numbers, 2, 4 and 6, which leaves an odd slot under each one. The backdrop
    // uses the slot below the top popup, here 6 - 1 = 5, so a and b lie behind it.
    EXPECT_EQ(host->backdrop()->localZOrder(), 5);
    EXPECT_EQ(host->zCounter(), 6);
    EXPECT_EQ(c->anchor(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(host->topPopup(), c);

    // Taking out the middle one renumbers the rest in their order.
    host->removeChild(b);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(a->localZOrder(), 2);
    // c moves from 6 down to 4 and the backdrop follows from 5 to 3, so no gap stays in the
    // numbering.
    EXPECT_EQ(c->localZOrder(), 4);
    EXPECT_EQ(host->backdrop()->localZOrder(), 3);
    EXPECT_EQ(host->zCounter(), 4);

    host->removeAllChildren();
    EXPECT_TRUE(host->popups().empty());
    // The counter goes back to 0, so the next popup starts at 2 again.
    EXPECT_EQ(host->zCounter(), 0);
    EXPECT_EQ(host->backdrop()->parent(), nullptr);
}

TEST_F(PopupHost, OpeningGrowsThePopupBehindTheTouchBlocker) {
    Recorder* a = make("a");
    host->addPopup(a);
    // The half size is set inside addPopup, before any frame runs, so the popup does not flash at
    // full size.
    EXPECT_FLOAT_EQ(a->scaleX(), 0.5f);
    EXPECT_EQ(host->touchBlocker()->parent(), host->popupLayer());
    // One above the popup, the blocker keeps touches from the popup's own buttons while it grows.
    // It has to leave at the end, or the open popup could not be used.
    EXPECT_EQ(host->touchBlocker()->localZOrder(), a->localZOrder() + 1);
    engine::runFrames(6);
    EXPECT_GT(a->scaleX(), 0.5f);
    runAnimation();
    EXPECT_FLOAT_EQ(a->scaleX(), 1.0f);
    EXPECT_EQ(host->touchBlocker()->parent(), nullptr);
}

TEST_F(PopupHost, ClosingDuringTheOpeningShrinksItAway) {
    Recorder* a = make("a");
    host->addPopup(a);
    engine::runFrames(4);
    a->answer(0);                           // an answer as fast as the back key can give one
    // The opening action must be stopped first; with both running, growing and shrinking would
    // each set the scale.
    EXPECT_EQ(a->runningActionCount(), 1);  // the shrinking only
    runAnimation();
    EXPECT_TRUE(host->popups().empty());
    EXPECT_EQ(host->touchBlocker()->parent(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a=0"}));
}

TEST_F(PopupHost, ClosingLeavesTheBackdropBelowTheNewTop) {
    Recorder* a = make("a");
    Recorder* b = make("b");
    host->addPopup(a);
    host->addPopup(b);
    runAnimation();
    host->removePopup();  // the top-most one
    EXPECT_TRUE(host->isClosing());
    // While b shrinks the blocker is back above it, so the closing popup takes no more touches.
    EXPECT_EQ(host->touchBlocker()->localZOrder(), b->localZOrder() + 1);
    runAnimation();
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    // With b gone the backdrop drops from 3 to 1, just under a, which is the top popup again.
    EXPECT_EQ(host->backdrop()->localZOrder(), a->localZOrder() - 1);
    EXPECT_EQ(host->touchBlocker()->parent(), nullptr);

    host->removePopup(a);
    runAnimation();
    EXPECT_TRUE(host->popups().empty());
    EXPECT_EQ(host->backdrop()->parent(), nullptr);
    EXPECT_EQ(host->zCounter(), 0);
}

TEST_F(PopupHost, TheBackdropHoldsTouchesBackUntilTheLastPopupCloses) {
    int clicks = 0;
    engine::Panel* screen = engine::Panel::create();
    screen->setAnchor({0, 0});
    // The panel fills the whole 720 by 1280 stage, so a tap that gets past the popup host has to
    // land on it.
    screen->setContentSize({720, 1280});
    screen->setTouchEnabled(true);
    screen->setClickCallback([&](engine::Widget*) { ++clicks; });
    scene->addChild(screen);

    Recorder* a = make("a");
    host->addPopup(a);
    engine::tap(100, 100);
    runAnimation();
    // The first tap came during the opening, with the touch blocker in place. By now the blocker
    // is gone, so the backdrop alone has to stop this one.
    engine::tap(100, 100);
    engine::runFrames(1);
    EXPECT_EQ(clicks, 0);
    host->removePopup(a);
    runAnimation();
    engine::tap(100, 100);
    engine::runFrames(1);
    // Exactly 1: the two taps held back earlier are dropped, not delivered late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupHost, APopupArrivingWhileAnotherClosesWaitsItsTurn) {
    Recorder* a = make("a");
    host->addPopup(a);
    runAnimation();
    Recorder* b = make("b");
    Recorder* c = make("c");
    host->removePopup(a);
    host->addPopup(b);
    host->addPopup(c);  // does not displace b
    host->addPopup(c);  // nor wait twice
    // Adding c twice counts once, so b and c make 2.
    EXPECT_EQ(host->waitingCount(), 2u);
    EXPECT_EQ(b->parent(), nullptr);
    // b and c are new nodes without a parent, so the host has to keep them alive over these frames
    // until their turn comes.
    engine::runFrames(6);
    EXPECT_EQ(b->parent(), nullptr);
    // This finishes the close of a and starts the opening of both waiting popups in the order they
    // arrived; the next runAnimation lets them finish growing.
    runAnimation();
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(host->waitingCount(), 0u);
    runAnimation();

    // Both still answer.
    b->answer(1);
    c->answer(2);
    runAnimation();
    EXPECT_EQ(log, (std::vector<std::string>{"b=1", "c=2"}));
    EXPECT_TRUE(host->popups().empty());
}

TEST_F(PopupHost, ReplacingAPopupOpensTheNextOneWhenTheOldIsGone) {
    Recorder* a = make("a");
    host->addPopup(a);
    runAnimation();
    Recorder* b = make("b");
    host->removePopupAndAddPopup(a, b);
    EXPECT_EQ(b->parent(), nullptr);
    runAnimation();
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));

    // With nothing to close, the next one opens at once.
    Recorder* c = make("c");
    Recorder* notOpen = make("x");
    host->removePopupAndAddPopup(notOpen, c);
    // No frame runs between the call and this check: there is no close to wait for, so c gets its
    // parent inside the call.
    EXPECT_EQ(c->parent(), host->popupLayer());
}

TEST_F(PopupHost, RemovingAPopupThatIsNotOpenDoesNothing) {
    Recorder* a = make("a");
    host->addPopup(a);
    runAnimation();
    Recorder* stranger = make("stranger");
    host->removePopup(stranger);
    // The backdrop is one of the host's nodes but not one of its popups, so it is refused like a
    // stranger.
    host->removePopup(host->backdrop());
    // A closing state set by mistake would make later popups wait for an animation that does not
    // run.
    EXPECT_FALSE(host->isClosing());
    EXPECT_EQ(host->touchBlocker()->parent(), nullptr);
    EXPECT_EQ(stranger->runningActionCount(), 0);

    // Nor does closing one twice.
    host->removePopup(a);
    host->removePopup(a);
    // The second call finds a already closing and starts no second shrinking.
    EXPECT_EQ(a->runningActionCount(), 1);
    runAnimation();
    EXPECT_TRUE(host->popups().empty());
    host->removePopup();  // an empty layer
}

TEST_F(PopupHost, ASceneFactoryRunsOnceThePopupIsGone) {
    Recorder* a = make("a");
    host->addPopup(a);
    runAnimation();
    engine::Scene* next = nullptr;
    // The host gets a factory and not a scene, so the new scene is made only after the animation
    // and need not be kept alive through it.
    host->removePopupAndReplaceScene(a, [&] { return next = engine::Scene::create(); });
    EXPECT_EQ(next, nullptr);
    runAnimation();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(engine::runningScene(), next);

    // Closing nothing still runs it.
    engine::Scene* another = nullptr;
    host->removePopupAndReplaceScene(nullptr, [&] { return another = engine::Scene::create(); });
    EXPECT_EQ(engine::runningScene(), another);
}

TEST_F(PopupHost, AnswersWithoutACallbackCloseThePopup) {
    Recorder* silent = Recorder::create(&log, "silent", false);
    host->addPopup(silent);
    runAnimation();
    silent->answer(3);
    silent->answer(1);  // the gate is closed
    // The first answer, 3, stands; the later 1 does not overwrite it.
    EXPECT_EQ(silent->returnCode(), 3);
    EXPECT_FALSE(silent->isAcceptingInput());
    runAnimation();
    EXPECT_TRUE(host->popups().empty());
}

TEST_F(PopupHost, TheErrorPopupCoversEverythingOnADimmer) {
    popuptest::PopupStageTest::cachePopupPictures();
    engine::Panel* bright = engine::Panel::create();
    bright->setAnchor({0, 0});
    bright->setContentSize({720, 1280});
    bright->setBackgroundColor(engine::kWhite);
    scene->addChild(bright);
    Recorder* a = make("a");
    host->addPopup(a);
    runAnimation();

    Recorder* error = make("error");
    host->setError(error);
    EXPECT_EQ(host->errorPopup(), error);
    EXPECT_GT(host->errorLayer()->localZOrder(), host->popupLayer()->localZOrder());
    uitest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    // White under black at 180 of 255.
    EXPECT_TRUE(uitest::near(canvas.at(10, 10), engine::Color{75, 75, 75, 255}, 3));
    // The opposite corner must be just as dark, which shows that the dimmer spans the stage: 255 *
    // (255 - 180) / 255 = 75, with 3 to spare for rounding.
    EXPECT_TRUE(uitest::near(canvas.at(700, 1270), engine::Color{75, 75, 75, 255}, 3));

    // A second error replaces the first; clearing restores the screen.
    Recorder* second = make("second");
    host->setError(second);
    EXPECT_EQ(host->errorPopup(), second);
    // Two children are the dimmer and the second popup; the first error must have left the layer.
    EXPECT_EQ(host->errorLayer()->childCount(), 2u);
    host->removeError();
    EXPECT_EQ(host->errorPopup(), nullptr);
    EXPECT_EQ(host->errorLayer()->childCount(), 0u);
    ASSERT_TRUE(canvas.capture());
    // Popup a is still open here, so pure white also shows that the ordinary backdrop stops
    // touches without darkening the picture.
    EXPECT_TRUE(uitest::near(canvas.at(10, 10), engine::kWhite, 3));
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
}

}  // namespace
