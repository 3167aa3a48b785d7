/*
 * Starts the table's effects on a small test scene, steps the engine frame by frame and reads what
 * is left: resume frames, sounds, child nodes and pixels. In the first half, effects report
 * through one callback, false when they stop the tick and true when they give it back, and the
 * fixture logs these calls with their frame numbers. In the second half, two prepared node sets
 * per kind of card contact are used in turn, so the tests follow the returned set index and the
 * visibility of its node. Durations in seconds are turned into frame counts, so a frame must have
 * run before anything timed can be expected.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "layout/game/GameEffects.h"
#include "tests/layout/game/GameTestSupport.h"

using Layout::Game::CardContactEffects;
using Layout::Game::GameEffects;

namespace {

// Converts seconds to frames: an effect of 0.9 s is expected to take 54 frames.
constexpr int kFps = 60;

class GameEffectsTest : public gametest::TableTest {
protected:
    void SetUp() override {
        gametest::TableTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // code below would go on with a table that may not exist.
        if (HasFatalFailure()) return;
        screen = table;
        background = engine::Sprite::create("img/game/game_bg_01.jpg");
        ASSERT_NE(background, nullptr);
        background->setPosition(360, 640);
        // This is the one child that effectNodes() subtracts. Adding another permanent child to
        // the screen would make the checks for an empty screen fail.
        screen->addChild(background);
        // Built here because it needs the table and the card sheet from the base SetUp. The
        // callback keeps both values in calls, but stores a frame number just for true, so the
        // size of resumedAt is the resume count.
        effects.emplace(screen, cardSheet, [this](bool enable) {
            calls.push_back(enable);
            if (enable) resumedAt.push_back(engine::frameNumber());
        });
    }
    int resumes() const { return int(resumedAt.size()); }
    // The effect's nodes on the screen (the table picture aside).
    size_t effectNodes() const { return screen->childCount() - 1; }

    // The same node as the base's table, under a name that stays usable where a test has a local
    // called table.
    engine::Node* screen = nullptr;
    engine::Sprite* background = nullptr;
    std::optional<GameEffects> effects;
    std::vector<bool> calls;
    std::vector<long> resumedAt;
};

const std::vector<unsigned char> kGwangRow = {1, 9, 29, 41, 45};

// One row of the effect table. The start function hides the differing parameters, so one loop can
// run the whole list; seconds is the time from the start to the resume.
struct EffectCase {
    const char* name;
    std::function<void(GameEffects&)> start;
    float seconds;
    std::vector<std::string> sounds;  // "random": one of the three effect sounds
};

const std::vector<EffectCase>& effectCases() {
    static const std::vector<EffectCase> cases = {
        {"go_3",
         [](GameEffects& e) { e.ani("img/effect/effect_go_03.png", "snd/game_ani_01.mp3"); },
         1.0f,
         {"snd/game_ani_01.mp3"}},
        {"five_gwang",
         [](GameEffects& e) { e.withCards("img/effect/effect_01.png", "snd/game_ani_00.mp3", kGwangRow); },
         1.0f,
         {"snd/game_ani_00.mp3"}},
        {"chongtong",
         [](GameEffects& e) {
             e.withCards("img/effect/effect_chongtong_01.png", "snd/game_ani_02.mp3", {17, 18, 19, 20});
         },
         1.0f,
         {"snd/game_ani_02.mp3"}},
        {"shake",
         [](GameEffects& e) {
             e.shake({25, 26, 27});
         },
         1.0f,
         {"random"}},
        {"hongdan", [](GameEffects& e) { e.setCompletion("hongdan"); }, 1.0f, {"random"}},
        {"cheongdan", [](GameEffects& e) { e.setCompletion("cheongdan"); }, 1.0f, {"random"}},
        {"chodan", [](GameEffects& e) { e.setCompletion("chodan"); }, 1.0f, {"random"}},
        {"godori", [](GameEffects& e) { e.setCompletion("godori"); }, 1.0f, {"random"}},
        {"bomb", [](GameEffects& e) { e.bomb(); }, 1.0f, {"random"}},
        {"jjok", [](GameEffects& e) { e.jjok(); }, 1.0f, {"random"}},
        {"ddadak", [](GameEffects& e) { e.ddadak(); }, 0.9f, {"random"}},
        {"ssul", [](GameEffects& e) { e.ssul(); }, 1.0f, {"random"}},
        {"mission_clear",
         [](GameEffects& e) {
             e.missionClear("img/effect/effect_mission_02.png", "snd/game_mission_clear.mp3");
         },
         1.0f,
         {"snd/game_mission_clear.mp3"}},
        {"mission_all_clear",
         [](GameEffects& e) {
             // Three slides of a second each, so the sound is listed three times and half the run,
             // frame 90 of 180, falls within the second slide.
             e.missionAllClear("img/effect/effect_mission_03.png", "snd/game_mission_clear.mp3");
         },
         3.0f,
         {"snd/game_mission_clear.mp3", "snd/game_mission_clear.mp3", "snd/game_mission_clear.mp3"}},
    };
    return cases;
}

// The choice among the three files is random, so a test can check membership but not which one was
// played.
bool isEffectSound(const std::string& path) {
    return path == "snd/game_ani_00.mp3" || path == "snd/game_ani_01.mp3" || path == "snd/game_ani_02.mp3";
}

// Every effect stops the tick at once, shows its pictures in the middle of its run, gives the
// tick back exactly once at its end and leaves nothing on the screen.
TEST_F(GameEffectsTest, EveryEffectStopsTheTickAndResumesItOnceAtItsEnd) {
    for (const EffectCase& c : effectCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the logs are emptied here to make the counts below
        // belong to this case alone.
        calls.clear();
        resumedAt.clear();
        sounds.clear();
        enginetest::Canvas table;
        // One frame is drawn first, so that the reference picture holds the bare table after the
        // previous case's nodes are gone.
        engine::runFrames(1);
        ASSERT_TRUE(table.capture());

        c.start(*effects);
        // No frame has run since the start, so this proves that the tick is stopped within the
        // call itself.
        ASSERT_EQ(calls, std::vector<bool>{false});
        // Rounded, not cut: 0.9f has no exact binary value, and a product just under 54 would
        // otherwise become 53.
        const int frames = int(std::lround(c.seconds * kFps));
        // The middle of the run (the middle slide of the three-slide celebration).
        engine::runFrames(frames / 2);
        enginetest::Canvas middle;
        ASSERT_TRUE(middle.capture());
        int changed = 0;
        // Samples 150 rows by 180 columns, 27000 points in all, so the 500 required below are just
        // under 2 percent of them.
        for (int y = 500; y < 1100; y += 4)
            for (int x = 0; x < 720; x += 4)
                if (!enginetest::near(table.at(float(x), float(y)), middle.at(float(x), float(y)), 24))
                    ++changed;
        EXPECT_GT(changed, 500) << "nothing of the effect shows in its middle";
        testsupport::keepScreenshot(std::string("effect_") + c.name);

        // Stops two frames short of the end: for 60 frames, 30 + 28 = 58 have run and no resume is
        // allowed yet. The three frames after it reach 61, so the resume may fall a frame to
        // either side of the nominal end.
        engine::runFrames(frames - frames / 2 - 2);
        EXPECT_EQ(resumes(), 0) << "resumed early";
        engine::runFrames(3);
        EXPECT_EQ(resumes(), 1);
        // Another full second gives a stray second resume time to show up.
        engine::runFrames(kFps);
        EXPECT_EQ(resumes(), 1) << "resumed more than once";
        EXPECT_EQ(effectNodes(), 0u) << "a picture stayed on the screen";

        // Fatal on a mismatch, because the loop below indexes both lists with the same k.
        ASSERT_EQ(sounds.size(), c.sounds.size());
        for (size_t k = 0; k < c.sounds.size(); ++k)
            if (c.sounds[k] == "random")
                EXPECT_TRUE(isEffectSound(sounds[k])) << sounds[k];
            else
                EXPECT_EQ(sounds[k], c.sounds[k]);
    }
}

// Stops are not counted against each other: two starts give two false calls, and the first true
// arrives while the other effect is still running.
TEST_F(GameEffectsTest, TwoEffectsOfOneTickRunTogetherAndTheFirstToEndResumes) {
    const long start = engine::frameNumber();
    effects->ani("img/effect/effect_go_01.png", "snd/game_ani_00.mp3");
    effects->ddadak();
    EXPECT_EQ(calls, (std::vector<bool>{false, false}));
    engine::runFrames(30);
    EXPECT_GE(effectNodes(), 3u) << "both effects show at once";
    // 90 frames have now run, past both ends at 54 and 60.
    engine::runFrames(60);
    // The Ddadak (0.9 s) gives the tick back before the slide (1 s) ends.
    ASSERT_EQ(resumes(), 2);
    EXPECT_LE(resumedAt[0] - start, long(0.9 * kFps) + 1);
    EXPECT_GE(resumedAt[1] - start, long(1.0 * kFps));
}

TEST_F(GameEffectsTest, AThreeSlideCelebrationPlaysItsSlidesASecondApart) {
    const long start = engine::frameNumber();
    effects->missionAllClear("img/effect/effect_mission_01.png", "snd/game_mission_clear.mp3");
    EXPECT_EQ(sounds.size(), 1u);
    // The extra frame carries the run past the boundary: the sound counts are read after 61 and
    // 121 frames, and the resume after 181.
    engine::runFrames(kFps + 1);
    EXPECT_EQ(sounds.size(), 2u);
    engine::runFrames(kFps);
    EXPECT_EQ(sounds.size(), 3u);
    engine::runFrames(kFps);
    ASSERT_EQ(resumes(), 1);
    EXPECT_GE(resumedAt[0] - start, 3 * kFps);
}

TEST_F(GameEffectsTest, TheCardRowHangsCentredUnderThePicture) {
    effects->withCards("img/effect/effect_02.png", "", {1, 9, 29});
    // The newest child of the screen is the picture just started; the cards hang on it, so their
    // positions are relative to it and they move along with it.
    engine::Node* picture = screen->children().back();
    ASSERT_EQ(picture->childCount(), 3u);
    const float width = picture->contentSize().width;
    // Comes to 123.2, so the three cards stand at half the picture's width minus 123.2, at half
    // the width, and at half the width plus 123.2.
    const float step = 1.1f * 140 * 0.8f;
    for (size_t i = 0; i < 3; ++i) {
        engine::Node* card = picture->children()[i];
        EXPECT_FLOAT_EQ(card->position().x, width / 2 + step * (float(i) - 1));
        EXPECT_FLOAT_EQ(card->position().y, -109);
        EXPECT_FLOAT_EQ(card->scaleX(), 0.8f);
    }
    // No frame has run, so this is the starting place, 720 to the right of the background's centre
    // at x 360.
    EXPECT_EQ(picture->position(), (engine::Vec2{1080, 900}));
}

// A picture that cannot be loaded must not hold the play for good.
TEST_F(GameEffectsTest, AMissingPictureStillEndsTheEffect) {
    // Both an unknown file and an unknown set name are tried; each must still give its own resume.
    effects->ani("img/effect/no_such_picture.png", "");
    effects->setCompletion("no_such_set");
    engine::runFrames(kFps + 2);
    EXPECT_EQ(resumes(), 2);
    EXPECT_EQ(effectNodes(), 0u);
}

// The sets as the table builds them: per kind two nodes on the background, a hit node with ten
// triples and its flash beside it, a no-match node with five puffs.
class CardContactTest : public gametest::TableTest {
protected:
    void SetUp() override {
        gametest::TableTest::SetUp();
        if (HasFatalFailure()) return;
        std::array<CardContactEffects::HitSet, 2> hits;
        std::array<CardContactEffects::NothingSet, 2> nothings;
        for (int k = 0; k < 2; ++k) {
            hits[k].flash = engine::Sprite::create("img/game/game_effect_hit_01.png");
            hits[k].flash->setVisible(false);
            table->addChild(hits[k].flash);
            hits[k].node = hiddenNode({"img/game/game_effect_hit_02.png", "img/game/game_effect_hit_03.png",
                                       "img/game/game_effect_hit_04.png"},
                                      10);
            nothings[k].node = hiddenNode({"img/game/game_effect_empty_01.png"}, 5);
        }
        contacts = CardContactEffects(hits, nothings);
    }
    // Children are added repeat by repeat, so three pictures and ten repeats give 30 sprites in
    // which indices 3, 4 and 5 form the second triple. The triple test relies on this order.
    engine::Node* hiddenNode(const std::vector<const char*>& pictures, int repeats) {
        engine::Node* node = engine::Node::create();
        for (int r = 0; r < repeats; ++r)
            for (const char* picture : pictures) node->addChild(engine::Sprite::create(picture));
        node->setVisible(false);
        table->addChild(node);
        return node;
    }
    CardContactEffects contacts;
};

TEST_F(CardContactTest, TwoContactsInQuickSuccessionPlayOnBothSets) {
    struct Kind {
        const char* name;
        std::function<int(float, float)> start;
        std::function<engine::Node*(int)> node;
        float seconds;
    };
    const Kind kinds[] = {
        {"hit", [this](float x, float y) { return contacts.hit(x, y); },
         [this](int k) { return contacts.hitSet(k).node; }, 0.4f},
        {"nothing", [this](float x, float y) { return contacts.nothing(x, y); },
         [this](int k) { return contacts.nothingSet(k).node; }, 0.3f},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.start(100, 300), 0);
        // The first contact lasts 24 frames for a hit or 18 for a miss, so it is still playing
        // when the second starts at frame 6.
        engine::runFrames(6);  // 0.1 s
        EXPECT_EQ(kind.start(400, 500), 1);
        engine::runFrames(1);
        // The first is not cut off by the second.
        EXPECT_TRUE(kind.node(0)->isVisible());
        EXPECT_TRUE(kind.node(1)->isVisible());
        EXPECT_EQ(kind.node(1)->position(), (engine::Vec2{400, 500}));
        // Counted from the second start, 1 + 24 or 1 + 18 frames have passed, one more than the
        // length, so both sets must be hidden again.
        engine::runFrames(int(kind.seconds * kFps));
        EXPECT_FALSE(kind.node(0)->isVisible());
        EXPECT_FALSE(kind.node(1)->isVisible());
        // Back to the first set.
        EXPECT_EQ(kind.start(50, 50), 0);
        // Lets this last contact run out before the next kind starts.
        engine::runFrames(int(kind.seconds * kFps) + 2);
    }
}

TEST_F(CardContactTest, AHitLightsOneSpriteOfEveryTripleAroundTheCard) {
    // No frame is run after this call, so the checks below see the values set at the start of the
    // hit.
    contacts.hit(360, 640);
    const std::vector<engine::Node*>& sprites = contacts.hitSet(0).node->children();
    for (size_t k = 0; k < sprites.size(); k += 3) {
        int lit = 0;
        for (size_t part = 0; part < 3; ++part) {
            engine::Node* sprite = sprites[k + part];
            // The two sprites of a triple that were not chosen stay in the node with opacity 0, so
            // opacity, not visibility, tells which one is lit.
            if (sprite->opacity() == 0) continue;
            ++lit;
            // The limits work out to 77 across and 119.9 up or down from the node's origin, with a
            // scale from 0.275 to 0.55; the 1e-5 absorbs float rounding.
            EXPECT_LE(std::abs(sprite->position().x), 70 * 2 * 0.55f);
            EXPECT_LE(std::abs(sprite->position().y), 109 * 2 * 0.55f);
            EXPECT_GE(sprite->scaleX(), 0.5f * 0.55f - 1e-5f);
            EXPECT_LE(sprite->scaleX(), 1.0f * 0.55f + 1e-5f);
        }
        EXPECT_EQ(lit, 1) << "triple " << k / 3;
    }
    EXPECT_FLOAT_EQ(contacts.hitSet(0).flash->scaleX(), 0.55f);
    EXPECT_EQ(contacts.hitSet(0).flash->opacity(), 150);
}

}  // namespace
