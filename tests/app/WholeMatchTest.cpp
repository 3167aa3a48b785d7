// A whole match from a fresh folder, through the real screens of the application: once by keys
// alone and once by the mouse alone, from the title through sign-in, start, two rounds and their
// results, to leaving; and the window's close at the table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/CoreMatgo.h"
#include "data/InfoFile.h"
#include "engine/Engine.h"
#include "layout/game/LayoutGame.h"
#include "layout/title/LayoutTitle.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "platform/Paths.h"
#include "popup/PopupBase.h"
#include "popup/PopupCommon.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupGameQuestion.h"
#include "popup/PopupResultLose.h"
#include "popup/PopupResultNagari.h"
#include "popup/PopupResultWin.h"
#include "service/LocalDB.h"
#include "tests/app/AppTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SharedState.h"

namespace {

using engine::Widget;
using Layout::Game::LayoutGame;
using Layout::Title::LayoutTitle;
using B = LayoutTitle::ButtonId;

constexpr int kRounds = 2;

template <class T>
T* mainLayoutAs() {
    return dynamic_cast<T*>(Manager::LayoutManager::getInstance()->mainLayout());
}

Manager::PopupManager* host() {
    return Manager::PopupManager::getInstance();
}

int storedGames() {
    const Network::LocalDB* db = Network::LocalDB::getInstance();
    return db->getInt("info_player", "win") + db->getInt("info_player", "lose") +
           db->getInt("info_player", "draw");
}

void screenshot(const std::string& name) {
    if (const char* dir = std::getenv("MATGO_SCREENSHOT_DIR"))
        engine::screenshot(std::string(dir) + "/" + name);
}

class WholeMatchTest : public testsupport::FreshStateTest {
protected:
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        dir = dataDir;  // its configuration folder holds no platform.json: the desktop's defaults
        stage.headless = true;
    }
    void resetSharedState() override {
        apptest::resetApplication();
    }

    // Launches the game at the fastest speed.
    void launch(bool drawing) {
        stage.drawing = drawing;
        ASSERT_TRUE(App::startApplication(stage, 11).onLaunch());
        Data::InfoFile::getInstance()->setSpeed(1);
    }

    // How one person's hands reach a widget or a hand card: by keys or by the mouse.
    struct Hands {
        std::function<void(const engine::KeyFocus&, Widget*)> press;
        std::function<void(LayoutGame*)> playFirstCard;
    };
    static Hands keyboard() {
        return {[](const engine::KeyFocus& focus, Widget* target) {
                    // Tab until the frame is on the target (the first key of a screen shows it).
                    for (int i = 0; i < 16; ++i) {
                        if (focus.focused() == target && focus.marker() && focus.marker()->parent() == target)
                            break;
                        engine::keyPress(engine::Key::Tab);
                        engine::runFrames(1);
                    }
                    EXPECT_EQ(focus.focused(), target);
                    engine::keyPress(engine::Key::Enter);
                },
                [](LayoutGame* game) {
                    // The key of the first place that holds a card: places keep their cards, so
                    // the first may be empty.
                    int first = LayoutGame::HAND_PLACES;
                    for (int i = 0; i < LayoutGame::HAND_PLACES; ++i)
                        if (game->handArea(i)->isVisible()) first = std::min(first, game->handPlace(i));
                    if (first < LayoutGame::HAND_PLACES)
                        engine::keyPress(engine::digitKey(Layout::Game::handPlaceKey(first)));
                }};
    }
    static Hands mouse() {
        auto tapCentre = [](Widget* target) {
            const engine::Size size = target->contentSize();
            const engine::Vec2 at = target->toWorld({size.width / 2, size.height / 2});
            engine::tap(at.x, at.y);
        };
        return {[tapCentre](const engine::KeyFocus&, Widget* target) { tapCentre(target); },
                [tapCentre](LayoutGame* game) {
                    for (int i = 0; i < LayoutGame::HAND_PLACES; ++i) {
                        if (game->handArea(i)->isVisible() && game->handArea(i)->takesClicks()) {
                            tapCentre(game->handArea(i));
                            return;
                        }
                    }
                }};
    }

    static bool playerToPlay(LayoutGame* game) {
        const Core::Gostop::S_EVENT* head = Core::Gostop::CoreMatgo::getInstance()->getEventMessage(0);
        return head && head->kind == Core::Gostop::EVENT_REQUEST &&
               head->type == Core::Gostop::REQUEST_HAND_CARD &&
               head->user == Core::Gostop::CoreMatgo::getInstance()->chairs[0].userId &&
               game->isTickScheduled() && host()->popups().empty();
    }

