// The desktop shell through the native API, headless: answers come on a later frame, files hold
// what the player earned, and the overlay shows (and records) what a phone would.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "lib/util/TavoDevice.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "shell/DesktopAnalytics.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPlayGames.h"
#include "shell/DesktopPresenter.h"
#include "shell/DesktopShell.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SharedState.h"

namespace {

namespace Games = TavoLib::Google::Games;
namespace Play = TavoLib::Google::Games::Play;
namespace Firebase = TavoLib::Google::Firebase;
namespace AdMob = TavoLib::Google::Firebase::AdMob;
namespace Iga = TavoLib::IgaWorks::TavoIgaWorks;
using TavoLib::Util::TavoDevice;

// A file that cannot be opened reads as an empty string, so a missing file has size 0 in the
// checks below.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Parses each line by itself, so a line break that reached the log unescaped would fail here. The
// documents are parsed in place inside the vector because a rapidjson Document cannot be copied.
std::vector<rapidjson::Document> logLines(const std::string& path) {
    std::vector<rapidjson::Document> lines;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        lines.emplace_back();
        lines.back().Parse(line.c_str());
        EXPECT_FALSE(lines.back().HasParseError()) << line;
    }
    return lines;
}

// The callbacks set in SetUp add one entry to heard per answer, so a test can check which answers
// came, in what order, and that none came before a frame was run.
class DesktopShell : public enginetest::StageTest {
protected:
    void SetUp() override {
        enginetest::StageTest::SetUp();
        dir = enginetest::freshTempDir("desktop");
        // The shell keeps its files below this folder, and a fresh one per test means no profile,
        // scores or logs are carried over.
        platform::setWritableDir(dir);
        config.displayName = "tester";
        config.snapshotDir = dir + "cloud/";
        config.interstitialSeconds = 5;
        config.interstitialsEnabled = true;
        config.rewardedSeconds = 15;
        // The settings are handed over directly, so the tests do not depend on a configuration
        // file of the user.
        shell::setDesktopConfig(config);
        platform::setNow(1766570400);  // 2025-12-24 10:00 UTC
        // The list of presentations is shared by the whole process, so entries of earlier tests
        // are dropped.
        shell::presentations().clear();
        Games::Callback* games = Games::Callback::getInstance();
        games->setCallback_GoogleSignIn([this](bool success, bool automatic) {
            heard.push_back(std::string("sign-in ") + (success ? "ok" : "fail") +
                            (automatic ? " auto" : " hand"));
        });
        games->setCallback_SnapshotUpdated(
            [this](bool ok) { heard.push_back(ok ? "updated" : "not updated"); });
        games->setCallback_SnapshotDeleted(
            [this](bool ok) { heard.push_back(ok ? "deleted" : "not deleted"); });
        games->setCallback_SnapshotLoaded([this](bool ok, const void* bytes, int length, const char* text) {
            loadedBytes =
                bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(length)) : "<none>";
            // The receiver owns the bytes and releases them with free. Without this each load
            // would leak; a null pointer is allowed here.
            std::free(const_cast<void*>(bytes));
            heard.push_back(std::string(ok ? "loaded " : "load failed ") + text);
        });
        // The ad state is global, so whatever an earlier test left is ended before init begins
        // again.
        AdMob::Common::terminate();
        AdMob::Common::init("app");
        AdMob::RewardedVideo::init();
    }
    void TearDown() override {
        Games::Callback* games = Games::Callback::getInstance();
        // The callbacks hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        games->setCallback_GoogleSignIn(nullptr);
        games->setCallback_SnapshotUpdated(nullptr);
        games->setCallback_SnapshotDeleted(nullptr);
        games->setCallback_SnapshotLoaded(nullptr);
        AdMob::InterstitialAd::setCallBack(nullptr);
        AdMob::RewardedVideo::setCallBack(nullptr, nullptr, nullptr);
        platform::setNow(std::nullopt);
        shell::resetDesktopConfig();
        // The overlay outlives the scene: a list left open would take the next test's taps.
        if (engine::Node* overlay = overlayNode("platform-overlay")) overlay->removeAllChildren();
        engine::runFrames(1);
        enginetest::StageTest::TearDown();
    }
    void resetSharedState() override {
        enginetest::StageTest::resetSharedState();
        testsupport::resetShell();
    }
    // Searches the scene by name and gives null when no such node exists, which is how the tests
    // see that an overlay has closed.
    engine::Node* overlayNode(const std::string& name) { return scene->findByName(name); }
    // Taps the middle of a named overlay node and runs the frame that takes the tap.
    void tapNode(const std::string& name) {
        engine::Node* node = overlayNode(name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Rect box = node->boundingBox();
        // boundingBox is in the parent's coordinates, so the parent, not the node, converts the
        // middle to world coordinates.
        const engine::Vec2 centre = node->parent()->toWorld({box.x + box.width / 2, box.y + box.height / 2});
        engine::tap(centre.x, centre.y);
        engine::runFrames(1);
    }

    // Ends with a slash; paths are built by appending the file name directly.
    std::string dir;
    // A working copy: a change takes effect only when it is passed to setDesktopConfig again.
    shell::DesktopConfig config;
    std::vector<std::string> heard;
    std::string loadedBytes;
};

TEST_F(DesktopShell, SignInAnswersOnALaterFrameAndIsAutomaticOnTheNextRun) {
    // No profile exists yet, so the automatic attempt fails, and the answer still comes on the
    // next frame.
    Play::initGoogleSignIn();
    EXPECT_TRUE(heard.empty());  // never inside the call
    engine::runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"sign-in fail auto"}));
    EXPECT_EQ(Play::getID(), nullptr);

    Play::signIn();
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "sign-in ok hand");
    ASSERT_NE(Play::getID(), nullptr);
    // Kept as a string because the pointer returned by getID turns null after signing out, while
    // the value is needed for later comparisons.
    const std::string id = Play::getID();
    // The identity is 32 lowercase hexadecimal digits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_STREQ(Play::getDisplayName(), "tester");
    EXPECT_TRUE(Play::isSignedIn());
    EXPECT_EQ(Play::getIDToken(), nullptr);  // no token exists on the desktop

    // A later run finds the profile and signs in by itself, with the same identity.
    shell::resetDesktopConfig();
    // Resetting the shell's state and passing the same settings again stands in for a restart; the
    // profile on disk is what remains.
    shell::setDesktopConfig(config);
    Play::initGoogleSignIn();
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "sign-in ok auto");
    EXPECT_EQ(Play::getID(), id);

    // Signing out is remembered: the next automatic attempt fails even though the profile is still
    // there, until the player signs in by hand.
    Play::signOut();
    EXPECT_EQ(Play::getID(), nullptr);
    Play::initGoogleSignIn();
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "sign-in fail auto");
    Play::signIn();
    engine::runFrames(1);
    EXPECT_EQ(Play::getID(), id);  // signing in again keeps the profile

    // With the service switched off the request is still answered, as a failure, so a waiting
    // caller is not left hanging.
    config.playGamesEnabled = false;
    shell::setDesktopConfig(config);
    Play::signIn();
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "sign-in fail hand");
}

