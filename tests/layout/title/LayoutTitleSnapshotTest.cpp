/*
 * Drives the title's saved games flow end to end: real taps and key presses go in, and popups,
 * toasts and the bytes on disk are checked. The fixture signs a player in, puts a title on a
 * running scene and waits for its saved games button to wake up. A test usually plants or makes a
 * backup, opens the choice popup, presses backup or restore and answers the question that follows.
 * The device's data.dat is then compared with the snapshot file in the cloud folder. Nothing moves
 * unless frames are run, so the helpers pair an input or a wait with frame steps.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/InfoMem.h"
#include "engine/Engine.h"
#include "layout/title/LayoutTitle.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "popup/PopupCommon.h"
#include "popup/PopupSnapshot.h"
#include "service/LocalDB.h"
#include "service/SocketLocal.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPlayGames.h"
#include "shell/DesktopPresenter.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SharedState.h"

namespace {

using Layout::Title::LayoutTitle;
using Popup::PopupCommon;
using Popup::PopupSnapshot;

// This has to be the name the title itself uses: the tests plant backups under it for the title to
// find, and cloudFile() reads back what the title saved.
constexpr const char* kSnapshot = "snapshot-matgo-1";

// The title of a player signed in with the local profile, over fresh data and snapshot folders.
class TitleSnapshotTest : public testsupport::FreshStateTest {
protected:
    // The base SetUp goes first because dataDir, used below for the snapshot folder, belongs to
    // it. A fatal assertion here makes GoogleTest skip the test body, so the tests can count on a
    // title with an active button.
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        // This is 2026-12-25 12:00 UTC, the time the cloud label is expected to show for a backup
        // made during a test.
        platform::setNow(1798200000);
        shell::DesktopConfig config;
        config.displayName = "플레이어";
        config.snapshotDir = dataDir + "cloud/";
        shell::setDesktopConfig(config);
        ASSERT_TRUE(shell::playgames::signInProfile());
        engine::StageOptions options;
        options.headless = true;
        ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
        engine::setInputEnabled(true);
        engine::Scene* root = engine::Scene::create();
        Manager::LayoutManager* layouts = Manager::LayoutManager::getInstance();
        // The layout manager is a singleton, so it is detached from whatever held it before it
        // joins this test's root.
        layouts->removeFromParent(true);
        root->addChild(layouts, Manager::kZOrderLayoutHost);
        engine::runScene(root);
        layouts->replaceLayout(LayoutTitle::create());
        // The button stays grey until the sign-in has reached the title, which takes some frames.
        ASSERT_TRUE(runUntil([this] { return !savedGamesButton()->isGrey(); }, 600)) << "not signed in";
        // Drops what was presented during start-up, so that toasted() sees only what the test
        // itself caused.
        shell::presentations().clear();
    }
    // The entry delay and auto start are static settings of LayoutTitle and would otherwise carry
    // over from one test to the next.
    void resetSharedState() override {
        testsupport::FreshStateTest::resetSharedState();
        testsupport::resetGame();
        LayoutTitle::resetEntryDelay();
        LayoutTitle::setAutoStart(false);
    }

    // Gives null once the main layout is something other than a LayoutTitle, so it must not be
    // used after the title has been replaced.
    static LayoutTitle* title() {
        return dynamic_cast<LayoutTitle*>(Manager::LayoutManager::getInstance()->mainLayout());
    }
    static engine::Button* savedGamesButton() { return title()->button(LayoutTitle::ButtonId::SavedGames); }
    static Manager::PopupManager* popups() { return Manager::PopupManager::getInstance(); }
    template <class T>
    static T* top() {
        return dynamic_cast<T*>(popups()->topPopup());
    }
    // Runs a frame before each check, so at least one frame passes even if the condition already
    // holds. With maxFrames 10 the condition is tested after frames 1 to 10, then the result is
    // false.
    static bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            engine::runFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // Taps a point on the screen, not the node itself: a 200 by 80 node is hit at its local (100,
    // 40), turned into world coordinates. A disabled button can therefore be tapped too, to show
    // that it does not respond.
    static void tapNode(engine::Node* node) {
        const engine::Size size = node->contentSize();
        const engine::Vec2 centre = node->toWorld({size.width / 2, size.height / 2});
        engine::tap(centre.x, centre.y);
        engine::runFrames(1);
    }
    static void settle() { engine::runFrames(30); }
    // Presses saved games and waits for the choice.
    static PopupSnapshot* openChoice() {
        tapNode(savedGamesButton());
        // GoogleTest's fatal assertions need a function returning void, so a timeout is only
        // recorded here and the caller gets null.
        EXPECT_TRUE(runUntil([] { return top<PopupSnapshot>() != nullptr; }, 60));
        settle();
        return top<PopupSnapshot>();
    }
    // Confirms (or not) the question that replaced the choice.
    static void answerConfirmation(bool yes) {
        // A fatal assertion in a helper leaves only the helper; the calling test still runs on to
        // its own checks.
        ASSERT_TRUE(runUntil([] { return top<PopupCommon>() != nullptr; }, 60));
        settle();
        PopupCommon* confirm = top<PopupCommon>();
        ASSERT_EQ(confirm->buttons().size(), 2u);
        // Button 0 is no and button 1 is yes.
        tapNode(confirm->buttons()[yes ? 1 : 0].get());
        settle();
    }
    // Looks through everything presented since SetUp cleared the list, whichever frame it came in.
    // The text must match in full.
    static bool toasted(const std::string& text) {
        for (const std::string& shown : shell::presentations())
            if (shown == "toast " + text) return true;
        return false;
    }
    std::optional<std::string> deviceFile() const { return platform::readWholeFile(dataDir + "data.dat"); }
    std::optional<std::string> cloudFile() const {
        return platform::readWholeFile(dataDir + "cloud/" + kSnapshot + ".bin");
    }
    static Network::LocalDB* database() { return Network::LocalDB::getInstance(); }
    // Writes a picture only when the environment variable names a folder; the checks do not depend
    // on it.
    static void screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MATGO_SCREENSHOT_DIR"))
            engine::screenshot(std::string(dir) + "/" + name);
    }
};

TEST_F(TitleSnapshotTest, BackupThenRestoreBringsBackTheRecordByteForByte) {
    database()->setInt("info_player", "win", 12);
    database()->setInt("info_player", "lose", 7);
    database()->setInt64("info_player", "money", 1234567);
    ASSERT_TRUE(database()->saveFile());
    const std::optional<std::string> backedUp = deviceFile();
    // Two empty optionals compare equal, so without this the later comparisons could pass with no
    // file at all.
    ASSERT_TRUE(backedUp);

    // No backup yet: the cloud says so, restore does not answer, backup does.
    PopupSnapshot* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->cloudLabel()->text(), "서버에 백업된 데이터 정보\n\n\n정보가 없습니다.\n\n");
    // Draws were never set and show as 0, and the money is grouped in thousands.
    EXPECT_EQ(choice->localLabel()->text(),
              "현재 게임 데이터 정보\n\n승 : 12, 패 : 7, 무 : 0\n보유액 : 1,234,567콩");
    EXPECT_FALSE(choice->restoreButton()->isEnabled());
    screenshot("title_snapshot_empty.png");
    // The same popup still being on top afterwards shows that the disabled button ignored the tap.
    tapNode(choice->restoreButton());
    EXPECT_EQ(top<PopupSnapshot>(), choice);
    tapNode(choice->backupButton());
    answerConfirmation(true);
    ASSERT_TRUE(runUntil([] { return toasted("데이터 백업 성공"); }, 10));
    EXPECT_EQ(cloudFile(), backedUp);
    // The title lets go of its record once the backup is done.
    EXPECT_EQ(title()->localSnapshot().data, nullptr);

    // The record moves on; the backup brings it back.
    database()->setInt("info_player", "win", 30);
    ASSERT_TRUE(database()->saveFile());
    choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->cloudLabel()->text(),
              "서버에 백업된 데이터 정보\n\n승 : 12, 패 : 7, 무 : 0\n보유액 : 1,234,567콩\n\n'2026-12-25 "
              "12:00' 에 백업");
    EXPECT_TRUE(choice->restoreButton()->isEnabled());
    screenshot("title_snapshot_full.png");
    tapNode(choice->restoreButton());
    // Waits here only to take the picture; answerConfirmation() waits again and finds the question
    // still open.
    ASSERT_TRUE(runUntil([] { return top<PopupCommon>() != nullptr; }, 60));
    settle();
    screenshot("title_snapshot_confirm_restore.png");
    answerConfirmation(true);
    EXPECT_TRUE(toasted("데이터 복구 성공"));
    // Both sides are checked: the file has the backup's bytes again, and the database in memory
    // has gone from 30 wins back to 12.
    EXPECT_EQ(deviceFile(), backedUp);
    EXPECT_EQ(database()->getInt("info_player", "win"), 12);
    EXPECT_EQ(title()->cloudSnapshot().data, nullptr);
    EXPECT_TRUE(popups()->popups().empty());
}

// By keyboard alone: from the title's 저장 (Tab to it, Enter), the frame starts on backup while
// restore has nothing to bring back, and Tab then Enter confirms on the question.
TEST_F(TitleSnapshotTest, TheKeyboardBacksUpFromTheTitle) {
    ASSERT_TRUE(database()->saveFile());
    const std::optional<std::string> backedUp = deviceFile();
    // Stops as soon as the button has the focus. The limit of 16 presses keeps a focus order that
    // never reaches it from looping forever, and the assertion below then fails.
    for (int i = 0; i < 16 && title()->focus().focused() != savedGamesButton(); ++i) {
        engine::keyPress(engine::Key::BackTab);
        engine::runFrames(1);
    }
    ASSERT_EQ(title()->focus().focused(), savedGamesButton());
    engine::keyPress(engine::Key::Enter);
    ASSERT_TRUE(runUntil([] { return top<PopupSnapshot>() != nullptr; }, 60));
    settle();
    PopupSnapshot* choice = top<PopupSnapshot>();
    EXPECT_EQ(choice->focus().focused(), choice->backupButton());
    engine::keyPress(engine::Key::Enter);
    ASSERT_TRUE(runUntil([] { return top<PopupCommon>() != nullptr; }, 60));
    settle();
    engine::keyPress(engine::Key::Tab);
    engine::keyPress(engine::Key::Enter);
    settle();
    ASSERT_TRUE(runUntil([] { return toasted("데이터 백업 성공"); }, 10));
    EXPECT_EQ(cloudFile(), backedUp);
}

TEST_F(TitleSnapshotTest, ADamagedBackupShowsItsTextAndOnlyBackupAnswers) {
    // Stored directly through the service, with bytes that do not read as a record. The label
    // still gives the backup time, since that does not depend on the content.
    ASSERT_TRUE(shell::playgames::saveSnapshot(kSnapshot, std::string(37, '\x5a')));
    PopupSnapshot* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->cloudLabel()->text(),
              "서버에 백업된 데이터 정보\n\n\n손상된 데이타가 있습니다.\n\n'2026-12-25 12:00' 에 백업");
    EXPECT_FALSE(choice->restoreButton()->isEnabled());
    tapNode(choice->restoreButton());
    EXPECT_EQ(top<PopupSnapshot>(), choice);
    // Backing up replaces the damaged bytes with the device's own.
    tapNode(choice->backupButton());
    answerConfirmation(true);
    ASSERT_TRUE(runUntil([] { return toasted("데이터 백업 성공"); }, 10));
    EXPECT_EQ(cloudFile(), deviceFile());
}

TEST_F(TitleSnapshotTest, ARestoreThatCannotBeWrittenKeepsTheRecordAndSaysSo) {
    // Relies on data.dat existing once SetUp has ended, as the optional is dereferenced at once.
    ASSERT_TRUE(shell::playgames::saveSnapshot(kSnapshot, *deviceFile()));
    // Changed after the backup was taken, so a restore that went through even partly would show in
    // the file or in the win count.
    database()->setInt("info_player", "win", 5);
    ASSERT_TRUE(database()->saveFile());
    const std::optional<std::string> before = deviceFile();
    // The new file is written beside data.dat first; a folder in that place makes the write fail.
    ASSERT_TRUE(std::filesystem::create_directory(dataDir + "data.dat.tmp"));
    PopupSnapshot* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    tapNode(choice->restoreButton());
    answerConfirmation(true);
    EXPECT_TRUE(toasted("데이터 복구 실패"));
    EXPECT_EQ(deviceFile(), before);
    EXPECT_EQ(database()->getInt("info_player", "win"), 5);
}

TEST_F(TitleSnapshotTest, ABackupThatCannotBeReadIsNotOfferedAsMissing) {
    // A folder where the backup's bytes should be cannot be read.
    ASSERT_TRUE(std::filesystem::create_directories(dataDir + "cloud/" + kSnapshot + ".bin"));
    // Does not use openChoice(), which expects the popup: here a toast must come instead, and no
    // choice at all.
    tapNode(savedGamesButton());
    ASSERT_TRUE(runUntil([] { return toasted("데이터 불러오기 실패"); }, 10));
    settle();
    EXPECT_TRUE(popups()->popups().empty());
    EXPECT_EQ(title()->cloudSnapshot().data, nullptr);
}

TEST_F(TitleSnapshotTest, NoAndBackLeaveEverythingAsItWas) {
    ASSERT_TRUE(shell::playgames::saveSnapshot(kSnapshot, *deviceFile()));
    const std::optional<std::string> cloud = cloudFile();
    // "No" to the restore question keeps the records until the choice is closed.
    PopupSnapshot* choice = openChoice();
    tapNode(choice->restoreButton());
    answerConfirmation(false);
    EXPECT_NE(title()->cloudSnapshot().data, nullptr);
    // Back on a new choice closes it and empties both records; nothing is sent.
    choice = openChoice();
    ASSERT_NE(choice, nullptr);
    engine::keyBack();
    settle();
    EXPECT_TRUE(popups()->popups().empty());
    EXPECT_EQ(title()->cloudSnapshot().data, nullptr);
    EXPECT_EQ(title()->localSnapshot().data, nullptr);
    // Gives anything sent late a few frames to arrive before the cloud file and the toasts are
    // checked.
    engine::runFrames(5);
    EXPECT_EQ(cloudFile(), cloud);
    // Searching backwards from position 0 can only match at the start, so npos means the entry is
    // not a toast. This covers both the refused restore and the closed choice.
    for (const std::string& shown : shell::presentations())
        EXPECT_EQ(shown.rfind("toast", 0), std::string::npos);
}

TEST_F(TitleSnapshotTest, LeavingWhileTheBackupIsOnItsWayIsSafe) {
    ASSERT_TRUE(shell::playgames::saveSnapshot(kSnapshot, *deviceFile()));
    // The tap runs one frame, enough to start the request but not to receive its answer.
    tapNode(savedGamesButton());
    // The answer is due on a later frame; the title goes first.
    Manager::LayoutManager::getInstance()->replaceLayout(engine::Panel::create());
    // Lets the late answer arrive while another layout is in place; it must not open a popup
    // there.
    engine::runFrames(10);
    EXPECT_TRUE(popups()->popups().empty());
}

TEST_F(TitleSnapshotTest, AGuestHasNoSavedGames) {
    Data::InfoMem::getInstance()->enabledGoogleLogin(false);
    // Calls the handler directly, so the outcome does not depend on whether the button would take
    // a tap: the handler itself has to turn a guest away.
    title()->clickEvent_Button_SavedGames();
    engine::runFrames(10);
    EXPECT_TRUE(popups()->popups().empty());
}

}  // namespace
