// The title through taps and frames, headless, over the desktop shell: the sign-in state machine,
// the bottom row, start, the back key and the unattended start.
#include "layout/title/LayoutTitle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Matgo_AI.h"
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
#include "platform/Paths.h"
#include "popup/PopupCommon.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPresenter.h"
#include "shell/DesktopShell.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SharedState.h"

namespace {

using Layout::Title::LayoutTitle;
using B = LayoutTitle::ButtonId;
namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

constexpr int kFirstDelayFrames = 90;  // 1.5 s
constexpr int kLaterDelayFrames = 30;  // 0.5 s

std::string analyticsNames() {
    std::ifstream in(platform::writableDir() + "analytics.log");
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

class TitleScreen : public testsupport::FreshStateTest {
protected:
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        Data::InfoFile::getInstance()->setGuestID("");
        Data::InfoFile::getInstance()->save();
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
    void resetSharedState() override {
        testsupport::FreshStateTest::resetSharedState();
        testsupport::resetGame();
        LayoutTitle::resetEntryDelay();
        LayoutTitle::setAutoStart(false);
    }

    void enterTitle() { host->replaceLayout(LayoutTitle::create()); }
    LayoutTitle* title() const { return dynamic_cast<LayoutTitle*>(host->mainLayout()); }
    bool shown(B id) const {
        engine::Button* button = title() ? title()->button(id) : nullptr;
        return button && button->isVisible();
    }
    // Takes presses and does not look off.
    bool enabled(B id) const {
        engine::Button* button = title() ? title()->button(id) : nullptr;
        return button && button->isEnabled() && !button->isGrey();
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
    // The profile's buttons stay shut to a guest, all three looking off alike, and say why on a press.
    for (const auto& [id, x] :
         {std::pair{B::Leaderboards, 50.0f}, {B::Achievements, 148.0f}, {B::SavedGames, 540.0f}}) {
        SCOPED_TRACE(x);
        ASSERT_NE(title()->button(id), nullptr);
        EXPECT_TRUE(title()->button(id)->isGrey());
        shell::presentations().clear();
        tapAndSettle(x, 50);
        EXPECT_EQ(shell::presentations(),
                  (std::vector<std::string>{"toast Google 로그인 후 이용할 수 있습니다."}));
        EXPECT_TRUE(Manager::PopupManager::getInstance()->popups().empty());
    }
    shell::presentations().clear();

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

// The opponent chosen on the title goes to the settings file, and the game the title opens asks the
// service for it and seats it at the computer's chair.
TEST_F(TitleScreen, TheOpponentChosenOnTheTitleSitsDownInTheGame) {
    Data::InfoFile* settings = Data::InfoFile::getInstance();
    engine::runFrames(1);
    ASSERT_NE(title(), nullptr);
    EXPECT_TRUE(title()->opponentChoice().button(0)->isVisible());
    for (int press = 0; press < 3; ++press) tapAndSettle(205, 1180);
    EXPECT_TRUE(title()->opponentChoice().button(3)->isVisible());
    EXPECT_EQ(Data::InfoFile().getOpponent(), 3) << "stored at once";

    LayoutTitle::setAutoStart(true);
    engine::runFrames(kFirstDelayFrames + kLaterDelayFrames + 10);
    ASSERT_NE(dynamic_cast<Layout::Game::LayoutGame*>(host->mainLayout()), nullptr);
    for (int frame = 0; frame < 30 && Core::Gostop::Matgo_AI::getAI() != Core::Gostop::AI_MASTER; ++frame)
        engine::runFrames(1);
    EXPECT_EQ(Core::Gostop::Matgo_AI::getAI(), Core::Gostop::AI_MASTER);
    EXPECT_EQ(Core::Gostop::CoreMatgo::getInstance()->seatLevels[1], Core::Gostop::AI_MASTER);
    settings->setOpponent(0);
    settings->save();
    Core::Gostop::Matgo_AI::setAI(Core::Gostop::AI_EASY);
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
    shell::ShellResult call(shell::ShellCall call, std::span<const shell::ShellValue> arguments) override {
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
    // What each view must show at a point (design points, y up), within a few levels.
    auto shows = [&](float x, float y, engine::Color colour) {
        EXPECT_TRUE(enginetest::near(canvas.at(x, y), colour, 12))
            << "at (" << x << ", " << y << "): " << int(canvas.at(x, y).r) << " " << int(canvas.at(x, y).g)
            << " " << int(canvas.at(x, y).b);
    };
    // Enough pixels of `colour` in `area`: a heading or a bar, not a stray pixel.
    auto holds = [&](engine::Color colour, engine::Rect area) {
        EXPECT_GT(canvas.count(colour, area, 12), 50) << area.x << " " << area.y;
    };
    const engine::Color cream{255, 236, 200, 255};
    const engine::Color dimmedCream{100, 92, 78, 255};
    const engine::Color red{198, 40, 40, 255};
    const engine::Color barYellow{255, 193, 7, 255};
    engine::runFrames(kFirstDelayFrames + 5);
    view("title_choice");
    shows(360, 329, {242, 242, 242, 255});  // the profile's sign-in
    shows(240, 229, {148, 122, 114, 255});  // the guest's
    tapAndSettle(360, 230);
    view("title_guest");
    shows(300, 329, {226, 88, 60, 255});  // start
    shows(50, 44, {177, 177, 177, 255});  // the leaderboards look off, and so does the save icon
    shows(540, 39, {232, 232, 232, 255});
    tapAndSettle(360, 230);
    tapAndSettle(360, 330);
    view("title_profile");
    EXPECT_TRUE(enginetest::near(canvas.at(10, 640), {255, 236, 200, 255}));
    shows(50, 44, {249, 168, 37, 255});  // now on, in their colours
    shows(540, 39, {248, 231, 200, 255});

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
    shows(360, 639, cream);                                                  // the list's sheet
    holds({46, 125, 50, 255}, {140, 960, 200, 40});                          // "달성" of the first row
    engine::keyBack();
    tapAndSettle(50, 50);
    view("leaderboards");
    shows(20, 640, dimmedCream);
    shows(360, 639, cream);
    holds(red, {140, 960, 200, 40});  // the first board's heading
    engine::keyBack();
    engine::runFrames(1);

    TavoLib::Util::TavoDevice::showToast("데이터 백업 성공", 1);
    engine::runFrames(2);
    view("toast");
    shows(360, 119, {65, 62, 56, 255});  // its dark box over the bottom
    shows(10, 640, cream);               // and nothing dims the title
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
    shows(360, 217, {24, 40, 72, 255});  // no close yet
    engine::runFrames(60 * 4);
    view("interstitial_close");
    shows(360, 217, red);
    engine::tap(360, 220);
    engine::runFrames(2);

    AdMob::RewardedVideo::show("unit");
    engine::runFrames(60 * 6);
    view("rewarded_running");
    shows(150, 649, barYellow);          // the bar's run part
    shows(600, 649, {80, 80, 80, 255});  // and what is left
    shows(650, 199, {90, 90, 90, 255});  // skip
    engine::runFrames(60 * 10);
    view("rewarded_done");
    shows(600, 649, barYellow);
    shows(650, 199, red);  // close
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
    shows(360, 459, red);  // its button
    shows(20, 640, dimmedCream);
    engine::keyBack();
    engine::runFrames(1);
}

}  // namespace
