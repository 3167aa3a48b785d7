// The desktop's input on the stage: keys from the window system, the hovering pointer, and the
// canvas mapped into a resized window.
#include <SDL.h>

#include "tests/engine/EngineTestSupport.h"

namespace {

class DesktopInputTest : public enginetest::StageTest {
protected:
    engine::Button* addButton(engine::Node* parent, engine::Vec2 at, int* clicks) {
        enginetest::solidTexture("desktop_button", 100, 60, {200, 60, 60, 255});
        engine::Button* button = engine::Button::create("desktop_button");
        button->setPosition(at);
        button->setClickCallback([clicks](engine::Widget*) { ++*clicks; });
        parent->addChild(button);
        return button;
    }
    static void releaseKey(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.keysym.mod = modifiers;
        SDL_PushEvent(&e);
    }
    // The pointer moving (no button down) to window point (x, y), as the window system tells it.
    static void movePointer(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    static void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
};

TEST_F(DesktopInputTest, WindowKeysReachListenersAsDigitsLettersArrowsAndTheBackKey) {
    std::vector<engine::Key> heard;
    scene->addKeyListener([&](engine::Key key, engine::KeyEvent&) { heard.push_back(key); });
    const struct {
        SDL_Keycode code;
        engine::Key key;
        Uint16 modifiers = KMOD_NONE;
    } cases[] = {
        {SDLK_1, engine::digitKey(1)},       {SDLK_0, engine::Key::Digit0},
        {SDLK_KP_7, engine::digitKey(7)},    {SDLK_a, engine::letterKey('a')},
        {SDLK_z, engine::Key::LetterZ},      {SDLK_LEFT, engine::Key::Left},
        {SDLK_DOWN, engine::Key::Down},      {SDLK_RETURN, engine::Key::Enter},
        {SDLK_KP_ENTER, engine::Key::Enter}, {SDLK_SPACE, engine::Key::Space},
        {SDLK_ESCAPE, engine::Key::Back},    {SDLK_BACKSPACE, engine::Key::Back},
        {SDLK_TAB, engine::Key::Tab},        {SDLK_TAB, engine::Key::BackTab, KMOD_LSHIFT},
        {SDLK_PAGEUP, engine::Key::PageUp},  {SDLK_PAGEDOWN, engine::Key::PageDown},
        {SDLK_F11, engine::Key::Unknown},
    };
    std::vector<engine::Key> expected;
    for (const auto& c : cases) {
        releaseKey(c.code, c.modifiers);
        if (c.code != SDLK_F11) expected.push_back(c.key);  // full screen is the window's own key
    }
    engine::runFrames(1);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(engine::keyDigit(engine::digitKey(7)), 7);
    EXPECT_EQ(engine::keyLetter(engine::letterKey('Q')), 'q');
    EXPECT_EQ(engine::keyDigit(engine::Key::Enter), -1);
    EXPECT_EQ(engine::keyLetter(engine::Key::Digit9), 0);
    EXPECT_EQ(engine::digitKey(10), engine::Key::Unknown);
}

TEST_F(DesktopInputTest, TheFrontMostWidgetUnderThePointerHoversAndTouchesNeverHover) {
    int clicks = 0;
    // The two buttons overlap from x 180 to 250, and the one added later is in front. They share
    // one counter, so a touch at 230 that reached both would count 2.
    engine::Button* back = addButton(scene, {200, 300}, &clicks);
    engine::Button* front = addButton(scene, {230, 300}, &clicks);
    std::vector<bool> told;
    front->setHoverCallback([&](engine::Widget*, bool hovered) { told.push_back(hovered); });
    // A finger down and up is no pointer.
    engine::touchDown(0, 230, 300);
    engine::runFrames(1);
    EXPECT_FALSE(front->isHovered());
    engine::touchUp(0, 230, 300);
    engine::runFrames(1);
    EXPECT_EQ(clicks, 1);

    const struct {
        engine::Vec2 at;
        bool back, front;
    } steps[] = {
        {{170, 300}, true, false},   // only the button behind lies here
        {{230, 300}, false, true},   // both: the front one only
        {{600, 900}, false, false},  // nothing
    };
    // Hover is worked out when a frame runs, so each step needs one before it is checked.
    for (const auto& step : steps) {
        engine::hoverAt(step.at.x, step.at.y);
        engine::runFrames(1);
        EXPECT_EQ(back->isHovered(), step.back) << step.at.x;
        EXPECT_EQ(front->isHovered(), step.front) << step.at.x;
    }
    // A resting pointer follows what moves under it, and the input switch ends the hover.
    engine::hoverAt(230, 300);
    engine::runFrames(1);
    // The pointer has not moved here: the next frame alone must find that the button behind is now
    // the one under it.
    front->setVisible(false);
    engine::runFrames(1);
    EXPECT_FALSE(front->isHovered());
    EXPECT_TRUE(back->isHovered());
    engine::setInputEnabled(false);
    engine::runFrames(1);
    EXPECT_FALSE(back->isHovered());
    engine::setInputEnabled(true);
    engine::hoverLeave();
    engine::runFrames(1);
    EXPECT_FALSE(back->isHovered());
    // Entered at the second step, left at the third, entered again, then left on being hidden. The
    // touch at the start added nothing.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

// The window system's pointer: it hovers (with a hand over the button), and when it leaves the
// window the hover ends, as nothing lies under a pointer that is elsewhere.
TEST_F(DesktopInputTest, TheHoverEndsWhenThePointerLeavesTheWindow) {
    int clicks = 0;
    engine::Button* button = addButton(scene, {360, 640}, &clicks);
    std::vector<bool> told;
    button->setHoverCallback([&](engine::Widget*, bool hovered) { told.push_back(hovered); });
    movePointer(360, 640);
    engine::runFrames(1);
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(engine::pointerCursor(), engine::Cursor::Hand);
    windowEvent(SDL_WINDOWEVENT_LEAVE);
    engine::runFrames(1);
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(engine::pointerCursor(), engine::Cursor::Arrow);
    // Nor does it come back by itself, though the button stays where the pointer was.
    engine::runFrames(2);
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    movePointer(360, 640);
    engine::runFrames(1);
    EXPECT_TRUE(button->isHovered());
}

// A turn of the real wheel lands where the pointer is, scaled like a click in a resized window,
// and the system's flipped direction is turned back.
TEST_F(DesktopInputTest, TheWindowsWheelScrollsTheListUnderThePointer) {
    engine::ScrollPanel* list = engine::ScrollPanel::create();
    list->setContentSize({400, 300});
    list->setAnchor({0, 0});
    list->setPosition(100, 300);
    list->setInnerSize({400, 1000});
    scene->addChild(list);
    engine::resizeWindow(360, 640);
    engine::runFrames(1);
    auto turn = [](int x, int y, float lines, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = int(lines);
        e.wheel.preciseY = lines;
        e.wheel.direction = direction;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        SDL_PushEvent(&e);
        engine::runFrames(1);
    };
    const float top = list->innerPosition().y;
    turn(150, 420, -1, SDL_MOUSEWHEEL_NORMAL);  // canvas (300, 440): on the list
    EXPECT_FLOAT_EQ(list->innerPosition().y, top + engine::ScrollPanel::kLineStep);
    turn(150, 420, -1, SDL_MOUSEWHEEL_FLIPPED);
    EXPECT_FLOAT_EQ(list->innerPosition().y, top);
    turn(20, 420, -1, SDL_MOUSEWHEEL_NORMAL);  // canvas (40, 440): beside it
    EXPECT_FLOAT_EQ(list->innerPosition().y, top);
}

TEST_F(DesktopInputTest, AHoveredButtonDrawsDarkerThanAtRestAndLighterThanPressed) {
    int clicks = 0;
    addButton(scene, {360, 640}, &clicks);
    auto shadeAt = [] {
        enginetest::Canvas canvas;
        EXPECT_TRUE(canvas.capture());
        return canvas.at(360, 640).r;
    };
    // Measured before any pointer exists. Red is the strongest channel of the button's colour, so
    // darkening shows most clearly in it.
    const int rest = shadeAt();
    engine::hoverAt(360, 640);
    engine::runFrames(1);
    const int hovered = shadeAt();
    // The pointer still rests on the button, so this also shows that the pressed look wins over
    // the hovered one.
    engine::touchDown(0, 360, 640);
    engine::runFrames(1);
    const int pressed = shadeAt();
    EXPECT_LT(hovered, rest);
    EXPECT_LT(pressed, hovered);
}

TEST_F(DesktopInputTest, AClickInAResizedWindowLandsOnTheSameCanvasPoint) {
    int clicks = 0;
    engine::Button* button = addButton(scene, {600, 100}, &clicks);
    const struct { int width, height; } windows[] = {{720, 1280}, {1000, 1000}, {300, 1200}, {1440, 2560}};
    for (const auto& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        engine::resizeWindow(window.width, window.height);
        engine::runFrames(1);
        EXPECT_EQ(engine::drawableSize(), (engine::Size{float(window.width), float(window.height)}));
        // The 720 x 1280 canvas is scaled to fit and centred. A 1000 x 1000 window gives the scale
        // 0.78125, and left = (1000 - 562.5) / 2 = 218.75 with top = 0, so canvas x 645 is clicked
        // at window x 722.
        const float scale = std::min(window.width / 720.0f, window.height / 1280.0f);
        const float left = (window.width - 720 * scale) / 2, top = (window.height - 1280 * scale) / 2;
        const int before = clicks;
        // Just inside the button's right edge, then just outside it.
        engine::clickWindowAt(int(left + 645 * scale), int(top + (1280 - 100) * scale));
        engine::runFrames(1);
        EXPECT_EQ(clicks, before + 1);
        engine::clickWindowAt(int(left + 660 * scale), int(top + (1280 - 100) * scale));
        engine::runFrames(1);
        EXPECT_EQ(clicks, before + 1);
    }
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
