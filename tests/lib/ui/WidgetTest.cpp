/*
 * Checks widgets on a headless stage by what they draw and by the values they report:
 * character-map labels, buttons, scroll bars, blurred sprites and pictures loaded over HTTP. The
 * usual path is to set up a widget in the scene, run frames where input or layout needs them, and
 * compare captured pixels or node geometry. The blur tests read the sprite's own texture instead.
 * The web tests talk to a local server and have to wait for transfers before running the frame
 * that handles them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/ui/CharMapLabel.h"
#include "lib/ui/TavoButton.h"
#include "lib/ui/TavoScrollView.h"
#include "lib/ui/TavoSpriteBlur.h"
#include "lib/ui/TavoSpriteWeb.h"
#include "platform/Files.h"
#include "tests/lib/ui/UiTestSupport.h"
#include "tests/support/LocalHttpServer.h"

using namespace TavoLib::Ui;

namespace {

class Widgets : public uitest::StageTest {};

TEST_F(Widgets, CharMapLabelDrawsCellsFromTheStartCharacter) {
    std::vector<engine::Color> colours = uitest::distinctColours(10);
    uitest::stripTexture("sheet/chars.png", 10, 10, colours);
    // The start character maps to cell 0, so 2 takes cell 2 and 1 takes cell 1.
    CharMapLabel* label = CharMapLabel::create("21", "sheet/chars.png", 10, 10, "0");
    ASSERT_NE(label, nullptr);
    label->setAnchor({0, 0});
    label->setPosition(100, 100);
    label->setAdditionalKerning(5);
    scene->addChild(label);
    // Two cells of 10 and one gap of 5; the cells cover 100 to 109 and 115 to 124 on the stage.
    EXPECT_EQ(label->contentSize(), (engine::Size{25, 10}));
    uitest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(uitest::near(canvas.at(105, 105), colours[2]));
    EXPECT_TRUE(uitest::near(canvas.at(112, 105), engine::kBlack));  // the kerning gap
    EXPECT_TRUE(uitest::near(canvas.at(120, 105), colours[1]));
    EXPECT_EQ(CharMapLabel::create("1", "sheet/none.png", 10, 10, "0"), nullptr);
    EXPECT_EQ(CharMapLabel::create("1", "sheet/chars.png", 0, 10, "0"), nullptr);
}

// The three colours also differ as greys: 93 here, 145 for kPressed and 60 for kDisabled by the
// formula in grey(). A greyed button therefore still shows which state's picture is drawn.
constexpr engine::Color kNormal{220, 40, 40, 255};
constexpr engine::Color kPressed{40, 220, 40, 255};
constexpr engine::Color kDisabled{40, 40, 220, 255};

class Buttons : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        uitest::solidTexture("b/normal.png", 100, 50, kNormal);
        uitest::solidTexture("b/pressed.png", 100, 50, kPressed);
        uitest::solidTexture("b/disabled.png", 100, 50, kDisabled);
    }
    TavoButton* place(TavoButton* button) {
        button->setPosition(360, 640);
        scene->addChild(button);
        return button;
    }
    static engine::Color centre() {
        uitest::Canvas canvas;
        // An ASSERT would return without a value, which this function cannot do, so a failed
        // capture is only recorded.
        EXPECT_TRUE(canvas.capture());
        return canvas.at(360, 640);
    }
    static engine::Color grey(engine::Color c) {
        // The weights add up to 1000, so white stays 255. The division drops the fraction: kNormal
        // gives 93820 / 1000 = 93.
        auto l = uint8_t((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
        return {l, l, l, 255};
    }
};

TEST_F(Buttons, ShowsEachStatesPictureAndGreysThemAll) {
    TavoButton* button = place(TavoButton::create("b/normal.png", "b/pressed.png", "b/disabled.png"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getDescription(), "TavoButton");
    EXPECT_TRUE(uitest::near(centre(), kNormal));

    engine::touchDown(1, 360, 640);
    engine::runFrames(1);
    EXPECT_TRUE(uitest::near(centre(), kPressed));
    button->setGray(true);
    EXPECT_TRUE(button->isGray());
    // No frame is run after setGray, so it has to act on the picture that is showing.
    EXPECT_TRUE(uitest::near(centre(), grey(kPressed)));
    engine::touchUp(1, 360, 640);
    engine::runFrames(1);
    EXPECT_TRUE(uitest::near(centre(), grey(kNormal)));

    button->setGray(false);
    button->setEnabled(false);
    EXPECT_TRUE(uitest::near(centre(), kDisabled));
}

TEST_F(Buttons, WithOnlyANormalPictureItBehavesLikeTheEnginesButton) {
    TavoButton* button = place(TavoButton::create("b/normal.png", "", ""));
    ASSERT_NE(button, nullptr);
    button->setGray(true);
    EXPECT_TRUE(uitest::near(centre(), grey(kNormal)));
    // A named normal picture that is missing fails the whole button, although the pressed one
    // exists. Naming no picture at all is allowed.
    EXPECT_EQ(TavoButton::create("b/none.png", "b/pressed.png", ""), nullptr);
    TavoButton* empty = TavoButton::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isGray());
}

class ScrollBars : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        view = TavoScrollView::create();
        view->setAnchor({0, 0});
        view->setPosition(100, 100);
        view->setContentSize({100, 200});
        // Four times the view's height, so a quarter of the content is visible and the thumb is a
        // quarter of its track.
        view->setInnerSize({100, 800});
        scene->addChild(view);
        bar = view->getScrollBar_Vertical();
        scene->addChild(bar);
    }
    float thumbY() const { return bar->thumb()->position().y; }
    float thumbHeight() const { return bar->thumb()->contentSize().height; }

    TavoScrollView* view = nullptr;
    TavoScrollBar* bar = nullptr;
};

TEST_F(ScrollBars, ThumbShowsTheVisiblePart) {
    EXPECT_EQ(view->getScrollBar_Vertical(), bar);  // made once
    EXPECT_EQ(bar->contentSize(), (engine::Size{6, 200}));
    EXPECT_EQ(bar->opacity(), 0);
    // The thumb is placed while a frame runs. Its track is the view's 200 less 1 at either end, so
    // it is 49.5 high and starts at 149.5 when the top shows.
    engine::runFrames(1);
    EXPECT_FLOAT_EQ(thumbHeight(), 198.0f * 200 / 800);
    EXPECT_FLOAT_EQ(thumbY(), 198 - thumbHeight() + 1);  // the top of the content shows
    EXPECT_FLOAT_EQ(bar->thumb()->contentSize().width, 4);

    // Inner y runs from 200 - 800 = -600 at the top of the content to 0 at its end.
    view->setInnerPosition({0, 0});  // scrolled to the end
    engine::runFrames(1);
    EXPECT_FLOAT_EQ(thumbY(), 1);
}

TEST_F(ScrollBars, HorizontalThumbMovesRightAsTheContentScrollsLeft) {
    TavoScrollView* wide = TavoScrollView::create();
    wide->setDirection(engine::ScrollDirection::Both);
    wide->setContentSize({200, 100});
    wide->setInnerSize({800, 100});
    scene->addChild(wide);
    TavoScrollBar* across = wide->getScrollBar_Horizontal();
    scene->addChild(across);
    engine::runFrames(1);
    EXPECT_EQ(across->contentSize(), (engine::Size{200, 6}));
    EXPECT_FLOAT_EQ(across->thumb()->contentSize().width, 198.0f * 200 / 800);
    EXPECT_FLOAT_EQ(across->thumb()->position().x, 1);
    // The far end is 200 - 800 = -600. Unlike y, the x position is 0 at the start of the content.
    wide->setInnerPosition({-600, 0});
    engine::runFrames(1);
    EXPECT_FLOAT_EQ(across->thumb()->position().x, 198 - across->thumb()->contentSize().width + 1);
    EXPECT_FLOAT_EQ(across->thumb()->position().y, 1);
}

TEST_F(ScrollBars, BarsShowWhileTouchedAndFadeAfter) {
    TavoScrollBar* horizontal = view->getScrollBar_Horizontal();
    EXPECT_EQ(horizontal->contentSize(), (engine::Size{100, 6}));
    int scrolls = 0;
    view->setScrollCallback([&](engine::ScrollPanel*) { ++scrolls; });

    engine::touchDown(1, 150, 150);
    engine::runFrames(1);
    EXPECT_EQ(bar->opacity(), 150);
    EXPECT_EQ(horizontal->opacity(), 0);  // the view scrolls vertically only
    engine::touchMove(1, 150, 250);
    engine::runFrames(1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(bar->opacity(), 150);
    engine::touchUp(1, 150, 250);
    engine::runFrames(29);  // 0.5 s of waiting
    EXPECT_EQ(bar->opacity(), 150);
    engine::runFrames(15);  // and 0.2 s of fading
    EXPECT_EQ(bar->opacity(), 0);
}

// A picture of black with one white column at x = 5, and a transparent corner.
engine::Texture* stripe() {
    std::vector<engine::Color> pixels(11 * 11, engine::Color{0, 0, 0, 255});
    for (int y = 0; y < 11; ++y) pixels[size_t(y) * 11 + 5] = engine::kWhite;
    pixels[0] = {0, 0, 0, 0};
    return engine::Texture::createFromPixels(11, 11, pixels.data());
}

TEST_F(Widgets, BlurWithRadiusZeroIsThePictureMadeOpaque) {
    TavoSpriteBlur* sprite = TavoSpriteBlur::createWithTexture(stripe());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->blurRadius(), 0);
    engine::Texture* shown = sprite->texture();
    EXPECT_EQ(shown->pixelAt(5, 5), engine::kWhite);
    EXPECT_EQ(shown->pixelAt(4, 5), engine::kBlack);
    EXPECT_EQ(shown->pixelAt(0, 0), engine::kBlack);  // transparent became opaque
}

TEST_F(Widgets, BlurAveragesWithTriangularWeights) {
    TavoSpriteBlur* sprite = TavoSpriteBlur::createWithTexture(stripe());
    ASSERT_NE(sprite, nullptr);
    sprite->setBlurSampleNum(2);
    sprite->setBlurRadius(1);
    // Offsets -1, -0.5, 0, 0.5 with weights 0, 0.5, 1, 0.5; half-pixel offsets fall between texels.
    engine::Texture* shown = sprite->texture();
    // A sample between two texels is their mean, 127.5 beside the white column. At x = 5 that
    // makes (0.5 * 127.5 + 255 + 0.5 * 127.5) / 2 = 191.25, where 2 is the sum of the weights. At
    // x = 4 only the offset 0.5 meets white: 0.5 * 127.5 / 2 is about 32. The column is uniform
    // along y, so the vertical direction changes nothing.
    EXPECT_NEAR(shown->pixelAt(5, 5).r, 191, 1);
    EXPECT_NEAR(shown->pixelAt(4, 5).r, 32, 1);
    EXPECT_NEAR(shown->pixelAt(6, 5).r, 32, 1);
    EXPECT_NEAR(shown->pixelAt(8, 5).r, 0, 1);
    EXPECT_EQ(shown->pixelAt(5, 5).a, 255);

    sprite->setBlurSampleNum(1);  // too few samples: no blur
    EXPECT_EQ(sprite->texture()->pixelAt(4, 5), engine::kBlack);
}

TEST_F(Widgets, BlurKeepsToItsRectangle) {
    TavoSpriteBlur* sprite = TavoSpriteBlur::createWithTexture(stripe(), {4, 0, 3, 11});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{3, 11}));
    // Column 1 of the cut is column 5 of the picture, as the rectangle starts at 4.
    EXPECT_EQ(sprite->texture()->pixelAt(1, 3), engine::kWhite);
    EXPECT_EQ(TavoSpriteBlur::create("no/such.png"), nullptr);
    EXPECT_EQ(TavoSpriteBlur::createWithTexture(nullptr), nullptr);
}

// Makes a real PNG by drawing a sprite into an offscreen target, saving it and reading the file
// back. An empty string means that a step failed, so callers have to check for it.
std::string pngBytes() {
    std::string folder = uitest::freshTempDir("web");
    std::string path = folder + "p.png";
    std::vector<engine::Color> pixels(8 * 4, kPressed);
    engine::Texture* texture = engine::Texture::createFromPixels(8, 4, pixels.data());
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setAnchor({0, 0});
    engine::Retained<engine::RenderTarget> target(engine::RenderTarget::create(8, 4));
    bool saved = target && target->render(sprite) && target->saveToFile(path);
    std::string bytes = saved ? platform::readWholeFile(path).value_or("") : "";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return bytes;
}

class WebSprite : public uitest::StageTest {
protected:
    // A load by user number takes two requests, and the second can start only once the first
    // answer has been handled. Hence the order: wait for the transfer, run a frame to deliver it,
    // and do both again.
    void exchange(testsupport::LocalHttpServer& server) {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(engine::httpWaitForTransfers(10000));
            engine::runFrames(1);
        }
        server.join();
    }
};

TEST_F(WebSprite, PostsForTheUrlThenShowsThePicture) {
    std::string png = pngBytes();
    ASSERT_FALSE(png.empty());
    testsupport::LocalHttpServer server;
    // The first answer is the picture's address with a line ending, which must be gone from
    // getSpriteURL() below.
    server.serve({{"POST /url", {200, server.url("/p.png") + "\r\n"}}, {"GET /p.png", {200, png}}}, 2);
    engine::Retained<TavoSpriteWeb> web(TavoSpriteWeb::create({40, 20}));
    ASSERT_TRUE(web);
    // Drops the pool's reference first, so that the count taken next changes only through load.
    engine::drainAutoreleasePool();
    int references = web->referenceCount();
    web->load(server.url("/url"), 77);
    EXPECT_GT(web->referenceCount(), references);  // held until the answer
    exchange(server);
    EXPECT_EQ(server.lastPostBody(), "user_no=77");
    ASSERT_TRUE(web->isCompleted());
    EXPECT_EQ(web->getUserNo(), 77);
    EXPECT_EQ(web->getSpriteURL(), server.url("/p.png"));
    ASSERT_NE(web->getTexture(), nullptr);
    EXPECT_EQ(web->getTexture()->size(), (engine::Size{8, 4}));
    engine::Sprite* clone = web->cloneSpriteWithSize({16, 16});
    ASSERT_NE(clone, nullptr);
    // 16 / 8 and 16 / 4: each axis is scaled by itself, so the picture is stretched.
    EXPECT_FLOAT_EQ(clone->scaleX(), 2);
    EXPECT_FLOAT_EQ(clone->scaleY(), 4);
}

TEST_F(WebSprite, AFailedAnswerLeavesItEmptyAndLetsItGo) {
    testsupport::LocalHttpServer server;
    server.serve({{"GET /p.png", {500, "broken"}}}, 2);
    engine::Retained<TavoSpriteWeb> web(TavoSpriteWeb::create({40, 20}));
    ASSERT_TRUE(web);
    engine::drainAutoreleasePool();
    int references = web->referenceCount();
    // Two loads fail in two ways: the first asks for the picture directly and gets a 500, the
    // second asks for its address at a path the server's table does not list.
    web->load(server.url("/p.png"));
    web->load(server.url("/missing"), 1);
    exchange(server);
    EXPECT_FALSE(web->isCompleted());
    EXPECT_EQ(web->getTexture(), nullptr);
    EXPECT_EQ(web->cloneSprite(), nullptr);
    // Both loads have to give back any reference they took, even on failure.
    EXPECT_EQ(web->referenceCount(), references);
}

}  // namespace
