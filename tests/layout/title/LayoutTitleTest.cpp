// The title through taps and frames, headless, over the desktop shell: the sign-in state machine,
// the bottom row, start, the back key and the unattended start.
#include "layout/title/LayoutTitle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "engine/Engine.h"
#include "layout/game/LayoutGame.h"
#include "lib/google/Remote_Config.h"
#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/util/TavoDevice.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "platform/Clock.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPresenter.h"
#include "shell/DesktopShell.h"
#include "platform/Paths.h"
#include "popup/PopupCommon.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Layout::Title::LayoutTitle;
using B = LayoutTitle::ButtonId;
namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

constexpr int kFirstDelayFrames = 90;  // 1.5 s
constexpr int kLaterDelayFrames = 30;  // 0.5 s

// The player's files of every test in one folder: the service and the settings are loaded once
// per run, as in the game.
const std::string& dataDir() {
    static const std::string dir = enginetest::freshTempDir("title");
    return dir;
}

std::string analyticsNames() {
    std::ifstream in(dataDir() + "analytics.log");
    std::string line;
    std::string names;
    while (std::getline(in, line)) {
        const size_t at = line.find("\"name\":\"");
        if (at == std::string::npos) continue;
        const size_t begin = at + 8;
        names += line.substr(begin, line.find('"', begin) - begin) + " ";
    }
    return names;
}

class TitleScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::setWritableDir(dataDir()); }

    void SetUp() override {
        platform::setWritableDir(dataDir());
        setenv("XDG_CONFIG_HOME", (dataDir() + "config").c_str(), 1);
        shell::resetDesktopConfig();
        std::remove((dataDir() + "profile.json").c_str());
        std::remove((dataDir() + "analytics.log").c_str());
        Data::InfoFile::getInstance()->setGuestID("");
        Data::InfoFile::getInstance()->save();
        Data::InfoMem* memory = Data::InfoMem::getInstance();
        memory->enabledGoogleLogin(false);
        memory->enabledGuestLogin(false);
        memory->setIgaWorksAdSpaceKey("");
        LayoutTitle::resetEntryDelay();
        LayoutTitle::setAutoStart(false);
        shell::presentations().clear();
        platform::setNow(1766570400);

        engine::StageOptions options;
        options.headless = true;
        ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
        engine::setInputEnabled(true);
        root = engine::Scene::create();
        host = Manager::LayoutManager::getInstance();
        host->removeFromParent(true);
        root->addChild(host, Manager::kZOrderLayoutHost);
        engine::runScene(root);
        enterTitle();
    }
    void TearDown() override {
        Manager::PopupManager::getInstance()->removeAllChildren(true);
        host->replaceLayout(engine::Panel::create());
        engine::runFrames(1);
        engine::closeStage();
        unsetenv("XDG_CONFIG_HOME");
        platform::setNow(std::nullopt);
    }

    void enterTitle() { host->replaceLayout(LayoutTitle::create()); }
    LayoutTitle* title() const { return dynamic_cast<LayoutTitle*>(host->mainLayout()); }
    bool shown(B id) const {
        engine::Button* button = title() ? title()->button(id) : nullptr;
        return button && button->isVisible();
    }
    bool enabled(B id) const {
        engine::Button* button = title() ? title()->button(id) : nullptr;
        return button && button->isEnabled();
    }
    // What the middle rows show: start/sign-in on top, the matching sign-out or guest below.
    std::string state() const {
        std::string s;
        const std::pair<B, const char*> names[] = {{B::GoogleSignIn, "google-in "},
                                                   {B::GuestSignIn, "guest-in "},
                                                   {B::PlayGame, "start "},
                                                   {B::GoogleSignOut, "google-out "},
                                                   {B::GuestSignOut, "guest-out "}};
        for (const auto& [id, name] : names) {
            if (shown(id)) s += name;
        }
        return s;
    }
    void tapAndSettle(float x, float y, int frames = 3) {
        engine::tap(x, y);
        engine::runFrames(frames);
    }

    engine::Scene* root = nullptr;
    Manager::LayoutManager* host = nullptr;
};

