// The table played from a desktop: number keys on the hand, Enter on the questions, the mouse
// pointer over a playable card, and a click after the window was resized.
#include <algorithm>
#include <string>
#include <vector>

#include "popup/PopupDetailCard.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupGameQuestion.h"
#include "popup/PopupItem.h"
#include "popup/PopupMenu.h"
#include "popup/PopupResultNagari.h"
#include "popup/PopupResultScore.h"
#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

using namespace Core::Gostop;

// Four Januaries (Chongtong), three Februaries (Shake) and a March onto two Marches (a choice).
const DealPlan kQuestionsDeal{.floor = {10, 11, 21, 25, 29, 37, 41, 45},
                              .starter = {1, 2, 3, 4, 5, 6, 7, 9, 13, 17},
                              .other = {14, 15, 16, 18, 19, 20, 22, 23, 24, 26},
                              .draws = {27, 30, 33, 34}};

class KeyboardPlayTest : public GameScreenTest {
protected:
    // The game on a stacked deal that the player starts.
    LayoutGame* enterWithDeal() {
        LayoutGame* game = enterGame();
        unsigned char deck[DECK_SIZE];
        EXPECT_TRUE(stackDeck(kQuestionsDeal, deck));
        EXPECT_TRUE(core()->setStackedDeck(deck));
        core()->board.turn = 0;
        return game;
    }
    // Past the Chongtong question of the deal (its right button plays on) to the player's turn.
    bool reachFirstTurn() {
        if (!enterWithDeal()) return false;
        if (!runUntil([] { return topPopupAs<Popup::PopupGameQuestion>() != nullptr; }, 3000)) return false;
        engine::runFrames(20);
        tapNode(topPopupAs<Popup::PopupGameQuestion>()->answerButton(1));
        return runUntil(playerToPlay, 3000);
    }
    static bool playerToPlay() {
        S_EVENT* head = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
        return head && head->user == core()->chairs[0].userId && screen()->handArea(0)->isTouchEnabled() &&
               screen()->isTickScheduled() && popups()->popups().empty();
    }
    // The hand positions shown, in the order of their places (upper row first, each from the left).
    static std::vector<int> positionsByPlace() {
        std::vector<int> shown;
        for (int i = 0; i < LayoutGame::HAND_PLACES; ++i)
            if (screen()->handArea(i)->isVisible()) shown.push_back(i);
        std::sort(shown.begin(), shown.end(),
                  [](int a, int b) { return screen()->handPlace(a) < screen()->handPlace(b); });
        return shown;
    }
    // The number the badge of hand position i shows, or -1 with none shown.
    static int badgeDigit(int i) {
        engine::Panel* badge = screen()->keyBadge(i);
        auto* digit = badge ? dynamic_cast<engine::Label*>(badge->childByName("digit")) : nullptr;
        return badge && badge->isVisible() && digit ? std::stoi(digit->text()) : -1;
    }
    static int handCount() { return core()->chairs[0].hand.getCount(); }
    // The card at the hand's place `place` (the key's), or CARD_NONE where none lies.
    static unsigned char cardShownAt(int place) {
        for (int i = 0; i < LayoutGame::HAND_PLACES; ++i)
            if (screen()->handArea(i)->isVisible() && screen()->handPlace(i) == place)
                return core()->chairs[0].hand.getCard(static_cast<unsigned char>(i));
        return Core::Gostop::CARD_NONE;
    }
    static int copiesInHand(unsigned char card) {
        int copies = 0;
        for (int i = 0; i < LayoutGame::HAND_PLACES; ++i)
            copies += core()->chairs[0].hand.getCard(static_cast<unsigned char>(i)) == card;
        return copies;
    }
};

