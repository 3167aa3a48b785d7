// The keyboard's focus over widgets, the wheel and keys on a scroll panel, the pointer's cursor, and a
// disabled widget that keeps its touch.
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"

namespace {

using engine::Key;

class KeyFocusTest : public enginetest::StageTest {
protected:
    // A 100 x 60 button with its middle at `at`, counting its clicks under `name`.
    engine::Button* addButton(engine::Node* parent, const std::string& name, engine::Vec2 at) {
        enginetest::solidTexture("focus_button", 100, 60, {60, 60, 200, 255});
        engine::Button* button = engine::Button::create("focus_button");
        button->setAnchor({0.5f, 0.5f});
        button->setPosition(at);
        button->setName(name);
        button->setClickCallback([this, name](engine::Widget*) { clicked.push_back(name); });
        parent->addChild(button);
        return button;
    }
    std::string focusedName() const { return focus.focused() ? focus.focused()->name() : "none"; }
    std::vector<std::string> clicked;
    engine::KeyFocus focus;
};

// Rows from the top, each from the left, whatever order the widgets were added in; widgets
// that are not focusable (a plain panel) are left out.
TEST_F(KeyFocusTest, WidgetsComeInReadingOrder) {
    addButton(scene, "bottom", {360, 100});
    addButton(scene, "top-right", {500, 900});
    addButton(scene, "top-left", {200, 910});  // a little higher, still the same row
    engine::Node* group = engine::Node::create();
    group->setPosition(0, 400);
    scene->addChild(group);
    addButton(group, "middle", {360, 100});  // at 500 on the canvas
    engine::Panel* panel = engine::Panel::create();
    panel->setContentSize({50, 50});
    panel->setTouchEnabled(true);
    panel->setClickCallback([](engine::Widget*) {});
    scene->addChild(panel);
    std::vector<std::string> names;
    for (engine::Widget* widget : engine::focusableWidgetsOf(scene)) names.push_back(widget->name());
    EXPECT_EQ(names, (std::vector<std::string>{"top-left", "top-right", "middle", "bottom"}));
    panel->setKeyFocusable(true);
    EXPECT_EQ(engine::focusableWidgetsOf(scene).size(), 5u);
}

// The frame walks over what takes a click, wraps at both ends and skips the rest; Enter and Space
// click the framed widget; other keys are not focus keys.
TEST_F(KeyFocusTest, KeysMoveTheFrameOverWhatTakesAClickAndPressIt) {
    engine::Button* a = addButton(scene, "a", {100, 600});
    engine::Button* b = addButton(scene, "b", {250, 600});
    engine::Button* c = addButton(scene, "c", {400, 600});
    engine::Button* d = addButton(scene, "d", {550, 600});
    b->setEnabled(false);
    c->setVisible(false);
    focus.setSource([this] { return engine::focusableWidgetsOf(scene); });
    focus.show();
    ASSERT_NE(focus.marker(), nullptr);
    EXPECT_EQ(focus.marker()->parent(), a);
    const struct {
        std::vector<Key> keys;
        const char* focused;
    } walks[] = {
        {{Key::Tab}, "d"},  // b is off, c hidden
        {{Key::Tab, Key::Tab}, "a"},
        {{Key::BackTab}, "d"},
        {{Key::Right, Key::Left}, "a"},
        {{Key::Down, Key::Up, Key::Up}, "d"},
    };
    for (const auto& walk : walks) {
        focus.focusOn(a);
        for (Key key : walk.keys) EXPECT_TRUE(focus.onKey(key));
        EXPECT_EQ(focusedName(), walk.focused) << walk.keys.size();
        EXPECT_EQ(focus.marker()->parent(), focus.focused());
    }
    EXPECT_EQ(focus.index(), 3u);
    EXPECT_TRUE(focus.onKey(Key::Enter));
    EXPECT_TRUE(focus.onKey(Key::Space));
    EXPECT_EQ(clicked, (std::vector<std::string>{"d", "d"}));
    for (Key other : {Key::Back, Key::Digit0, Key::LetterA, Key::PageDown}) EXPECT_FALSE(focus.onKey(other));

    // The framed widget switched off: the frame moves on to the next that takes clicks, and Enter
    // clicks that one, never the one that is off.
    d->setEnabled(false);
    focus.onKey(Key::Enter);
    EXPECT_EQ(focusedName(), "a");
    EXPECT_EQ(clicked.back(), "a");
    // Nothing that takes a click: no frame, and Enter presses nothing.
    a->setEnabled(false);
    focus.show();
    EXPECT_EQ(focus.marker()->parent(), nullptr);
    clicked.clear();
    focus.onKey(Key::Enter);
    EXPECT_TRUE(clicked.empty());
    // No widgets at all: the keys are not taken, so they may go on to another listener.
    engine::KeyFocus empty;
    empty.setSource([] { return std::vector<engine::Widget*>{}; });
    EXPECT_FALSE(empty.onKey(Key::Tab));
    EXPECT_FALSE(empty.onKey(Key::Enter));
}

// A screen's frame is hidden until a focus key; that first key only shows it, pressing nothing.
TEST_F(KeyFocusTest, AScreensFrameShowsOnTheFirstKeyWithoutAPress) {
    engine::Button* a = addButton(scene, "a", {100, 600});
    addButton(scene, "b", {300, 600});
    focus.setHiddenUntilKey(true);
    focus.setSource([this] { return engine::focusableWidgetsOf(scene); });
    focus.show();
    EXPECT_TRUE(focus.marker() == nullptr || focus.marker()->parent() == nullptr);
    EXPECT_TRUE(focus.onKey(Key::Enter));
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(focus.marker()->parent(), a);
    focus.onKey(Key::Tab);
    focus.onKey(Key::Enter);
    EXPECT_EQ(clicked, (std::vector<std::string>{"b"}));
}

// A disabled widget swallows the touch on it: nothing behind it clicks, and neither does it.
TEST_F(KeyFocusTest, ADisabledWidgetKeepsItsTouchFromWhatLiesBehind) {
    engine::Panel* table = engine::Panel::create();
    table->setContentSize({720, 1280});
    table->setAnchor({0, 0});
    table->setTouchEnabled(true);
    table->setClickCallback([this](engine::Widget*) { clicked.push_back("table"); });
    scene->addChild(table);
    engine::Button* button = addButton(scene, "button", {360, 640});
    button->setEnabled(false);
    engine::tap(360, 640);
    engine::runFrames(1);
    button->click();
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(button->isPressed());
    button->setEnabled(true);
    engine::tap(360, 640);
    engine::tap(100, 100);
    engine::runFrames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"button", "table"}));
}

