/*
 * Drives the settings menu by taps and keys and compares three places: the settings in memory, the
 * settings read back from the file, and the buttons the menu shows. A sound, vibration or speed
 * change is in memory at once and in the file after the menu closes, while the opponent row writes
 * each choice straight away. Codes the menu reports collect in `answers`. The menus are opened so
 * that an answer does not take them away, which lets a test go on looking at them. The rating
 * sheet's text layout is checked here as well.
 */
#include <gtest/gtest.h>

#include "popup/PopupAbout.h"
#include "popup/PopupGRAC.h"
#include "popup/PopupMenu.h"
#include "tests/popup/PopupFlowSupport.h"

using Popup::PopupMenu;

namespace {

// Half of 536, the width from which the close mark's place is counted. The rows lie 90 apart, from
// 745 for the opponent down to 115 for leaving, so a tap picks its row by y alone.
constexpr float kRowX = 268;

class PopupMenuTest : public popuptest::PopupFlowTest {
protected:
    // An answer leaves the menu on the host, because the colour row answers and the menu has to
    // stay open.
    PopupMenu* openMenu(bool colourEnabled = true) {
        return open(PopupMenu::create(colourEnabled), nullptr, /*keepOpen=*/true);
    }
    // The one visible button at a row of the menu.
    static int visibleAt(const std::array<engine::Button*, 5>& buttons) {
        // Strings the places of the visible buttons together as digits: the third alone gives 3,
        // the third and fourth give 34, none gives 0. A comparison with one digit therefore also
        // fails when two pictures overlap.
        int shown = 0;
        for (size_t k = 0; k < buttons.size(); ++k)
            if (buttons[k]->isVisible()) shown = shown * 10 + int(k + 1);
        return shown;
    }
    static int shownSpeed(PopupMenu* menu) {
        return visibleAt({menu->speedButton(1), menu->speedButton(2), menu->speedButton(3),
                          menu->speedButton(4), menu->speedButton(5)});
    }
    Data::InfoFile* settings() { return Data::InfoFile::getInstance(); }
};

TEST_F(PopupMenuTest, SoundAndVibrationFlipShowTheirStateAndReachTheFileOnClose) {
    ASSERT_TRUE(settings()->isSoundsEnabled());
    ASSERT_FALSE(settings()->isVibrationEnabled());
    PopupMenu* menu = openMenu();
    // Each state has its own button at the same place, and exactly one of the two is visible.
    EXPECT_TRUE(menu->soundButton(true)->isVisible());
    EXPECT_FALSE(menu->soundButton(false)->isVisible());

    tapAt(menu->background(), kRowX, 655);
    EXPECT_FALSE(settings()->isSoundsEnabled());
    EXPECT_EQ(audio.volumes, (std::vector<float>{0.0f}));
    EXPECT_TRUE(menu->soundButton(false)->isVisible());
    EXPECT_FALSE(menu->soundButton(true)->isVisible());
    tapAt(menu->background(), kRowX, 655);
    tapAt(menu->background(), kRowX, 655);
    // Off, on, off: three taps leave the sound off, which differs from the file and makes the save
    // on closing visible.
    EXPECT_EQ(audio.volumes, (std::vector<float>{0.0f, 0.7f, 0.0f}));

    tapAt(menu->background(), kRowX, 565);
    EXPECT_TRUE(settings()->isVibrationEnabled());
    EXPECT_TRUE(menu->vibrationButton(true)->isVisible());
    EXPECT_FALSE(menu->vibrationButton(false)->isVisible());
    EXPECT_TRUE(answers.empty()) << "settings never close the menu";

    // Nothing is written until the menu closes.
    EXPECT_TRUE(storedSettings()->isSoundsEnabled());
    tapAt(menu->background(), 536 - 38, 850 - 40);
    EXPECT_EQ(answers, (std::vector<int>{PopupMenu::RESULT_CLOSE}));
    auto stored = storedSettings();
    EXPECT_FALSE(stored->isSoundsEnabled());
    EXPECT_TRUE(stored->isVibrationEnabled());
}

TEST_F(PopupMenuTest, SpeedGoesRoundInFivePressesAndAStrayValueGoesToFour) {
    struct Case {
        int start;
        std::vector<int> presses;  // the setting after each press
        int shownAtStart;
    };
    // A value outside 1 to 5 is shown as 3, and the first press goes on from there: 9 and 0 both
    // become 4.
    const Case cases[] = {
        {3, {4, 5, 1, 2, 3}, 3},
        {1, {2, 3, 4, 5, 1}, 1},
        {9, {4, 5, 1}, 3},
        {0, {4}, 3},
    };
    for (const Case& c : cases) {
        settings()->setSpeed(c.start);
        PopupMenu* menu = openMenu();
        EXPECT_EQ(shownSpeed(menu), c.shownAtStart) << c.start;
        for (int expected : c.presses) {
            tapAt(menu->background(), kRowX, 475);
            EXPECT_EQ(settings()->getSpeed(), expected) << "from " << c.start;
            EXPECT_EQ(shownSpeed(menu), expected);
        }
        // Closing with the back key writes the file, so the stored speed is that of the last
        // press.
        back();
        runAnimation();
        EXPECT_EQ(storedSettings()->getSpeed(), c.presses.back());
    }
}

TEST_F(PopupMenuTest, TableColourAnswersEveryPressAndStaysOpen) {
    settings()->setColor(3);
    PopupMenu* menu = openMenu();
    for (int expected : {4, 1, 2, 3}) {
        tapAt(menu->background(), kRowX, 385);
        EXPECT_EQ(settings()->getColor(), expected);
    }
    // Parentheses make four copies of the code; with braces the list would be the two numbers 4
    // and RESULT_COLOR.
    EXPECT_EQ(answers, (std::vector<int>(4, PopupMenu::RESULT_COLOR)));
    EXPECT_TRUE(menu->isAcceptingInput());
    EXPECT_TRUE(host->isOpen(menu));
}

// By keyboard: the frame starts on the top row, the opponent, and stays on each switch as its picture
// flips; Down walks the rows (past the colour row while it is off), and Shift-Tab from the sound row
// passes the opponent row on its way to the close mark.
TEST_F(PopupMenuTest, TheKeyboardWalksTheRowsAndStaysOnASwitchAsItFlips) {
    PopupMenu* menu = openMenu(false);
    // The frame is a child of the button it surrounds, so its parent tells where the focus is.
    auto framed = [menu] { return menu->focus().marker() ? menu->focus().marker()->parent() : nullptr; };
    EXPECT_EQ(framed(), menu->opponentChoice().button(0));
    // Each key starts from where the one before left the frame. Flipping a switch hides one button
    // and shows another, so after Enter the frame has to hang on the new one, as from
    // speedButton(3) to speedButton(4).
    const struct {
        engine::Key key;
        engine::Node* framed;
    } steps[] = {
        {engine::Key::Enter, menu->opponentChoice().button(1)},
        {engine::Key::Down, menu->soundButton(true)},
        {engine::Key::Enter, menu->soundButton(false)},
        {engine::Key::Space, menu->soundButton(true)},
        {engine::Key::Down, menu->vibrationButton(false)},
        {engine::Key::Enter, menu->vibrationButton(true)},
        {engine::Key::Down, menu->speedButton(3)},
        {engine::Key::Enter, menu->speedButton(4)},
        {engine::Key::Down, nullptr},  // the colour row is off: the help row
    };
    for (const auto& step : steps) {
        engine::keyPress(step.key);
        engine::runFrames(1);
        // A null entry means the place is not compared here; after the loop it is checked only for
        // not being the colour row.
        if (step.framed) {
            EXPECT_EQ(framed(), step.framed) << int(step.key);
        }
    }
    EXPECT_NE(framed(), menu->colorButton());
    EXPECT_TRUE(settings()->isVibrationEnabled());
    EXPECT_EQ(settings()->getSpeed(), 4);
    EXPECT_EQ(settings()->getOpponent(), 1);
    // From the help row up over speed and vibration; the colour row is passed over this way too.
    for (int i = 0; i < 3; ++i) engine::keyPress(engine::Key::Up);  // to the sound row
    engine::keyPress(engine::Key::BackTab);
    engine::runFrames(1);
    EXPECT_EQ(framed(), menu->opponentChoice().button(settings()->getOpponent()));
    // Backwards from the top row lies the close mark, and Enter on it gives the one answer.
    engine::keyPress(engine::Key::BackTab);
    engine::keyPress(engine::Key::Enter);
    engine::runFrames(1);
    EXPECT_EQ(answers, (std::vector<int>{PopupMenu::RESULT_CLOSE}));
}

TEST_F(PopupMenuTest, ColourRingKeepsValuesOutsideItsRange) {
    // 1 to 4 go round, 5 goes back to 1, and 0, 6 and -1 come back unchanged.
    const int cases[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}, {0, 0}, {6, 6}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(PopupMenu::nextColor(c[0]), c[1]) << c[0];
}

TEST_F(PopupMenuTest, ADisabledColourButtonDoesNotAnswer) {
    settings()->setColor(2);
    PopupMenu* menu = openMenu(false);
    tapAt(menu->background(), kRowX, 385);
    EXPECT_EQ(settings()->getColor(), 2);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(menu->colorButton()->isEnabled());
}

// Every cell's text keeps clear of the line between the columns, the longest label included.
TEST_F(PopupMenuTest, TheRatingSheetsTextsStayInsideTheirCells) {
    Popup::PopupGRAC* sheet = open(Popup::PopupGRAC::create(), nullptr, /*keepOpen=*/true);
    ASSERT_NE(sheet, nullptr);
    engine::Node* background = nullptr;
    for (engine::Node* child : sheet->children())
        if (dynamic_cast<engine::NineSliceSprite*>(child)) background = child;
    ASSERT_NE(background, nullptr);
    int labels = 0, values = 0;
    for (engine::Node* child : background->children()) {
        auto* text = dynamic_cast<engine::Label*>(child);
        if (!text) continue;
        const engine::Rect box = text->boundingBox();
        // Each text is looked up among the rows, which tells its column: a label has to end at
        // least 8 points before the line, a value has to start at least 8 points after it.
        for (int k = 0; k < Popup::PopupGRAC::kRowCount; ++k) {
            SCOPED_TRACE(text->text());
            if (text->text() == Popup::PopupGRAC::rows()[k].label) {
                ++labels;
                EXPECT_LE(box.x + box.width, Popup::PopupGRAC::kColumnLineX - 8);
            } else if (text->text() == Popup::PopupGRAC::rows()[k].value) {
                ++values;
                EXPECT_GE(box.x, Popup::PopupGRAC::kColumnLineX + 8);
            }
        }
    }
    // Without the counts a text that matches no row would go unchecked. They also need the texts
    // within a column to differ, since a text shared by two rows would be counted twice each time
    // it appears.
    EXPECT_EQ(labels, Popup::PopupGRAC::kRowCount);
    EXPECT_EQ(values, Popup::PopupGRAC::kRowCount);
}

TEST_F(PopupMenuTest, HelpAndRatingOpenAboveTheMenuAndCloseBackToIt) {
    struct Case {
        float rowY;
        bool help;
    };
    for (const Case& c : {Case{295, true}, Case{205, false}}) {
        PopupMenu* menu = openMenu();
        tapAt(menu->background(), kRowX, c.rowY);
        runAnimation();
        engine::Node* top = host->topPopup();
        ASSERT_NE(top, menu);
        EXPECT_EQ(dynamic_cast<Popup::PopupAbout*>(top) != nullptr, c.help);
        EXPECT_EQ(dynamic_cast<Popup::PopupGRAC*>(top) != nullptr, !c.help);
        // The menu below does not hear taps while the page covers it.
        tapAt(menu->background(), kRowX, 655);
        EXPECT_TRUE(settings()->isSoundsEnabled());
        // The first back key closes just the page: the menu is on top again and has reported
        // nothing. The second closes the menu.
        back();
        runAnimation();
        EXPECT_EQ(host->topPopup(), menu);
        EXPECT_TRUE(menu->isAcceptingInput());
        EXPECT_TRUE(answers.empty());
        back();
        runAnimation();
        EXPECT_EQ(answers, (std::vector<int>{PopupMenu::RESULT_CLOSE}));
        host->removePopup(menu);
        runAnimation();
        answers.clear();
    }
}

// The top row goes through the service's choice, easy, hard and master in a ring, shows the one chosen and
// writes each choice to the file at once, without answering the menu.
TEST_F(PopupMenuTest, TheOpponentRowGoesRoundTheChoicesAndStoresEach) {
    settings()->setOpponent(0);
    PopupMenu* menu = openMenu();
    const Popup::OpponentChoice& row = menu->opponentChoice();
    EXPECT_TRUE(row.button(0)->isVisible());
    for (int expected : {1, 2, 3, 0, 1}) {
        tapAt(menu->background(), kRowX, 745);
        EXPECT_EQ(storedSettings()->getOpponent(), expected);
        for (int choice = 0; choice < Data::InfoFile::kOpponentChoices; ++choice)
            EXPECT_EQ(row.button(choice)->isVisible(), choice == expected) << expected;
    }
    EXPECT_TRUE(answers.empty());
    settings()->setOpponent(2);
    PopupMenu* again = openMenu();
    EXPECT_TRUE(again->opponentChoice().button(2)->isVisible()) << "a new menu shows the stored choice";
    // Unlike the colour ring, a value outside 0 to 3 goes to 0.
    const int ring[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 0}, {-1, 0}};
    for (const auto& c : ring) EXPECT_EQ(Popup::OpponentChoice::nextChoice(c[0]), c[1]) << c[0];
}

