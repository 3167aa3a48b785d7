// The effects, stamps, missions and the detail popup on the real table: the screen entered as the
// title leaves it, driven by frames and taps.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/StackedDeck.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "popup/PopupDetailCard.h"
#include "popup/PopupMission.h"
#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

using Core::Gostop::EVENT_REQUEST;
using Core::Gostop::REQUEST_HAND_CARD;

struct MissionCard {
    int card, count, current;
};
struct Mission {
    const char* type;
    int64_t dateOpen, dateClear;
    std::vector<MissionCard> cards;
};

class GameScreenEffectsTest : public GameScreenTest {
protected:
    // Writes the player's mission set into the database, as a prepared file would hold it.
    static void prepareMissions(const std::vector<Mission>& set) {
        rapidjson::Document& document = database()->getJsonData();
        auto& allocator = document.GetAllocator();
        rapidjson::Value missions(rapidjson::kArrayType);
        for (const Mission& mission : set) {
            rapidjson::Value list(rapidjson::kArrayType);
            for (const MissionCard& card : mission.cards) {
                rapidjson::Value entry(rapidjson::kObjectType);
                entry.AddMember("card_id", card.card, allocator);
                entry.AddMember("card_count", card.count, allocator);
                entry.AddMember("curr_count", card.current, allocator);
                list.PushBack(entry, allocator);
            }
            rapidjson::Value element(rapidjson::kObjectType);
            element.AddMember("type", rapidjson::Value(mission.type, allocator), allocator);
            element.AddMember("date_open", rapidjson::Value(mission.dateOpen), allocator);
            element.AddMember("date_clear", rapidjson::Value(mission.dateClear), allocator);
            element.AddMember("list", list, allocator);
            missions.PushBack(element, allocator);
        }
        document["info_mission"]["mission"] = missions;
        ASSERT_TRUE(database()->saveFile());
    }
    // One open afternoon mission in the middle of its set.
    static std::vector<Mission> openMission(std::vector<MissionCard> cards) {
        return {{"morning", kNow - 30000, kNow - 20000, {{5, 1, 1}, {6, 1, 1}, {7, 1, 1}}},
                {"afternoon", kNow - 3600, 0, std::move(cards)},
                {"evening", 0, 0, {{9, 1, 0}, {10, 1, 0}, {11, 1, 0}}}};
    }
    static int currentCount(int card) {
        const Network::MissionInfo mission = Network::SocketLocal::getInstance()->getCurrentMission();
        for (const auto& entry : mission.cards)
            if (entry.cardId == card) return entry.currCount;
        return -1;
    }
    // The next deal: the hands of the player and the computer whoever starts, the floor, the pile's top.
    static void stackNextDeal(const std::vector<unsigned char>& player,
                              const std::vector<unsigned char>& computer,
                              const std::vector<unsigned char>& floor,
                              const std::vector<unsigned char>& draws) {
        Core::Gostop::DealPlan plan;
        plan.floor = floor;
        plan.starter = core()->board.turn == 0 ? player : computer;
        plan.other = core()->board.turn == 0 ? computer : player;
        plan.draws = draws;
        unsigned char deck[Core::Gostop::DECK_SIZE];
        ASSERT_TRUE(Core::Gostop::stackDeck(plan, deck));
        ASSERT_TRUE(core()->setStackedDeck(deck));
    }
    Popup::PopupMission* board() const {
        return screen() ? dynamic_cast<Popup::PopupMission*>(screen()->popupNode()) : nullptr;
    }
    int soundCount(const std::string& path) const {
        return int(std::count(sounds.begin(), sounds.end(), path));
    }
    // Frames until the first-turn presentation has handed the round to the player.
    bool untilPlayerHasControl(int maxFrames = 3000) {
        return runUntil([] { return screen()->menuButton()->isEnabled(); }, maxFrames);
    }
};