TEST_F(DesktopShell, AchievementsUnlockAtTheirStepsAndPersist) {
    using namespace TavoLib::Google::Games;
    Play::incrementAchievement(ACHIEVEMENT_HONGDAN_1, 1);
    // Nine steps leave this achievement locked, while the first one above unlocks with a single
    // step.
    for (int i = 0; i < 9; ++i) Play::incrementAchievement(ACHIEVEMENT_HONGDAN_2, 1);
    Play::incrementAchievement(ACHIEVEMENT_GODORI_4, 250);  // capped at what unlocks it
    Play::incrementAchievement("someone_elses", 1);
    // A negative step count is dropped before an entry is made, as is an unknown id, so neither
    // appears in the file.
    Play::incrementAchievement(ACHIEVEMENT_CHODAN_1, -3);
    // Unlocking directly also fills in the steps, so the file shows 50 for this one although no
    // step was counted.
    Play::unlockAchievement(ACHIEVEMENT_FIVE_GWANG_3);
    rapidjson::Document file;
    file.Parse(readFile(dir + "achievements.json").c_str());
    ASSERT_TRUE(file.IsObject());
    EXPECT_EQ(file[ACHIEVEMENT_HONGDAN_1]["steps"].GetInt(), 1);
    EXPECT_EQ(file[ACHIEVEMENT_HONGDAN_1]["unlocked_at"].GetInt64(), platform::now());
    EXPECT_EQ(file[ACHIEVEMENT_HONGDAN_2]["steps"].GetInt(), 9);
    EXPECT_FALSE(file[ACHIEVEMENT_HONGDAN_2].HasMember("unlocked_at"));
    EXPECT_EQ(file[ACHIEVEMENT_GODORI_4]["steps"].GetInt(), 100);
    EXPECT_EQ(file[ACHIEVEMENT_FIVE_GWANG_3]["steps"].GetInt(), 50);
    EXPECT_FALSE(file.HasMember("someone_elses"));
    EXPECT_FALSE(file.HasMember(ACHIEVEMENT_CHODAN_1));

    Play::incrementAchievement(ACHIEVEMENT_HONGDAN_2, 1);
    Play::showAchievements();
    // The number counts the rows of the list. All 20 are shown, including those with no progress.
    EXPECT_EQ(shell::presentations().back(), "achievements 20");
    ASSERT_NE(overlayNode("overlay-achievements"), nullptr);
    engine::keyBack();
    engine::runFrames(1);
    EXPECT_EQ(overlayNode("overlay-achievements"), nullptr);
}

// The achievement list over a screen: the arrows, the page keys and the wheel scroll it, held at
// both ends; no key reaches the screen behind; Enter presses the framed 닫기.
TEST_F(DesktopShell, TheAchievementListScrollsByKeysAndWheelAndClosesByEnter) {
    // Counts keys that reach the screen behind the list; it must still be 0 after all the keys
    // below.
    int screenHeard = 0;
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    Play::showAchievements();
    engine::runFrames(1);
    auto* list = dynamic_cast<engine::ScrollPanel*>(overlayNode("overlay-list"));
    ASSERT_NE(list, nullptr);
    // The inner position starts at a negative y, showing the first rows, and rises to 0 at the end
    // of the list, so scrolling down makes y larger.
    const float top = list->innerPosition().y;
    const float bottom = 0, line = engine::ScrollPanel::kLineStep;
    // The first steps need more than two lines of travel; with less they would hit the lower end
    // and prove nothing.
    ASSERT_LT(top, -2 * line) << "20 rows do not fit: the list scrolls";
    // A point inside the list, because the wheel acts on what lies under the pointer.
    const engine::Vec2 middle = list->toWorld({300, 400});
    // Each expected position builds on the one before: a line down, a line by wheel and a line up
    // end one line below the top. A page is 720. The first page down may already be stopped at 0,
    // the second is certain to be, and the last two steps must stay at the top.
    const struct {
        engine::Key key;  // Unknown: a turn of the wheel towards the user
        float at;
    } steps[] = {
        {engine::Key::Down, top + line}, {engine::Key::Unknown, top + 2 * line},
        {engine::Key::Up, top + line},   {engine::Key::PageDown, std::min(bottom, top + line + 720)},
        {engine::Key::PageDown, bottom}, {engine::Key::PageUp, bottom - 720},
        {engine::Key::PageUp, top},      {engine::Key::Up, top},
    };
    for (const auto& step : steps) {
        if (step.key == engine::Key::Unknown)
            engine::wheelAt(middle.x, middle.y, -1);
        else
            engine::keyPress(step.key);
        engine::runFrames(1);
        // The max covers a list less than a page longer than its window, where bottom - 720 would
        // lie above the top.
        EXPECT_FLOAT_EQ(list->innerPosition().y, std::max(step.at, top)) << int(step.key);
    }
    ASSERT_NE(overlayNode("overlay-close"), nullptr);
    // The frame that marks the button is its last child.
    engine::Node* frame = overlayNode("overlay-close")->children().back();
    EXPECT_NE(dynamic_cast<engine::ShapeNode*>(frame), nullptr) << "the close button is framed";
    // A letter has no meaning to the list but must be swallowed all the same; the Enter after it
    // closes the list.
    engine::keyPress(engine::letterKey('a'));
    engine::keyPress(engine::Key::Enter);
    engine::runFrames(1);
    EXPECT_EQ(overlayNode("overlay-achievements"), nullptr);
    EXPECT_EQ(screenHeard, 0);
}

