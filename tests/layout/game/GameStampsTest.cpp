/*
 * Checks how GameStamps keeps a row of stamps for each of two seats: which ones it accepts, where
 * they land, how the row closes up and what gets announced. Each stamp is a child of its seat's
 * anchor node with its kind as the tag, so the tests read the row back from the anchors. One group
 * calls append and remove directly and runs frames to follow the movement. The other fills in two
 * chairs and lets refresh derive the stamps from their multipliers and the push count.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CoreMatgo.h"
#include "engine/Engine.h"
#include "layout/game/GameStamps.h"
#include "tests/layout/game/GameTestSupport.h"

using namespace Layout::Game;
using Core::Gostop::S_CHAIR;

namespace {

class GameStampsTest : public gametest::TableTest {
protected:
    void SetUp() override {
        gametest::TableTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the anchors would be added to a table that is still null.
        if (HasFatalFailure()) return;
        for (int seat = 0; seat < 2; ++seat) {
            anchors[seat] = engine::Node::create();
            anchors[seat]->setPosition(50, seat == 0 ? 500 : 1100);
            table->addChild(anchors[seat]);
        }
        // The stamps can be built only once the anchors exist, so this replaces the
        // default-constructed member. The callback records each announcement through the fixture.
        stamps = GameStamps({anchors[0], anchors[1]}, [this](const std::string& picture, bool jackpot) {
            announced.emplace_back(picture, jackpot);
        });
    }
    // The tags come back in child order, so comparing them checks the order of the row as well as
    // its contents.
    std::vector<int> kinds(int seat) const {
        std::vector<int> tags;
        for (engine::Node* stamp : anchors[seat]->children()) tags.push_back(stamp->tag());
        return tags;
    }
    // Settles every stamp's arrival.
    static void settle() { engine::runFrames(40); }

    engine::Node* anchors[2] = {};
    GameStamps stamps;
    std::vector<std::pair<std::string, bool>> announced;
};

TEST_F(GameStampsTest, OnlyShakeBombGoAndPpeokAreShownMoreThanOnce) {
    const struct {
        ENUM_STAMP kind;
        size_t shown;
    } cases[] = {
        {STAMP_HONGDAN, 1}, {STAMP_PEE_BAK, 1}, {STAMP_WINNER, 1}, {STAMP_PUSH, 1},
        {STAMP_SHAKE, 2},   {STAMP_BOMB, 2},    {STAMP_GO, 2},     {STAMP_PPEOK, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Emptying the rows first keeps one case's stamps out of the next case's count.
        stamps.clear();
        stamps.append(1, c.kind);
        stamps.append(1, c.kind);
        EXPECT_EQ(anchors[1]->childCount(), c.shown);
        EXPECT_EQ(anchors[0]->childCount(), 0u);
    }
}

TEST_F(GameStampsTest, AStampFliesInFromTheRightToTheNextFreePlace) {
    stamps.append(0, STAMP_GO);
    stamps.append(0, STAMP_GO);
    stamps.append(0, STAMP_SHAKE);
    // Places are 40 apart, so the third stamp, at index 2, is bound for x 80. Its start position
    // and tilt are read before any frame has run.
    engine::Node* third = anchors[0]->children()[2];
    EXPECT_EQ(third->position(), (engine::Vec2{760, 0}));
    EXPECT_FLOAT_EQ(third->rotation(), -40);
    auto* sprite = dynamic_cast<engine::Sprite*>(third);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->textureRect(), (engine::Rect{0, 88, 60, 44}));
    engine::runFrames(24);  // the 0.4 s flight
    EXPECT_EQ(third->position(), (engine::Vec2{80, 0}));
    EXPECT_FLOAT_EQ(third->scaleX(), 1.5f);
    // The stamp lands at 1.5 times its size and then shrinks; 24 + 7 = 31 frames after the append
    // it must be at 1.
    engine::runFrames(7);
    EXPECT_FLOAT_EQ(third->scaleX(), 1);
}

TEST_F(GameStampsTest, RemovingTheMiddleStampSlidesTheThirdIntoItsPlace) {
    stamps.append(1, STAMP_SHAKE);
    stamps.append(1, STAMP_GODORI);
    stamps.append(1, STAMP_GO);
    // Forty frames outlast the 31 of flight and shrinking, so the removal below meets a row at
    // rest.
    settle();
    stamps.remove(1, STAMP_GODORI);
    // No frame has run since the removal: the stamp leaves the row at once, and only the slide of
    // the one after it takes time.
    EXPECT_EQ(kinds(1), (std::vector<int>{STAMP_SHAKE, STAMP_GO}));
    engine::runFrames(13);
    EXPECT_EQ(anchors[1]->children()[0]->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(anchors[1]->children()[1]->position(), (engine::Vec2{40, 0}));
    // The next stamp takes the place after them.
    stamps.append(1, STAMP_PPEOK);
    engine::runFrames(25);
    EXPECT_EQ(anchors[1]->children()[2]->position(), (engine::Vec2{80, 0}));
}

TEST_F(GameStampsTest, AStampRemovedInFlightLeavesTheOthersAtFullSize) {
    stamps.append(0, STAMP_GO);
    stamps.append(0, STAMP_PPEOK);
    engine::runFrames(25);  // landed at 1.5, shrinking
    // The slide to x 0 begins while the second stamp is still shrinking. Were that to cut the
    // shrinking short, the stamp would stay larger than 1.
    stamps.remove(0, STAMP_GO);
    engine::runFrames(13);
    EXPECT_FLOAT_EQ(anchors[0]->children()[0]->scaleX(), 1);
    EXPECT_EQ(anchors[0]->children()[0]->position(), (engine::Vec2{0, 0}));
}

TEST_F(GameStampsTest, ASeatOutsideTheTableOrAMissingStampChangesNothing) {
    stamps.append(2, STAMP_GO);
    stamps.append(-1, STAMP_GO);
    stamps.remove(0, STAMP_GO);
    stamps.remove(5, STAMP_GO);
    EXPECT_EQ(anchors[0]->childCount() + anchors[1]->childCount(), 0u);
    EXPECT_TRUE(announced.empty());
}

// Of the four appends to seat 0 two are announced: the repeated jackpot is not shown again and so
// stays silent, and a Go has no announcement.
TEST_F(GameStampsTest, OnlySeatZeroAnnouncesItsJackpotAndItemStamps) {
    stamps.append(1, STAMP_JACKPOT_20);
    EXPECT_TRUE(announced.empty());
    stamps.append(0, STAMP_JACKPOT_20);
    stamps.append(0, STAMP_JACKPOT_20);
    stamps.append(0, STAMP_ITEM_100);
    stamps.append(0, STAMP_GO);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0], (std::pair<std::string, bool>{"img/effect/effect_chance_20.png", true}));
    EXPECT_EQ(announced[1], (std::pair<std::string, bool>{"img/effect/effect_item_100.png", false}));
}

class StampRefreshTest : public GameStampsTest {
protected:
    // Refreshes as every tick does, several times over.
    void ticks(int pushCount = 0, int count = 5) {
        // The chairs do not change between calls, so a refresh that added or announced a stamp
        // anew each time would show up as duplicates.
        for (int k = 0; k < count; ++k) stamps.refresh(chairs, pushCount);
    }
    S_CHAIR chairs[2];
};

// Only the multiplier of chair 0 is set, yet both seats must show the stamp. Multipliers 1 and 2
// give none.
TEST_F(StampRefreshTest, AJackpotShowsOnBothSeatsAndIsAnnouncedOnce) {
    const struct {
        unsigned multiplier;
        int stamp;  // 0: none
    } cases[] = {{10, STAMP_JACKPOT_10},
                 {15, STAMP_JACKPOT_15},
                 {20, STAMP_JACKPOT_20},
                 {25, STAMP_JACKPOT_25},
                 {30, STAMP_JACKPOT_30},
                 {100, STAMP_JACKPOT_100},
                 {1, 0},
                 {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        stamps.clear();
        // Clearing the stamps does not touch this list, which belongs to the fixture.
        announced.clear();
        chairs[0].multJackpot = c.multiplier;
        ticks();
        if (c.stamp == 0) {
            EXPECT_TRUE(kinds(0).empty());
            EXPECT_TRUE(announced.empty());
            continue;
        }
        EXPECT_EQ(kinds(0), std::vector<int>{c.stamp});
        EXPECT_EQ(kinds(1), std::vector<int>{c.stamp});
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].first, GameStamps::announcement(c.stamp));
        EXPECT_TRUE(announced[0].second);
    }
}

TEST_F(StampRefreshTest, TheItemStampComesBeforeTheJackpot) {
    chairs[0].multRoulette = 100;
    chairs[0].multJackpot = 30;
    ticks();
    EXPECT_EQ(kinds(0), (std::vector<int>{STAMP_ITEM_100, STAMP_JACKPOT_30}));
    EXPECT_EQ(kinds(1), (std::vector<int>{STAMP_JACKPOT_30}));
    EXPECT_EQ(announced.size(), 2u);
}

// A bak multiplier held by one chair marks the opposite seat: multPeeBak on chair 0 puts the stamp
// on seat 1.
TEST_F(StampRefreshTest, BakStampsFollowTheOtherSeatsMultipliers) {
    chairs[0].multPeeBak = 2;
    chairs[0].multGwangBak = 2;
    chairs[1].multMeongBak = 2;
    chairs[1].multGoBak = 4;
    ticks();
    EXPECT_EQ(kinds(1), (std::vector<int>{STAMP_PEE_BAK, STAMP_GWANG_BAK}));
    EXPECT_EQ(kinds(0), (std::vector<int>{STAMP_MEONG_BAK, STAMP_GO_BAK}));
    // A threat that passes takes its stamp away.
    chairs[0].multPeeBak = 1;
    // Both 1 and 0 count as no threat, so either value must remove the stamp.
    chairs[1].multGoBak = 0;
    ticks();
    EXPECT_EQ(kinds(1), (std::vector<int>{STAMP_GWANG_BAK}));
    EXPECT_EQ(kinds(0), (std::vector<int>{STAMP_MEONG_BAK}));
}

// A nagari multiplier above 1 marks its own seat, while the push count marks both. A count of 1
// gives one push stamp, 2 puts the twice stamp ahead of it, and 3 gives neither.
TEST_F(StampRefreshTest, NagariAndPushCarryOversShowOnTheirSeats) {
    const struct {
        unsigned nagari0, nagari1;
        int pushCount;
        std::vector<int> seat0, seat1;
    } cases[] = {
        {1, 1, 0, {}, {}},
        {2, 1, 0, {STAMP_NAGARI}, {}},
        {1, 4, 0, {}, {STAMP_NAGARI}},
        {1, 1, 1, {STAMP_PUSH}, {STAMP_PUSH}},
        {1, 1, 2, {STAMP_PUSH_TWICE, STAMP_PUSH}, {STAMP_PUSH_TWICE, STAMP_PUSH}},
        {2, 2, 3, {STAMP_NAGARI}, {STAMP_NAGARI}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pushCount);
        stamps.clear();
        chairs[0].multNagari = c.nagari0;
        chairs[1].multNagari = c.nagari1;
        ticks(c.pushCount);
        EXPECT_EQ(kinds(0), c.seat0);
        EXPECT_EQ(kinds(1), c.seat1);
    }
}

TEST_F(StampRefreshTest, BothRowsAsAPlayerSeesThem) {
    chairs[0].multJackpot = 20;
    chairs[0].multNagari = 2;
    chairs[1].multPeeBak = 2;
    ticks(1);
    stamps.append(0, STAMP_WINNER);
    stamps.append(0, STAMP_GO);
    stamps.append(1, STAMP_SHAKE);
    stamps.append(1, STAMP_BOMB);
    stamps.append(1, STAMP_CHODAN);
    settle();
    // Refresh gives seat 0 its jackpot, nagari and push stamps and the pee-bak from chair 1;
    // winner and Go make six. Seat 1 has jackpot and push plus the three appended, so five.
    EXPECT_EQ(kinds(0).size(), 6u);
    EXPECT_EQ(kinds(1).size(), 5u);
    testsupport::keepScreenshot("stamp_rows");
}

}  // namespace