TEST_F(KeyboardPlayTest, ARoundPlayedWithTheKeyboardAloneIsStoredAndKeysWaitWhereTapsWait) {
    setSpeed(1);
    ASSERT_NE(enterWithDeal(), nullptr);
    int played = 0;
    bool triedOutOfTurn = false;
    ASSERT_TRUE(runUntil(
        [&] {
            if (topPopupAs<Popup::PopupResultScore>() || topPopupAs<Popup::PopupResultNagari>()) return true;
            if (auto* question = topPopupAs<Popup::PopupGameQuestion>()) {
                engine::runFrames(20);
                // The number keys answer no question: the hand stays as it is under the popup.
                const int before = handCount();
                engine::keyPress(engine::digitKey(1));
                engine::runFrames(4);
                EXPECT_EQ(handCount(), before);
                EXPECT_EQ(topPopupAs<Popup::PopupGameQuestion>(), question);
                // The right button: Chongtong and Go play on, so the round runs its length.
                engine::keyPress(engine::Key::Right);
                engine::keyPress(engine::Key::Enter);
                engine::runFrames(1);
            } else if (playerToPlay()) {
                // Keys 1..5 play the upper row's places, 6..9 and 0 the lower row's; each card shows its
                // key once the keyboard has been used.
                const std::vector<int> shown = positionsByPlace();
                const int pos = shown[size_t(played) % shown.size()];
                const unsigned char card = core()->chairs[0].hand.getCard(static_cast<unsigned char>(pos));
                const int copies = copiesInHand(card);  // bomb dummies come two or three at once
                const int key = Layout::Game::handPlaceKey(screen()->handPlace(pos));
                if (played > 0) {
                    EXPECT_EQ(badgeDigit(pos), key) << int(card);
                }
                engine::keyPress(engine::digitKey(key));
                // The card goes, or asks first (a shake or a bomb) and goes after the answer.
                EXPECT_TRUE(runUntil(
                    [&] {
                        return copiesInHand(card) < copies ||
                               topPopupAs<Popup::PopupGameQuestion>() != nullptr;
                    },
                    30))
                    << int(card) << "\n"
                    << core()->toString();
                ++played;
            } else if (!triedOutOfTurn && headIs(EVENT_REQUEST, REQUEST_HAND_CARD) &&
                       core()->board.turn == 1) {
                triedOutOfTurn = true;
                const int before = handCount();
                engine::keyPress(engine::digitKey(1));
                engine::runFrames(4);
                EXPECT_EQ(handCount(), before);
                // Unlike a tap there, which the table takes for the card detail.
                EXPECT_TRUE(popups()->popups().empty());
            }
            return false;
        },
        20000))
        << core()->toString();
    EXPECT_GE(played, 5);
    EXPECT_TRUE(triedOutOfTurn);
    EXPECT_EQ(storedGames(), 1);
}

// Each turn the highest number key not yet pressed that has a card (0 is the tenth, on a full
// hand), round after round by Enter on the result, until every key from 1 to 0 has played the
// card shown at its place.
TEST_F(KeyboardPlayTest, EveryNumberKeyPlaysTheCardShownAtItsPlace) {
    setSpeed(1);
    ASSERT_NE(enterWithDeal(), nullptr);
    std::vector<int> unpressed = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};  // 0 is the tenth place
    int rounds = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (unpressed.empty()) return true;
            if (topPopupAs<Popup::PopupResultScore>() || topPopupAs<Popup::PopupResultNagari>()) {
                engine::runFrames(20);
                engine::keyPress(engine::Key::Enter);  // 계속 is framed; the Nagari goes on
                ++rounds;
                engine::runFrames(1);
            } else if (topPopupAs<Popup::PopupGameQuestion>()) {
                engine::runFrames(20);
                engine::keyPress(engine::Key::Right);
                engine::keyPress(engine::Key::Enter);
                engine::runFrames(1);
            } else if (playerToPlay()) {
                auto fits = [](int digit) {
                    return cardShownAt(digit == 0 ? 9 : digit - 1) != Core::Gostop::CARD_NONE;
                };
                auto next = std::find_if(unpressed.begin(), unpressed.end(), fits);
                const int digit = next != unpressed.end() ? *next : 1;
                if (next != unpressed.end()) unpressed.erase(next);
                const unsigned char card = cardShownAt(digit == 0 ? 9 : digit - 1);
                const int copies = copiesInHand(card);
                engine::keyPress(engine::digitKey(digit));
                EXPECT_TRUE(runUntil(
                    [&] {
                        return copiesInHand(card) < copies ||
                               topPopupAs<Popup::PopupGameQuestion>() != nullptr;
                    },
                    30))
                    << "key " << digit << " card " << int(card) << "\n"
                    << core()->toString();
            }
            return false;
        },
        60000))
        << core()->toString();
    EXPECT_TRUE(unpressed.empty());
    EXPECT_EQ(storedGames(), rounds);
}