TEST_F(GameScreenEffectsTest, TheBoardZoomsAtTheFirstTurnAndThenHandsOverTheRound) {
    setSpeed(1);
    LayoutGame* game = enterGame();
    ASSERT_NE(game, nullptr);
    prepareMissions(openMission({{1, 2, 0}, {13, 1, 1}, {33, 1, 0}}));
    Data::InfoMem::getInstance()->setHasIgaWorksPopup(true);
    TavoLib::IgaWorks::TavoIgaWorks::Callback::getInstance()->setCallback_LiveOpsPopupDeeplink(nullptr);
    ASSERT_TRUE(runUntil([&] { return board() && board()->board()->scaleX() > 1.9f; }, 3000));
    EXPECT_EQ(soundCount("snd/game_mission_start.mp3"), 1);
    EXPECT_TRUE(game->isPausedByPopup());
    EXPECT_FALSE(game->isTickScheduled());
    EXPECT_FALSE(game->menuButton()->isEnabled());
    EXPECT_EQ(board()->localZOrder(), 4);
    EXPECT_EQ(game->getMissionCards(), (std::vector<unsigned char>{1, 33}));
    screenshot("screen_mission_zoom.png");

    ASSERT_TRUE(untilPlayerHasControl(200));
    EXPECT_EQ(board()->localZOrder(), 0);
    EXPECT_FLOAT_EQ(board()->board()->scaleX(), 1);
    EXPECT_TRUE(game->autoPlayButton()->isEnabled());
    EXPECT_TRUE(game->detailArea()->isTouchEnabled());
    EXPECT_FALSE(game->isPausedByPopup());
    EXPECT_TRUE(game->isTickScheduled());
    // The live-ops notice waiting for this moment was shown, with its deep links taken care of.
    EXPECT_FALSE(Data::InfoMem::getInstance()->hasIgaWorksPopup());
    EXPECT_TRUE(TavoLib::IgaWorks::TavoIgaWorks::Callback::getInstance()->getCallback_LiveOpsPopupDeeplink());
}

// A mission that is cleared or not open yet has nothing pending: the round goes on at once, without
// the zoom and its sound, no card is tagged and a capture reports nothing.
class NothingPendingTest : public GameScreenEffectsTest {
protected:
    void expectNothingPending(int64_t dateOpen, int64_t dateClear, const char* overlay, const char* shot) {
        setSpeed(1);
        ASSERT_NE(enterGame(), nullptr);
        std::vector<Mission> set = openMission({{1, 1, 0}, {13, 1, 0}, {33, 2, 1}});
        set[1].dateOpen = dateOpen;
        set[1].dateClear = dateClear;
        prepareMissions(set);
        bool zoomed = false;
        ASSERT_TRUE(runUntil(
            [&] {
                zoomed = zoomed || (board() && board()->board()->scaleX() > 1.01f);
                return screen()->menuButton()->isEnabled();
            },
            3000));
        EXPECT_FALSE(zoomed);
        EXPECT_EQ(soundCount("snd/game_mission_start.mp3"), 0);
        EXPECT_TRUE(screen()->getMissionCards().empty());
        const engine::Texture* picture = engine::loadTexture(overlay);
        const std::vector<engine::Node*>& parts = board()->board()->children();
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](engine::Node* child) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            return sprite && sprite->texture() == picture;
        }));
        screen()->Matgo_Process_Mission_Card(1);
        engine::runFrames(2);
        EXPECT_EQ(currentCount(1), 0) << "reported";
        screenshot(shot);
    }
};

TEST_F(NothingPendingTest, AClearedMission) {
    expectNothingPending(kNow - 3600, kNow - 60, "img/game/game_mission_stamp_01.png",
                         "screen_mission_cleared.png");
}

TEST_F(NothingPendingTest, AMissionNotOpenYet) {
    expectNothingPending(kNow + 3600, 0, "img/game/game_mission_00.png", "screen_mission_not_open.png");
}

// The player captures a mission card from the floor: the card was tagged in the hand, the service
// counts it once, and the board shows what is left.
TEST_F(GameScreenEffectsTest, ACapturedMissionCardReachesTheService) {
    setSpeed(1);
    LayoutGame* game = enterGame();
    ASSERT_NE(game, nullptr);
    prepareMissions(openMission({{1, 2, 0}, {13, 1, 1}, {20, 1, 0}}));
    // The player holds the January bright, the floor its ribbon; nobody else holds or draws January.
    stackNextDeal({1, 13, 14, 17, 18, 38, 39, 45, 46, 5}, {7, 11, 15, 19, 23, 27, 31, 35, 43, 47},
                  {2, 6, 10, 22, 26, 30, 34, 42}, {37, 40, 44, 36});

    ASSERT_TRUE(untilPlayerHasControl());
    ASSERT_TRUE(runUntil(
        [] {
            return headIs(EVENT_REQUEST, REQUEST_HAND_CARD) &&
                   headIs(EVENT_REQUEST)->user == core()->chairs[0].userId;
        },
        3000));
    engine::Node* tag = game->cardSprite(1)->childByName("tag_mission");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->isVisible());
    int place = -1;
    for (int i = 0; i < core()->chairs[0].hand.getCount(); ++i)
        if (core()->chairs[0].hand.getCard(static_cast<unsigned char>(i)) == 1) place = i;
    ASSERT_GE(place, 0);
    engine::runFrames(1);
    tapNode(game->handArea(place));
    ASSERT_TRUE(runUntil([] { return currentCount(1) == 1; }, 600));
    engine::runFrames(5);
    EXPECT_EQ(board()->pendingCards(), (std::vector<int>{1, 20}));
    EXPECT_EQ(currentCount(1), 1) << "counted more than once";
    EXPECT_EQ(soundCount("snd/game_mission_clear.mp3"), 0);
}

