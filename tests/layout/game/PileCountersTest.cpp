/*
 * Drives the pile counters of a game table with two seats and reads back which box is visible,
 * what its labels say and where it sits among the table's children. The fixture builds hidden
 * boxes and labels on a real table, hands them to a `PileCounters`, and keeps two chairs whose
 * piles and points the tests fill in. A test then passes the chairs to `update` for one pile and
 * looks at the result through `counter`. The boxes stay children of the table, so a change made by
 * the counters can be seen from either side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "engine/Engine.h"
#include "layout/game/PileCounters.h"
#include "tests/layout/game/GameTestSupport.h"

using Core::Gostop::S_CHAIR;
using Layout::Game::PileCounters;

namespace {

// Adds one box and label set per seat and pile to the table fixture. The tests compare against
// sprites the counters hold by pointer, so the table must outlive them.
class PileCountersTest : public gametest::TableTest {
protected:
    void SetUp() override {
        gametest::TableTest::SetUp();
        // A fatal assertion in the base `SetUp` returns from that function alone. Without this
        // check the code below would go on to use a table that may not have been built.
        if (HasFatalFailure()) return;
        // The boxes as the table builds them: unplaced, with white "0" labels.
        static constexpr const char* kBoxes[] = {"img/game/num_box_gray.png", "img/game/num_box_yellow_1.png",
                                                 "img/game/num_box_yellow_2.png"};
        PileCounters::Counters boxes;
        for (auto& seat : boxes)
            for (PileCounters::Counter& counter : seat)
                for (int b = 0; b < 3; ++b) {
                    counter.boxes[size_t(b)] = engine::Sprite::create(kBoxes[b]);
                    counter.boxes[size_t(b)]->setVisible(false);
                    table->addChild(counter.boxes[size_t(b)]);
                    counter.labels[size_t(b)] = engine::Label::create("0", "fonts/font.ttf", 18);
                    counter.boxes[size_t(b)]->addChild(counter.labels[size_t(b)]);
                }
        // The labels got no colour and the boxes no position above. The first test reads both
        // before any `update`, so this construction has to set them.
        counters = PileCounters(boxes);
    }
    // The box shown (-1: none) and the text of every box.
    int shownBox(int seat, PileCounters::Pile pile) const {
        int shown = -1;
        for (int box = 0; box < 3; ++box)
            if (counters.counter(seat, pile).boxes[size_t(box)]->isVisible()) {
                // At most one box per counter may be visible. If two are, the test fails here and
                // the later index is returned.
                EXPECT_EQ(shown, -1) << "two boxes shown";
                shown = box;
            }
        return shown;
    }
    std::string text(int seat, PileCounters::Pile pile, int box) const {
        return counters.counter(seat, pile).labels[size_t(box)]->text();
    }
    // Empties the pile before adding, because the same chairs serve case after case and old cards
    // would otherwise be counted again.
    static void fill(Core::Gostop::CoreCard& pile, const std::vector<unsigned char>& cards) {
        pile.clean();
        for (unsigned char card : cards) pile.putCard(card);
    }

    PileCounters counters;
    // The index is the seat number that `counter` and `corner` take.
    S_CHAIR chairs[2];
};

TEST_F(PileCountersTest, TheBoxesGoToTheirCornersWithTheirColours) {
    for (int seat = 0; seat < 2; ++seat)
        for (PileCounters::Pile pile : {PileCounters::MEONG, PileCounters::DDI, PileCounters::PEE})
            for (engine::Sprite* box : counters.counter(seat, pile).boxes) {
                ASSERT_NE(box, nullptr);
                EXPECT_FALSE(box->isVisible());
                EXPECT_EQ(box->position(), PileCounters::corner(seat, pile));
                EXPECT_EQ(box->anchor(), (engine::Vec2{0, 1}));
            }
    EXPECT_EQ(counters.counter(0, PileCounters::DDI).labels[PileCounters::GRAY]->textColor(),
              (engine::Color{213, 213, 213, 255}));
    EXPECT_EQ(counters.counter(1, PileCounters::PEE).labels[PileCounters::YELLOW_2]->textColor(),
              (engine::Color{46, 65, 10, 255}));
    EXPECT_EQ(PileCounters::corner(0, PileCounters::PEE), (engine::Vec2{508, 470}));
    EXPECT_EQ(PileCounters::corner(1, PileCounters::MEONG), (engine::Vec2{147, 1279}));
}

TEST_F(PileCountersTest, TheBoxFollowsThePointsAndTheCards) {
    // The gray label carries the card count and both yellow labels carry the points, even while
    // hidden. Five animals with 1 point give gray "5", yellow "1" and the first yellow box, while
    // 10 points bring up the second. With no points the gray box shows, unless the pile is empty.
    const struct {
        const char* name;
        PileCounters::Pile pile;
        std::vector<unsigned char> cards;
        int points;
        int peeCount;
        int box;  // -1 none
        std::string gray, yellow;
    } cases[] = {
        {"empty meong", PileCounters::MEONG, {}, 0, 0, -1, "0", "0"},
        {"four animals", PileCounters::MEONG, {5, 17, 21, 25}, 0, 0, PileCounters::GRAY, "4", "0"},
        {"five animals", PileCounters::MEONG, {5, 17, 21, 25, 37}, 1, 0, PileCounters::YELLOW_1, "5", "1"},
        {"ten points",
         PileCounters::DDI,
         {2, 6, 10, 14, 18, 22, 26, 34, 38, 47},
         10,
         0,
         PileCounters::YELLOW_2,
         "10",
         "10"},
        // A double pee makes the count 9 from 8 cards.
        {"double pee", PileCounters::PEE, {3, 4, 7, 8, 11, 12, 15, 48}, 0, 9, PileCounters::GRAY, "9", "0"},
        {"pee points",
         PileCounters::PEE,
         {3, 4, 7, 8, 11, 12, 15, 16, 19, 20},
         1,
         10,
         PileCounters::YELLOW_1,
         "10",
         "1"},
    };
    // Counters and chairs carry over between cases, so each step also proves that the previous box
    // was hidden: the meong counter goes from none to gray to the first yellow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (S_CHAIR& seat : chairs) {
            Core::Gostop::CoreCard& pile = c.pile == PileCounters::MEONG ? seat.meong
                                           : c.pile == PileCounters::DDI ? seat.ddi
                                                                         : seat.pee;
            fill(pile, c.cards);
            // All three point fields get the same value, so this table cannot tell which of them
            // `update` reads for a pile.
            seat.meongPoints = seat.ddiPoints = seat.peePoints = c.points;
            // The pee counter shows this number rather than the size of the pile: 8 cards with a
            // count of 9 read "9".
            seat.peeCount = c.peeCount;
        }
        counters.update(c.pile, chairs);
        for (int seat = 0; seat < 2; ++seat) {
            EXPECT_EQ(shownBox(seat, c.pile), c.box) << "seat " << seat;
            EXPECT_EQ(text(seat, c.pile, PileCounters::GRAY), c.gray);
            EXPECT_EQ(text(seat, c.pile, PileCounters::YELLOW_1), c.yellow);
            EXPECT_EQ(text(seat, c.pile, PileCounters::YELLOW_2), c.yellow);
        }
    }
}

TEST_F(PileCountersTest, TheGrayBoxIsBroughtInFrontOfTheYellowOnes) {
    fill(chairs[1].ddi, {2, 6});
    counters.update(PileCounters::DDI, chairs);
    const PileCounters::Counter& counter = counters.counter(1, PileCounters::DDI);
    const std::vector<engine::Node*>& order = table->children();
    auto at = [&](engine::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    // `SetUp` added gray first and the second yellow last. These checks expect the reverse, so
    // `update` must have reordered the children.
    EXPECT_LT(at(counter.boxes[PileCounters::YELLOW_2]), at(counter.boxes[PileCounters::YELLOW_1]));
    EXPECT_LT(at(counter.boxes[PileCounters::YELLOW_1]), at(counter.boxes[PileCounters::GRAY]));
    EXPECT_EQ(order.back(), counter.boxes[PileCounters::GRAY]);
    counters.hide();
    EXPECT_EQ(shownBox(1, PileCounters::DDI), -1);
}

}  // namespace