// Tab shows a frame on the table's buttons (hidden until then), walks past a button that is off,
// and Enter presses the framed one; D opens the captured cards and Enter closes them.
TEST_F(KeyboardPlayTest, TabFramesTheTableButtonsAndDShowsTheCapturedCards) {
    ASSERT_TRUE(reachFirstTurn()) << core()->toString();
    LayoutGame* game = screen();
    EXPECT_TRUE(game->focus().marker() == nullptr || game->focus().marker()->parent() == nullptr);
    engine::keyPress(engine::Key::Tab);
    engine::runFrames(1);
    ASSERT_NE(game->focus().marker(), nullptr);
    EXPECT_EQ(game->focus().marker()->parent(), game->menuButton());
    engine::keyPress(engine::Key::Tab);
    engine::keyPress(engine::Key::Tab);
    engine::runFrames(1);
    EXPECT_EQ(game->focus().marker()->parent(), game->itemButton());
    screenshot("table_focus_item.png");
    engine::keyPress(engine::Key::Enter);
    EXPECT_TRUE(runUntil([] { return topPopupAs<Popup::PopupItem>() != nullptr; }, 5));
    engine::runFrames(20);
    engine::keyBack();
    EXPECT_TRUE(runUntil([] { return popups()->popups().empty(); }, 30));

    engine::keyPress(engine::letterKey('d'));
    EXPECT_TRUE(runUntil([] { return topPopupAs<Popup::PopupDetailCard>() != nullptr; }, 5));
    engine::runFrames(20);
    engine::keyPress(engine::Key::Enter);
    EXPECT_TRUE(runUntil([] { return popups()->popups().empty(); }, 30));
    EXPECT_TRUE(runUntil(playerToPlay, 30));

    // Off (the item is used), the item button takes no key and no click, and neither reaches the
    // table behind it, whose click would open the captured cards.
    Network::SocketLocal::getInstance()->member_consume_item();
    ASSERT_TRUE(runUntil([game] { return game->isItemUsed(); }, 10));
    ASSERT_FALSE(game->itemButton()->isEnabled());
    ASSERT_TRUE(runUntil(playerToPlay, 300));
    tapNode(game->itemButton());
    engine::runFrames(3);
    EXPECT_TRUE(popups()->popups().empty());
    engine::keyPress(engine::Key::BackTab);  // from the item, off now, back to auto-play
    engine::runFrames(1);
    EXPECT_EQ(game->focus().marker()->parent(), game->autoPlayButton());
    engine::keyPress(engine::Key::Tab);
    engine::runFrames(1);
    EXPECT_EQ(game->focus().marker()->parent(), game->menuButton());
    EXPECT_TRUE(popups()->popups().empty());
}