TEST_F(DesktopShell, AchievementsFileThatIsDamagedStartsAfreshWithoutLosingTheGame) {
    using namespace TavoLib::Google::Games;
    // The stream is a temporary, so it is closed at the end of the statement and the damaged text
    // is on disk before the game reads it.
    std::ofstream(dir + "achievements.json")
        << "{\"" << ACHIEVEMENT_HONGDAN_1 << "\": {\"steps\": \"lots\"}, oops";
    Play::incrementAchievement(ACHIEVEMENT_HONGDAN_2, 2);
    rapidjson::Document file;
    file.Parse(readFile(dir + "achievements.json").c_str());
    ASSERT_TRUE(file.IsObject());
    EXPECT_EQ(file[ACHIEVEMENT_HONGDAN_2]["steps"].GetInt(), 2);
    // The copy set aside holds the damaged text unchanged, so what the player had can still be
    // recovered by hand.
    EXPECT_EQ(readFile(dir + "achievements.json.damaged"),
              "{\"" + std::string(ACHIEVEMENT_HONGDAN_1) + "\": {\"steps\": \"lots\"}, oops");
}

// What a hostile or unlucky player can leave in the files the game writes, and what each may not do:
// crash (nesting far past any stack), lose the damaged file, or stop the next save.
TEST_F(DesktopShell, DamagedFilesOfThePlayerAreKeptAsideAndTheGameGoesOn) {
    using namespace TavoLib::Google::Games;
    // Well-formed JSON with 100000 nested arrays. A parser that calls itself for each level would
    // run out of stack.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + "1" + std::string(100000, ']') + "}";
    const struct {
        const char* file;
        // The call that makes the game read and then rewrite the file.
        std::function<void()> use;
        const char* member;  // of the fresh file
    } cases[] = {
        {"achievements.json", [] { Play::incrementAchievement(ACHIEVEMENT_GODORI_1, 1); },
         ACHIEVEMENT_GODORI_1},
        {"leaderboards.json", [] { Play::submitScore(LEADERBOARD_TODAY_PLAYS, 3); }, LEADERBOARD_TODAY_PLAYS},
        {"profile.json", [] { Play::signIn(); }, "id"},
    };
    // Three kinds of damage: valid but far too deep, cut off in the middle, and bytes that are not
    // text. The length of the last is given explicitly so that it does not depend on a terminator.
    for (const std::string& bytes :
         {deep, std::string("{\"a\":{\"steps\":"), std::string("\x8f\x01\xff", 3)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " holding " + bytes.substr(0, 12));
            // Clears the copy set aside in the round before, so the .damaged file checked below
            // comes from this one.
            std::filesystem::remove_all(dir);
            ASSERT_TRUE(platform::makeDirs(dir + "cloud"));
            std::ofstream(dir + c.file) << bytes;
            c.use();
            engine::runFrames(1);
            EXPECT_EQ(readFile(dir + c.file + ".damaged"), bytes);
            rapidjson::Document fresh;
            fresh.Parse(readFile(dir + c.file).c_str());
            ASSERT_TRUE(fresh.IsObject());
            // The call that met the damage has also done its work: its own entry is in the new
            // file.
            EXPECT_TRUE(fresh.HasMember(c.member));
        }
    }
}

// The snapshot's description is only read: nested past any stack, it costs the load its time, not
// the game.
TEST_F(DesktopShell, DeepSnapshotDescriptionLoadsTheBytesWithoutATime) {
    // Writes the bytes and their description as two files, so that the description alone can be
    // spoiled.
    Play::updateSnapshot("snapshot-matgo-1", "data", 4);
    std::ofstream(dir + "cloud/snapshot-matgo-1.json")
        << std::string(400000, '[') << std::string(400000, ']');
    Play::loadSnapshot("snapshot-matgo-1");
    engine::runFrames(1);
    // Both answers arrive on the one frame in the order of the calls. The space after "loaded" is
    // followed by an empty time.
    EXPECT_EQ(heard, (std::vector<std::string>{"updated", "loaded "}));
    EXPECT_EQ(loadedBytes, "data");
}