    // Plays from the title to the title again: sign in with the local profile, start, play the
    // first card shown at every turn, take the first answer of every question, 계속 after the first
    // result and 그만 after the last. Returns false when it stalls.
    bool playMatch(const Hands& hands) {
        int results = 0;
        bool started = false;
        engine::Node* seen = nullptr;  // the top popup, since the frame `seenAt`
        int seenAt = 0;
        engine::Node* handled = nullptr;
        int handledAt = 0;
        for (int frame = 0; frame < 60000; ++frame) {
            engine::runFrames(1);
            engine::Node* top = host()->topPopup();
            if (top != seen) {
                seen = top;
                seenAt = frame;
            }
            if (auto* title = mainLayoutAs<LayoutTitle>(); title && host()->popups().empty()) {
                if (results >= kRounds) return true;
                Widget* next = title->button(B::PlayGame)->takesClicks() ? title->button(B::PlayGame)
                               : title->button(B::GoogleSignIn)->takesClicks()
                                   ? title->button(B::GoogleSignIn)
                                   : nullptr;
                if (next && !started && frame - handledAt > 30) {
                    if (next == title->button(B::PlayGame)) {
                        screenshot(std::string("match_title_") + tag + ".png");
                        started = true;
                    }
                    hands.press(title->focus(), next);
                    handledAt = frame;
                }
                continue;
            }
            // A popup once it has grown to its size; again if an answer did not take.
            auto* popup = dynamic_cast<Popup::PopupBase*>(top);
            if (popup && frame - seenAt > 20 && (top != handled || frame - handledAt > 240)) {
                handled = top;
                handledAt = frame;
                Widget* target = nullptr;
                if (auto* win = dynamic_cast<Popup::PopupResultWin*>(popup)) {
                    target = ++results < kRounds ? win->continueButton() : win->stopButton();
                    screenshot(std::string("match_result_") + tag + ".png");
                } else if (auto* lose = dynamic_cast<Popup::PopupResultLose*>(popup)) {
                    target = ++results < kRounds ? lose->continueButton() : lose->stopButton();
                    screenshot(std::string("match_result_") + tag + ".png");
                } else if (dynamic_cast<Popup::PopupResultNagari*>(popup)) {
                    ++results;                             // it goes on by itself
                    if (results >= kRounds) return false;  // this seed brings no Nagari
                    continue;
                } else {
                    // The help page of a first run, the questions: the first answer.
                    std::vector<Widget*> buttons = engine::focusableWidgetsOf(popup);
                    if (!buttons.empty()) target = buttons.front();
                }
                if (target) hands.press(popup->focus(), target);
                continue;
            }
            if (auto* game = mainLayoutAs<LayoutGame>();
                game && playerToPlay(game) && frame - handledAt > 5) {
                hands.playFirstCard(game);
                handledAt = frame;
            }
        }
        return false;
    }

    std::string dir;
    std::string tag;
    engine::StageOptions stage;
};

TEST_F(WholeMatchTest, ByKeysAlone) {
    tag = "keys";
    launch(true);
    ASSERT_TRUE(playMatch(keyboard())) << Core::Gostop::CoreMatgo::getInstance()->toString();
    EXPECT_EQ(storedGames(), kRounds);
    EXPECT_TRUE(engine::fileExists(dir + "profile.json")) << "signed in with the local profile";
    // Leaving: the back key on the title asks, Tab reaches 확인, Enter quits. (Keys wait for the
    // title's own sign-in: input is off while the service answers.)
    LayoutTitle* title = mainLayoutAs<LayoutTitle>();
    ASSERT_NE(title, nullptr);
    for (int i = 0; i < 300 && !title->button(B::PlayGame)->takesClicks(); ++i) engine::runFrames(1);
    engine::keyBack();
    engine::runFrames(20);
    auto* ask = dynamic_cast<Popup::PopupCommon*>(host()->topPopup());
    ASSERT_NE(ask, nullptr);
    screenshot("match_quit_question.png");
    EXPECT_FALSE(engine::isQuitting());
    keyboard().press(ask->focus(), ask->buttons()[1].get());
    engine::runFrames(1);
    EXPECT_TRUE(engine::isQuitting());
}

TEST_F(WholeMatchTest, ByTheMouseAlone) {
    tag = "mouse";
    launch(true);
    ASSERT_TRUE(playMatch(mouse())) << Core::Gostop::CoreMatgo::getInstance()->toString();
    EXPECT_EQ(storedGames(), kRounds);
    EXPECT_TRUE(engine::fileExists(dir + "profile.json"));
    // Leaving: the window's close button quits the title at once.
    engine::closeWindowByUser();
    engine::runFrames(1);
    EXPECT_TRUE(engine::isQuitting());
}

// At the table the window's close asks the exit question first, and a second close quits.
TEST_F(WholeMatchTest, ClosingTheWindowMidRoundAsksFirstAndASecondCloseQuits) {
    tag = "close";
    launch(true);
    LayoutGame* game = nullptr;
    for (int frame = 0; frame < 6000 && !game; ++frame) {
        engine::runFrames(1);
        auto* title = mainLayoutAs<LayoutTitle>();
        if (title && title->button(B::GuestSignIn)->takesClicks()) title->button(B::GuestSignIn)->click();
        if (title && title->button(B::PlayGame)->takesClicks()) title->button(B::PlayGame)->click();
        if (engine::Node* help = host()->topPopup())  // the help page of a first run
            for (Widget* button : engine::focusableWidgetsOf(help)) button->click();
        auto* table = mainLayoutAs<LayoutGame>();
        if (table && playerToPlay(table)) game = table;
    }
    ASSERT_NE(game, nullptr);
    engine::closeWindowByUser();
    engine::runFrames(20);
    EXPECT_FALSE(engine::isQuitting());
    EXPECT_NE(dynamic_cast<Popup::PopupGameQExit*>(host()->topPopup()), nullptr);
    EXPECT_FALSE(game->isTickScheduled());
    engine::closeWindowByUser();
    engine::runFrames(1);
    EXPECT_TRUE(engine::isQuitting());
}

}  // namespace
