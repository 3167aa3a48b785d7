/*
 * Runs the application on a headless stage and steps its frames by hand, from launch through
 * background and foreground to a walk from the title to the table and back. The fixture installs a
 * recording sound player and a usable font before a test starts the application, because launching
 * already sets volumes and writes text. Tests then advance frames, send taps or keys, and look at
 * the layout and popup managers for the outcome. Since screens and popups change over several
 * frames, the longer walk polls for each one before touching it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Engine.h"
#include "layout/game/LayoutGame.h"
#include "layout/title/LayoutTitle.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "platform/Paths.h"
#include "popup/PopupAbout.h"
#include "popup/PopupCommon.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupMenu.h"
#include "service/SocketLocal.h"
#include "tests/app/AppTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SharedState.h"

using namespace engine;

namespace {

// Records every call the sound facade makes.
class RecordingPlayer : public AudioPlayer {
public:
    // The log is borrowed from the fixture and must outlive the player, which still writes to it
    // when the application ends.
    explicit RecordingPlayer(std::vector<std::string>* log) : log_(log) {}
    void playBackgroundMusic(const std::string&, bool) override { log_->push_back("play music"); }
    void stopBackgroundMusic(bool) override { log_->push_back("stop music"); }
    void pauseBackgroundMusic() override { log_->push_back("pause music"); }
    void resumeBackgroundMusic() override { log_->push_back("resume music"); }
    // std::to_string prints six decimals, so a volume of 0.7 is logged as "music volume 0.700000",
    // the form the launch test compares with.
    void setBackgroundMusicVolume(float v) override { log_->push_back("music volume " + std::to_string(v)); }
    // Loading and playing effects leave no entry, so the exact comparisons of the log cover only
    // music, volumes, pausing and the end.
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void playEffect(const std::string&, bool, float, float, float) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override { log_->push_back("pause effects"); }
    void resumeAllEffects() override { log_->push_back("resume effects"); }
    void setEffectsVolume(float v) override { log_->push_back("effects volume " + std::to_string(v)); }
    void end() override { log_->push_back("end"); }

private:
    std::vector<std::string>* log_;
};

class AppDelegateTest : public testsupport::FreshStateTest {
protected:
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        // Saved before the font fallback below can replace the list; otherwise later tests would
        // inherit a path into this test's folder.
        savedPaths = searchPaths();
        // The first screen writes with the game's font; without built assets, lend it Nanum Gothic.
        if (fullPathFor("fonts/font.ttf").empty()) {
            ASSERT_TRUE(makeDirs(dataDir + "fonts"));
            ASSERT_EQ(symlink("/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                              (dataDir + "fonts/font.ttf").c_str()),
                      0);
            setSearchPaths({dataDir});
        }
        // The player has to be in place before onLaunch, or the volumes set there would go
        // unrecorded.
        setAudioPlayer(std::make_unique<RecordingPlayer>(&sounds));
        stage.headless = true;
    }
    void TearDown() override {
        testsupport::FreshStateTest::TearDown();
        setSearchPaths(savedPaths);
    }
    void resetSharedState() override {
        apptest::resetApplication();
    }
    // Handed to startApplication by each test, which may change it first.
    StageOptions stage;
    std::vector<std::string> savedPaths;
    std::vector<std::string> sounds;
};

// Frames until `done` holds (checked after every frame); false if it never did.
bool runUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is read only after a frame, so one that already holds still costs a frame, and
    // a limit of 0 gives false without asking.
    for (int i = 0; i < maxFrames; ++i) {
        runFrames(1);
        if (done()) return true;
    }
    return false;
}

// The centre is taken in the node's own coordinates and mapped to the world, where tap works: a
// node of 100 x 40 is tapped at its local (50, 20). The node must not be null.
void tapCentre(Node* node) {
    const Size size = node->contentSize();
    const Vec2 centre = node->toWorld({size.width / 2, size.height / 2});
    tap(centre.x, centre.y);
}

// Gives null both when there is no main layout and when it is of another type, so it can be polled
// while screens change.
template <class T>
T* mainLayoutAs() {
    return dynamic_cast<T*>(Manager::LayoutManager::getInstance()->mainLayout());
}

// Looks at the top popup only; one of type T lying under another is not found.
template <class T>
T* topPopupAs() {
    return dynamic_cast<T*>(Manager::PopupManager::getInstance()->topPopup());
}

}  // namespace

TEST_F(AppDelegateTest, LaunchBuildsTheRootSceneWithTheHostAndTheFirstLayout) {
    App::AppDelegate& app = App::startApplication(stage, 42);
    ASSERT_TRUE(app.onLaunch());
    EXPECT_TRUE(isStageOpen());
    EXPECT_FLOAT_EQ(frameInterval(), 1.0f / 60.0f);
    EXPECT_EQ(visibleSize(), (Size{720, 1280}));
    Scene* root = runningScene();
    ASSERT_NE(root, nullptr);
    Manager::LayoutManager* host = Manager::LayoutManager::getInstance();
    EXPECT_EQ(host->parent(), root);
    EXPECT_EQ(host->localZOrder(), Manager::kZOrderLayoutHost);
    Panel* first = host->mainLayout();
    ASSERT_NE(dynamic_cast<Layout::Title::LayoutTitle*>(first), nullptr);
    EXPECT_EQ(first->parent(), root);
    EXPECT_EQ(first->localZOrder(), Manager::kZOrderMainLayout);
    EXPECT_TRUE(first->isRunning());
    EXPECT_GT(first->childCount(), 0u);  // built by its enter hook
    // The sound settings default to on: 0.7 for effects, then for music.
    EXPECT_EQ(sounds, (std::vector<std::string>{"effects volume 0.700000", "music volume 0.700000"}));
    // The random stream was seeded with the given seed.
    long next = lrand48();
    // Seeding again with 42 restarts the stream. The numbers agree only if launch seeded with 42
    // and drew nothing itself, since next must be the first number of the stream.
    srand48(42);
    EXPECT_EQ(next, lrand48());
    EXPECT_EQ(runFrames(3), 3);
}

TEST_F(AppDelegateTest, BackgroundStopsFramesAndSoundAndForegroundResumesBoth) {
    App::AppDelegate& app = App::startApplication(stage, 1);
    ASSERT_TRUE(app.onLaunch());
    Panel* screen = Manager::LayoutManager::getInstance()->mainLayout();
    // 60 units in one second at 60 frames a second is 1 unit a frame: x is 10 after ten frames and
    // 15 after five more.
    screen->runAction(act::moveBy(1, {60, 0}));
    runFrames(10);
    // Drops the volume entries from launch, so the final comparison sees only pausing and
    // resuming.
    sounds.clear();
    app.onBackground();
    EXPECT_FALSE(isFrameLoopRunning());
    // A stopped loop runs none of the frames asked for, so the move must not advance either.
    EXPECT_EQ(runFrames(10), 0);
    EXPECT_FLOAT_EQ(screen->position().x, 10);
    app.onForeground();
    EXPECT_TRUE(isFrameLoopRunning());
    runFrames(5);
    EXPECT_FLOAT_EQ(screen->position().x, 15);  // where it stood
    EXPECT_EQ(Manager::LayoutManager::getInstance()->mainLayout(), screen);
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"pause music", "pause effects", "resume music", "resume effects"}));
}

TEST_F(AppDelegateTest, ASecondStartReplacesTheDelegateAndEndsTheSoundOnce) {
    App::startApplication(stage, 1);
    App::startApplication(stage, 2);
    // The one "end" so far comes from the second start closing the first application;
    // endApplication below adds the second.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "end"), 1);
    App::endApplication();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "end"), 2);
}

namespace {

// Everything the open popups say, line by line.
std::string popupTexts() {
    std::string said;
    for (Node* node : Manager::PopupManager::getInstance()->popups()) {
        auto* popup = dynamic_cast<Popup::PopupCommon*>(node);
        if (!popup) continue;
        for (const auto& line : popup->messageLines()) {
            // The elements of a line are joined without a gap, so a phrase split over several of
            // them can still be found. A phrase that runs over two lines cannot, because of the
            // newline between them.
            for (const auto& element : line->elements()) said += element.text;
            said += "\n";
        }
    }
    return said;
}

}  // namespace

// A folder the game cannot write to: one clear message on stderr and one popup, both naming the
// folder, and the game goes on.
TEST_F(AppDelegateTest, UnusableDataFolderIsToldOnceAndTheGameGoesOn) {
    // A plain file stands where the folder should be, so using it as a folder fails with "Not a
    // directory", the reason expected in the message.
    const std::string file = enginetest::freshTempDir("app") + "not-a-folder";
    ASSERT_EQ(::close(::creat(file.c_str(), 0644)), 0);
    platform::setWritableDir(file);
    App::AppDelegate& app = App::startApplication(stage, 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app.onLaunch());
    EXPECT_EQ(runFrames(30), 30);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot keep the player's files in " + file + "/ (Not a directory)"),
              std::string::npos)
        << said;
    // Searches again from one past the first hit, so npos means the message came once. Without a
    // first hit npos + 1 wraps to 0, and it is the check above that fails.
    EXPECT_EQ(said.find("cannot keep", said.find("cannot keep") + 1), std::string::npos) << said;
    const std::string shown = popupTexts();
    EXPECT_NE(shown.find("저장할 폴더에 쓸 수 없습니다"), std::string::npos) << shown;
    EXPECT_NE(shown.find("not-a-folder/"), std::string::npos) << shown;
}

TEST_F(AppDelegateTest, UsableDataFolderSaysNothing) {
    App::AppDelegate& app = App::startApplication(stage, 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app.onLaunch());
    runFrames(30);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // These words begin the popup message expected in the test above; other popups may be open
    // without failing this one.
    EXPECT_EQ(popupTexts().find("저장할 폴더"), std::string::npos);
}

TEST_F(AppDelegateTest, StartReachesTheTableAndLeavingItReturnsToTheTitle) {
    using B = Layout::Title::LayoutTitle::ButtonId;
    // The walk may take more than 3000 frames, and nothing here looks at the picture.
    stage.drawing = false;
    ASSERT_TRUE(App::startApplication(stage, 3).onLaunch());
    // Looks the title up anew each time, so it also serves the second title at the end. It gives
    // null while another screen is up or the button is hidden, which lets runUntil poll it.
    auto titleButton = [](B id) -> Button* {
        Layout::Title::LayoutTitle* title = mainLayoutAs<Layout::Title::LayoutTitle>();
        Button* button = title ? title->button(id) : nullptr;
        return button && button->isVisible() ? button : nullptr;
    };
    // Each wait is an ASSERT because the next step uses the pointer it waited for; going on after
    // a failed wait would dereference null.
    ASSERT_TRUE(runUntil([&] { return titleButton(B::GuestSignIn) != nullptr; }, 200));
    tapCentre(titleButton(B::GuestSignIn));
    ASSERT_TRUE(runUntil([&] { return titleButton(B::PlayGame) != nullptr; }, 30));
    tapCentre(titleButton(B::PlayGame));
    ASSERT_TRUE(runUntil([] { return mainLayoutAs<Layout::Game::LayoutGame>() != nullptr; }, 30));

    // A first run shows the help page once the round is dealt; the back key closes it.
    Layout::Game::LayoutGame* game = mainLayoutAs<Layout::Game::LayoutGame>();
    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupAbout>() != nullptr; }, 3000));
    // The popup is found as soon as the manager lists it; a quarter of a second passes here before
    // the input, as with the popups below.
    runFrames(15);
    keyBack();
    // The table answers once the help page has shrunk away.
    ASSERT_TRUE(runUntil(
        [game] {
            return game->menuButton()->isEnabled() && game->isTickScheduled() &&
                   Manager::PopupManager::getInstance()->popups().empty();
        },
        300));

    tapCentre(game->menuButton());
    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupMenu>() != nullptr; }, 30));
    runFrames(15);
    // The point is given in the coordinates of the menu's background and mapped to the world for
    // tap. That it hits the leave button shows in the exit question that must follow.
    const Vec2 leave = topPopupAs<Popup::PopupMenu>()->background()->toWorld({268, 115});
    tap(leave.x, leave.y);
    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupGameQExit>() != nullptr; }, 30));
    runFrames(15);
    tapCentre(topPopupAs<Popup::PopupGameQExit>()->answerButton(1));
    ASSERT_TRUE(runUntil([] { return mainLayoutAs<Layout::Title::LayoutTitle>() != nullptr; }, 30));
    EXPECT_EQ(Manager::PopupManager::getInstance()->topPopup(), nullptr);
    // The new title signs the guest in again and offers start.
    EXPECT_TRUE(runUntil([&] { return titleButton(B::PlayGame) != nullptr; }, 120));
}

TEST_F(AppDelegateTest, TheServiceShowsItsErrorsInThePopupOnceLaunched) {
    ASSERT_TRUE(App::startApplication(stage, 1).onLaunch());
    constexpr int kNotice = 7;  // the service's notice: one OK button
    // No frame runs between the alert and the check, so the popup has to be registered by the time
    // showAlert returns.
    Network::SocketLocal::getInstance()->showAlert(kNotice, "점검 중입니다.");
    EXPECT_NE(Manager::PopupManager::getInstance()->errorPopup(), nullptr);
}