// A link planted at the name the save writes first, or at the log, must not carry the game's bytes
// to a file outside the folder.
TEST_F(DesktopShell, PlantedLinksNeverReachAFileOutsideTheFolder) {
    using namespace TavoLib::Google::Games;
    // In a folder of its own, so that clearing the test folder never touches it.
    const std::string outside = enginetest::freshTempDir("outside") + "victim";
    // planted is the name the link is placed at, and file is the finished file to inspect. It is
    // null for the logs, which are written under their own name, so there only the outside file is
    // checked.
    const struct {
        const char* planted;
        const char* file;
        std::function<void()> use;
    } cases[] = {
        {"profile.json.tmp", "profile.json", [] { Play::signIn(); }},
        {"achievements.json.tmp", "achievements.json", [] { Play::unlockAchievement(ACHIEVEMENT_GODORI_1); }},
        {"leaderboards.json.tmp", "leaderboards.json", [] { Play::submitScore(LEADERBOARD_TODAY_PLAYS, 3); }},
        {"cloud/snapshot-matgo-1.bin.tmp", "cloud/snapshot-matgo-1.bin",
         [] { Play::updateSnapshot("snapshot-matgo-1", "data", 4); }},
        {"cloud/snapshot-matgo-1.json.tmp", "cloud/snapshot-matgo-1.json",
         [] { Play::updateSnapshot("snapshot-matgo-1", "data", 4); }},
        {"analytics.log", nullptr, [] { Firebase::Analytics::logEvent("planted"); }},
        {"crash.log", nullptr, [] { Firebase::Crashlytics::log("planted"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(platform::makeDirs(dir + "cloud"));
        // Written anew for each case, so one failure does not spoil the cases after it.
        std::ofstream(outside) << "outside";
        ASSERT_EQ(::symlink(outside.c_str(), (dir + c.planted).c_str()), 0);
        c.use();
        engine::runFrames(1);
        // A write that followed the link would have replaced this text or added to it.
        EXPECT_EQ(readFile(outside), "outside");
        if (c.file) {
            struct stat st {};
            // lstat looks at the name itself, not at what a link points to, so a link moved into
            // place would be noticed.
            ASSERT_EQ(::lstat((dir + c.file).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            // Saved files can be read and written by their owner alone.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        }
    }
}

// Neither a snapshot nor a log that is a pipe may hang the game: the load fails, the line is dropped.
TEST_F(DesktopShell, PipesInPlaceOfFilesFailAtOnce) {
    ASSERT_TRUE(platform::makeDirs(dir + "cloud"));
    // Opening a pipe normally waits until someone opens the other end, and nobody does here. A
    // plain open would therefore stop the test for good.
    ASSERT_EQ(::mkfifo((dir + "cloud/snapshot-matgo-1.bin").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir + "analytics.log").c_str(), 0600), 0);
    Firebase::Analytics::logEvent("into a pipe");
    Play::loadSnapshot("snapshot-matgo-1");
    engine::runFrames(1);
    // Only the load is answered; a log line has no callback, so dropping it leaves no trace here.
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed "}));
}

// The log of either kind moves aside once it has reached its bound, not a byte later.
TEST_F(DesktopShell, LogsRotateAtExactlyTheirBound) {
    const struct {
        const char* file;
        size_t bound;
        std::function<void()> log;
    } logs[] = {
        {"analytics.log", shell::analytics::kRotateBytes, [] { Firebase::Analytics::logEvent("next"); }},
        {shell::kCrashLogFile, shell::kCrashLogRotateBytes, [] { Firebase::Crashlytics::log("next"); }},
    };
    for (const auto& log : logs) {
        // One byte below the bound the new line is still appended; at the bound the file is moved
        // aside first.
        for (size_t before : {log.bound - 1, log.bound}) {
            SCOPED_TRACE(std::string(log.file) + " at " + std::to_string(before));
            std::filesystem::remove_all(dir);
            ASSERT_TRUE(platform::makeDirs(dir));
            std::ofstream(dir + log.file) << std::string(before, ' ');
            log.log();
            const bool rotated = before >= log.bound;
            // Without a rotation there is no ".1" file, and readFile gives an empty string for it.
            EXPECT_EQ(readFile(dir + log.file + ".1").size(), rotated ? before : 0u);
            // A log that was not moved has grown by the new line, while a rotated one holds just
            // that line and is far shorter than before.
            EXPECT_EQ(readFile(dir + log.file).size() > before, !rotated);
        }
    }
}

TEST_F(DesktopShell, LeaderboardsKeepBestTodayAndRecentScores) {
    using namespace TavoLib::Google::Games;
    Play::submitScore(LEADERBOARD_TODAY_MONEY, -5000);  // a losing day is kept as it is
    // Lower than the first score, so the best must stay at -5000: higher is better, also below
    // zero, and a negative score is not raised to 0.
    Play::submitScore(LEADERBOARD_TODAY_MONEY, -7000);
    // Too large for 32 bits, so a score narrowed on its way to the file would show.
    Play::submitScore(LEADERBOARD_ROUND_WINNINGS, int64_t{1} << 40);
    // 25 scores from 0 to 24. The 20 newest are kept, so the list runs from 24 down to 5.
    for (int i = 0; i < 25; ++i) Play::submitScore(LEADERBOARD_TODAY_PLAYS, i);
    Play::submitScore("someone_elses", 1);
    rapidjson::Document file;
    file.Parse(readFile(dir + "leaderboards.json").c_str());
    ASSERT_TRUE(file.IsObject());
    EXPECT_EQ(file[LEADERBOARD_TODAY_MONEY]["best"].GetInt64(), -5000);
    EXPECT_EQ(file[LEADERBOARD_ROUND_WINNINGS]["best"].GetInt64(), int64_t{1} << 40);
    EXPECT_EQ(file[LEADERBOARD_TODAY_PLAYS]["recent"].Size(), 20u);
    // Each recent entry is an array whose second element is the score.
    EXPECT_EQ(file[LEADERBOARD_TODAY_PLAYS]["recent"][0][1].GetInt64(), 24);  // newest first
    EXPECT_FALSE(file.HasMember("someone_elses"));

    // The next day starts its own best; the all-time best stays.
    platform::setNow(platform::now() + 86400);
    Play::submitScore(LEADERBOARD_TODAY_MONEY, -9000);
    file.Parse(readFile(dir + "leaderboards.json").c_str());
    // -9000 is worse than both scores of the day before and still becomes today's best, so the old
    // day's value was dropped and not compared.
    EXPECT_EQ(file[LEADERBOARD_TODAY_MONEY]["today"].GetInt64(), -9000);
    EXPECT_EQ(file[LEADERBOARD_TODAY_MONEY]["best"].GetInt64(), -5000);

    Play::showAllLeaderboards();
    // The number counts the boards shown: three for all of them, one for a single board.
    EXPECT_EQ(shell::presentations().back(), "leaderboards 3");
    Play::showLeaderboard(LEADERBOARD_TODAY_PLAYS);
    EXPECT_EQ(shell::presentations().back(), "leaderboards 1");
}

TEST_F(DesktopShell, SnapshotRoundTripKeepsTheBytesExactly) {
    std::string bytes(4096, '\0');
    // 7 is odd, so each run of 256 bytes contains all 256 values, among them zero. Code that
    // treated the bytes as text would cut them short.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::vector<char> owned(bytes.begin(), bytes.end());
    Play::updateSnapshot("snapshot-matgo-1", owned.data(), static_cast<int>(owned.size()));
    // Overwriting the source before the next frame shows that updateSnapshot has taken its own
    // copy, or written the bytes, before returning.
    std::fill(owned.begin(), owned.end(), 'x');  // the caller frees its bytes right after the call
    EXPECT_TRUE(heard.empty());
    engine::runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"updated"}));
    EXPECT_EQ(readFile(dir + "cloud/snapshot-matgo-1.bin"), bytes);

    // The time in the answer is local, so the zone is fixed to make the clock's 10:00 UTC appear
    // as 10:00.
    setenv("TZ", "UTC", 1);
    tzset();
    Play::loadSnapshot("snapshot-matgo-1");
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "loaded 2025-12-24 10:00");
    EXPECT_EQ(loadedBytes, bytes);

    // Deleting is answered on a later frame too.
    Play::deleteSnapshot("snapshot-matgo-1");
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "deleted");
    Play::loadSnapshot("snapshot-matgo-1");
    engine::runFrames(1);
    EXPECT_EQ(heard.back(), "loaded ");  // nothing there: a success with no bytes
    EXPECT_EQ(loadedBytes, "<none>");
}

TEST_F(DesktopShell, SnapshotWithoutBytesSendsNothingAndNoAnswerComes) {
    const char byte = 1;
    // A length of zero and a null pointer are both dropped in silence. A caller that waits for an
    // answer must therefore not call with nothing to save.
    Play::updateSnapshot("snapshot-matgo-1", &byte, 0);
    Play::updateSnapshot("snapshot-matgo-1", nullptr, 10);
    // More than one frame, so that a late answer would be noticed as well.
    engine::runFrames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(std::ifstream(dir + "cloud/snapshot-matgo-1.bin").good());
}

