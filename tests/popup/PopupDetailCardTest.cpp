/*
 * Checks PopupDetailCard, which lays out the card piles of both chairs with a number beside each
 * filled row and closes on a touch or the back key. A test fills the chairs of the shared
 * CoreMatgo instance first and opens the popup afterwards. The helpers then search the popup's
 * children: sprites using the card sheet are cards, and a sprite with another texture at x 16 is a
 * number box. The last tests look at the drawn canvas and at the answers recorded by the callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "engine/Engine.h"
#include "popup/PopupDetailCard.h"
#include "tests/lib/ui/UiTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SharedState.h"

using Core::Gostop::CoreMatgo;
using Core::Gostop::S_CHAIR;
using Popup::PopupDetailCard;

namespace {

class PopupDetailCardTest : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base set-up has to
        // be noticed here before the stage is used.
        if (HasFatalFailure()) return;
        // Cards are recognised by comparing this pointer, which relies on loadTexture giving the
        // same texture that the popup draws with.
        sheet = engine::loadTexture("img/game/game_card.png");
        ASSERT_NE(sheet, nullptr) << "the built assets are missing";
    }
    // The chairs belong to a singleton that outlives a test, so the game is reset along with the
    // stage's own state.
    void resetSharedState() override {
        uitest::StageTest::resetSharedState();
        testsupport::resetGame();
    }
    // Puts consecutive card numbers: fill(pile, 4, 5) adds 5, 6, 7 and 8.
    static void fill(Core::Gostop::CoreCard& pile, int count, unsigned char first) {
        for (int k = 0; k < count; ++k) pile.putCard(static_cast<unsigned char>(first + k));
    }
    PopupDetailCard* open() {
        PopupDetailCard* popup = PopupDetailCard::create();
        EXPECT_NE(popup, nullptr);
        popup->init_Callback_2([this](engine::Node* self, int code) {
            answers.push_back(code);
            // The popup hangs directly on the scene without a popup host, so the callback itself
            // has to take it out.
            self->removeFromParent();
        });
        scene->addChild(popup);
        return popup;
    }
    // The x of every card drawn in the row at height y.
    std::vector<float> cardsAt(PopupDetailCard* popup, float y) const {
        // Kept in child order, unsorted, so the spacing check also fails if cards are added out of
        // order.
        std::vector<float> xs;
        for (engine::Node* child : popup->children())
            if (auto* card = dynamic_cast<engine::Sprite*>(child);
                card && card->texture() == sheet && card->position().y == y)
                xs.push_back(card->position().x);
        return xs;
    }
    struct Number {
        std::string text;
        engine::Texture* box;
    };
    // The number drawn with its top-left corner at (16, y), if any.
    std::vector<Number> numbersAt(PopupDetailCard* popup, float y) const {
        // All matches are kept, so a number drawn twice would fail the size check.
        std::vector<Number> found;
        for (engine::Node* child : popup->children()) {
            auto* box = dynamic_cast<engine::Sprite*>(child);
            // Exact comparison works here because the coordinates are small whole numbers, which a
            // float holds exactly.
            if (!box || box->texture() == sheet || box->position() != engine::Vec2{16, y}) continue;
            auto* label =
                dynamic_cast<engine::Label*>(box->children().empty() ? nullptr : box->children()[0]);
            // A box without a label gives "?", which fails the text comparison instead of reading
            // through a null pointer.
            found.push_back({label ? label->text() : "?", box->texture()});
        }
        return found;
    }
    static engine::Texture* box(const char* name) {
        return engine::loadTexture(std::string("img/game/") + name);
    }

    engine::Texture* sheet = nullptr;
    std::vector<int> answers;
};

TEST_F(PopupDetailCardTest, PeeCardsCloseUpAsThePileGrows) {
    // The counts stand on both sides of each change of step: 12 and 13, 15 and 16, 20 and 21.
    const struct {
        int count;
        float step;
    } cases[] = {{1, 50}, {12, 50}, {13, 40}, {15, 40}, {16, 30}, {20, 30}, {21, 23}, {26, 23}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PopupDetailCard::peeStep(c.count), c.step) << c.count;

    S_CHAIR& player = CoreMatgo::getInstance()->chairs[0];
    fill(player.pee, 14, 2);
    std::vector<float> xs = cardsAt(open(), 85);
    ASSERT_EQ(xs.size(), 14u);
    // 14 cards fall into the 40-point band, so they run from x 60 to 60 + 40 * 13 = 580.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], 60 + 40 * float(i));
}

TEST_F(PopupDetailCardTest, EachRowShowsItsPointsOrItsCount) {
    S_CHAIR& player = CoreMatgo::getInstance()->chairs[0];
    S_CHAIR& computer = CoreMatgo::getInstance()->chairs[1];
    fill(player.meong, 4, 5);
    fill(player.pee, 8, 2);
    player.peeCount = 9;  // a double pee among the eight
    fill(computer.gwang, 3, 1);
    computer.gwangPoints = 3;
    fill(computer.ddi, 10, 2);
    computer.ddiPoints = 10;
    PopupDetailCard* popup = open();

    // Rows are 145 apart, counted up from the pee row at 85 for the player and 700 for the
    // computer: ddi + 145, meong + 290, gwang + 435.
    const struct {
        const char* row;
        float y;
        size_t cards;
        // Holds no entry or one; an empty list means that the row must show no box at all.
        std::vector<std::string> number;
        // Counts stand in the grey box and points in a yellow one, with a different yellow picture
        // for the two-digit 10 than for 3.
        const char* box;
    } rows[] = {
        {"player gwang (empty)", 85 + 435, 0, {}, nullptr},
        {"player meong", 85 + 290, 4, {"4"}, "num_box_gray.png"},
        {"player ddi (empty)", 85 + 145, 0, {}, nullptr},
        {"player pee", 85, 8, {"9"}, "num_box_gray.png"},
        {"computer gwang", 700 + 435, 3, {"3"}, "num_box_yellow_1.png"},
        {"computer ddi", 700 + 145, 10, {"10"}, "num_box_yellow_2.png"},
        {"computer pee (empty)", 700, 0, {}, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(cardsAt(popup, r.y).size(), r.cards);
        // The number sits 66 above its row's height, so the player's pee number is looked for at y
        // 151.
        const std::vector<Number> numbers = numbersAt(popup, r.y + 66);
        ASSERT_EQ(numbers.size(), r.number.size());
        if (numbers.empty()) continue;
        EXPECT_EQ(numbers[0].text, r.number[0]);
        EXPECT_EQ(numbers[0].box, box(r.box));
    }
    engine::runFrames(1);
    testsupport::keepScreenshot("detail_card");
}

// Whatever lies under it (here a white table) stays hidden, in every corner and where the hand lies.
TEST_F(PopupDetailCardTest, ItHidesTheWholeTableUnderAnOpaqueBackdrop) {
    engine::Panel* table = engine::Panel::create();
    table->setContentSize({720, 1280});
    table->setBackgroundColor(engine::kWhite);
    table->setPosition(360, 640);
    // The order of -1 puts the table beneath the popup.
    scene->addChild(table, -1);
    open();
    engine::runFrames(30);
    uitest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    for (engine::Vec2 at : {engine::Vec2{4, 4}, {716, 4}, {4, 1276}, {716, 1276}, {360, 300}, {700, 40}}) {
        SCOPED_TRACE(std::to_string(at.x) + " " + std::to_string(at.y));
        const engine::Color seen = canvas.at(at.x, at.y);
        // White showing through would be far off: at half opacity the red channel would be about
        // (18 + 255) / 2 = 136 instead of 18.
        EXPECT_TRUE(uitest::near(seen, {18, 22, 20, 255}))
            << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
    }
}

TEST_F(PopupDetailCardTest, ATouchAnywhereOrTheBackKeyClosesItOnce) {
    const struct {
        const char* how;
        bool backKey;
        engine::Vec2 at;
    } cases[] = {{"touch high", false, {100, 900}}, {"touch low", false, {650, 30}}, {"back key", true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        answers.clear();
        open();
        engine::runFrames(1);
        // Both presses are sent with no frame between them, so the second comes before the popup
        // has had a frame to go away; still only one 0 may be recorded.
        for (int k = 0; k < 2; ++k) {
            if (c.backKey)
                engine::keyBack();
            else
                engine::tap(c.at.x, c.at.y);
        }
        engine::runFrames(2);
        EXPECT_EQ(answers, std::vector<int>{0});
    }
}

}  // namespace