TEST_F(GameScreenEffectsTest, TheSeptemberAnimalTurnedDoublePeeCountsAsItself) {
    ASSERT_NE(enterGame(), nullptr);
    prepareMissions(openMission({{33, 2, 0}, {13, 1, 1}, {20, 1, 0}}));
    ASSERT_TRUE(untilPlayerHasControl());
    screen()->Matgo_Process_Mission_Card(Core::Gostop::CARD_GUKJUN_PEE);
    engine::runFrames(3);
    EXPECT_EQ(currentCount(33), 1);
    // Reported once until the board is filled again by the answer.
    screen()->Matgo_Process_Mission_Card(Core::Gostop::CARD_GUKJUN_PEE);
    engine::runFrames(3);
    EXPECT_EQ(currentCount(33), 2);
}

// The last missing card of the third mission of a set: three slides a second apart, each with the
// clearing sound, the play held until the third ends, and the stake raised.
TEST_F(GameScreenEffectsTest, TheLastCardOfTheSetCelebratesWithThreeSlides) {
    ASSERT_NE(enterGame(), nullptr);
    prepareMissions({{"morning", kNow - 90000, kNow - 80000, {{5, 1, 1}, {6, 1, 1}, {7, 1, 1}}},
                     {"afternoon", kNow - 70000, kNow - 60000, {{9, 1, 1}, {10, 1, 1}, {11, 1, 1}}},
                     {"evening", kNow - 3600, 0, {{1, 1, 0}, {13, 1, 1}, {20, 2, 2}}}});
    ASSERT_TRUE(untilPlayerHasControl());
    const int stake = database()->getInt("info_base", "bet_money");
    screen()->Matgo_Process_Mission_Card(1);
    ASSERT_TRUE(runUntil([&] { return soundCount("snd/game_mission_clear.mp3") == 1; }, 5));
    EXPECT_GT(database()->getInt("info_base", "bet_money"), stake);
    EXPECT_TRUE(screen()->isPausedByEffect());
    engine::runFrames(70);
    EXPECT_EQ(soundCount("snd/game_mission_clear.mp3"), 2);
    engine::runFrames(20);
    screenshot("screen_mission_all_clear.png");
    engine::runFrames(40);
    EXPECT_EQ(soundCount("snd/game_mission_clear.mp3"), 3);
    EXPECT_TRUE(screen()->isPausedByEffect());
    engine::runFrames(62);
    EXPECT_FALSE(screen()->isPausedByEffect());
    // The refreshed board shows the cleared stamp.
    EXPECT_TRUE(board()->pendingCards().empty());
}

TEST_F(GameScreenEffectsTest, TheDetailPopupOpensFromTheTableAndGivesThePlayBack) {
    setSpeed(1);
    LayoutGame* game = enterGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(untilPlayerHasControl());
    // Between two events: nothing but the table under the touch.
    engine::tap(300, 690);
    engine::runFrames(15);
    auto* detail = topPopupAs<Popup::PopupDetailCard>();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(game->isPausedByPopup());
    EXPECT_FALSE(game->isTickScheduled());
    screenshot("screen_detail_card.png");
    engine::keyBack();
    engine::runFrames(15);
    EXPECT_EQ(topPopupAs<Popup::PopupDetailCard>(), nullptr);
    EXPECT_FALSE(game->isPausedByPopup());
    EXPECT_TRUE(game->isTickScheduled() || game->isPausedByEffect());
}

// Whole rounds are played; they are drawn only when a person asks for the screenshots.
class PlayedRoundTest : public GameScreenEffectsTest {
protected:
    bool drawing() const override {
        const char* folder = std::getenv("MATGO_SCREENSHOT_DIR");
        return folder && *folder;
    }
};