TEST_F(DesktopShell, SnapshotNamesThatCouldReachOtherFilesAreRefused) {
    const char bytes[] = "data";
    // The longest name allowed. It is accepted at the end of the test, and one character more is
    // refused.
    const std::string longest(shell::playgames::kMaxSnapshotName, 'n');
    for (const std::string& name :
         {std::string("../escape"), std::string("a/b"), std::string(""), std::string("."), std::string(".."),
          std::string("name with space"), std::string("이름"), longest + "n"}) {
        Play::updateSnapshot(name.c_str(), bytes, 4);
    }
    engine::runFrames(1);
    // All eight names get an answer, so a refused save is reported and not lost.
    EXPECT_EQ(heard, std::vector<std::string>(8, "not updated"));
    // From the snapshot folder "../escape" would lead to this place, one level up.
    EXPECT_FALSE(std::ifstream(dir + "escape.bin").good());
    heard.clear();
    Play::updateSnapshot(longest.c_str(), bytes, 4);
    engine::runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"updated"}));
}

TEST_F(DesktopShell, AnUnreadableSnapshotFolderIsAFailureNotAnEmptyBackup) {
    // A folder that cannot be read (a plain file in its place fails even for root).
    std::ofstream(dir + "cloud") << "not a folder";
    Play::loadSnapshot("snapshot-matgo-1");
    const char bytes[] = "data";
    Play::updateSnapshot("snapshot-matgo-1", bytes, 4);
    engine::runFrames(1);
    // A snapshot that does not exist loads as a success without bytes. Here the folder itself
    // cannot be read, so the answer is a failure, which keeps the caller from taking an existing
    // backup for an empty one.
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed ", "not updated"}));
}

TEST_F(DesktopShell, ToastShowsAboveEverythingAndFadesAway) {
    // The second argument chooses the length: 1 is a long toast, 0 a short one.
    TavoDevice::showToast("데이터 백업 성공", 1);
    EXPECT_EQ(shell::presentations().back(), "toast 데이터 백업 성공");
    engine::Node* toast = overlayNode("overlay-toast");
    ASSERT_NE(toast, nullptr);
    // The node that holds the toast carries the order that puts it above the scene.
    EXPECT_EQ(toast->parent()->localZOrder(), shell::kOverlayZOrder);
    // 60 frames make a second. After 180 frames the long toast is still there; after 240 its 3.5
    // seconds are over.
    engine::runFrames(60 * 3);
    EXPECT_NE(overlayNode("overlay-toast"), nullptr);  // a long toast lasts about 3.5 s
    engine::runFrames(60);
    EXPECT_EQ(overlayNode("overlay-toast"), nullptr);
    // A new toast replaces the one on show.
    TavoDevice::showToast("하나", 0);
    TavoDevice::showToast("둘", 0);
    engine::runFrames(1);
    int toasts = 0;
    // Counts the direct children by name, because findByName alone could not tell one toast from
    // two.
    for (engine::Node* node : overlayNode("platform-overlay")->children())
        toasts += node->name() == "overlay-toast";
    EXPECT_EQ(toasts, 1);
}

TEST_F(DesktopShell, VibrationShakesTheSceneBrieflyAndPutsItBack) {
    TavoDevice::vibrate(500);
    EXPECT_EQ(shell::presentations().back(), "shake");
    // Three frames into the shake the scene is off its place.
    engine::runFrames(3);
    EXPECT_NE(scene->position().x, 0.0f);
    // 43 frames are about 0.7 seconds, more than the 500 milliseconds asked for. The scene must be
    // back at exactly 0, or repeated shakes would make it drift.
    engine::runFrames(40);
    EXPECT_EQ(scene->position().x, 0.0f);
    EXPECT_EQ(scene->position().y, 0.0f);
    shell::presentations().clear();
    // A duration of 0 does nothing and records nothing.
    TavoDevice::vibrate(0);
    EXPECT_TRUE(shell::presentations().empty());
}

TEST_F(DesktopShell, StoreOpensOnlyTheConfiguredPageOfAValidPackage) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening a browser.
    platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    TavoDevice::gotoStore(TavoDevice::getPackageName());
    // The semicolon cannot be part of a package name, so this is refused before an address is
    // made; so is the null pointer below.
    TavoDevice::gotoStore("com.tavo;reboot");
    TavoDevice::gotoStore(nullptr);
    // A deep link is outside input: only its package name is taken, and only when it is one.
    const std::string deep = "{\"package_name\":\"com.deep.game\",\"x\":" + std::string(400000, '[') +
                             std::string(400000, ']') + "}";
    // One of the eight opens a page. The text before the first brace is skipped, so the "prefix"
    // link is accepted. The others have no object, are nested too deep despite a valid name, have
    // a name of the wrong kind or none at all, are malformed, contain characters no package name
    // has, or are null.
    const char* links[] = {"no brace",
                           deep.c_str(),
                           "prefix {\"package_name\":\"com.other.game\"}",
                           "{\"package_name\":1}",
                           "{broken",
                           "{\"name\":\"com.x.y\"}",
                           "{\"package_name\":\"$(rm -rf ~)\"}",
                           nullptr};
    for (const char* link : links) Iga::LiveOps::openDeeplink(link);
    // The opener refers to a local vector, so it is removed before that goes away.
    platform::setUrlOpener(nullptr);
    // One page from gotoStore and one from the deep links.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find(TavoDevice::getPackageName()), std::string::npos);
    EXPECT_NE(opened[1].find("com.other.game"), std::string::npos);
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u);
}

// A press for the store page always gets a word: where the page opens, or that no browser took it.
TEST_F(DesktopShell, TheStorePageSaysWhetherABrowserTookIt) {
    for (bool browser : {true, false}) {
        SCOPED_TRACE(browser);
        // The return value tells the shell whether a browser took the address, and that picks
        // between the two toasts.
        platform::setUrlOpener([browser](const std::string&) { return browser; });
        shell::presentations().clear();
        TavoDevice::gotoStore(TavoDevice::getPackageName());
        platform::setUrlOpener(nullptr);
        ASSERT_FALSE(shell::presentations().empty());
        EXPECT_EQ(shell::presentations().back(), browser ? "toast 브라우저에서 스토어 페이지를 엽니다."
                                                         : "toast 스토어 페이지를 열 브라우저가 없습니다.");
    }
}

