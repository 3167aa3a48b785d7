/*
 * Checks PopupCommon on a test stage: the layout of its background, title, message lines and
 * buttons, the answers given by taps, the back key and the keyboard, and the drawn pixels. make
 * builds a popup whose callback appends the answer to a shared list and removes the popup from the
 * host; open hands it to the host and runs the animation. Input needs frames to run before the
 * answers are compared. Title, line and button positions are in the background's own space, which
 * onCanvas shifts to canvas points.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "manager/PopupManager.h"
#include "popup/PopupCommon.h"
#include "tests/popup/PopupTestSupport.h"

using Popup::PopupCommon;

namespace {

class PopupCommonTest : public popuptest::PopupStageTest {
protected:
    void SetUp() override {
        popuptest::PopupStageTest::SetUp();
        // PopupCommon::create returns null when its background picture cannot be found, so the
        // pictures are cached before a test makes a popup.
        cachePopupPictures();
    }
    // A popup whose callback records the answers and closes it.
    PopupCommon* make(std::vector<PopupCommon::ReturnType> buttons) {
        PopupCommon* popup = PopupCommon::create();
        EXPECT_NE(popup, nullptr);
        popup->init_Title("맞고");
        for (PopupCommon::ReturnType type : buttons) popup->add_Button(type);
        // The callback removes the very popup that calls it, so a test should treat its popup
        // pointer as gone once an answer has arrived.
        popup->init_Callback_2([this](engine::Node* self, int result) {
            answers.push_back(result);
            host->removePopup(self);
        });
        return popup;
    }
    PopupCommon* open(PopupCommon* popup) {
        host->addPopup(popup);
        runAnimation();
        return popup;
    }
    // The canvas point of a spot inside the background (600 x 400 centred at (360, 640)).
    static engine::Vec2 onCanvas(float x, float y) { return {60 + x, 440 + y}; }
    // Takes background coordinates: tapInside(440, 75) taps the canvas at (500, 515). The frame
    // afterwards gives the popup a chance to handle the tap.
    static void tapInside(float x, float y) {
        engine::Vec2 at = onCanvas(x, y);
        engine::tap(at.x, at.y);
        engine::runFrames(1);
    }
    // A line's position is its centre and y grows upwards, so half the height is added for the top
    // and taken off for the bottom.
    static float lineTop(TavoLib::Ui::TavoRichText* line) {
        return line->position().y + line->contentSize().height / 2;
    }
    static float lineBottom(TavoLib::Ui::TavoRichText* line) {
        return line->position().y - line->contentSize().height / 2;
    }
    // Answers in the order they came, from every popup of the test; loops over several cases clear
    // the list before each one.
    std::vector<int> answers;
};

TEST_F(PopupCommonTest, BuildsTheBackgroundAndTitle) {
    PopupCommon* popup = make({});
    engine::NineSliceSprite* background = popup->background();
    EXPECT_EQ(background->contentSize(), (engine::Size{600, 400}));
    EXPECT_EQ(background->position(), (engine::Vec2{360, 640}));
    auto* title = dynamic_cast<engine::Label*>(background->childByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "맞고");
    // Half of the 600 width, and 60 below the top edge at 400.
    EXPECT_EQ(title->position(), (engine::Vec2{300, 340}));
    EXPECT_EQ(title->textColor(), (engine::Color{0, 180, 245, 255}));
}

TEST_F(PopupCommonTest, WithoutItsBackgroundPictureThereIsNoPopup) {
    // Both steps are needed: the loaded texture is dropped and the search path then points at an
    // empty folder, so neither memory nor disk can supply the picture.
    engine::removeTexture("img/menu/popup_bg_01.png");
    engine::setSearchPaths({uitest::freshTempDir("empty")});
    EXPECT_EQ(PopupCommon::create(), nullptr);
}

TEST_F(PopupCommonTest, OneLineIsCentredTenPointsAboveTheMiddle) {
    PopupCommon* popup = make({});
    popup->init_Message("어플을 종료하시겠습니까?");
    ASSERT_EQ(popup->messageLines().size(), 1u);
    auto* line = popup->messageLines()[0].get();
    EXPECT_FLOAT_EQ(line->position().x, 300);
    EXPECT_FLOAT_EQ(line->position().y, 210);
    EXPECT_GT(line->contentSize().height, 20);
}

TEST_F(PopupCommonTest, LinesStandFourApartThenTouch) {
    PopupCommon* popup = make({});
    popup->init_Message("하나<br>둘<br>셋");
    const auto& lines = popup->messageLines();
    ASSERT_EQ(lines.size(), 3u);
    // Bottom of the upper line minus top of the lower one is the gap; a negative value would mean
    // that the lines overlap.
    EXPECT_NEAR(lineBottom(lines[0].get()) - lineTop(lines[1].get()), 4, 0.01);
    EXPECT_NEAR(lineBottom(lines[1].get()) - lineTop(lines[2].get()), 0, 0.01);
    // The block stays centred on the single-line place, less half the gap.
    EXPECT_NEAR((lineTop(lines[0].get()) + lineBottom(lines[2].get())) / 2, 208, 0.01);
}

TEST_F(PopupCommonTest, MessageLinesFollowTheBreaks) {
    struct Case {
        const char* text;
        size_t lines;
    };
    // A break at the very end adds no line, but one between texts does: "a<br><br>b" gives a, a
    // blank line and b. Even an empty text keeps one line.
    const Case cases[] = {{"", 1},     {"한 줄", 1},  {"끝에<br>", 1},
                          {"<br>", 1}, {"a<br>b", 2}, {"a<br><br>b", 3}};
    for (const Case& c : cases) {
        PopupCommon* popup = make({});
        popup->init_Message(c.text);
        EXPECT_EQ(popup->messageLines().size(), c.lines) << c.text;
    }
    // Two breaks in a row leave a blank line as tall as a line holding a space.
    PopupCommon* popup = make({});
    popup->init_Message("위<br><br>아래");
    PopupCommon* space = make({});
    space->init_Message(" ");
    EXPECT_FLOAT_EQ(popup->messageLines()[1]->contentSize().height,
                    space->messageLines()[0]->contentSize().height);
    EXPECT_FLOAT_EQ(popup->messageLines()[1]->contentSize().height,
                    popup->messageLines()[0]->contentSize().height);
}

TEST_F(PopupCommonTest, ButtonsTakeTheirKindsPlaceAndLabel) {
    PopupCommon* one = make({PopupCommon::RETURN_OK});
    ASSERT_EQ(one->buttons().size(), 1u);
    EXPECT_EQ(one->buttons()[0]->position(), (engine::Vec2{300, 75}));
    EXPECT_EQ(one->buttons()[0]->titleLabel()->text(), "확인");

    // A pair stands 140 to either side of the middle: 300 - 140 = 160 for NO and 300 + 140 = 440
    // for YES.
    PopupCommon* two = make({PopupCommon::RETURN_NO, PopupCommon::RETURN_YES});
    ASSERT_EQ(two->buttons().size(), 2u);
    EXPECT_EQ(two->buttons()[0]->position(), (engine::Vec2{160, 75}));
    EXPECT_EQ(two->buttons()[1]->position(), (engine::Vec2{440, 75}));
    // The tag carries the button's ReturnType, which ties a button to its answer.
    EXPECT_EQ(two->buttons()[0]->tag(), PopupCommon::RETURN_NO);
    EXPECT_EQ(two->buttons()[0]->titleLabel()->text(), "아니요");
    EXPECT_EQ(two->buttons()[1]->titleLabel()->text(), "예");
    EXPECT_EQ(two->buttons()[1]->titleLabel()->fontSize(), 30);

    PopupCommon* cancel = make({PopupCommon::RETURN_CANCEL});
    EXPECT_EQ(cancel->buttons()[0]->titleLabel()->text(), "취소");

    // For values that name no button kind, add_Button must add nothing, not even a blank button.
    PopupCommon* none =
        make({static_cast<PopupCommon::ReturnType>(4), static_cast<PopupCommon::ReturnType>(-1)});
    EXPECT_TRUE(none->buttons().empty());
}

TEST_F(PopupCommonTest, OnlyTheFirstClickAnswers) {
    open(make({PopupCommon::RETURN_NO, PopupCommon::RETURN_YES}));
    tapInside(440, 75);
    // This tap on the other button follows after a single frame, before the animation has run, and
    // must not add a second answer.
    tapInside(160, 75);
    runAnimation();
    EXPECT_EQ(answers, (std::vector<int>{PopupCommon::RETURN_YES}));
    EXPECT_TRUE(host->popups().empty());
}

// The expected answer depends on the whole set of buttons. NO together with YES gives NO, but NO
// with OK gives CANCEL, so having a NO button is not enough. The answer may also be a kind the
// popup shows no button for, as with the empty set.
struct BackKeyCase {
    std::vector<PopupCommon::ReturnType> buttons;
    int answer;
};

TEST_F(PopupCommonTest, TheBackKeyAnswersCancelOrNoForYesNoAlerts) {
    const BackKeyCase cases[] = {
        {{PopupCommon::RETURN_OK}, PopupCommon::RETURN_CANCEL},
        {{PopupCommon::RETURN_NO, PopupCommon::RETURN_OK}, PopupCommon::RETURN_CANCEL},
        {{PopupCommon::RETURN_NO, PopupCommon::RETURN_YES}, PopupCommon::RETURN_NO},
        {{}, PopupCommon::RETURN_CANCEL},
    };
    int screenHeard = 0;
    // The listener sits on the scene below the popups and counts the presses that get past them.
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    for (const BackKeyCase& c : cases) {
        answers.clear();
        open(make(c.buttons));
        engine::keyBack();
        engine::runFrames(1);
        engine::keyBack();  // the gate is closed now
        runAnimation();
        EXPECT_EQ(answers, (std::vector<int>{c.answer}));
    }
    // The popups took every press, even after answering; with none left the screen hears it.
    EXPECT_EQ(screenHeard, 0);
    // With the host empty the same key has to arrive, which proves that the listener works and
    // that the zero above means something.
    engine::keyBack();
    engine::runFrames(1);
    EXPECT_EQ(screenHeard, 1);
}

// The frame starts on the left button; Tab, Shift-Tab and the arrows move it around, and Enter or
// Space answers what a tap on the framed button answers.
TEST_F(PopupCommonTest, TheKeyboardMovesTheFrameOverTheButtonsAndPressesIt) {
    using engine::Key;
    // The focus wraps at both ends: two Tabs go 0, 1, 0, and BackTab from 0 lands on 1. Down steps
    // forward as Right does, so Right, Left, Down goes 1, 0, 1.
    const struct {
        std::vector<Key> moves;
        Key press;
        int answer;
    } walks[] = {
        {{}, Key::Enter, PopupCommon::RETURN_NO},
        {{Key::Tab}, Key::Space, PopupCommon::RETURN_YES},
        {{Key::Tab, Key::Tab}, Key::Enter, PopupCommon::RETURN_NO},
        {{Key::BackTab}, Key::Enter, PopupCommon::RETURN_YES},
        {{Key::Right, Key::Left, Key::Down}, Key::Enter, PopupCommon::RETURN_YES},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.moves.size());
        answers.clear();
        PopupCommon* popup = open(make({PopupCommon::RETURN_NO, PopupCommon::RETURN_YES}));
        ASSERT_NE(popup->focus().marker(), nullptr);
        // The marker is a child of the button it frames, so its parent tells which button has the
        // focus.
        EXPECT_EQ(popup->focus().marker()->parent(), popup->buttons()[0].get());
        for (Key key : walk.moves) engine::keyPress(key);
        engine::runFrames(1);
        // The buttons were added as NO, YES, so the comparison turned into an index gives 1 for
        // YES and 0 for NO.
        EXPECT_EQ(popup->focus().marker()->parent(),
                  popup->buttons()[size_t(walk.answer == PopupCommon::RETURN_YES)].get());
        // Moving the frame alone must not answer; only the press that follows may.
        EXPECT_TRUE(answers.empty());
        engine::keyPress(walk.press);
        runAnimation();
        EXPECT_EQ(answers, (std::vector<int>{walk.answer}));
    }
}

// With popups open, no key reaches a popup below the top-most one or the screen: not the focus
// keys, not the others.
TEST_F(PopupCommonTest, KeysStopAtTheTopPopup) {
    int screenHeard = 0;
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    PopupCommon* below = open(make({PopupCommon::RETURN_OK}));
    PopupCommon* top = open(make({PopupCommon::RETURN_NO, PopupCommon::RETURN_YES}));
    for (engine::Key key :
         {engine::digitKey(1), engine::letterKey('a'), engine::Key::PageDown, engine::Key::Tab})
        engine::keyPress(key);
    engine::runFrames(1);
    EXPECT_EQ(screenHeard, 0);
    // Of the four keys only Tab moves the frame, from 0 to 1, which is why Enter then answers YES.
    EXPECT_EQ(top->focus().index(), 1u);
    engine::keyPress(engine::Key::Enter);
    runAnimation();
    EXPECT_EQ(answers, (std::vector<int>{PopupCommon::RETURN_YES}));
    EXPECT_EQ(host->topPopup(), below);
    // The lower popup is now the top-most one and takes the same key with its single OK button.
    engine::keyPress(engine::Key::Enter);
    runAnimation();
    EXPECT_EQ(answers, (std::vector<int>{PopupCommon::RETURN_YES, PopupCommon::RETURN_OK}));
    engine::keyPress(engine::digitKey(1));
    engine::runFrames(1);
    EXPECT_EQ(screenHeard, 1);
}

TEST_F(PopupCommonTest, CleanTakesOutTitleMessageAndButtons) {
    PopupCommon* popup = make({PopupCommon::RETURN_NO, PopupCommon::RETURN_YES});
    popup->init_Message("a<br>b");
    popup->clean();
    EXPECT_EQ(popup->background()->childByName("title"), nullptr);
    EXPECT_TRUE(popup->messageLines().empty());
    EXPECT_TRUE(popup->buttons().empty());
    // Catches anything the checks above do not name: the background stays, but without a single
    // child.
    EXPECT_EQ(popup->background()->childCount(), 0u);
}

// Counts the pixels of a row segment that are much darker than the background.
int darkPixels(const uitest::Canvas& canvas, float y, float fromX, float toX) {
    int count = 0;
    for (float x = fromX; x < toX; x += 1) {
        engine::Color c = canvas.at(x, y);
        // The three channels add up to at most 765. Black text gives about 0 and counts, while
        // pure red gives 255 and does not.
        if (c.r + c.g + c.b < 200) ++count;
    }
    return count;
}

TEST_F(PopupCommonTest, ScreenshotShowsTheWholePopup) {
    PopupCommon* popup = make({PopupCommon::RETURN_NO, PopupCommon::RETURN_YES});
    popup->init_Message(
        "현재의 게임 데이터를 서버에 백업합니다.<br><br><#FF0000>이 작업은 취소할 수 없습니다.</#>");
    open(popup);
    // The picture is saved only when the variable is set; the pixel checks below run either way.
    const char* dir = std::getenv("MATGO_SCREENSHOT_DIR");
    if (dir) engine::screenshot(std::string(dir) + "/popup_common.png");

    uitest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    // The background is centred; outside it the black canvas shows through the transparent backdrop.
    EXPECT_TRUE(uitest::near(canvas.at(360, 460), popuptest::kBackgroundColour));
    // The background covers x 60 to 660 and y 440 to 840. This point lies 10 inside its upper left
    // corner, and the next one 10 outside its left edge.
    EXPECT_TRUE(uitest::near(canvas.at(70, 830), popuptest::kBackgroundColour));
    EXPECT_TRUE(uitest::near(canvas.at(50, 640), engine::kBlack));
    EXPECT_TRUE(uitest::near(canvas.at(360, 1000), engine::kBlack));
    // The buttons, left the negative one, right the positive one (their edges, clear of the titles).
    engine::Vec2 left = onCanvas(160 - 90, 75);
    // 90 from the button's centre is still on the button but beside its title: (530, 75) becomes
    // (590, 515) on the canvas.
    engine::Vec2 right = onCanvas(440 + 90, 75);
    EXPECT_TRUE(uitest::near(canvas.at(left.x, left.y), popuptest::kNegativeButtonColour));
    EXPECT_TRUE(uitest::near(canvas.at(right.x, right.y), popuptest::kPositiveButtonColour));
    // Black text on the first message line, red on the last, blue in the title.
    const auto& lines = popup->messageLines();
    ASSERT_EQ(lines.size(), 3u);
    // Adding 440 turns the line's height in the background into a canvas row; x from 80 to 640
    // stays inside the background.
    EXPECT_GT(darkPixels(canvas, 440 + lines[0]->position().y, 80, 640), 20);
    // The middle line comes from the double break and must be blank.
    EXPECT_EQ(darkPixels(canvas, 440 + lines[1]->position().y, 80, 640), 0);
    int red = 0;
    for (float x = 80; x < 640; x += 1) {
        engine::Color c = canvas.at(x, 440 + lines[2]->position().y);
        // Strong red with little green and blue: black text fails the first test, and a pale pixel
        // fails the other two.
        if (c.r > 180 && c.g < 90 && c.b < 90) ++red;
    }
    EXPECT_GT(red, 20);
    int blue = 0;
    // The title is centred on canvas x 360, so 60 points to each side are scanned in row 780.
    // Green is not tested, because the title colour itself has 180 of it.
    for (float x = 300; x < 420; x += 1) {
        engine::Color c = canvas.at(x, 440 + 340);
        if (c.b > 180 && c.r < 90) ++blue;
    }
    EXPECT_GT(blue, 5);
}

}  // namespace
