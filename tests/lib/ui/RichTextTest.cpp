/*
 * These tests drive a small markup parser and the rich-text widget built on it. One group checks
 * the tag classifier by its return code. The next feeds markup to addText and compares the
 * resulting element list, which is filled even when the font cannot be loaded. The layout group
 * runs on a headless stage with a usable font and checks the nodes made from those elements: their
 * positions, total height, trimming and removal. Settings such as font, image path and maximum
 * size go in before addText, because the elements and nodes are checked straight after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/ui/TavoRichText.h"
#include "tests/lib/ui/UiTestSupport.h"

using TavoLib::Ui::CheckTag;
using TavoLib::Ui::MakeBYTE;
using TavoLib::Ui::RichElement;
using TavoLib::Ui::TavoRichText;

namespace {

struct TagCase {
    const char* text;
    // Expected return value: 1 to 7 for a recognised tag, 0 for plain text or a malformed tag.
    int code;
};

TEST(CheckTag, RecognisesTheFixedVocabularyOnly) {
    // A tag counts only at the very start of the text and must match exactly, so "<br>tail" gives
    // 1 but "a<br>" gives 0. Hex digits may be in either case, but their number is fixed: six for
    // a colour, two for a picture.
    const TagCase cases[] = {
        {"<br>", 1},       {"<br>tail", 1}, {"<tab>", 2},     {"<#FF00aa>", 3},  {"<#ff00AA>x", 3},
        {"</#>", 4},       {"<center>", 5}, {"</center>", 6}, {"<:0A>", 7},      {"<:fe>", 7},
        {"plain", 0},      {"a<br>", 0},    {"<#FF00G0>", 0}, {"<#FF0000 >", 0}, {"<#FF00>", 0},
        {"<#FF00000>", 0}, {"</x>", 0},     {"</centre>", 0}, {"<:0G>", 0},      {"<:0A1>", 0},
        {"<:0>", 0},       {"<b>", 0},      {"<bra>", 0},     {"<br", 0},        {"<t>", 0},
        {"<>", 0},         {"<a>", 0},      {"<", 0},         {"", 0},           {"<cent>", 0},
        {"<x:00>", 0},
    };
    for (const TagCase& c : cases) EXPECT_EQ(CheckTag(c.text), c.code) << c.text;
    // A bare nullptr would fit both the narrow and the wide form, so the cast picks the narrow
    // one.
    EXPECT_EQ(CheckTag(static_cast<const char*>(nullptr)), 0);
}

TEST(CheckTag, WideFormAlsoTakesUserPictures) {
    EXPECT_EQ(CheckTag(L"<br>"), 1);
    EXPECT_EQ(CheckTag(L"<#00FF00>"), 3);
    EXPECT_EQ(CheckTag(L"<:1b>"), 7);
    // The "<u:" prefix alone decides here: no closing '>' is needed, unlike in the fixed tags.
    // Without the colon, "<u>" is not a tag.
    EXPECT_EQ(CheckTag(L"<u:whatever"), 7);
    EXPECT_EQ(CheckTag(L"<u>"), 0);
    EXPECT_EQ(CheckTag(L"<zz>"), 0);
}

TEST(CheckTag, MakeBYTEReadsTwoHexDigits) {
    EXPECT_EQ(MakeBYTE("FF"), 255);
    EXPECT_EQ(MakeBYTE("0a"), 10);
    // Only the first two characters count: 7F is 7 * 16 + 15 = 127, and "xyz" is ignored.
    EXPECT_EQ(MakeBYTE("7Fxyz"), 127);
    EXPECT_EQ(MakeBYTE("00"), 0);
}

// One expected element: kind, text (or file) and colour.
struct Expected {
    RichElement::Kind kind;
    // Compared with the element's file for an Image and with its text for the other kinds; empty
    // for a NewLine.
    std::string content;
    engine::Color color;
};

// Passed to setFont as the default colour, to which "</#>" returns. It differs from kRed in red,
// green and blue, so a run in the wrong colour shows up.
constexpr engine::Color kBase{10, 20, 30, 255};
constexpr engine::Color kRed{255, 0, 0, 255};
const auto T = RichElement::Kind::Text;
const auto I = RichElement::Kind::Image;
const auto N = RichElement::Kind::NewLine;

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Expected> elements;
};

// Parsing needs no font: the elements are there even when a run cannot be rendered.
TEST(TavoRichText, ParsesMarkupIntoElements) {
    const std::string longRun(3000, 'x');
    const size_t cap = TavoRichText::kMaxTextBytes;
    std::string hangul = "xx";  // "가" is three bytes, and the cap falls inside one of them
    // Two bytes of "xx" come before the three-byte characters, so a character starts at the cap
    // only if cap - 2 is a multiple of 3. This stops the build if a new cap would make the case
    // below meaningless.
    static_assert((TavoRichText::kMaxTextBytes - 2) % 3 != 0);
    while (hangul.size() <= cap) hangul += "가";
    const std::string manyOpenings(200000, '<');
    // Each list ends with the NewLine that addText appends itself. Colour, picture and break tags
    // close the current run even when it is empty, hence the empty Text entries. A tab becomes
    // five spaces inside its run, and center tags vanish without splitting it. The cut for
    // multi-byte text steps back to a character start: with a cap of 10, (10 - 2) % 3 = 2, so 8
    // bytes remain, "xx" and two whole characters.
    const std::vector<ParseCase> cases = {
        {"colour span",
         "a<#FF0000>b</#>c",
         {{T, "a", kBase}, {T, "b", kRed}, {T, "c", kBase}, {N, "", kBase}}},
        {"tab inside a run", "x<tab>y", {{T, "x     y", kBase}, {N, "", kBase}}},
        {"center is dropped", "<center>hi</center>", {{T, "hi", kBase}, {N, "", kBase}}},
        {"break at the end", "ab<br>", {{T, "ab", kBase}, {N, "", kBase}, {T, "", kBase}, {N, "", kBase}}},
        {"bad colour is text", "<#12345G>z", {{T, "<#12345G>z", kBase}, {N, "", kBase}}},
        {"short tag is text", "<b>!", {{T, "<b>!", kBase}, {N, "", kBase}}},
        {"picture in a span",
         "<#FF0000><:0a></#>",
         {{T, "", kBase},
          {T, "", kRed},
          {I, "pics/0a.png", kRed},
          {T, "", kRed},
          {T, "", kBase},
          {N, "", kBase}}},
        {"picture names keep their case",
         "<:0A>",
         {{T, "", kBase}, {I, "pics/0A.png", kBase}, {T, "", kBase}, {N, "", kBase}}},
        {"long run", longRun, {{T, longRun, kBase}, {N, "", kBase}}},
        {"cut at the cap", std::string(cap + 100, 'x'), {{T, std::string(cap, 'x'), kBase}, {N, "", kBase}}},
        {"cut before a character",
         hangul,
         {{T, hangul.substr(0, cap - (cap - 2) % 3), kBase}, {N, "", kBase}}},
        {"a far '>' closes no tag", "<center  >x", {{T, "<center  >x", kBase}, {N, "", kBase}}},
        {"openings without an end", manyOpenings, {{T, manyOpenings.substr(0, cap), kBase}, {N, "", kBase}}},
    };
    for (const ParseCase& c : cases) {
        TavoRichText* rich = TavoRichText::create();
        rich->setFont("no-such-font.ttf", 20, kBase);
        rich->setImagePath("pics");
        rich->addText(c.text.c_str());
        const auto& got = rich->elements();
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(got.size(), c.elements.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            const Expected& want = c.elements[i];
            EXPECT_EQ(got[i].kind, want.kind) << c.name << " #" << i;
            EXPECT_EQ(want.kind == I ? got[i].file : got[i].text, want.content) << c.name << " #" << i;
            EXPECT_EQ(got[i].color, want.color) << c.name << " #" << i;
        }
        // Comes after the last use of `rich` and `got` in each case, as draining may free the
        // widget.
        engine::drainAutoreleasePool();
    }
}

TEST(TavoRichText, LongImagePathsAreKeptWhole) {
    const std::string folder(300, 'd');
    TavoRichText* rich = TavoRichText::create();
    rich->setImagePath(folder);
    rich->addText("<:12>");
    ASSERT_GE(rich->elements().size(), 2u);
    // Index 1, because the picture tag first closes an empty text run at index 0. The whole path
    // is 300 + 7 = 307 characters.
    EXPECT_EQ(rich->elements()[1].file, folder + "/12.png");
    engine::drainAutoreleasePool();
}

TEST(TavoRichText, LeavesTheCallersTextAsItWas) {
    std::string text = "a<tab>b<br>c";
    const std::string before = text;
    TavoRichText* rich = TavoRichText::create();
    // data() on a non-const string gives a writable pointer, so a parser that cut the text up in
    // place would be caught by the comparison with the separate copy.
    rich->addText(text.data());
    EXPECT_EQ(text, before);
    EXPECT_EQ(rich->elements()[0].text, "a     b");
    engine::drainAutoreleasePool();
}

TEST(TavoRichText, NullAndEmptyTextAddNothing) {
    TavoRichText* rich = TavoRichText::create();
    rich->addText(nullptr);
    rich->addText("");
    // Not even the closing NewLine is added, so such a call takes up no line.
    EXPECT_TRUE(rich->elements().empty());
    engine::drainAutoreleasePool();
}

class TavoRichTextLayout : public uitest::StageTest {
protected:
    // The limit and the font must be set before text is added: height beyond maxSize is trimmed,
    // and the font decides how tall a line is.
    TavoRichText* make(engine::Size maxSize) {
        TavoRichText* rich = TavoRichText::create();
        rich->ignoreContentAdaptWithSize(true);
        rich->setMaxSize(maxSize);
        rich->setFont("fonts/font.ttf", 25, engine::kBlack);
        return rich;
    }
};

TEST_F(TavoRichTextLayout, EveryAddTextEndsItsOwnLine) {
    TavoRichText* rich = make({580, 230});
    rich->addText("first");
    // Read before the second addText, because the total grows with each call.
    float oneLine = rich->getTotalSize().height;
    rich->addText("second");
    ASSERT_EQ(rich->renderedNodes().size(), 2u);
    // Rules out a zero height, with which the doubling check below would pass for nothing.
    EXPECT_GT(oneLine, 20);
    EXPECT_FLOAT_EQ(rich->getTotalSize().height, 2 * oneLine);
    // The first line stands above the second.
    EXPECT_GT(rich->renderedNodes()[0]->position().y, rich->renderedNodes()[1]->position().y);
}

TEST_F(TavoRichTextLayout, BreakAtTheEndLeavesAnEmptyLine) {
    TavoRichText* plain = make({580, 230});
    plain->addText("ab");
    TavoRichText* broken = make({580, 230});
    broken->addText("ab<br>");
    // The break ends the first line and addText's own NewLine ends a second, empty one, which
    // still takes a full line's height.
    EXPECT_FLOAT_EQ(broken->getTotalSize().height, 2 * plain->getTotalSize().height);
}

TEST_F(TavoRichTextLayout, SpanRunsSitSideBySide) {
    TavoRichText* rich = make({580, 230});
    rich->addText("ab<#FF0000>cd</#>ef");
    const auto& nodes = rich->renderedNodes();
    ASSERT_EQ(nodes.size(), 3u);
    for (size_t i = 1; i < nodes.size(); ++i) {
        // Each run starts exactly where the one before it ends, with no gap or overlap.
        EXPECT_FLOAT_EQ(nodes[i]->position().x,
                        nodes[i - 1]->position().x + nodes[i - 1]->contentSize().width);
        EXPECT_FLOAT_EQ(nodes[i]->position().y, nodes[0]->position().y);
    }
    auto* red = dynamic_cast<engine::Label*>(nodes[1]);
    ASSERT_NE(red, nullptr);
    // The extra parentheses keep the commas of the braced colour from being read as macro
    // arguments.
    EXPECT_EQ(red->textColor(), (engine::Color{255, 0, 0, 255}));
}

TEST_F(TavoRichTextLayout, ContentTallerThanTheMaximumIsTrimmed) {
    // The maximum height defaults to 0, so anything added is trimmed.
    TavoRichText* unset = make({0, 0});
    unset->addText("gone");
    EXPECT_TRUE(unset->renderedNodes().empty());

    // The counterpart: a single line fits within 230, so its node stays.
    TavoRichText* roomy = make({580, 230});
    roomy->addText("kept");
    EXPECT_EQ(roomy->renderedNodes().size(), 1u);
}

TEST_F(TavoRichTextLayout, FixedSizeTotalReachesTheLowestRow) {
    // The limit is high enough that three lines are not trimmed, though they overflow the fixed
    // height of 20.
    TavoRichText* rich = make({580, 1000});
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({300, 20});
    rich->addText("one<br>two<br>three");
    float lowest = rich->renderedNodes().back()->position().y;
    EXPECT_LT(lowest, 0);
    // Rows that do not fit continue below y = 0, and the total spans from the top of the box to
    // the lowest row. With a lowest row at -70 it would be 20 - (-70) = 90.
    EXPECT_FLOAT_EQ(rich->getTotalSize().height, 20 - lowest);
    EXPECT_FLOAT_EQ(rich->getTotalSize().width, 300);
}

TEST_F(TavoRichTextLayout, ClearRemovesElementsAndNodes) {
    TavoRichText* rich = make({580, 230});
    rich->addText("one<br>two");
    rich->clear();
    EXPECT_TRUE(rich->elements().empty());
    EXPECT_TRUE(rich->renderedNodes().empty());
    // The nodes must also leave the widget's child list, not just the record of rendered nodes.
    EXPECT_EQ(rich->childCount(), 0u);
}

}  // namespace