// The window's close at the table: over the table, or in place of the menu, it asks the exit
// question and play waits; a "no" plays on where it stood; with the question up it lets the game end.
TEST_F(KeyboardPlayTest, TheWindowsCloseAsksTheExitQuestionFirst) {
    ASSERT_TRUE(reachFirstTurn()) << core()->toString();
    LayoutGame* game = screen();
    for (bool overMenu : {false, true}) {
        SCOPED_TRACE(overMenu);
        if (overMenu) {
            engine::keyBack();
            ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupMenu>() != nullptr; }, 5));
            engine::runFrames(15);
        }
        EXPECT_FALSE(game->onWindowClose());
        ASSERT_TRUE(runUntil([] { return topPopupAs<Popup::PopupGameQExit>() != nullptr; }, 30));
        EXPECT_EQ(popups()->popups().size(), 1u);
        EXPECT_FALSE(game->isTickScheduled());
        EXPECT_TRUE(game->onWindowClose()) << "the second close";
        engine::runFrames(15);
        engine::keyPress(engine::Key::Enter);  // 아니요 is framed
        EXPECT_TRUE(runUntil([] { return popups()->popups().empty(); }, 30));
        EXPECT_TRUE(game->isTickScheduled());
        EXPECT_TRUE(playerToPlay());
    }
}

TEST_F(KeyboardPlayTest, AKeyTogglesAutoPlayAsItsButtonDoes) {
    ASSERT_TRUE(reachFirstTurn()) << core()->toString();
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    EXPECT_FALSE(memory->isAutoPlayEnabled());
    // The key touches the button in the next frame, as a finger there would.
    engine::keyPress(engine::letterKey('a'));
    engine::runFrames(2);
    EXPECT_TRUE(memory->isAutoPlayEnabled());
    EXPECT_TRUE(screen()->autoPlayLamp()->isVisible());
    engine::keyPress(engine::letterKey('A'));
    engine::runFrames(2);
    EXPECT_FALSE(memory->isAutoPlayEnabled());
    EXPECT_TRUE(playerToPlay());
}

TEST_F(KeyboardPlayTest, APlayableCardUnderTheMouseLiftsAndSettlesWhenThePointerGoes) {
    ASSERT_TRUE(reachFirstTurn()) << core()->toString();
    LayoutGame* game = screen();
    engine::Panel* area = game->handArea(2);
    ASSERT_TRUE(area->isVisible());
    engine::Sprite* sprite = game->cardSprite(core()->chairs[0].hand.getCard(2), 0, 2);
    const float rest = sprite->position().y;
    // Taps (a touch screen) never lift anything.
    const engine::Vec2 middle = area->toWorld({70, 109});
    engine::touchDown(3, middle.x, middle.y);
    engine::runFrames(1);
    EXPECT_EQ(sprite->position().y, rest);
    engine::touchMove(3, 0, 0);
    engine::touchUp(3, 0, 0);
    engine::hoverAt(middle.x, middle.y);
    engine::runFrames(1);
    EXPECT_TRUE(area->isHovered());
    EXPECT_GT(sprite->position().y, rest);
    screenshot("table_hovered_card.png");
    engine::hoverAt(360, 700);
    engine::runFrames(1);
    EXPECT_FALSE(area->isHovered());
    EXPECT_EQ(sprite->position().y, rest);
    EXPECT_EQ(handCount(), 10);
}

TEST_F(KeyboardPlayTest, AfterAResizeAClickOnACardPlaysThatCard) {
    ASSERT_TRUE(reachFirstTurn()) << core()->toString();
    // A square window: the canvas is letterboxed at 1000 / 1280 of its size, bars left and right.
    engine::resizeWindow(1000, 1000);
    engine::runFrames(1);
    ASSERT_EQ(engine::drawableSize(), (engine::Size{1000, 1000}));
    const float scale = 1000.0f / 1280.0f;
    const float left = (1000 - 720 * scale) / 2;
    engine::Panel* area = screen()->handArea(7);
    ASSERT_TRUE(area->isVisible());
    const unsigned char card = core()->chairs[0].hand.getCard(7);
    const engine::Vec2 middle = area->toWorld({70, 109});
    engine::clickWindowAt(int(left + middle.x * scale), int((1280 - middle.y) * scale));
    EXPECT_TRUE(runUntil([&] { return !core()->chairs[0].hand.hasCard(card); }, 30)) << int(card) << "\n"
                                                                                     << core()->toString();
}

}  // namespace
}  // namespace gametest