TEST_F(DesktopShell, FactsAreBuildSettingsAndTheDeviceIdIsARandomUuid) {
    EXPECT_STRNE(TavoDevice::getAppName(), "");
    EXPECT_GE(TavoDevice::getVersionCode(), 1);
    EXPECT_STREQ(TavoDevice::getStoreType(), "desktop");
    // Two calls give two ids, so a caller that needs a lasting id has to store the first one.
    const std::string first = TavoDevice::getDevicesUUID();
    const std::string second = TavoDevice::getDevicesUUID();
    EXPECT_NE(first, second);
    // The usual 36-character form with dashes. The 4 marks a version 4 (random) UUID, and the
    // digit at index 19 is the variant, which must be 8, 9, a or b.
    ASSERT_EQ(first.size(), 36u);
    for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(first[at], '-');
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
    // The platform draws nothing from the game's random stream.
    srand48(5);
    // The first draw after seed 5. Making an id and signing in between the second seeding and the
    // next draw must not use up any of the stream.
    const long expected = lrand48();
    srand48(5);
    TavoDevice::getDevicesUUID();
    Play::signIn();
    engine::runFrames(1);
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(DesktopShell, AnalyticsEventsOfBothServicesGoToOneLogOfJsonLines) {
    // Set first, because the user id is written into the line of the event that follows.
    Iga::Common::setUserID("device-1");
    Iga::Adbrix::firstTimeExperience("app_open");
    Firebase::Analytics::logEvent("tavo_show_ad", "type", "interstitial");
    Firebase::Analytics::logEvent("tavo_com_level", "level", 3);
    // A quote, a backslash and a line break must be escaped. An unescaped break would split the
    // entry in two and make five lines.
    Firebase::Analytics::logEvent("quote\"and\\slash\n");
    const std::vector<rapidjson::Document> lines = logLines(dir + "analytics.log");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_STREQ(lines[0]["sdk"].GetString(), "igaworks");
    EXPECT_STREQ(lines[0]["user"].GetString(), "device-1");
    EXPECT_STREQ(lines[0]["params"]["name"].GetString(), "app_open");
    EXPECT_EQ(lines[0]["t"].GetInt64(), platform::now());
    EXPECT_STREQ(lines[1]["event"].GetString(), "tavo_show_ad");
    EXPECT_STREQ(lines[1]["params"]["type"].GetString(), "interstitial");
    EXPECT_EQ(lines[2]["params"]["level"].GetInt(), 3);
    EXPECT_STREQ(lines[3]["event"].GetString(), "quote\"and\\slash\n");

    // Past its size the log moves aside and starts again.
    std::ofstream(dir + "analytics.log", std::ios::app) << std::string(shell::analytics::kRotateBytes, ' ');
    Firebase::Analytics::logEvent("after");
    // The event after the move stands alone in the new file.
    EXPECT_EQ(logLines(dir + "analytics.log").size(), 1u);
    // Larger than the bound because the four earlier lines are in it together with the spaces.
    EXPECT_GT(readFile(dir + "analytics.log.1").size(), shell::analytics::kRotateBytes);

    // Switched off, an event adds nothing: the count stays at the one line from before.
    config.analyticsEnabled = false;
    shell::setDesktopConfig(config);
    Firebase::Analytics::logEvent("off");
    EXPECT_EQ(logLines(dir + "analytics.log").size(), 1u);
}

TEST_F(DesktopShell, LiveOpsNoticeComesFromALocalFileAndItsButtonSendsTheDeepLink) {
    const std::string configDir = enginetest::freshTempDir("config");
    // The notice files are looked for below this folder, so the test can supply them itself.
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    std::vector<std::string> answers;
    Iga::Callback::getInstance()->setCallback_LiveOpsPopupResource(
        [&](bool ready) { answers.push_back(ready ? "ready" : "none"); });
    Iga::Callback::getInstance()->setCallback_LiveOpsPopupDeeplink(
        [&](const char* link) { answers.push_back(std::string("link ") + (link ? link : "<null>")); });
    // No notice file exists yet, so the answer is "none". The later request, after the file is
    // written, answers "ready".
    Iga::LiveOps::requestPopupResource();
    engine::runFrames(1);
    ASSERT_TRUE(platform::makeDirs(configDir + "matgo/liveops"));
    std::ofstream(configDir + "matgo/liveops/popup_main.json")
        << R"({"title":"새 소식","message":"새 판이 열렸습니다.","button":"보러 가기",)"
        << R"("deeplink":"{\"package_name\":\"com.tavo.matgo\"}"})";
    Iga::LiveOps::requestPopupResource();
    engine::runFrames(1);
    Iga::LiveOps::showPopup("popup_main");
    EXPECT_EQ(shell::presentations().back(), "notice 새 소식");
    // Pressing the button sends the deep link to the game as plain text, with the escapes of the
    // file removed, and closes the notice.
    tapNode("overlay-notice-button");
    EXPECT_EQ(answers,
              (std::vector<std::string>{"none", "ready", "link {\"package_name\":\"com.tavo.matgo\"}"}));
    EXPECT_EQ(overlayNode("overlay-notice"), nullptr);
    // Both callbacks refer to the local list of answers, so they are cleared before it is
    // destroyed.
    Iga::Callback::getInstance()->setCallback_LiveOpsPopupResource(nullptr);
    Iga::Callback::getInstance()->setCallback_LiveOpsPopupDeeplink(nullptr);
    unsetenv("XDG_CONFIG_HOME");
}