// The hand shows over a widget a click would reach, the arrow elsewhere: over a disabled one, a
// panel without a click, nothing, and once the pointer has left.
TEST_F(KeyFocusTest, TheCursorIsAHandOnlyOverWhatTakesAClick) {
    engine::Button* button = addButton(scene, "button", {200, 600});
    engine::Panel* plain = engine::Panel::create();
    plain->setContentSize({100, 100});
    plain->setAnchor({0, 0});
    plain->setPosition(450, 550);
    plain->setTouchEnabled(true);
    scene->addChild(plain);
    const struct {
        engine::Vec2 at;
        bool enabled;
        engine::Cursor cursor;
    } steps[] = {
        {{200, 600}, true, engine::Cursor::Hand},  {{200, 600}, false, engine::Cursor::Arrow},
        {{200, 600}, true, engine::Cursor::Hand},  {{500, 600}, true, engine::Cursor::Arrow},
        {{600, 100}, true, engine::Cursor::Arrow}, {{210, 610}, true, engine::Cursor::Hand},
    };
    for (const auto& step : steps) {
        button->setEnabled(step.enabled);
        engine::hoverAt(step.at.x, step.at.y);
        engine::runFrames(1);
        EXPECT_EQ(engine::pointerCursor(), step.cursor) << step.at.x << " " << step.enabled;
    }
    engine::hoverLeave();
    engine::runFrames(1);
    EXPECT_EQ(engine::pointerCursor(), engine::Cursor::Arrow);
}

class ScrollTest : public KeyFocusTest {
protected:
    // A 400 x 300 list at (100, 300) over 1000 points of rows, a button on its first row.
    void SetUp() override {
        KeyFocusTest::SetUp();
        list = engine::ScrollPanel::create();
        list->setContentSize({400, 300});
        list->setAnchor({0, 0});
        list->setPosition(100, 300);
        list->setInnerSize({400, 1000});
        scene->addChild(list);
        addButton(list->innerContainer(), "row", {200, 970});
    }
    // How far down the content the view has gone: 0 at the top, 700 at the bottom.
    float scrolled() const { return list->innerPosition().y + 700; }
    engine::ScrollPanel* list = nullptr;
};

TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerAndStopsAtBothEnds) {
    const float line = engine::ScrollPanel::kLineStep;
    const struct {
        engine::Vec2 at;
        float lines;
        float scrolled;
    } turns[] = {
        {{300, 570}, -1, line},  // towards the user, over the row's button: the list scrolls
        {{300, 450}, -2, 3 * line}, {{300, 450}, 1, 2 * line},
        {{50, 450}, -1, 2 * line},  // beside the list: nothing
        {{300, 450}, -40, 700},     {{300, 450}, 50, 0},
    };
    for (const auto& turn : turns) {
        engine::wheelAt(turn.at.x, turn.at.y, turn.lines);
        engine::runFrames(1);
        EXPECT_FLOAT_EQ(scrolled(), turn.scrolled) << turn.lines;
    }
}

TEST_F(ScrollTest, ArrowsAndPageKeysScrollALineOrAPage) {
    const float line = engine::ScrollPanel::kLineStep, page = 300 - line;
    const struct {
        Key key;
        float scrolled;
    } presses[] = {
        {Key::Down, line}, {Key::PageDown, line + page}, {Key::Up, page}, {Key::PageUp, 0},
        {Key::PageUp, 0},  {Key::PageDown, page},
    };
    for (const auto& press : presses) {
        EXPECT_TRUE(list->onScrollKey(press.key));
        EXPECT_FLOAT_EQ(scrolled(), press.scrolled);
    }
    EXPECT_FALSE(list->onScrollKey(Key::Enter));
    EXPECT_FALSE(list->onScrollKey(Key::Left));
}

}  // namespace
