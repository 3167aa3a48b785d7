/*
 * Opens the question popups one after another, taps or presses keys on them and compares the
 * reported codes, texts, positions and card sprites with fixed values. An opened popup goes
 * through open(), whose callback appends the code to `codes` and takes the popup off the host. A
 * loop therefore clears `codes` before each round, and a popup that gave no answer is removed by
 * hand. The go-stop question reads the shared rules table while it is created, so the table is
 * filled first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "popup/PopupGameQ4Card.h"
#include "popup/PopupGameQChoice.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupGameQGoStop.h"
#include "popup/PopupGameQGukjun.h"
#include "popup/PopupGameQShake.h"
#include "tests/popup/PopupGameTestSupport.h"

using Popup::PopupGameQuestion;

namespace {

class PopupGameQuestionTest : public popuptest::GamePopupTest {};

// `make` is a function and not a popup because an answered popup is removed from the host and each
// round needs a new one.
struct QuestionCase {
    const char* name;
    std::function<PopupGameQuestion*()> make;
    // Height of the box, which tapInBox also needs to find the lower edge. With 380 the box
    // centred at 800 starts at 610, so a point at 75 in the box is tapped at 685.
    float height;
    std::string title;
    std::string left;
    std::string right;
};

std::vector<QuestionCase> twoButtonQuestions() {
    using popuptest::GamePopupTest;
    return {
        {"4card", [] { return Popup::PopupGameQ4Card::create(nullptr, nullptr, nullptr, nullptr); }, 380,
         "총통 계속 하시겠습니까?", "그만", "계속"},
        {"gukjun", [] { return Popup::PopupGameQGukjun::create(nullptr); }, 380, "국준 자리를 선택하세요.",
         "열끗", "피"},
        {"gostop", [] { return Popup::PopupGameQGoStop::create(); }, 320, "고 하시겠습니까?", "스톱", "고"},
        {"shake", [] { return Popup::PopupGameQShake::create(nullptr, nullptr, nullptr); }, 380, "흔들까요?",
         "아니요", "예"},
        {"exit", [] { return Popup::PopupGameQExit::create(); }, 300,
         "게임을 포기하고\n타이틀로 이동하시겠습니까?", "아니요", "예"},
    };
}

TEST_F(PopupGameQuestionTest, LeftAnswersZeroRightAnswersOneAndOnlyTheFirstPressCounts) {
    for (const QuestionCase& c : twoButtonQuestions()) {
        for (int first = 0; first < 2; ++first) {
            SCOPED_TRACE(std::string(c.name) + (first == 0 ? " left" : " right"));
            codes.clear();
            sounds.clear();
            PopupGameQuestion* popup = open(c.make());
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(sounds, (std::vector<std::string>{"effect snd/game_popup.mp3"}));
            EXPECT_EQ(popup->background()->contentSize(), (engine::Size{540, c.height}));
            EXPECT_EQ(popup->titleLabel()->text(), c.title);
            ASSERT_EQ(popup->answerButtonCount(), 2u);
            EXPECT_EQ(popup->answerButton(0)->titleLabel()->text(), c.left);
            EXPECT_EQ(popup->answerButton(1)->titleLabel()->text(), c.right);
            // Both points lie 120 from the middle of the 540 wide box: 270 - 120 = 150 and 270 +
            // 120 = 390.
            const engine::Vec2 left{150, 75}, right{390, 75};
            tapInBox(c.height, first == 0 ? left : right);
            // The other button is tapped one frame later, after the callback has asked for the
            // popup's removal. If it still counted, `codes` would be {0, 1} or {1, 0} instead of
            // one entry.
            tapInBox(c.height, first == 0 ? right : left);
            runAnimation();
            EXPECT_EQ(codes, (std::vector<int>{first}));
            EXPECT_TRUE(host->popups().empty());
        }
    }
}

TEST_F(PopupGameQuestionTest, TheBackKeyStopsAtTheQuestionAndOnlyTheExitQuestionAnswersIt) {
    int screenHeard = 0;
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    for (const QuestionCase& c : twoButtonQuestions()) {
        SCOPED_TRACE(c.name);
        codes.clear();
        PopupGameQuestion* popup = open(c.make());
        engine::keyBack();
        engine::runFrames(1);
        engine::keyBack();
        runAnimation();
        if (std::string(c.name) == "exit") {
            EXPECT_EQ(codes, (std::vector<int>{Popup::PopupGameQExit::CODE_NO}));
        } else {
            EXPECT_TRUE(codes.empty());
            EXPECT_TRUE(host->isOpen(popup));
            // No answer came, so the callback did not close this popup; left open it would lie
            // under the next question.
            host->removePopup(popup);
            runAnimation();
        }
    }
    EXPECT_EQ(screenHeard, 0);
}

TEST_F(PopupGameQuestionTest, CardsStandInARowAtTwoThirdsSizeAndMissingOnesAreLeftOut) {
    std::vector<engine::Sprite*> four = {card(0), card(1), card(2), card(3)};
    // Created but not opened: parent, position and scale are set by create() itself.
    auto* chongtong = Popup::PopupGameQ4Card::create(four[0], four[1], four[2], four[3]);
    // Four centres 100 apart, with their middle at 270, half the box width. At scale 0.65 a card
    // of 140 is 91 wide, which leaves 9 between neighbours.
    const float xs[] = {120, 220, 320, 420};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(four[size_t(k)]->parent(), chongtong->background());
        EXPECT_EQ(four[size_t(k)]->position(), (engine::Vec2{xs[k], 205}));
        EXPECT_FLOAT_EQ(four[size_t(k)]->scaleX(), 0.65f);
    }

    engine::Sprite* animal = card(32);
    auto* gukjun = Popup::PopupGameQGukjun::create(animal);
    EXPECT_EQ(animal->parent(), gukjun->background());
    EXPECT_EQ(animal->position(), (engine::Vec2{270, 205}));

    // A month with only two cards in the hand shows two.
    engine::Sprite* a = card(8);
    engine::Sprite* b = card(9);
    auto* shake = Popup::PopupGameQShake::create(a, b, nullptr);
    // The two cards keep the first place at 150 and a step of 120. They are not centred again,
    // which would put them at 210 and 330.
    EXPECT_EQ(a->position(), (engine::Vec2{150, 205}));
    EXPECT_EQ(b->position(), (engine::Vec2{270, 205}));
    const size_t withTwo = shake->background()->childCount();
    // New sprites, since `a` and `b` already hang on the first popup's background. The count must
    // grow by exactly one, so a null card leaves no empty node behind.
    auto* shakeThree = Popup::PopupGameQShake::create(card(8), card(9), card(10));
    EXPECT_EQ(shakeThree->background()->childCount(), withTwo + 1);
}

TEST_F(PopupGameQuestionTest, EachCardOfTheChoiceIsAButtonAnsweringItsPlace) {
    using Popup::PopupGameQChoice;
    // A tap at a point of the box, in the box's own space.
    auto tapIn = [](PopupGameQChoice* popup, engine::Vec2 at) {
        // tapInBox does not fit here: it assumes a box centred at (360, 800), and this one sits
        // higher. The background converts the point itself.
        const engine::Vec2 world = popup->background()->toWorld(at);
        engine::tap(world.x, world.y);
        engine::runFrames(1);
    };
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(pick);
        codes.clear();
        engine::Sprite* first = card(4);
        engine::Sprite* second = card(6);
        auto* popup = open(PopupGameQChoice::create(first, second));
        ASSERT_EQ(popup->answerButtonCount(), 2u);
        // Above the floor: its lowest edge clears the floor's upper row (cards of 120 points at 980).
        const engine::Rect box = popup->background()->boundingBox();
        EXPECT_GE(box.y, 980 + 60);
        EXPECT_LE(box.y + box.height, 1280);
        for (int k = 0; k < 2; ++k) {
            engine::Button* button = popup->answerButton(size_t(k));
            EXPECT_EQ(button->tag(), k);
            // The size stays that of a whole cell as card() cuts it; the scale is set on the
            // button, and the card, being its child, follows.
            EXPECT_EQ(button->contentSize(), (engine::Size{140, 218}));
            EXPECT_FLOAT_EQ(button->scaleX(), PopupGameQChoice::kCardScale);
        }
        EXPECT_EQ(first->parent(), popup->answerButton(0));
        EXPECT_EQ(second->parent(), popup->answerButton(1));
        EXPECT_EQ(first->position(), (engine::Vec2{0, 0}));
        // The card is the button: a tap near a card's corner still answers it.
        const engine::Vec2 centres[] = {{200, 92}, {340, 92}};
        // For the left card this taps (162, 152), away from the centre (200, 92) in both
        // directions, which an answer area much smaller than the card would miss.
        tapIn(popup, {centres[pick].x - 38, centres[pick].y + 60});
        tapIn(popup, centres[1 - pick]);
        runAnimation();
        EXPECT_EQ(codes, (std::vector<int>{pick}));
    }
    // Between the cards nothing answers.
    codes.clear();
    auto* popup = open(PopupGameQChoice::create(card(4), card(6)));
    tapIn(popup, {270, 92});
    EXPECT_TRUE(codes.empty());
    host->removePopup(popup);
    runAnimation();
}

TEST_F(PopupGameQuestionTest, GoStopTellsWhatStoppingWinsForTheSeatAtTurn) {
    // The expected win is score times multiplier times stake, cut to what the other seat's record
    // holds: 12 * 8 * 2500 = 240,000.
    struct Case {
        int turn;
        int score;
        uint64_t multiplier;
        int64_t stake;
        bool seated;
        std::string line;
        // Large enough that the simple rows are not cut. Rows that leave out this and `held` get
        // the defaults.
        int64_t loserMoney = 1000000000000000000;
        std::string held = "";  // the line under it, empty for none
    };
    // The third row multiplies to 1.2 times 10 to the 23rd, while a signed 64-bit number ends near
    // 9.2 times 10 to the 18th. The rows around 700 pin the edge of the cut: holding 650 brings up
    // the limit line, holding exactly 700 does not. That line names the opponent when seat 0 is at
    // turn and the player when seat 1 is.
    const Case cases[] = {
        {0, 7, 1, 100, true, "스톱 시 700콩 획득"},
        {1, 12, 8, 2500, true, "스톱 시 240,000콩 획득"},
        // Far past 64 bits: the product is exact, and only what the loser holds can change hands.
        {0, 30, 4000000000000ull, 1000000000, true, "스톱 시 1,000,000,000,000,000,000콩 획득",
         1000000000000000000, "상대 보유 한도 (전체 1200해콩)"},
        // Nobody seated, or a turn outside the table: nothing to win.
        {0, 7, 2, 100, false, "스톱 시 0콩 획득"},
        {5, 7, 2, 100, true, "스톱 시 0콩 획득"},
        // The loser holds less: that much, and why.
        {0, 7, 1, 100, true, "스톱 시 650콩 획득", 650, "상대 보유 한도 (전체 700콩)"},
        {0, 7, 1, 100, true, "스톱 시 700콩 획득", 700},
        {0, 7, 1, 100, true, "스톱 시 0콩 획득", 0, "상대 보유 한도 (전체 700콩)"},
        {1, 7, 1, 100, true, "스톱 시 300콩 획득", 300, "내 보유 한도 (전체 700콩)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        table()->init(1, 2);
        Core::Gostop::S_RECORD records[2];
        if (c.seated) {
            seat(0, &records[0]);
            seat(1, &records[1]);
        }
        // Turn 5 has no chair here, so the figures go to seat 0 to keep the index in range; the
        // board is still given 5.
        const int seatAt = c.turn >= 0 && c.turn < 2 ? c.turn : 0;
        records[seatAt].betPerPoint = c.stake;
        table()->chairs[seatAt].score = c.score;
        table()->chairs[seatAt].multTotal = c.multiplier;
        // The other seat's figures must not count.
        table()->chairs[1 - seatAt].score = 99;
        table()->chairs[1 - seatAt].multTotal = 99;
        records[1 - seatAt].betPerPoint = 99;
        records[1 - seatAt].money = c.loserMoney;
        table()->board.turn = c.turn;
        // Everything has to be on the table by now, because the label's text is made in create()
        // and the popup is never opened.
        auto* popup = Popup::PopupGameQGoStop::create();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->stakeLabel()->text(), c.line);
        EXPECT_EQ(popup->stakeLabel()->position(), (engine::Vec2{270, 170}));
        // The label may be null when there is no limit to tell; that is compared as empty text.
        EXPECT_EQ(popup->heldMoneyLabel() ? popup->heldMoneyLabel()->text() : "", c.held);
        // Empties the seats before `records` goes out of scope, since the users were set up from
        // pointers to them.
        table()->init(1, 2);
    }
}

TEST_F(PopupGameQuestionTest, WithoutTheBoxPictureThereIsNoPopup) {
    // Both steps are needed: a cached texture could still be found after the paths change, and
    // with the old paths a removed one could be loaded again.
    engine::removeTexture("img/menu/popup_bg_02.png");
    engine::removeTexture("img/menu/popup_bg_01.png");
    engine::setSearchPaths({uitest::freshTempDir("empty")});
    EXPECT_EQ(Popup::PopupGameQGoStop::create(), nullptr);
    EXPECT_EQ(Popup::PopupGameQExit::create(), nullptr);
    EXPECT_EQ(Popup::PopupGameQChoice::create(nullptr, nullptr), nullptr);
}

TEST_F(PopupGameQuestionTest, Screenshots) {
    Core::Gostop::S_RECORD records[2];
    seat(0, &records[0]);
    records[0].betPerPoint = 1000;
    table()->chairs[0].score = 9;
    table()->chairs[0].multTotal = 4;
    table()->board.turn = 0;
    const struct {
        const char* file;
        std::function<PopupGameQuestion*()> make;
    } shots[] = {
        {"question_4card.png",
         [] { return Popup::PopupGameQ4Card::create(card(8), card(9), card(10), card(11)); }},
        {"question_gukjun.png", [] { return Popup::PopupGameQGukjun::create(card(32)); }},
        {"question_gostop.png", [] { return Popup::PopupGameQGoStop::create(); }},
        {"question_shake.png", [] { return Popup::PopupGameQShake::create(card(20), card(22), card(23)); }},
        {"question_choice.png", [] { return Popup::PopupGameQChoice::create(card(30), card(31)); }},
        {"question_exit.png", [] { return Popup::PopupGameQExit::create(); }},
    };
    for (const auto& shot : shots) {
        PopupGameQuestion* popup = open(shot.make());
        ASSERT_NE(popup, nullptr) << shot.file;
        screenshot(shot.file);
        // The title and every button lie inside the box.
        const engine::Rect box = popup->background()->boundingBox();
        for (engine::Node* part : {static_cast<engine::Node*>(popup->titleLabel()),
                                   static_cast<engine::Node*>(popup->answerButton(0)),
                                   static_cast<engine::Node*>(popup->answerButton(1))}) {
            if (!part) continue;
            const engine::Rect r = part->boundingBox();
            // A part's box is in the space of its parent, so the limits are 0 and the box's own
            // width and height, not its place on the stage.
            EXPECT_GE(r.x, 0) << shot.file;
            EXPECT_GE(r.y, 0) << shot.file;
            EXPECT_LE(r.x + r.width, box.width) << shot.file;
            EXPECT_LE(r.y + r.height, box.height) << shot.file;
        }
        host->removePopup(popup);
        runAnimation();
    }
}

}  // namespace

// Every question, the card choice included: the frame starts on the left button, the arrows move it
// and wrap at both ends, Enter or Space answers what a tap on the framed button answers, and none of
// these keys reaches the screen behind.
TEST_F(PopupGameQuestionTest, ArrowKeysMoveTheFocusFrameAroundAndEnterOrSpacePressesIt) {
    std::vector<QuestionCase> questions = twoButtonQuestions();
    // Kept out of the shared table because its buttons are cards without texts and lie elsewhere;
    // here just the name and the factory are used.
    questions.push_back(
        {"choice", [] { return Popup::PopupGameQChoice::create(card(4), card(6)); }, 320, "", "", ""});
    int screenHeard = 0;
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    struct Walk {
        std::vector<engine::Key> moves;
        size_t focused;
        engine::Key press;
    };
    // With two buttons a step past one end comes out at the other: Up, Down, Down goes from 0 to
    // 1, 0 and 1.
    const Walk walks[] = {
        {{}, 0, engine::Key::Enter},
        {{engine::Key::Right}, 1, engine::Key::Space},
        {{engine::Key::Right, engine::Key::Right}, 0, engine::Key::Enter},
        {{engine::Key::Left}, 1, engine::Key::Enter},
        {{engine::Key::Up, engine::Key::Down, engine::Key::Down}, 1, engine::Key::Space},
    };
    for (const QuestionCase& c : questions) {
        for (const Walk& walk : walks) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(walk.moves.size()) + " moves");
            codes.clear();
            PopupGameQuestion* popup = open(c.make());
            ASSERT_NE(popup, nullptr);
            ASSERT_EQ(popup->answerButtonCount(), 2u);
            EXPECT_EQ(popup->focus().marker()->parent(), popup->answerButton(0));
            for (engine::Key key : walk.moves) engine::keyPress(key);
            engine::runFrames(1);
            EXPECT_EQ(popup->focus().index(), walk.focused);
            EXPECT_EQ(popup->focus().marker()->parent(), popup->answerButton(walk.focused));
            if (walk.moves.size() == 1)
                screenshot((std::string("question_focus_") + c.name + ".png").c_str());
            EXPECT_TRUE(codes.empty());
            EXPECT_EQ(screenHeard, 0);
            engine::keyPress(walk.press);
            engine::keyPress(walk.press);  // the second press finds the answer given
            runAnimation();
            // Each question answers a button's place (the card choice: its tag, which is the same).
            EXPECT_EQ(codes, (std::vector<int>{int(walk.focused)}));
            EXPECT_TRUE(host->popups().empty());
            screenHeard = 0;
        }
    }
}
