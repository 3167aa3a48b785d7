#include <string>

#include "core/Matgo_AI.h"

#include "engine/Label.h"
#include "lib/google/Remote_Config.h"
#include "lib/google/TavoFirebase.h"
#include "lib/util/TavoDevice.h"
#include "platform/Device.h"
#include "popup/PopupAbout.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupInterstitial.h"
#include "popup/PopupItem.h"
#include "popup/PopupMenu.h"
#include "popup/PopupResultWin.h"
#include "popup/PopupReviewAD.h"
#include "popup/PopupRewardedVideo.h"
#include "shell/DesktopConfig.h"
#include "shell/DesktopPresenter.h"
#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

using Core::Gostop::AI_MASTER;
using Core::Gostop::Matgo_AI;
using Popup::PopupItem;
using Popup::PopupMenu;

// The game screen up to the moment the player has the round in hand, with house ads of one second.
class GameMenuTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (HasFatalFailure()) return;
        shell::DesktopConfig config;
        config.displayName = "플레이어";
        config.snapshotDir = dataDir + "cloud/";
        config.rewardedSeconds = 1;
        config.interstitialSeconds = 1;
        config.interstitialsEnabled = true;
        config.analyticsEnabled = false;
        shell::setDesktopConfig(config);
        shell::presentations().clear();
        Data::InfoMem::getInstance()->setSpeedToastShown(false);
    }
    bool drawing() const override { return false; }

    // Enters the game and waits until the menu button answers; the help page, when it comes, is
    // left open unless `closeHelp`.
    LayoutGame* play(bool closeHelp = true) {
        LayoutGame* game = enterGame();
        if (!game) return nullptr;
        EXPECT_TRUE(runUntil([game] { return game->menuButton()->isEnabled(); }, 3000));
        if (closeHelp && topPopupAs<Popup::PopupAbout>()) {
            engine::runFrames(15);
            engine::keyBack();
            engine::runFrames(15);
        }
        return game;
    }
    // The player's turn, when the item button answers.
    void untilItemButton(LayoutGame* game) {
        ASSERT_TRUE(runUntil([game] { return game->itemButton()->isEnabled(); }, 3000));
    }
    static void tapAndSettle(engine::Node* node) {
        tapNode(node);
        engine::runFrames(15);
    }
    // A tap at a point of a popup's background, in the background's own space.
    static void tapIn(engine::Node* background, float x, float y) {
        const engine::Vec2 at = background->toWorld({x, y});
        engine::tap(at.x, at.y);
        engine::runFrames(15);
    }
    static int toasts(const std::string& text) {
        int count = 0;
        for (const std::string& shown : shell::presentations()) count += shown == "toast " + text;
        return count;
    }
    static bool presented(const std::string& what) {
        for (const std::string& shown : shell::presentations())
            if (shown == what) return true;
        return false;
    }
    static int speedToasts() {
        int count = 0;
        for (const std::string& shown : shell::presentations())
            count += shown.rfind("toast 게임 속도가", 0) == 0;
        return count;
    }
    static engine::Node* overlayNode(const char* name) {
        return engine::runningScene() ? engine::runningScene()->findByName(name) : nullptr;
    }
    // Opens the item popup from the table.
    // A tap may land in a frame in which a service answer holds input back: then tap again.
    PopupItem* openItem(LayoutGame* game) {
        for (int attempt = 0; attempt < 5 && !topPopupAs<PopupItem>(); ++attempt) {
            untilItemButton(game);
            tapAndSettle(game->itemButton());
        }
        return topPopupAs<PopupItem>();
    }
    static Data::InfoFile storedSettings() { return Data::InfoFile(); }
};

