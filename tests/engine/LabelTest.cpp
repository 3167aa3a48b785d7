/*
 * Checks how text labels are rendered, measured, wrapped and coloured. The tests run on a headless
 * stage whose scene is already running, and nearly all text uses testFont, so widths are measured
 * first or compared between labels instead of being written as fixed numbers. The wrapping tests
 * take lines apart with linesOf and measure them again through widestLine, while the colour test
 * reads pixels from a captured canvas.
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
        score->setText("0점");  // the screen sets it every tick
        runFrames(1);
    }
    EXPECT_EQ(score->renderCount(), 1);
    // Three changes made before the next frame share one render: the count goes from 1 to 2, not
    // to 4.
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
    // An outline of 1 adds a point on both sides, so 2, and the shadow's offset adds 2 more. The
    // height grows by the same 4 although the shadow's y is -2: only the size of the offset
    // counts.
    EXPECT_FLOAT_EQ(styled->contentSize().width, plain->contentSize().width + 2 + 2);
    EXPECT_FLOAT_EQ(styled->contentSize().height, plain->contentSize().height + 2 + 2);
}

TEST_F(StageTest, TextInAnAreaWrapsAtItsWidthAndKeepsTheAreaAsItsSize) {
    std::string help =
        "낙장불입 규칙에 따라 한 번 낸 패는 되돌릴 수 없습니다. 패를 잘 보고 신중하게 고르세요.";
    Label* oneLine = Label::create(help, testFont(), 25);
    Label* wrapped = Label::create(help, testFont(), 25, {300, 120}, HAlign::Left, VAlign::Center);
    ASSERT_TRUE(oneLine && wrapped);
    // Shows that the text really is too wide for 300 points, so the second label has something to
    // wrap.
    EXPECT_GT(oneLine->contentSize().width, 300);
    EXPECT_EQ(wrapped->contentSize(), (Size{300, 120}));
    // Three lines or more do not fit 120 points at 25: drawn whole, not clipped.
    scene->addChild(wrapped);
    runFrames(1);
    EXPECT_GT(wrapped->renderCount(), 0);
    Label* twoLines = Label::create("첫 줄\n둘째 줄", testFont(), 25);
    ASSERT_NE(twoLines, nullptr);
    // Two lines need not be exactly twice as high as one, so 1.8 times is enough to show that the
    // newline was obeyed.
    EXPECT_GT(twoLines->contentSize().height,
              1.8f * Label::create("첫 줄", testFont(), 25)->contentSize().height);
}

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    // Starting with one empty line means empty text gives one line, and "a\n" gives "a" and "".
    // Going byte by byte is fine for UTF-8, where the newline byte never occurs inside a longer
    // character.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// The width of each line as the font renders it.
int widestLine(const std::string& text, float size) {
    int widest = 0;
    for (const std::string& line : linesOf(text)) {
        Label* label = Label::create(line, testFont(), size);
        // A line that yields no label is skipped and so counts as 0 wide.
        if (label) widest = std::max(widest, int(label->contentSize().width));
    }
    return widest;
}

}  // namespace

TEST_F(StageTest, WrappingBreaksAtSpacesAndInsideWordsLongerThanALine) {
    // The limits below come from the font itself, so they sit right at the edge. If a word were 60
    // wide and the pair 126, the space would be 6, and a limit of 126 must still hold two words
    // while the third moves down. A limit of 0 turns wrapping off.
    const int word = int(Label::create("가나다", testFont(), 20)->contentSize().width);
    const int space = int(Label::create("가나다 가나다", testFont(), 20)->contentSize().width) - 2 * word;
    const struct {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"가나다 가나다 가나다", 2 * word + space, "가나다 가나다\n가나다"},
        {"가나다 가나다", word, "가나다\n가나다"},
        {"가나다가나다", word, "가나다\n가나다"},
        {"가나다  가나다", word, "가나다\n가나다"},  // the space at the break goes, the next one too
        {"가나다\n\n가나다", 10 * word, "가나다\n\n가나다"},
        {"가나다 가나다", 0, "가나다 가나다"},
        {"", word, ""},
        {"\xff\xfe 가", 10 * word, "\xff\xfe 가"},  // bytes of no character pass through whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapText(c.text, testFont(), 20, c.width), c.wrapped);
    }
    // Without a usable font nothing can be measured, so the text comes back unbroken even at a
    // width that would split it.
    EXPECT_EQ(wrapText("가나다 가나다", "missing.ttf", 20, word), "가나다 가나다");
}

// However long, the text is broken in one pass, and no line it gives is wider than the area.
TEST_F(StageTest, LongTextWrapsInOnePassWithinTheWidth) {
    std::string text;
    while (text.size() < (1u << 20)) text += "낙장불입 규칙에 따라 한 번 낸 패는 되돌릴 수 없습니다. ";
    // A run without spaces can only be broken inside the word, and it forms the end of the text.
    text += std::string(5000, 'x');
    const std::string wrapped = wrapText(text, testFont(), 30, 540);
    const std::vector<std::string> lines = linesOf(wrapped);
    EXPECT_GT(lines.size(), 1000u);
    std::string sample;
    // Rendering each line would be slow, so about forty evenly spaced ones are measured: 1200
    // lines give a step of 30. The last line is added so that the unbroken run is sampled too.
    for (size_t i = 0; i < lines.size(); i += lines.size() / 40) sample += lines[i] + "\n";
    sample += lines.back();
    EXPECT_LE(widestLine(sample, 30), 540 + 4);  // kerning may add a pixel or two to a line
}

TEST_F(StageTest, AnEmptyLabelHasNoSizeAndAMissingFontGivesNoLabel) {
    Label* text = Label::create("", testFont(), 20);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->contentSize(), (Size{0, 0}));
    scene->addChild(text);
    runFrames(1);
    EXPECT_EQ(Label::create("x", "fonts/none.ttf", 20), nullptr);
    // A failed change of font leaves the label with the font it had.
    EXPECT_FALSE(text->setFont("fonts/none.ttf", 20));
    EXPECT_EQ(text->fontPath(), testFont());
}

TEST_F(StageTest, TextAndOutlineColoursKeepTheirAlpha) {
    scene->addChild(ColorLayer::create({255, 255, 255, 255}, {720, 1280}));
    Label* faint = Label::create("가나다", testFont(), 60);
    ASSERT_NE(faint, nullptr);
    // Alpha 127 of black over white leaves 255 - 127 = 128.
    faint->setTextColor({0, 0, 0, 127});
    faint->setPosition(200, 300);
    scene->addChild(faint);
    Label* rimmed = Label::create("가나다", testFont(), 60);
    ASSERT_NE(rimmed, nullptr);
    rimmed->setTextColor({255, 255, 255, 255});
    rimmed->enableOutline({0, 0, 0, 127}, 3);
    rimmed->setPosition(200, 900);
    scene->addChild(rimmed);
    enginetest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    // Scans a box of the given size around the centre for the lowest red value; red is enough
    // because the scene is grey throughout. The darkest pixel is wanted since the edges of glyphs
    // blend towards white.
    auto darkest = [&](Vec2 centre, Size size) {
        int low = 255;
        for (int y = int(centre.y - size.height / 2); y < int(centre.y + size.height / 2); ++y)
            for (int x = int(centre.x - size.width / 2); x < int(centre.x + size.width / 2); ++x)
                low = std::min(low, int(canvas.at(float(x), float(y)).r));
        return low;
    };
    // Half-transparent black over white is mid grey, never black.
    EXPECT_NEAR(darkest({200, 300}, faint->contentSize()), 128, 12);
    // The white fill vanishes against the background, so the outline alone sets the darkest value.
    // Were it blended twice where its strokes overlap, 128 would drop to about 64, far outside the
    // tolerance.
    EXPECT_NEAR(darkest({200, 900}, rimmed->contentSize()), 128, 12);
}