// A notice of a megabyte is shown at once, cut to the lines its card holds; deep nesting in the file
// cannot crash the game either.
TEST_F(DesktopShell, LiveOpsNoticeOfAnySizeShowsAtOnceCut) {
    const std::string configDir = enginetest::freshTempDir("config");
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    ASSERT_TRUE(platform::makeDirs(configDir + "matgo/liveops"));
    std::string message;
    while (message.size() < (1u << 20)) message += "새 판이 열렸습니다 ";
    std::ofstream(configDir + "matgo/liveops/popup_main.json")
        << R"({"title":"긴 소식","message":")" << message << "\"}";
    Iga::LiveOps::showPopup("popup_main");
    engine::runFrames(1);
    EXPECT_EQ(shell::presentations().back(), "notice 긴 소식");
    engine::Label* shown = nullptr;
    // Walks the whole notice, because the message label is known by its text and not by a name.
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label && label->text().find("새 판") != std::string::npos) shown = label;
        for (engine::Node* child : node->children()) look(child);
    };
    look(overlayNode("overlay-notice"));
    ASSERT_NE(shown, nullptr);
    const std::string& text = shown->text();
    // The ellipsis takes several bytes in UTF-8, so the end is compared by its byte length.
    EXPECT_EQ(text.substr(text.size() - std::string("…").size()), "…");
    // The line breaks are already in the text, so there is one line more than there are breaks.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_GE(lines, 3u);
    // Every line within the card's width, and no more of them than its height holds.
    engine::Label* drawn = engine::Label::create(text, shown->fontPath(), shown->fontSize());
    // A second label with the same text and font but no text area shows the size the text really
    // needs, which can then be compared with the area of the card.
    ASSERT_NE(drawn, nullptr);
    // The 4 units leave room for small differences in measuring.
    EXPECT_LE(drawn->contentSize().width, shown->textArea().width + 4);
    EXPECT_LE(drawn->contentSize().height, shown->textArea().height);
    // Closes the first notice before the file is replaced.
    tapNode("overlay-notice-button");

    shell::presentations().clear();
    std::ofstream(configDir + "matgo/liveops/popup_main.json")
        << R"({"message":)" << std::string(400000, '[') << std::string(400000, ']') << "}";
    Iga::LiveOps::showPopup("popup_main");
    // Nothing is shown when the file cannot be read, not even an empty card.
    EXPECT_TRUE(shell::presentations().empty());
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(DesktopShell, InterstitialLoadsLaterCountsDownAndAlwaysEndsInAClose) {
    int closes = 0;
    AdMob::InterstitialAd::setCallBack([&] { ++closes; });
    // The ad is not there within the call: isLoading holds until the next frame, then hasAd.
    AdMob::InterstitialAd::loadAd("unit");
    EXPECT_TRUE(AdMob::InterstitialAd::isLoading());
    EXPECT_FALSE(AdMob::InterstitialAd::hasAd());
    engine::runFrames(1);
    EXPECT_TRUE(AdMob::InterstitialAd::hasAd());
    EXPECT_FALSE(AdMob::InterstitialAd::isLoading());

    AdMob::InterstitialAd::show();
    ASSERT_NE(overlayNode("overlay-interstitial"), nullptr);
    EXPECT_EQ(overlayNode("overlay-close"), nullptr);  // not before the countdown
    // Back is ignored during the countdown; otherwise closes would be 1 after the next frames.
    engine::keyBack();
    // 300 frames are the 5 seconds set as interstitialSeconds in SetUp, after which the close
    // button appears.
    engine::runFrames(60 * 5);
    EXPECT_EQ(closes, 0);
    ASSERT_NE(overlayNode("overlay-close"), nullptr);
    tapNode("overlay-close");
    EXPECT_EQ(closes, 1);
    // By keyboard: Enter does nothing until the close button is there, then presses it.
    AdMob::InterstitialAd::loadAd("unit");
    engine::runFrames(1);
    AdMob::InterstitialAd::show();
    // Pressed too early: it must neither close the ad nor be remembered until the button is there.
    engine::keyPress(engine::Key::Enter);
    engine::runFrames(60 * 5);
    EXPECT_EQ(closes, 1);
    engine::keyPress(engine::Key::Enter);
    engine::runFrames(1);
    EXPECT_EQ(closes, 2);
    // Set back to 1 so that the counts below start from there: 2 after a show without an ad, 3
    // with ads switched off.
    closes = 1;
    // Showing the ad has used it up, and another needs a new loadAd.
    EXPECT_FALSE(AdMob::InterstitialAd::hasAd());
    EXPECT_EQ(overlayNode("overlay-interstitial"), nullptr);

    // Nothing loaded: the close still comes, on the next frame.
    AdMob::InterstitialAd::show();
    EXPECT_EQ(closes, 1);
    engine::runFrames(1);
    EXPECT_EQ(closes, 2);

    // Ads switched off: loading fails, and a show still closes.
    config.adsEnabled = false;
    shell::setDesktopConfig(config);
    AdMob::InterstitialAd::loadAd("unit");
    engine::runFrames(1);
    EXPECT_FALSE(AdMob::InterstitialAd::hasAd());
    AdMob::InterstitialAd::show();
    engine::runFrames(1);
    EXPECT_EQ(closes, 3);

    // Ads on, interstitials off (the desktop's default): none loads either.
    config.adsEnabled = true;
    config.interstitialsEnabled = false;
    shell::setDesktopConfig(config);
    AdMob::InterstitialAd::loadAd("unit");
    engine::runFrames(1);
    EXPECT_FALSE(AdMob::InterstitialAd::hasAd());
}

TEST_F(DesktopShell, InterstitialThatCannotBeShownClosesOnTheNextFrame) {
    int closes = 0;
    AdMob::InterstitialAd::setCallBack([&] { ++closes; });
    AdMob::InterstitialAd::loadAd("unit");
    engine::runFrames(1);
    // A presenter with no room for the ad.
    struct Refusing : shell::Presenter {
        void toast(const std::string&, float) override {}
        void shake(float) override {}
        // Returning false says that nothing was shown. The callback is not kept or called here, so
        // the close has to come from the caller.
        bool interstitial(int, std::function<void()>) override { return false; }
        bool rewardedVideo(int, std::function<void()>, std::function<void()>) override { return false; }
        bool nativePanel(bool) override { return false; }
        bool achievementList(const std::vector<shell::playgames::AchievementRow>&) override { return false; }
        bool leaderboardList(const std::vector<shell::playgames::LeaderboardRow>&) override { return false; }
        bool notice(const std::string&, const std::string&, const std::string&,
                    std::function<void()>) override {
            return false;
        }
    } refusing;
    // The shell is given a pointer to a local object, so the presenter has to be set back before
    // the test ends.
    shell::setPresenter(&refusing);
    AdMob::InterstitialAd::show();
    EXPECT_EQ(closes, 0);
    engine::runFrames(1);
    EXPECT_EQ(closes, 1);
    // The loaded ad is gone although it was not shown.
    EXPECT_FALSE(AdMob::InterstitialAd::hasAd());
    std::vector<std::string> errors;
    AdMob::RewardedVideo::setCallBack(nullptr, nullptr,
                                      [&](int code, std::string) { errors.push_back(std::to_string(code)); });
    AdMob::RewardedVideo::show("unit");
    engine::runFrames(1);
    shell::setPresenter(nullptr);
    // Code 2 is the answer for a video that could not be shown; a video service that was not
    // started answers 0, as the next test shows.
    EXPECT_EQ(errors, (std::vector<std::string>{"2"}));
}

