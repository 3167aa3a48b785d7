/*
 * These tests check how the layout host swaps the main layout and handles overlays on a running
 * headless scene. Screens write their enter, exit and destruction into a shared log, so the order
 * of events can be compared as a list of strings. The host is a singleton attached to the root
 * scene, and the layouts given to it become children of that same root. A removed screen exits at
 * once but is freed only during the next frame, so the tests inspect it before calling runFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "manager/LayoutManager.h"
#include "tests/support/FreshState.h"

using namespace engine;
using Manager::LayoutManager;

namespace {

// A layout that records its hooks and its end.
class Screen : public Panel {
public:
    // The screen is autoreleased, so it lives on only while something such as its parent holds it.
    // The log is set straight away because the hooks and the destructor use it unchecked.
    static Screen* create(std::vector<std::string>* log, const std::string& name) {
        Screen* screen = makeAutoreleased<Screen>();
        screen->log_ = log;
        screen->setName(name);
        return screen;
    }
    // Writes to the log during destruction, so the log must outlive every Screen that points to
    // it.
    ~Screen() override { log_->push_back(name() + " freed"); }
    void onEnter() override {
        Panel::onEnter();
        log_->push_back(name() + " enter");
    }
    void onExit() override {
        Panel::onExit();
        log_->push_back(name() + " exit");
    }

private:
    // Borrowed from the fixture, not owned.
    std::vector<std::string>* log_ = nullptr;
};

class LayoutManagerTest : public testsupport::FreshStateTest {
protected:
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        StageOptions options;
        options.headless = true;
        // A failure here leaves SetUp with root still null, and the test body is then not run.
        ASSERT_TRUE(openStage(options)) << stageError();
        root = Scene::create();
        // The host is attached before any test uses it, and the layouts are later expected under
        // the same parent.
        root->addChild(LayoutManager::getInstance(), Manager::kZOrderLayoutHost);
        runScene(root);
    }
    void resetSharedState() override {
        testsupport::FreshStateTest::resetSharedState();
        // Drops the singleton along with the base's shared state, so one test's main layout does
        // not carry over into another.
        LayoutManager::resetInstance();
    }
    Scene* root = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(LayoutManagerTest, ReplacingRemovesOverlaysAndTheOldLayoutBeforeTheNewOneEnters) {
    LayoutManager* host = LayoutManager::getInstance();
    host->replaceLayout(Screen::create(&log, "title"));
    Screen* overlay = Screen::create(&log, "overlay");
    int overlayTicks = 0;
    overlay->schedule("tick", [&](float) { ++overlayTicks; });
    host->addLayout(overlay);
    EXPECT_EQ(overlay->anchor(), (Vec2{0, 0}));
    EXPECT_EQ(overlay->localZOrder(), Manager::kZOrderOverlayLayout);
    runFrames(1);
    EXPECT_EQ(overlayTicks, 1);

    // Forgets the enter entries of the first two screens, leaving only what the replacement
    // causes.
    log.clear();
    Screen* game = Screen::create(&log, "game");
    host->replaceLayout(game);
    // No "freed" entry yet: both old screens have left the scene but still exist, which also keeps
    // the overlay pointer valid for the check further down.
    EXPECT_EQ(log, (std::vector<std::string>{"overlay exit", "title exit", "game enter"}));
    EXPECT_EQ(host->mainLayout(), game);
    EXPECT_EQ(game->parent(), root);
    EXPECT_EQ(game->localZOrder(), Manager::kZOrderMainLayout);
    EXPECT_EQ(game->anchor(), (Vec2{0, 0}));
    EXPECT_FALSE(overlay->isScheduled("tick"));  // removed with cleanup
    runFrames(1);
    // The frame frees them in the order they were removed. The overlay pointer must not be used
    // from here on.
    EXPECT_EQ(log, (std::vector<std::string>{"overlay exit", "title exit", "game enter", "overlay freed",
                                             "title freed"}));
}

TEST_F(LayoutManagerTest, ANullLayoutChangesNothing) {
    LayoutManager* host = LayoutManager::getInstance();
    Screen* title = Screen::create(&log, "title");
    host->replaceLayout(title);
    Screen* overlay = Screen::create(&log, "overlay");
    host->addLayout(overlay);
    // Null does not mean "show nothing": the main layout stays and keeps running, and the overlay
    // stays too.
    host->replaceLayout(nullptr);
    host->addLayout(nullptr);
    host->removeLayout(nullptr);
    EXPECT_EQ(host->mainLayout(), title);
    EXPECT_EQ(overlay->parent(), root);
    EXPECT_TRUE(title->isRunning());
}

TEST_F(LayoutManagerTest, RemovingALayoutCleansItUp) {
    LayoutManager* host = LayoutManager::getInstance();
    Screen* overlay = Screen::create(&log, "overlay");
    host->addLayout(overlay);
    overlay->runAction(act::moveBy(1, {10, 0}));
    host->removeLayout(overlay);
    EXPECT_EQ(overlay->parent(), nullptr);
    // The move lasts 1 second and no frame has run since it started, so a count of 0 comes from
    // the removal and not from the action finishing.
    EXPECT_EQ(overlay->runningActionCount(), 0);
    runFrames(1);
    EXPECT_EQ(log.back(), "overlay freed");
}

TEST_F(LayoutManagerTest, ACallbackOfTheOldScreenMayReplaceItAndKeepRunning) {
    LayoutManager* host = LayoutManager::getInstance();
    Screen* game = Screen::create(&log, "game");
    host->replaceLayout(game);
    bool continued = false;
    // The action runs on the very screen it replaces. The lambda captures locals by reference, so
    // it has to run before this test returns, which the single frame below ensures.
    game->runAction(act::call([&] {
        host->replaceLayout(Screen::create(&log, "title"));
        continued = game->name() == "game";  // the old screen's memory is still good
    }));
    runFrames(1);
    // Starts as false, so this also proves that the callback ran at all.
    EXPECT_TRUE(continued);
    // The old screen goes in the same frame, but only after its callback has returned.
    EXPECT_EQ(log.back(), "game freed");
}
