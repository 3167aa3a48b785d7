/*
 * Fills the mission board with a made-up mission, the card sheet and a fixed time, then reads back
 * its child sprites and labels to see what is shown. The same board can be filled again, which has
 * to replace the old pictures and make the cards pending anew. The zoom presentation is stepped by
 * frames, with its sound logged in `sounds` and its closing code in `answers`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/InfoFile.h"
#include "engine/Engine.h"
#include "platform/Paths.h"
#include "popup/PopupMission.h"
#include "service/MissionInfo.h"
#include "tests/lib/ui/UiTestSupport.h"
#include "tests/popup/PopupGameTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SharedState.h"

using Network::MissionInfo;
using Popup::PopupMission;

namespace {

// Passed to the board as the current time, so the open and cleared states depend on differences
// from it and not on the clock.
constexpr int64_t kNow = 1'700'000'000;

class PopupMissionTest : public uitest::StageTest {
protected:
    void resetSharedState() override {
        uitest::StageTest::resetSharedState();
        testsupport::resetGame();
    }
    void SetUp() override {
        uitest::StageTest::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp, so this one has to stop by
        // itself.
        if (HasFatalFailure()) return;
        Data::InfoFile::getInstance()->setColor(1);
        engine::setAudioPlayer(std::make_unique<popuptest::SoundLog>(sounds));
        sheet = engine::loadTexture("img/game/game_card.png");
        ASSERT_NE(sheet, nullptr) << "the built assets are missing";
        table = engine::Sprite::create("img/game/game_bg_01.jpg");
        table->setPosition(360, 640);
        scene->addChild(table);
        board = PopupMission::create();
        ASSERT_NE(board, nullptr);
        board->init_Callback_2([this](engine::Node*, int code) { answers.push_back(code); });
        table->addChild(board);
    }
    // The morning mission: card 1 twice (once done), card 13 once (done), card 33 three times.
    static MissionInfo mission() {
        MissionInfo m;
        // The numbers are card, captures wanted and captures done. Cards 1 and 33 are pending with
        // 2 - 1 = 1 and 3 - 0 = 3 to go, the figures the board shows; card 13 has 1 of 1.
        m.cards[0] = {1, 2, 1};
        m.cards[1] = {13, 1, 1};
        m.cards[2] = {33, 3, 0};
        m.index = 1;
        m.dateOpen = kNow - 3600;
        m.type = "morning";
        return m;
    }
    // Counts direct children of the board by texture pointer, which relies on loadTexture giving
    // the same texture for a path it has loaded before.
    int picturesOf(const char* path) const {
        engine::Texture* texture = engine::loadTexture(path);
        int n = 0;
        for (engine::Node* child : board->board()->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->texture() == texture)
                ++n;
        return n;
    }
    // Kept in child order: the title comes first and the opening notice, if there is one, last.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (engine::Node* child : board->board()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label->text());
        return found;
    }
    std::vector<std::string> sounds;
    engine::Texture* sheet = nullptr;
    engine::Sprite* table = nullptr;
    PopupMission* board = nullptr;
    std::vector<int> answers;
};

TEST_F(PopupMissionTest, TheBoardShowsEachStateOfTheMission) {
    const struct {
        const char* name;
        int64_t dateOpen, dateClear;
        bool open;
        std::vector<int> pending;
        int stamps, covers;
        std::vector<std::string> texts;
    } cases[] = {
        {"open", kNow - 3600, 0, true, {1, 33}, 0, 0, {"아침 미션", "1", "3"}},
        {"cleared", kNow - 3600, kNow - 60, false, {}, 1, 0, {"아침 미션", "1", "3"}},
        {"not yet open",
         kNow + 3600,
         0,
         false,
         {},
         0,
         1,
         {"아침 미션", "1", "3", "아침 미션은\n04시에 오픈됩니다."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionInfo m = mission();
        m.dateOpen = c.dateOpen;
        m.dateClear = c.dateClear;
        // The one board is filled three times, so a stamp or cover left from the case before would
        // break the counts. The check and lamp counts do not change, as the cards are the same in
        // all three cases.
        board->initMission(sheet, m, kNow);
        EXPECT_EQ(board->isEnabledMission(), c.open);
        EXPECT_EQ(board->pendingCards(), c.pending);
        EXPECT_EQ(picturesOf("img/game/game_mission_stamp_01.png"), c.stamps);
        EXPECT_EQ(picturesOf("img/game/game_mission_00.png"), c.covers);
        EXPECT_EQ(picturesOf("img/game/game_mission_check.png"), 1);
        EXPECT_EQ(picturesOf("img/game/game_mission_lamp_on.png"), 2);
        EXPECT_EQ(picturesOf("img/game/game_mission_lamp_off.png"), 1);
        EXPECT_EQ(texts(), c.texts);
        engine::runFrames(1);
        testsupport::keepScreenshot(std::string("mission_") + (c.name[0] == 'n' ? "not_open" : c.name));
    }
}

TEST_F(PopupMissionTest, TitlesAndOpeningHoursFollowTheType) {
    const struct {
        const char* type;
        std::string title, opening;
    } cases[] = {
        {"morning", "아침 미션", "아침 미션은\n04시에 오픈됩니다."},
        {"afternoon", "점심 미션", "점심 미션은\n12시에 오픈됩니다."},
        {"evening", "저녁 미션", "저녁 미션은\n20시에 오픈됩니다."},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        MissionInfo m = mission();
        m.type = c.type;
        // One second ahead is enough to count as not open, which brings up the notice.
        m.dateOpen = kNow + 1;
        board->initMission(sheet, m, kNow);
        const std::vector<std::string> shown = texts();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.title);
        EXPECT_EQ(shown.back(), c.opening);
    }
}

TEST_F(PopupMissionTest, APendingCardIsReportedOnceUntilTheBoardIsFilledAgain) {
    board->initMission(sheet, mission(), kNow);
    EXPECT_FALSE(board->checkMission(13)) << "a card with all its captures";
    EXPECT_FALSE(board->checkMission(2)) << "a card of no mission";
    EXPECT_TRUE(board->checkMission(33));
    EXPECT_FALSE(board->checkMission(33));
    // Filling with the same mission makes the reported card 33 pending again.
    board->initMission(sheet, mission(), kNow);
    EXPECT_TRUE(board->checkMission(33));
}

TEST_F(PopupMissionTest, ThePresentationZoomsTheBoardAndReportsWhenBack) {
    board->initMission(sheet, mission(), kNow);
    board->action();
    EXPECT_EQ(sounds, std::vector<std::string>{"effect snd/game_mission_start.mp3"});
    // Seven frames finish the zoom to double size. After 120 more the board still has not
    // answered, and 8 later, 135 in all, it is back and the code has come.
    engine::runFrames(7);
    EXPECT_FLOAT_EQ(board->board()->scaleX(), 2);
    EXPECT_EQ(board->board()->position(), (engine::Vec2{360, 800}));
    testsupport::keepScreenshot("mission_zoomed");
    engine::runFrames(120);
    EXPECT_TRUE(answers.empty());
    engine::runFrames(8);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FLOAT_EQ(board->board()->scaleX(), 1);
    EXPECT_EQ(board->board()->position(), PopupMission::kBoardPosition);
}

TEST_F(PopupMissionTest, WithNothingPendingThePresentationEndsAtOnceWithoutSound) {
    MissionInfo m = mission();
    // A clear date leaves no card pending although the captures are unfinished. The answer is then
    // given inside action(), before a frame has run.
    m.dateClear = kNow - 60;
    board->initMission(sheet, m, kNow);
    board->action();
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(sounds.empty());
    engine::runFrames(7);
    EXPECT_FLOAT_EQ(board->board()->scaleX(), 1);
}

// The colour the table shows, not the stored setting (a jackpot round shows gold over any setting).
TEST_F(PopupMissionTest, TheBoardPictureFollowsTheTableColour) {
    // A stored colour that none of the cases uses, so a picture taken from the setting would not
    // match.
    Data::InfoFile::getInstance()->setColor(2);
    // 0 and 9 get the same picture as 5; colour 1 comes last to show that the board changes back
    // from it.
    const struct {
        int colour;
        const char* picture;
    } cases[] = {{3, "img/game/game_mission_03.png"},
                 {5, "img/game/game_mission_05.png"},
                 {0, "img/game/game_mission_05.png"},
                 {9, "img/game/game_mission_05.png"},
                 {1, "img/game/game_mission_01.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        board->changeBG(c.colour);
        EXPECT_EQ(board->board()->texture(), engine::loadTexture(c.picture));
    }
}

}  // namespace