TEST_F(TitleScreen, SignInStateMachineFromAFirstRunToAnAutomaticSecondRun) {
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    // Everything hidden until the version check, 1.5 s into the first entry, and its answers.
    engine::runFrames(kFirstDelayFrames - 2);
    EXPECT_EQ(state(), "");
    engine::runFrames(5);
    // No profile: the automatic sign-in fails and the choice is shown.
    EXPECT_EQ(state(), "google-in guest-in ");
    EXPECT_FALSE(enabled(B::Leaderboards));
    EXPECT_FALSE(enabled(B::Achievements));
    EXPECT_FALSE(enabled(B::SavedGames));
    EXPECT_TRUE(enabled(B::GRAC));

    // Guest: signed up, start and the guest sign-out; the service's user code is kept.
    tapAndSettle(360, 230);
    EXPECT_EQ(state(), "start guest-out ");
    EXPECT_TRUE(memory->isGuestLogin());
    EXPECT_FALSE(memory->isGoogleLogin());
    ASSERT_NE(Data::InfoFile::getInstance()->getGuestID(), nullptr);
    const std::string guestId = Data::InfoFile::getInstance()->getGuestID();
    EXPECT_FALSE(guestId.empty());
    EXPECT_FALSE(enabled(B::Leaderboards));
    tapAndSettle(50, 50);  // leaderboards stay shut to a guest
    EXPECT_TRUE(shell::presentations().empty());

    // Guest sign-out: back to the choice, both flags cleared.
    tapAndSettle(360, 230);
    EXPECT_EQ(state(), "google-in guest-in ");
    EXPECT_FALSE(memory->isGuestLogin());

    // Interactive sign-in with the local profile.
    tapAndSettle(360, 330);
    EXPECT_EQ(state(), "start google-out ");
    EXPECT_TRUE(memory->isGoogleLogin());
    EXPECT_FALSE(memory->isGuestLogin());
    EXPECT_TRUE(enabled(B::Leaderboards));
    EXPECT_TRUE(enabled(B::Achievements));
    EXPECT_TRUE(enabled(B::SavedGames));
    EXPECT_EQ(Data::InfoFile::getInstance()->getGuestID(), guestId);  // a profile keeps the guest's id
    EXPECT_EQ(analyticsNames(), "app_open signin_click signin_complete ");

    // Start: the player data arrives and the table replaces the title.
    tapAndSettle(360, 330);
    ASSERT_NE(dynamic_cast<Layout::Game::LayoutGame*>(host->mainLayout()), nullptr);
    EXPECT_EQ(analyticsNames(), "app_open signin_click signin_complete play_google ");

    // Back at the title, as leaving the table brings it: a later entry waits 0.5 s and signs in by itself.
    enterTitle();
    engine::runFrames(1);
    ASSERT_NE(title(), nullptr);
    engine::runFrames(kLaterDelayFrames - 2);
    EXPECT_EQ(state(), "");
    engine::runFrames(6);
    EXPECT_EQ(state(), "start google-out ");

    // The next run (same data folder) signs in by itself too.
    memory->enabledGoogleLogin(false);
    LayoutTitle::resetEntryDelay();
    enterTitle();
    engine::runFrames(kFirstDelayFrames + 6);
    EXPECT_EQ(state(), "start google-out ");
    EXPECT_TRUE(memory->isGoogleLogin());

    // Sign-out ends the profile's automatic sign-in.
    tapAndSettle(360, 230);
    EXPECT_EQ(state(), "google-in guest-in ");
    EXPECT_FALSE(enabled(B::Leaderboards));
    enterTitle();
    engine::runFrames(kLaterDelayFrames + 6);
    EXPECT_EQ(state(), "google-in guest-in ");
}