TEST_F(GameMenuTest, TheHelpPageComesOncePerVersionWithPlayHeldThenTheSpeedIsToldOnce) {
    Data::InfoFile::getInstance()->setAboutVersion(0);
    LayoutGame* game = play(/*closeHelp=*/false);
    ASSERT_NE(game, nullptr);
    Data::InfoMem::getInstance()->setJackpotMulti(10);
    Popup::PopupAbout* help = topPopupAs<Popup::PopupAbout>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(game->isPausedByPopup());
    EXPECT_FALSE(game->isTickScheduled());
    EXPECT_EQ(storedSettings().getAboutVersion(), TavoLib::Util::TavoDevice::getVersionCode());
    EXPECT_EQ(speedToasts(), 0);
    const uint32_t moved = core()->getEventMessage(0) ? core()->getEventMessage(0)->type : 0;
    engine::runFrames(120);
    EXPECT_EQ(core()->getEventMessage(0) ? core()->getEventMessage(0)->type : 0, moved) << "play went on";

    tapIn(help->children()[0], 320, 75);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    // The announcement of the multiplier may hold the tick for a moment; no popup holds it.
    EXPECT_FALSE(game->isPausedByPopup());
    EXPECT_TRUE(runUntil([game] { return game->isTickScheduled(); }, 240)) << "play never went on";
    EXPECT_EQ(toasts("게임 속도가 보통으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다."), 1);
    // The jackpot of the inquiry reaches the engine once.
    EXPECT_EQ(core()->chairs[0].multJackpot, 10u);
    EXPECT_EQ(Data::InfoMem::getInstance()->getJackpotMulti(), 1);

    // A new table in the same run: neither the help page nor the toast again.
    ASSERT_NE(play(/*closeHelp=*/false), nullptr);
    engine::runFrames(30);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_EQ(speedToasts(), 1);
}