TEST_F(DesktopShell, RewardedVideoRewardsBeforeItClosesAndNotWhenSkipped) {
    std::vector<std::string> events;
    AdMob::RewardedVideo::setCallBack(
        [&](float amount, std::string type) {
            events.push_back("reward " + std::to_string(int(amount)) + " " + type);
        },
        [&] { events.push_back("closed"); },
        [&](int code, std::string message) { events.push_back("error " + std::to_string(code) + message); });
    AdMob::RewardedVideo::show("unit");
    // 900 frames are the 15 seconds of rewardedSeconds. The reward comes when the time is up,
    // while the video is still open, and "closed" follows on the tap.
    engine::runFrames(60 * 15);
    EXPECT_EQ(events, (std::vector<std::string>{"reward 1 house"}));
    tapNode("overlay-close");
    EXPECT_EQ(events, (std::vector<std::string>{"reward 1 house", "closed"}));

    events.clear();
    AdMob::RewardedVideo::show("unit");
    // Back after 3 of 15 seconds closes the video at once, unlike an interstitial, and no reward
    // may appear.
    engine::runFrames(60 * 3);
    engine::keyBack();
    engine::runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));

    events.clear();
    // After destroy a show is answered with error 0 on the next frame, so the caller still learns
    // that no video came.
    AdMob::RewardedVideo::destroy();
    AdMob::RewardedVideo::show("unit");
    EXPECT_TRUE(events.empty());
    engine::runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"error 0"}));
}

TEST_F(DesktopShell, NativePanelShowsAtTheTopOnlyWithAView) {
    namespace Native = AdMob::NativeExpressAd;
    // Without a view, show does nothing and is not remembered for later.
    Native::show();
    EXPECT_FALSE(Native::isVisable());
    Native::init("unit", 720, 400);
    // The first frame creates the view and begins loading; the ad is there on the second.
    engine::runFrames(1);
    EXPECT_TRUE(Native::hasView());
    EXPECT_TRUE(Native::isLoading());
    engine::runFrames(1);
    EXPECT_TRUE(Native::hasAd());
    Native::show();
    EXPECT_TRUE(Native::isVisable());
    // Showing the panel uses up the loaded ad, so hasAd turns false while the panel is visible.
    EXPECT_FALSE(Native::hasAd());
    engine::Node* panel = overlayNode("overlay-native");
    ASSERT_NE(panel, nullptr);
    // y grows upwards, so position plus height is the upper edge, and 1280 is the top of the
    // screen.
    EXPECT_EQ(panel->position().y + panel->contentSize().height, 1280.0f);
    // Hiding removes the node but keeps the view; destroy gives up the view as well.
    Native::hide();
    EXPECT_FALSE(Native::isVisable());
    EXPECT_EQ(overlayNode("overlay-native"), nullptr);
    Native::destroy();
    EXPECT_FALSE(Native::hasView());
}

}  // namespace

namespace {

TEST(DesktopConfig, ReadsItsFileKeepsDefaultsForWrongKindsAndTheEnvironmentChoosesTheSnapshotFolder) {
    const std::string dir = enginetest::freshTempDir("config");
    platform::setWritableDir(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    ASSERT_TRUE(platform::makeDirs(dir + "matgo"));
    // The file mixes valid values with two of the wrong kind, a text for a number and a number for
    // a boolean. Each setting is judged by itself, so a wrong one does not spoil the others.
    std::ofstream(dir + "matgo/platform.json")
        << R"({"display_name":"민수","ads_enabled":false,"interstitial_seconds":"ten","interstitials_enabled":true,)"
        << R"("rewarded_seconds":99999999999,"snapshot_dir":")" << dir << R"(sync","playgames_enabled":1})";
    // Drops the settings held in memory, so the next desktopConfig() reads the file just written.
    shell::resetDesktopConfig();
    const shell::DesktopConfig& config = shell::desktopConfig();
    EXPECT_EQ(config.displayName, "민수");
    EXPECT_FALSE(config.adsEnabled);
    EXPECT_TRUE(config.interstitialsEnabled);
    EXPECT_EQ(config.interstitialSeconds, 5);  // not a number: the default
    // 99999999999 does not fit into an int; it is limited to 600 seconds instead of wrapping or
    // being ignored.
    EXPECT_EQ(config.rewardedSeconds, 600);    // an ad must end
    EXPECT_TRUE(config.playGamesEnabled);      // not a boolean: the default
    // The file gives the folder without a slash at the end, and one is added because file names
    // are appended directly.
    EXPECT_EQ(config.snapshotDir, dir + "sync/");

    // The variable wins over the snapshot_dir in the file, which still names "sync".
    setenv("MATGO_SNAPSHOT_DIR", (dir + "usb").c_str(), 1);
    shell::resetDesktopConfig();
    EXPECT_EQ(shell::desktopConfig().snapshotDir, dir + "usb/");
    unsetenv("MATGO_SNAPSHOT_DIR");

    // Nested past any stack: read as no file at all, and left for the player to mend.
    const std::string deep =
        "{\"ads_enabled\":false,\"x\":" + std::string(400000, '[') + std::string(400000, ']') + "}";
    std::ofstream(dir + "matgo/platform.json") << deep;
    shell::resetDesktopConfig();
    // The file says false, so true proves that nothing was taken from it, not even the member
    // before the deep part.
    EXPECT_TRUE(shell::desktopConfig().adsEnabled);
    std::ifstream kept(dir + "matgo/platform.json");
    // Unlike the files the game writes itself, this one is neither moved aside nor replaced.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), deep);

    std::remove((dir + "matgo/platform.json").c_str());
    shell::resetDesktopConfig();
    EXPECT_TRUE(shell::desktopConfig().adsEnabled);
    EXPECT_FALSE(shell::desktopConfig().interstitialsEnabled);  // a desktop has no ad network
    // With no file and no variable, the snapshots go into "cloud/" below the writable folder.
    EXPECT_EQ(shell::desktopConfig().snapshotDir, dir + "cloud/");
    unsetenv("XDG_CONFIG_HOME");
    // Reset after the variable is gone, so settings read from this folder do not reach later
    // tests.
    shell::resetDesktopConfig();
}

}  // namespace