TEST_F(PopupMenuTest, LeaveAndCloseAnswerOnceAndSave) {
    struct Case {
        const char* how;
        int answer;
    };
    for (const Case& c : {Case{"leave", PopupMenu::RESULT_EXIT}, Case{"close", PopupMenu::RESULT_CLOSE},
                          Case{"back", PopupMenu::RESULT_CLOSE}}) {
        answers.clear();
        // Picks a speed that differs from the current one, such as 3 to 5 or 5 to 1, so that a
        // match in the file shows this menu saved it.
        settings()->setSpeed(settings()->getSpeed() == 5 ? 1 : 5);
        const int speed = settings()->getSpeed();
        PopupMenu* menu = openMenu();
        int screenHeard = 0;
        int listener = scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
        for (int press = 0; press < 2; ++press) {
            if (std::string(c.how) == "leave") tapAt(menu->background(), kRowX, 115);
            if (std::string(c.how) == "close") tapAt(menu->background(), 536 - 38, 850 - 40);
            if (std::string(c.how) == "back") back();
        }
        EXPECT_EQ(answers, (std::vector<int>{c.answer})) << c.how;
        EXPECT_EQ(storedSettings()->getSpeed(), speed) << c.how;
        EXPECT_EQ(screenHeard, 0) << "the menu takes the back key";
        // The listener refers to a counter of this round, so it has to go before the round ends.
        scene->removeKeyListener(listener);
        host->removePopup(menu);
        runAnimation();
    }
}

}  // namespace