TEST_F(TitleScreen, ACancelledSignInOnlyLogsItAndAFailedAutomaticOneFallsBackToTheGuest) {
    engine::runFrames(kFirstDelayFrames + 5);
    shell::DesktopConfig refusing;
    refusing.playGamesEnabled = false;
    shell::setDesktopConfig(refusing);
    tapAndSettle(360, 330);
    EXPECT_EQ(state(), "google-in guest-in ");
    EXPECT_EQ(analyticsNames(), "app_open signin_click signin_cancel ");

    // A guest's next entry signs up as guest by itself, with the id it was given.
    tapAndSettle(360, 230);
    const std::string guestId = Data::InfoFile::getInstance()->getGuestID();
    enterTitle();
    engine::runFrames(kLaterDelayFrames + 8);
    EXPECT_EQ(state(), "start guest-out ");
    EXPECT_EQ(Data::InfoFile::getInstance()->getGuestID(), guestId);
    tapAndSettle(360, 330);
    ASSERT_NE(dynamic_cast<Layout::Game::LayoutGame*>(host->mainLayout()), nullptr);
    EXPECT_NE(analyticsNames().find("play_guest"), std::string::npos);
}

TEST_F(TitleScreen, TheBottomRowOpensTheListsForAProfileAndTheBackKeyClosesThemFirst) {
    engine::runFrames(kFirstDelayFrames + 5);
    tapAndSettle(360, 330);
    ASSERT_TRUE(enabled(B::Leaderboards));
    tapAndSettle(50, 50);
    EXPECT_EQ(shell::presentations().back(), "leaderboards 3");
    engine::keyBack();
    engine::runFrames(1);
    EXPECT_EQ(shell::presentations().back(), "close leaderboards");
    EXPECT_TRUE(Manager::PopupManager::getInstance()->popups().empty());  // the title did not hear it
    tapAndSettle(148, 50);
    EXPECT_EQ(shell::presentations().back(), "achievements 20");
    engine::keyBack();
    engine::runFrames(1);
    // Rating information, help and saved games open their message for now.
    for (float x : {246.0f, 442.0f, 540.0f}) {
        tapAndSettle(x, 50, 20);
        ASSERT_EQ(Manager::PopupManager::getInstance()->popups().size(), 1u) << x;
        engine::keyBack();
        engine::runFrames(20);
        EXPECT_TRUE(Manager::PopupManager::getInstance()->popups().empty()) << x;
    }
}

TEST_F(TitleScreen, BackKeyAsksBeforeQuittingAndTheQuestionTakesTheNextBackKey) {
    engine::runFrames(kFirstDelayFrames + 5);
    engine::keyBack();
    engine::runFrames(20);
    auto popups = Manager::PopupManager::getInstance()->popups();
    ASSERT_EQ(popups.size(), 1u);
    auto* question = dynamic_cast<Popup::PopupCommon*>(popups[0]);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->buttons().size(), 2u);
    engine::keyBack();  // the question answers it: closed, no quit
    engine::runFrames(20);
    EXPECT_TRUE(Manager::PopupManager::getInstance()->popups().empty());
    EXPECT_FALSE(engine::isQuitting());
    engine::keyBack();
    engine::runFrames(20);
    popups = Manager::PopupManager::getInstance()->popups();
    ASSERT_EQ(popups.size(), 1u);
    dynamic_cast<Popup::PopupCommon*>(popups[0])->final(Popup::PopupCommon::RETURN_OK);
    EXPECT_TRUE(engine::isQuitting());
}

TEST_F(TitleScreen, SignUpTakesTheAdSpaceKeyAndTheMoreGamesFlag) {
    const struct {
        const char* key;
        const char* stored;
        bool moreGames;
    } cases[] = {{"none", "", false}, {"space-7", "space-7", true}};
    engine::runFrames(kFirstDelayFrames + 5);
    for (const auto& entry : cases) {
        RemoteConfig::setValue("ad_space_key", entry.key);
        RemoteConfig::setValue("is_show_more_games", entry.moreGames ? "true" : "false");
        tapAndSettle(360, 230);
        EXPECT_EQ(Data::InfoMem::getInstance()->getIgaWorksAdSpaceKey(), entry.stored);
        EXPECT_EQ(shown(B::MoreGames), entry.moreGames);
        tapAndSettle(360, 230);  // guest sign-out hides it again
        EXPECT_FALSE(shown(B::MoreGames));
    }
    RemoteConfig::setValue("ad_space_key", "");
    RemoteConfig::setValue("is_show_more_games", "false");
}