TEST_F(GameMenuTest, UnderAutoPlayTheHelpPageWaitsForARoundAPersonPlays) {
    Data::InfoFile::getInstance()->setAboutVersion(0);
    Data::InfoFile::getInstance()->save();
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    LayoutGame* game = play(/*closeHelp=*/false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_TRUE(runUntil([game] { return game->isTickScheduled(); }, 240)) << "play never went on";
    EXPECT_EQ(storedSettings().getAboutVersion(), 0);
}

TEST_F(GameMenuTest, TheSpeedToastNamesTheStoredSpeed) {
    setSpeed(5);
    LayoutGame* game = play();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(toasts("게임 속도가 매우 느림으로 설정되어 있습니다.\n메뉴에서 속도를 변경할 수 있습니다."), 1);
    // It shows over the top band of the table, clear of the hand and of the computer's panel.
    engine::Node* toast = engine::runningScene()->findByName("overlay-toast");
    ASSERT_NE(toast, nullptr);
    const engine::Rect box = toast->boundingBox();
    EXPECT_GE(box.y, 1100 + 65 / 2);
    EXPECT_LE(box.y + box.height, 1280);
    // The title's toasts go back to the bottom.
    Manager::LayoutManager::getInstance()->replaceLayout(engine::Panel::create());
    engine::runFrames(2);
    TavoLib::Util::TavoDevice::showToast("아래", 0);
    engine::runFrames(1);
    toast = engine::runningScene()->findByName("overlay-toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_LT(toast->boundingBox().y, 300);
}

TEST_F(GameMenuTest, MenuSettingsReachTheFileAndTheTable) {
    LayoutGame* game = play();
    ASSERT_NE(game, nullptr);
    tapAndSettle(game->menuButton());
    PopupMenu* menu = topPopupAs<PopupMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(game->isTickScheduled());

    // Table colour: 3 becomes 4, stored at once and painted on the table while the menu stays.
    tapIn(menu->background(), 268, 385);
    EXPECT_EQ(storedSettings().getColor(), 4);
    EXPECT_EQ(game->background()->texture(), engine::loadTexture("img/game/game_bg_04.jpg"));
    EXPECT_EQ(popups()->topPopup(), menu);
    EXPECT_FALSE(game->isTickScheduled());

    // Speed: 3 becomes 4, and the moves take its ticks once the menu closes.
    tapIn(menu->background(), 268, 475);
    tapIn(menu->background(), 268, 655);  // sound off
    EXPECT_EQ(game->speedSetting(), 3);
    tapIn(menu->background(), 536 - 38, 850 - 40);
    EXPECT_EQ(popups()->topPopup(), nullptr);
    EXPECT_EQ(game->speedSetting(), 4);
    EXPECT_EQ(game->getMovingTime_CurrentSetting(), LayoutGame::movingTicks(4));
    EXPECT_NE(LayoutGame::movingTicks(4), LayoutGame::movingTicks(3));
    EXPECT_TRUE(game->isTickScheduled());
    Data::InfoFile stored = storedSettings();
    EXPECT_EQ(stored.getSpeed(), 4);
    EXPECT_FALSE(stored.isSoundsEnabled());

    // Leave asks first.
    tapAndSettle(game->menuButton());
    tapIn(topPopupAs<PopupMenu>()->background(), 268, 115);
    engine::runFrames(15);
    EXPECT_NE(topPopupAs<Popup::PopupGameQExit>(), nullptr);
}

TEST_F(GameMenuTest, TheItemPutsAHundredfoldOnTheRoundOnceEveryTwentyHours) {
    LayoutGame* game = play();
    ASSERT_NE(game, nullptr);
    PopupItem* item = openItem(game);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rightButton()->titleLabel()->text(), "사용하기");
    EXPECT_FALSE(game->isTickScheduled());
    tapAndSettle(item->rightButton());
    ASSERT_TRUE(runUntil([game] { return game->isItemUsed(); }, 10));
    EXPECT_EQ(core()->chairs[0].multRoulette, 100u);
    EXPECT_EQ(core()->chairs[1].multRoulette, 1u);
    EXPECT_FALSE(game->itemButton()->isEnabled());
    // The announcement of the multiplier may hold the tick for a moment; no popup holds it.
    EXPECT_FALSE(game->isPausedByPopup());
    EXPECT_TRUE(runUntil([game] { return game->isTickScheduled(); }, 240)) << "play never went on";
    // The answer's times are what the next offer reads.
    engine::Retained<PopupItem> next(PopupItem::create());
    EXPECT_EQ(next->messageLabel()->text(), "아직 사용할 수 없습니다.\n남은시간 :  20시간");

    // The service holds the item for twenty hours to the second.
    Network::SocketLocal* service = Network::SocketLocal::getInstance();
    for (int64_t later : {int64_t(72000 - 1), int64_t(72000)}) {
        platform::setNow(kNow + later);
        service->member_consume_item();
        engine::runFrames(2);
        EXPECT_EQ(Data::InfoData::getInstance()->getDateItem(),
                  later < 72000 ? kNow + 72000 : kNow + 2 * 72000)
            << later;
    }
}

class GameVideoTest : public GameMenuTest {
protected:
    // A player whose item waits an hour while the video may charge it, back at the table.
    LayoutGame* playWaitingForTheItem() {
        if (!enterGame()) return nullptr;
        database()->setInt64("info_base", "date_item", kNow + 3600);
        database()->setInt64("info_base", "date_video", 0);
        EXPECT_TRUE(database()->saveFile());
        return play();
    }
    // Presses the item's right button and waits for the video's own screen.
    void startVideo(LayoutGame* game, const char* expectedTitle) {
        PopupItem* item = openItem(game);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->rightButton()->titleLabel()->text(), expectedTitle);
        tapAndSettle(item->rightButton());
        ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupRewardedVideo>() != nullptr; }, 30));
        engine::runFrames(10);
    }
    // Waits for the video popup to go and the table to play on.
    void untilBack(LayoutGame* game) {
        ASSERT_TRUE(runUntil([] { return popups()->topPopup() == nullptr; }, 120));
        EXPECT_TRUE(game->isTickScheduled());
    }
};

TEST_F(GameVideoTest, AVideoWatchedToTheEndChargesTheItemAtOnce) {
    TavoLib::Google::Firebase::AdMob::RewardedVideo::init();
    LayoutGame* game = playWaitingForTheItem();
    ASSERT_NE(game, nullptr);
    startVideo(game, "충전하기");
    ASSERT_TRUE(runUntil([] { return presented("reward"); }, 120));
    engine::runFrames(5);  // the charge is answered meanwhile
    EXPECT_NE(topPopupAs<Popup::PopupRewardedVideo>(), nullptr) << "the popup waits for the close";
    engine::Node* close = overlayNode("overlay-close");
    ASSERT_NE(close, nullptr);
    tapAndSettle(close);
    untilBack(game);
    EXPECT_EQ(toasts("100배 아이템 사용이 가능해졌습니다."), 1);
    EXPECT_EQ(database()->getInt64("info_base", "date_item"), kNow);
    EXPECT_EQ(database()->getInt64("info_base", "date_video"), kNow + 72000);
    // Usable at once; the charge offer waits its twenty hours.
    PopupItem* item = openItem(game);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rightButton()->titleLabel()->text(), "사용하기");
}