// Through a played round, every counter of the table stands at its corner and shows the box and
// the number its seat's pile calls for.
TEST_F(PlayedRoundTest, TheCountersFollowThePilesThroughARound) {
    setSpeed(1);
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    LayoutGame* game = enterGame();
    ASSERT_NE(game, nullptr);
    const engine::Vec2 corners[2][3] = {{{147, 470}, {321, 470}, {508, 470}},
                                        {{147, 1279}, {321, 1279}, {508, 1279}}};
    int checked = 0, shown = 0;
    Core::Gostop::S_EVENT* waiting = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            // Read while a hand-card question waits: the tick has laid the piles out since they changed.
            Core::Gostop::S_EVENT* head = headIs(EVENT_REQUEST, REQUEST_HAND_CARD);
            const bool settled = head && head == waiting && game->isTickScheduled();
            waiting = head;
            if (!settled) return storedGames() >= 1;
            for (int seat = 0; seat < 2; ++seat) {
                const Core::Gostop::S_CHAIR& chair = core()->chairs[seat];
                const int counts[3] = {chair.meong.getCount(), chair.ddi.getCount(), chair.peeCount};
                const int points[3] = {chair.meongPoints, chair.ddiPoints, chair.peePoints};
                for (int kind = 0; kind < 3; ++kind) {
                    LayoutGame::CaptureCounter& counter = game->captureCounter(seat, kind);
                    const int box = points[kind] >= 10 ? 2 : points[kind] > 0 ? 1 : counts[kind] > 0 ? 0 : -1;
                    for (int b = 0; b < 3; ++b) {
                        EXPECT_EQ(counter.boxes[b]->position(), corners[seat][kind]);
                        EXPECT_EQ(counter.boxes[b]->isVisible(), b == box) << seat << kind << b;
                    }
                    if (box < 0) continue;
                    ++shown;
                    EXPECT_EQ(counter.labels[box]->text(),
                              std::to_string(box == 0 ? counts[kind] : points[kind]));
                }
            }
            ++checked;
            return HasFailure();
        },
        6000));
    EXPECT_FALSE(HasFailure()) << "after " << checked << " checks";
    EXPECT_GT(checked, 20);
    EXPECT_GT(shown, 0);
}

// A jackpot announced by a result weighs on the next round: both seats show its stamp, the picture
// is announced once, the table takes its jackpot colour, and the multiplier is in the engine before
// the tick plays on after the first-turn presentation.
TEST_F(PlayedRoundTest, AJackpotOfTwentyShowsItsStampOnBothSeatsAndIsAnnouncedOnce) {
    setSpeed(1);
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    LayoutGame* game = enterGame();
    ASSERT_NE(game, nullptr);
    database()->setInt("info_base", "jackpot_remain", 1);  // the first result announces a jackpot
    // The player is dealt all four cards of January.
    stackNextDeal({1, 2, 3, 4, 13, 17, 21, 25, 29, 37}, {5, 9, 14, 18, 22, 26, 30, 38, 41, 45},
                  {6, 10, 15, 19, 23, 27, 31, 42}, {});
    ASSERT_TRUE(runUntil([&] { return game->isJackpotMode(); }, 20000));
    engine::runFrames(30);
    screenshot("result_jackpot_mark.png");  // the result with the mark of the next round's jackpot
    Data::InfoMem::getInstance()->setJackpotMulti(20);
    // Wait for the next round's presentation to hand over.
    ASSERT_TRUE(runUntil([&] { return !game->menuButton()->isEnabled(); }, 2000));
    const engine::Texture* chance = engine::loadTexture("img/effect/effect_chance_20.png");
    std::set<engine::Node*> announcements;
    bool resumedWithoutJackpot = false;
    bool jackpotTable = false;
    ASSERT_TRUE(runUntil(
        [&] {
            if (game->isTickScheduled() && !game->isPausedByPopup() && game->menuButton()->isEnabled() &&
                core()->chairs[0].multJackpot != 20)
                resumedWithoutJackpot = true;
            for (engine::Node* child : game->children())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                    sprite && sprite->texture() == chance) {
                    announcements.insert(sprite);
                    jackpotTable =
                        game->background()->texture() == engine::loadTexture("img/game/game_bg_05.jpg");
                    if (announcements.size() == 1 && sprite->position().x == 360)
                        screenshot("screen_jackpot.png");
                }
            return announcements.size() == 1 && game->menuButton()->isEnabled() && !game->isPausedByEffect();
        },
        3000));
    engine::runFrames(120);
    EXPECT_FALSE(resumedWithoutJackpot);
    EXPECT_EQ(announcements.size(), 1u);
    EXPECT_TRUE(jackpotTable);
    for (int seat = 0; seat < 2; ++seat) {
        int shown = 0;
        for (engine::Node* stamp : game->stampAnchor(seat)->children()) shown += stamp->tag() == 21;
        EXPECT_EQ(shown, 1) << "seat " << seat;
    }
    screenshot("screen_stamp_rows.png");
}

}  // namespace
}  // namespace gametest