TEST_F(TitleScreen, UnattendedRunSignsInAndStartsByItself) {
    LayoutTitle::setAutoStart(true);
    engine::runFrames(kFirstDelayFrames + 5);
    EXPECT_EQ(state(), "start guest-out ");  // no profile: as guest
    engine::runFrames(kLaterDelayFrames + 3);
    ASSERT_NE(dynamic_cast<Layout::Game::LayoutGame*>(host->mainLayout()), nullptr);

    // With a profile that signs in by itself, the unattended run uses it.
    ASSERT_TRUE(shell::playgames::signInProfile());
    enterTitle();
    engine::runFrames(kLaterDelayFrames + 5);
    EXPECT_TRUE(Data::InfoMem::getInstance()->isGoogleLogin());
    engine::runFrames(kLaterDelayFrames + 3);
    EXPECT_NE(dynamic_cast<Layout::Game::LayoutGame*>(host->mainLayout()), nullptr);
}

// The desktop shell, except that it answers some texts with nothing, as a phone's shell may.
class ShellWithoutTexts : public shell::Shell {
public:
    shell::ShellResult call(shell::ShellCall call,
                               std::span<const shell::ShellValue> arguments) override {
        shell::ShellResult result = shell::desktopShell().call(call, arguments);
        using shell::ShellCall;
        if (call == ShellCall::Play_getID || call == ShellCall::Device_getVersionName ||
            call == ShellCall::Device_getAppName || call == ShellCall::Device_getDevicesUUID) {
            result.text.reset();
        }
        return result;
    }
};

TEST_F(TitleScreen, ASignInWithoutAnIdentityCountsAsFailedAndMissingFactsAreEmpty) {
    ShellWithoutTexts shell;
    shell::setShell(&shell);
    ASSERT_TRUE(shell::playgames::signInProfile());  // would sign in by itself
    enterTitle();
    engine::runFrames(kFirstDelayFrames + 6);
    EXPECT_EQ(state(), "google-in guest-in ");
    EXPECT_FALSE(Data::InfoMem::getInstance()->isGoogleLogin());
    tapAndSettle(360, 330);
    EXPECT_EQ(state(), "google-in guest-in ");
    EXPECT_NE(analyticsNames().find("signin_cancel"), std::string::npos);
    engine::keyBack();  // the exit question, titled with an empty name
    engine::runFrames(20);
    EXPECT_EQ(Manager::PopupManager::getInstance()->popups().size(), 1u);
    shell::setShell(nullptr);
}

TEST_F(TitleScreen, ServicesStartOnceSoThatComingBackKeepsTheSignedInUser) {
    engine::runFrames(kFirstDelayFrames + 5);
    tapAndSettle(360, 330);
    const std::string uid = TavoLib::Google::Firebase::Auth::getUID();
    EXPECT_FALSE(uid.empty());
    enterTitle();
    engine::runFrames(1);  // entered, before its own sign-in could sign the user in again
    EXPECT_EQ(TavoLib::Google::Firebase::Auth::getUID(), uid);
}

TEST_F(TitleScreen, TheDeviceIdIsStoredOnceAndTheVersionIsShown) {
    const char* uuid = Data::InfoFile::getInstance()->getUUID();
    ASSERT_NE(uuid, nullptr);
    const std::string first = uuid;
    EXPECT_EQ(first.size(), 36u);
    enterTitle();
    engine::runFrames(1);
    EXPECT_EQ(Data::InfoFile::getInstance()->getUUID(), first);
    bool version = false;
    for (engine::Node* child : title()->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            version |= label->text() == std::string("Ver ") + TavoLib::Util::TavoDevice::getVersionName();
        }
    }
    EXPECT_TRUE(version);
}

}  // namespace

