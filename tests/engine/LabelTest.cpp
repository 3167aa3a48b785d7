/*
 * Checks how text labels are measured, when they are rendered again and which pixels they leave on
 * the canvas. Sizes are read straight after a change, without a frame, while render counts are
 * read after frames have run. The colour test captures the canvas and looks for the darkest pixel.
 * Fonts come from testFont, so expected sizes are compared with another label or with a given area
 * and not with fixed glyph measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::StageTest;
using enginetest::testFont;

TEST_F(StageTest, ALabelRendersAgainOnlyWhenItsTextOrStyleChanges) {
    Label* score = Label::create("0점", testFont(), 24);
    ASSERT_NE(score, nullptr);
    scene->addChild(score);
    runFrames(3);
    EXPECT_EQ(score->renderCount(), 1);
    for (int tick = 0; tick < 5; ++tick) {
        // Setting the same string must not mark the label as changed, or it would be rendered
        // again on each of these frames.
        score->setText("0점");  // the screen sets it every tick
        runFrames(1);
    }
    EXPECT_EQ(score->renderCount(), 1);
    // Three changes before the next frame cost a single render, so the count goes from 1 to 2 and
    // not to 4.
    score->setText("3점");
    score->enableOutline({0, 0, 0, 255}, 2);
    score->enableShadow({0, 0, 0, 255}, {2, -2});
    runFrames(2);
    EXPECT_EQ(score->renderCount(), 2);
}

TEST_F(StageTest, OutlineAndShadowGrowTheLabel) {
    Label* plain = Label::create("스톱", testFont(), 30);
    Label* styled = Label::create("스톱", testFont(), 30);
    ASSERT_TRUE(plain && styled);
    styled->enableOutline({170, 170, 170, 255}, 1);
    styled->enableShadow({0, 0, 0, 255}, {2, -2});
    EXPECT_GT(plain->contentSize().width, 20);
    // The outline of 1 adds a point on both sides, which makes 2, and the shadow adds the length
    // of its offset, another 2. The shadow's y offset of -2 grows the height just as a positive
    // one would.
    EXPECT_FLOAT_EQ(styled->contentSize().width, plain->contentSize().width + 2 + 2);
    EXPECT_FLOAT_EQ(styled->contentSize().height, plain->contentSize().height + 2 + 2);
}

TEST_F(StageTest, TextInAnAreaWrapsAtItsWidthAndKeepsTheAreaAsItsSize) {
    std::string help =
        "낙장불입 규칙에 따라 한 번 낸 패는 되돌릴 수 없습니다. 패를 잘 보고 신중하게 고르세요.";
    Label* oneLine = Label::create(help, testFont(), 25);
    Label* wrapped = Label::create(help, testFont(), 25, {300, 120}, HAlign::Left, VAlign::Center);
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_GT(oneLine->contentSize().width, 300);
    // With an area given, the size is that area whatever the text needs, so layout code can rely
    // on it.
    EXPECT_EQ(wrapped->contentSize(), (Size{300, 120}));
    // Three lines or more do not fit 120 points at 25: drawn whole, not clipped.
    scene->addChild(wrapped);
    runFrames(1);
    EXPECT_GT(wrapped->renderCount(), 0);
    Label* twoLines = Label::create("첫 줄\n둘째 줄", testFont(), 25);
    ASSERT_NE(twoLines, nullptr);
    // The factor is a little under 2, so the line spacing need not be exactly one line height.
    EXPECT_GT(twoLines->contentSize().height,
              1.8f * Label::create("첫 줄", testFont(), 25)->contentSize().height);
}

TEST_F(StageTest, AnEmptyLabelHasNoSizeAndAMissingFontGivesNoLabel) {
    Label* text = Label::create("", testFont(), 20);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->contentSize(), (Size{0, 0}));
    // A label with a size of zero must get through a frame on stage without trouble.
    scene->addChild(text);
    runFrames(1);
    EXPECT_EQ(Label::create("x", "fonts/none.ttf", 20), nullptr);
    // A font that cannot be loaded is refused as a whole: the call returns false and the label
    // keeps its old font.
    EXPECT_FALSE(text->setFont("fonts/none.ttf", 20));
    EXPECT_EQ(text->fontPath(), testFont());
}

TEST_F(StageTest, TextAndOutlineColoursKeepTheirAlpha) {
    scene->addChild(ColorLayer::create({255, 255, 255, 255}, {720, 1280}));
    Label* faint = Label::create("가나다", testFont(), 60);
    ASSERT_NE(faint, nullptr);
    faint->setTextColor({0, 0, 0, 127});
    faint->setPosition(200, 300);
    scene->addChild(faint);
    Label* rimmed = Label::create("가나다", testFont(), 60);
    ASSERT_NE(rimmed, nullptr);
    // White text on a white layer cannot darken anything, so a dark pixel here comes from the
    // outline alone.
    rimmed->setTextColor({255, 255, 255, 255});
    rimmed->enableOutline({0, 0, 0, 127}, 3);
    rimmed->setPosition(200, 900);
    scene->addChild(rimmed);
    enginetest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    // Scans a box of the label's size around the point it was placed at and returns the lowest red
    // value. Red is enough because the colours used are all greys. Black at alpha 127 over white
    // gives 255 * (1 - 127 / 255) = 128. If overlapping parts of an outline were blended twice,
    // the result would fall to about 64 and fail.
    auto darkest = [&](Vec2 centre, Size size) {
        int low = 255;
        for (int y = int(centre.y - size.height / 2); y < int(centre.y + size.height / 2); ++y)
            for (int x = int(centre.x - size.width / 2); x < int(centre.x + size.width / 2); ++x)
                low = std::min(low, int(canvas.at(float(x), float(y)).r));
        return low;
    };
    // Half-transparent black over white is mid grey, never black.
    EXPECT_NEAR(darkest({200, 300}, faint->contentSize()), 128, 12);
    EXPECT_NEAR(darkest({200, 900}, rimmed->contentSize()), 128, 12);
}