TEST_F(GameVideoTest, ASkippedVideoChargesNothing) {
    TavoLib::Google::Firebase::AdMob::RewardedVideo::init();
    LayoutGame* game = playWaitingForTheItem();
    ASSERT_NE(game, nullptr);
    startVideo(game, "충전하기");
    engine::Node* skip = overlayNode("overlay-close");
    ASSERT_NE(skip, nullptr);
    tapAndSettle(skip);
    untilBack(game);
    EXPECT_EQ(toasts("동영상 보기가 취소되었습니다."), 1);
    EXPECT_EQ(database()->getInt64("info_base", "date_item"), kNow + 3600);
    EXPECT_EQ(database()->getInt64("info_base", "date_video"), 0);
}

TEST_F(GameVideoTest, AVideoThatIsNotReadyReportsItsError) {
    LayoutGame* game = playWaitingForTheItem();
    ASSERT_NE(game, nullptr);
    startVideo(game, "충전하기");
    untilBack(game);
    EXPECT_EQ(toasts("동영상 초기화 오류입니다."), 1);
    EXPECT_EQ(database()->getInt64("info_base", "date_item"), kNow + 3600);
}

// A round the computer plays for the player to a win (with this seed), the help page seen before;
// unless `unattended`, the player takes over at the result.
class GameBetweenRoundsTest : public GameMenuTest {
protected:
    Popup::PopupResultWin* playToAWin(bool interstitials, bool unattended = false) {
        namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;
        RemoteConfig::init();
        RemoteConfig::setValue("show_review_cycle", "1");
        RemoteConfig::setValue("interstitial_cycle", "1");
        shell::DesktopConfig config = shell::desktopConfig();
        config.adsEnabled = interstitials;
        shell::setDesktopConfig(config);
        Data::InfoFile::getInstance()->setAboutVersion(TavoLib::Util::TavoDevice::getVersionCode());
        setSpeed(1);
        Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
        srand48(2);
        if (!play()) return nullptr;
        EXPECT_TRUE(runUntil([] { return popups()->topPopup() != nullptr; }, 3000));
        if (!unattended) Data::InfoMem::getInstance()->setAutoPlayEnabled(false);
        engine::runFrames(15);
        return topPopupAs<Popup::PopupResultWin>();
    }
    // The next round has begun once the table answers the menu again.
    bool nextRoundStarts() {
        LayoutGame* game = screen();
        if (!runUntil([game] { return !game->menuButton()->isEnabled(); }, 120)) return false;
        return runUntil([game] { return game->menuButton()->isEnabled(); }, 3000);
    }
};

TEST_F(GameBetweenRoundsTest, AfterWritingAReviewTheStoreOpensAndPlayGoesOn) {
    std::vector<std::string> opened;
    platform::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Popup::PopupResultWin* win = playToAWin(false);
    ASSERT_NE(win, nullptr);
    tapAndSettle(win->continueButton());
    engine::runFrames(15);  // the result closes, the question opens
    Popup::PopupReviewAD* review = topPopupAs<Popup::PopupReviewAD>();
    ASSERT_NE(review, nullptr);
    tapIn(review->children()[0], 390, 75);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(TavoLib::Util::TavoDevice::getPackageName()), std::string::npos);
    EXPECT_EQ(popups()->topPopup(), nullptr) << "the answered popup does not stay";
    EXPECT_TRUE(nextRoundStarts());
    EXPECT_EQ(storedGames(), 1);
    platform::setUrlOpener(nullptr);
}

TEST_F(GameBetweenRoundsTest, ALoadedInterstitialComesAfterTheReviewAndEndsInTheNextRound) {
    Popup::PopupResultWin* win = playToAWin(true);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(TavoLib::Google::Firebase::AdMob::InterstitialAd::hasAd());
    tapAndSettle(win->continueButton());
    engine::runFrames(15);  // the result closes, the question opens
    Popup::PopupReviewAD* review = topPopupAs<Popup::PopupReviewAD>();
    ASSERT_NE(review, nullptr);
    tapIn(review->children()[0], 150, 75);
    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupInterstitial>() != nullptr; }, 30));
    ASSERT_TRUE(runUntil([] { return presented("interstitial"); }, 30));
    // The house ad counts down, then its close button ends it; the popup answers half a second later.
    ASSERT_TRUE(runUntil([] { return overlayNode("overlay-close") != nullptr; }, 120));
    engine::runFrames(70);
    tapAndSettle(overlayNode("overlay-close"));
    EXPECT_TRUE(presented("close interstitial"));
    EXPECT_TRUE(nextRoundStarts());
    EXPECT_EQ(popups()->topPopup(), nullptr);
}