namespace {

// What the player sees: the title in each sign-in state and every overlay of the desktop shell
// over it. With MATGO_SCREENSHOT_DIR set, each view is also written there as a PNG to look at.
TEST_F(TitleScreen, EveryViewDrawsOverTheTitle) {
    namespace Play = TavoLib::Google::Games::Play;
    namespace AdMob = TavoLib::Google::Firebase::AdMob;
    using namespace TavoLib::Google::Games;
    const char* folder = std::getenv("MATGO_SCREENSHOT_DIR");
    enginetest::Canvas canvas;
    auto view = [&](const char* name) {
        ASSERT_TRUE(canvas.capture());
        if (folder) {
            ASSERT_TRUE(engine::screenshot(std::string(folder) + "/" + name + ".png"));
        }
    };
    engine::runFrames(kFirstDelayFrames + 5);
    view("title_choice");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {255, 236, 200, 255}));
    tapAndSettle(360, 230);
    view("title_guest");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {255, 236, 200, 255}));
    tapAndSettle(360, 230);
    tapAndSettle(360, 330);
    view("title_profile");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {255, 236, 200, 255}));

    Play::incrementAchievement(ACHIEVEMENT_HONGDAN_1, 1);
    Play::incrementAchievement(ACHIEVEMENT_GODORI_2, 4);
    Play::unlockAchievement(ACHIEVEMENT_FIVE_GWANG_1);
    Play::submitScore(LEADERBOARD_TODAY_PLAYS, 12);
    Play::submitScore(LEADERBOARD_TODAY_MONEY, -35000);
    Play::submitScore(LEADERBOARD_TODAY_MONEY, 1250000);
    Play::submitScore(LEADERBOARD_ROUND_WINNINGS, 987654321);
    tapAndSettle(148, 50);
    view("achievements");
    EXPECT_TRUE(enginetest::near(canvas.at(20, 640), {0, 0, 0, 255}, 120));  // the title is dimmed
    engine::keyBack();
    tapAndSettle(50, 50);
    view("leaderboards");
    EXPECT_TRUE(enginetest::near(canvas.at(20, 640), {0, 0, 0, 255}, 120));  // dimmed
    EXPECT_TRUE(enginetest::near(canvas.at(50, 600), {255, 236, 200, 255}));  // the paper sheet
    engine::keyBack();
    engine::runFrames(1);

    TavoLib::Util::TavoDevice::showToast("데이터 백업 성공", 1);
    engine::runFrames(2);
    view("toast");
    // The dark toast over the title's paper, across the middle of its line.
    EXPECT_GT(canvas.count({65, 62, 57, 255}, {0, 150, 720, 1}, 16), 40);
    engine::runFrames(60 * 4);

    shell::DesktopConfig withInterstitials = shell::desktopConfig();
    withInterstitials.interstitialsEnabled = true;
    shell::setDesktopConfig(withInterstitials);
    AdMob::InterstitialAd::loadAd("unit");
    engine::runFrames(1);
    AdMob::InterstitialAd::show();
    engine::runFrames(60);
    view("interstitial_countdown");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {24, 40, 72, 255}));
    engine::runFrames(60 * 4);
    view("interstitial_close");
    EXPECT_TRUE(enginetest::near(canvas.at(260, 220), {198, 40, 40, 255}));  // 닫기
    engine::tap(360, 220);
    engine::runFrames(2);

    AdMob::RewardedVideo::show("unit");
    engine::runFrames(60 * 6);
    view("rewarded_running");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {12, 12, 16, 255}));
    EXPECT_TRUE(enginetest::near(canvas.at(100, 649), {255, 193, 7, 255}));  // the bar under way
    EXPECT_TRUE(enginetest::near(canvas.at(620, 649), {80, 80, 80, 255}));   // not yet full
    engine::runFrames(60 * 10);
    view("rewarded_done");
    EXPECT_TRUE(enginetest::near(canvas.at(620, 649), {255, 193, 7, 255}));
    engine::keyBack();
    engine::runFrames(1);

    AdMob::NativeExpressAd::init("unit", 720, 400);
    engine::runFrames(2);
    AdMob::NativeExpressAd::show();
    engine::runFrames(1);
    view("native_panel");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 1100), {255, 248, 225, 255}));
    AdMob::NativeExpressAd::destroy();

    shell::presenter().notice("새 소식", "새 판이 열렸습니다.\n지금 바로 한 판!", "보러 가기", nullptr);
    engine::runFrames(1);
    view("notice");
    EXPECT_TRUE(enginetest::near(canvas.at(70, 400), {255, 236, 200, 255}));  // the card
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {105, 97, 82, 255}, 12));  // the dimmed title
    engine::keyBack();
    engine::runFrames(1);
}

}  // namespace