// Nobody may be there under auto-play: the win continues by itself and the next round follows with
// no review invitation and no house ad, though both were due.
TEST_F(GameBetweenRoundsTest, UnderAutoPlayNoInvitationAndNoAdWaitBetweenRounds) {
    Popup::PopupResultWin* win = playToAWin(true, true);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(TavoLib::Google::Firebase::AdMob::InterstitialAd::hasAd());
    EXPECT_TRUE(nextRoundStarts());
    EXPECT_EQ(storedGames(), 1);
    EXPECT_FALSE(presented("interstitial"));
    EXPECT_EQ(popups()->topPopup(), nullptr);
}

// Without "interstitials_enabled" no house ad loads for between the rounds.
TEST_F(GameBetweenRoundsTest, ByDefaultNoHouseAdComesBetweenRounds) {
    shell::DesktopConfig config = shell::desktopConfig();
    config.interstitialsEnabled = false;
    shell::setDesktopConfig(config);
    Popup::PopupResultWin* win = playToAWin(true);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(TavoLib::Google::Firebase::AdMob::InterstitialAd::hasAd());
    tapAndSettle(win->continueButton());
    engine::runFrames(15);
    Popup::PopupReviewAD* review = topPopupAs<Popup::PopupReviewAD>();
    ASSERT_NE(review, nullptr);
    tapIn(review->children()[0], 150, 75);
    EXPECT_TRUE(nextRoundStarts());
    EXPECT_FALSE(presented("interstitial"));
}

// The opponent chosen in the menu is stored at once and sits down at the next game the screen starts: the
// screen asks the service for it and seats the level the answer names.
TEST_F(GameMenuTest, TheOpponentChosenInTheMenuSitsDownInTheNextGame) {
    LayoutGame* game = play();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(Matgo_AI::getAI(), AI_MASTER) << "the service's own choice first";
    tapAndSettle(game->menuButton());
    PopupMenu* menu = topPopupAs<PopupMenu>();
    ASSERT_NE(menu, nullptr);
    for (int press = 0; press < 3; ++press) tapIn(menu->background(), 268, 745);
    EXPECT_EQ(storedSettings().getOpponent(), 3);
    tapIn(menu->background(), 536 - 38, 850 - 40);
    ASSERT_EQ(popups()->topPopup(), nullptr);

    Manager::LayoutManager::getInstance()->replaceLayout(LayoutGame::create());
    ASSERT_TRUE(runUntil([] { return Matgo_AI::getAI() == AI_MASTER; }, 30));
    EXPECT_EQ(core()->seatLevels[1], AI_MASTER);
}

// The popups over a drawn table, saved for a look when MATGO_SCREENSHOT_DIR names a folder.
class GameMenuLookTest : public GameVideoTest {
protected:
    bool drawing() const override { return true; }
};

TEST_F(GameMenuLookTest, TheMenuAndTheItemOverTheTable) {
    TavoLib::Google::Firebase::AdMob::RewardedVideo::init();
    LayoutGame* game = playWaitingForTheItem();
    ASSERT_NE(game, nullptr);
    engine::runFrames(240);  // the toast fades
    tapAndSettle(game->menuButton());
    ASSERT_NE(topPopupAs<PopupMenu>(), nullptr);
    screenshot("game_menu.png");
    engine::keyBack();
    engine::runFrames(15);
    PopupItem* item = openItem(game);
    ASSERT_NE(item, nullptr);
    screenshot("game_item.png");
    tapAndSettle(item->rightButton());
    ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupRewardedVideo>() != nullptr; }, 30));
    engine::runFrames(2);
    screenshot("game_video_wait.png");
    engine::runFrames(10);
    screenshot("game_video_house_ad.png");
    EXPECT_TRUE(presented("rewarded video"));
}

}  // namespace
}  // namespace gametest
