/*
 * Builds small scenes from flat, known colours and checks the pixels that come out, so sprites,
 * labels, nine-slices, shapes, waves and render targets are judged by what shows on the canvas. A
 * test hangs nodes on the fixture's scene, lets runFrames carry time and input forward where it
 * needs them, then captures a Canvas and samples points in canvas coordinates, whose y runs
 * upwards. Textures made here either go to nodes by pointer or are found by the name they were
 * added under. The last two tests turn to cost: they compare framesDrawn before and after a
 * change, and the kept window against a fresh drawing.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::Canvas;
using enginetest::near;
using enginetest::StageTest;

namespace {

// Any two of these five colours differ by at least 160 in some channel, as kTable and kBlue do in
// blue (60 against 220). The widest tolerance used below is 60, so one can't pass for another;
// keep that gap when changing a value.
constexpr Color kTable{30, 110, 60, 255};
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 60, 220, 255};
constexpr Color kYellow{240, 220, 40, 255};
constexpr Color kWhiteish{250, 250, 250, 255};

// 90 x 90: yellow corners and edges 30 wide around a white middle.
Texture* frameTexture() {
    std::vector<Color> pixels(90 * 90, kYellow);
    // Pixels lie row by row, so (x, y) is at y * 90 + x. The white block fills the middle third
    // both ways, which makes the picture the same upside down and leaves row order out of the
    // result.
    for (int y = 30; y < 60; ++y)
        for (int x = 30; x < 60; ++x) pixels[size_t(y) * 90 + size_t(x)] = kWhiteish;
    Texture* texture = Texture::createFromPixels(90, 90, pixels.data());
    addTexture("test/frame.png", texture);
    return texture;
}

// 100 x 60: red left half, blue right half.
Texture* halvesTexture() {
    std::vector<Color> pixels(100 * 60);
    // The colour depends on x alone, so a sample tells left from right whatever the row order.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) pixels[size_t(y) * 100 + size_t(x)] = x < 50 ? kRed : kBlue;
    Texture* texture = Texture::createFromPixels(100, 60, pixels.data());
    addTexture("test/halves.png", texture);
    return texture;
}

}  // namespace

TEST_F(StageTest, DemoSceneRendersHeadless) {
    scene->addChild(ColorLayer::create(kTable, {720, 1280}));

    Sprite* card = Sprite::createWithTexture(halvesTexture());
    ASSERT_NE(card, nullptr);
    card->setPosition(200, 900);
    // At 1.5 the 100 x 60 picture covers 150 x 90 points, 75 and 45 to either side of the centre
    // before it is turned.
    card->setScale(1.5f);
    card->setRotation(30);
    scene->addChild(card);

    Label* title = Label::create("고스톱 맞고 ▣", enginetest::testFont(), 48);
    ASSERT_NE(title, nullptr);
    title->setTextColor({255, 255, 255, 255});
    title->enableOutline({0, 0, 0, 255}, 3);
    title->enableShadow({0, 0, 0, 255}, {2, -2});
    title->setPosition(360, 640);
    scene->addChild(title);

    NineSliceSprite* panel = NineSliceSprite::createWithTexture(frameTexture(), {0, 0, 90, 90});
    ASSERT_NE(panel, nullptr);
    panel->setContentSize({300, 120});
    panel->setPosition(360, 300);
    scene->addChild(panel);

    runFrames(1);
    std::string path = ::testing::TempDir() + "matgo_engine_demo.png";
    ASSERT_TRUE(screenshot(path));
    // The file is read back by SDL_image, which shows it is a real picture and not merely that a
    // file was written.
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_NE(saved, nullptr);
    // The size checks are EXPECT, not ASSERT, so a wrong size still reaches SDL_FreeSurface; the
    // surface belongs to this test.
    EXPECT_EQ(saved->w, 720);
    EXPECT_EQ(saved->h, 1280);
    SDL_FreeSurface(saved);

    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(20, 20), kTable));
    // The card's centre sits at (200, 900); turned 30 degrees clockwise, its red left half lies up
    // and to the left of the centre, the blue half down and to the right.
    EXPECT_TRUE(near(canvas.at(200 - 30, 900 + 17), kRed, 40));
    EXPECT_TRUE(near(canvas.at(200 + 30, 900 - 17), kBlue, 40));
    // The point is (70, 40) from the centre, within 75 and 45. Along the turned card's own axes it
    // is about 41 across and 70 up, past the 45, so the table must show.
    EXPECT_TRUE(near(canvas.at(270, 940), kTable));  // inside the card's place were it not turned
    // The nine-slice keeps its 30-point yellow frame at 300 x 120 and stretches the white middle.
    EXPECT_TRUE(near(canvas.at(215, 245), kYellow));
    EXPECT_TRUE(near(canvas.at(505, 355), kYellow));
    EXPECT_TRUE(near(canvas.at(360, 300), kWhiteish));
    // The panel spans x 210 to 510, so this point is 40 from its right edge, just inside the
    // white. Were the picture stretched evenly, the frame would be 100 wide there and the point
    // would be yellow.
    EXPECT_TRUE(near(canvas.at(470, 300), kWhiteish));
    EXPECT_TRUE(near(canvas.at(200, 300), kTable));
    // The title shows white text with its black outline and shadow over the table.
    Rect titleArea{360 - title->contentSize().width / 2, 640 - title->contentSize().height / 2,
                   title->contentSize().width, title->contentSize().height};
    // The panel, also nearly white, ends at y 360, far below the title, so it can't add to this
    // count.
    EXPECT_GT(canvas.count({255, 255, 255, 255}, titleArea), 200);
    EXPECT_GT(canvas.count({0, 0, 0, 255}, titleArea), 200);
}

TEST_F(StageTest, OpacityMultipliesDownTheTreeAndPanelsHaveTheirOwnBackgroundOpacity) {
    scene->addChild(ColorLayer::create({0, 0, 0, 255}, {720, 1280}));
    Node* group = Node::create();
    // White under a group at 128 over black gives 255 * 128 / 255 = 128. The layer keeps its own
    // full opacity, so the dimming can only come from its parent.
    group->setOpacity(128);
    scene->addChild(group);
    ColorLayer* white = ColorLayer::create({255, 255, 255, 255}, {100, 100});
    group->addChild(white);
    Panel* dimmer = Panel::create();
    dimmer->setContentSize({100, 100});
    dimmer->setAnchor({0, 0});
    dimmer->setPosition(200, 0);
    dimmer->setBackgroundColor({255, 255, 255, 255});
    // Only the background is dimmed: 255 * 64 / 255 = 64 over black.
    dimmer->setBackgroundOpacity(64);
    scene->addChild(dimmer);
    Canvas canvas;
    // No frame is run first: capture itself has to show the tree as it stands now.
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(50, 50), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(near(canvas.at(250, 50), {64, 64, 64, 255}, 3));
    EXPECT_TRUE(near(canvas.at(400, 50), {0, 0, 0, 255}, 3));
}

TEST_F(StageTest, SheetCellsAndTextureSwaps) {
    // A 2 x 2 sheet of 10 x 10 cells: red, blue / yellow, white.
    std::vector<Color> pixels(20 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            pixels[size_t(y) * 20 + size_t(x)] =
                y < 10 ? (x < 10 ? kRed : kBlue) : (x < 10 ? kYellow : kWhiteish);
    // The rectangle below counts y from the top of the picture, unlike the canvas. Cell (10, 10)
    // is therefore white; counted from the bottom it would be the blue one.
    Texture* sheet = Texture::createFromPixels(20, 20, pixels.data());
    Sprite* face =
        Sprite::createWithTexture(sheet, {10, 10, 10, 10});  // cell 3, the bottom right of the picture
    ASSERT_NE(face, nullptr);
    face->setAnchor({0, 0});
    // The cell then covers 100 x 100 points, with (50, 50) in its middle. Scale leaves contentSize
    // alone, so it is still 10 x 10 below.
    face->setScale(10);
    scene->addChild(face);
    // An empty child, there only to be counted after the texture swap.
    Node* mark = Node::create();
    face->addChild(mark);
    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(50, 50), kWhiteish));
    EXPECT_EQ(face->contentSize(), (Size{10, 10}));

    face->setTextureRect({0, 0, 10, 10});  // the top-left cell
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(50, 50), kRed));

    face->setTexture(halvesTexture());  // a new picture, shown whole; children stay
    // The 10 x 10 rectangle set above must not survive the swap: the size becomes that of the
    // whole new picture.
    EXPECT_EQ(face->contentSize(), (Size{100, 60}));
    EXPECT_EQ(face->childCount(), 1u);
}

TEST_F(StageTest, ButtonsDarkenWhilePressedAndTurnGreyWhenDisabled) {
    scene->addChild(ColorLayer::create({0, 0, 0, 255}, {720, 1280}));
    // The texture has to be registered before Button::create looks it up by name.
    enginetest::solidTexture("test/button.png", 100, 50, kRed);
    Button* button = Button::create("test/button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), (Size{100, 50}));
    button->setPosition(100, 100);
    scene->addChild(button);
    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    Color normal = canvas.at(100, 100);
    touchDown(0, 100, 100);
    // The touch shows on the button only once a frame has run.
    runFrames(1);
    ASSERT_TRUE(canvas.capture());
    Color pressed = canvas.at(100, 100);
    EXPECT_LT(pressed.r, normal.r);
    // The finger is lifted before the button is disabled, so the next capture shows the disabled
    // look and not the pressed one.
    touchUp(0, 100, 100);
    button->setEnabled(false);
    runFrames(1);
    ASSERT_TRUE(canvas.capture());
    Color grey = canvas.at(100, 100);
    // The picture is 220, 30, 30, so equal channels mean the colour was really taken out;
    // darkening alone would leave red ahead.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);

    button->setNineSlice(true);
    button->setContentSize({200, 50});
    // ASSERT, because the label is dereferenced two lines on. The title is centred in the button's
    // new 200 x 50, at (100, 25), while pictureSize still gives the picture's own 100 x 50.
    ASSERT_NE(button->setTitle("확인", enginetest::testFont(), 30), nullptr);
    EXPECT_EQ(button->pictureSize(), (Size{100, 50}));
    EXPECT_EQ(button->titleLabel()->position(), (Vec2{100, 25}));
}

TEST_F(StageTest, ShapesDrawSegmentsAndRectangles) {
    ShapeNode* shapes = ShapeNode::create();
    // The two points are opposite corners, here top left and bottom right, so the area is x 25 to
    // 615, y 140 to 440. The outline is added after the fill and so lies over it: white at x 26,
    // red again at x 30.
    shapes->addSolidRect({25, 440}, {615, 140}, {255, 0, 0, 255});
    shapes->addRectOutline({25, 440}, {615, 140}, 2, {255, 255, 255, 255});
    shapes->addSegment({0, 610}, {720, 610}, 3, Color::fromFloats(0.45f, 0.68f, 0.22f, 0.8f));
    shapes->setAnchor({0, 0});
    scene->addChild(shapes);
    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(300, 300), {255, 0, 0, 255}));
    EXPECT_TRUE(near(canvas.at(26, 300), {255, 255, 255, 255}));
    EXPECT_TRUE(near(canvas.at(30, 300), {255, 0, 0, 255}));
    // The line is partly transparent, so only the order of its channels is checked, not exact
    // values. Five points above it the empty canvas is black.
    Color line = canvas.at(360, 610);
    EXPECT_GT(line.g, line.r);
    EXPECT_TRUE(near(canvas.at(360, 615), {0, 0, 0, 255}));
}

TEST_F(StageTest, WavesDistortTheWholeSubtreeAndEndFlat) {
    scene->addChild(ColorLayer::create({0, 0, 0, 255}, {720, 1280}));
    GridNode* grid = GridNode::create();
    grid->setPosition(360, 900);
    scene->addChild(grid);
    ColorLayer* band = ColorLayer::create({255, 255, 255, 255}, {720, 40});
    band->setPosition(-360, -20);  // a white band across the canvas at y 880..920
    grid->addChild(band);
    grid->runAction(act::sequence({act::delay(0.1f), act::waves(0.4f, 16, 12, 7, 20, false, true)}));
    // The counts fit frames of 1/60 second: 6 for the 0.1 second delay, then 3 into the waves. The
    // 24 run later pass the end of the whole 0.5 second sequence.
    runFrames(6 + 3);
    EXPECT_TRUE(grid->hasGrid());
    bool displaced = false;
    // 16 columns have 17 lines of vertices, hence the inclusive bound.
    for (int col = 0; col <= 16; ++col) displaced = displaced || grid->vertexOffset(col, 8).y != 0;
    EXPECT_TRUE(displaced);
    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    // Somewhere along the band the picture has moved off its flat line.
    int moved = 0;
    // A column counts as moved when the band's middle is no longer white, or when white shows at
    // 925, above its flat edge at 920. One such column is enough, as the wave may cross zero at
    // others.
    for (int x = 5; x < 720; x += 10)
        if (!near(canvas.at(float(x), 900), {255, 255, 255, 255}, 60) ||
            near(canvas.at(float(x), 925), {255, 255, 255, 255}, 60))
            ++moved;
    EXPECT_GT(moved, 0);
    runFrames(24);
    EXPECT_FALSE(grid->hasGrid());
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(100, 900), {255, 255, 255, 255}));
    EXPECT_TRUE(near(canvas.at(100, 930), {0, 0, 0, 255}));
}

TEST_F(StageTest, RenderTargetsHoldWhatWasDrawnIntoThem) {
    Retained<RenderTarget> target(RenderTarget::create(64, 32));
    ASSERT_TRUE(target);
    ColorLayer* blue = ColorLayer::create(kBlue, {32, 32});
    // The layer never joins the scene, so this Retained is the test's own hold on it during the
    // render.
    Retained<Node> keep(blue);
    ASSERT_TRUE(target->render(blue, kRed));
    std::vector<Color> pixels;
    ASSERT_TRUE(target->readPixels(pixels));
    // Both samples are in the first row of 64: column 10 is under the 32-wide layer, column 50
    // beyond it shows the clear colour.
    EXPECT_TRUE(near(pixels[10], kBlue));
    EXPECT_TRUE(near(pixels[50], kRed));
    // Its picture can be shown by a sprite.
    Sprite* shown = Sprite::createWithTexture(target->texture());
    ASSERT_NE(shown, nullptr);
    shown->setAnchor({0, 0});
    scene->addChild(shown);
    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    EXPECT_TRUE(near(canvas.at(10, 10), kBlue));
    EXPECT_TRUE(near(canvas.at(50, 10), kRed));
}

TEST_F(StageTest, NineSliceOfAPictureNotDivisibleByThreeLeavesNoSeam) {
    // 200 x 80 is the size of the narrow buttons: a third of it is not a whole pixel.
    std::vector<Color> pixels(200 * 80, kRed);
    Texture* texture = Texture::createFromPixels(200, 80, pixels.data());
    addTexture("test/narrow.png", texture);
    // The table lies behind the button, so a gap between the slices would let green through the
    // plain red.
    scene->addChild(ColorLayer::create(kTable, {720, 1280}));
    NineSliceSprite* button = NineSliceSprite::createWithTexture(texture, {0, 0, 200, 80});
    ASSERT_NE(button, nullptr);
    button->setContentSize({160, 80});
    button->setPosition(360, 600);
    scene->addChild(button);

    runFrames(1);
    Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    // The button covers x 280..440, y 560..640.
    EXPECT_EQ(canvas.count(kTable, {281, 561, 158, 78}, 60), 0);
    // The area stops one pixel short of the button's edges, where colours may blend. Of its 12324
    // pixels at most 9 may be off.
    EXPECT_GT(canvas.count(kRed, {281, 561, 158, 78}), 158 * 78 - 10);
}

// A static screen must cost next to nothing, but every change on it must still reach the window.
TEST_F(StageTest, OnlyFramesThatChangeSomethingAreDrawn) {
    Texture* red = enginetest::solidTexture("test/red.png", 40, 40, kRed);
    Texture* blue = enginetest::solidTexture("test/blue.png", 40, 40, kBlue);
    ColorLayer* layer = ColorLayer::create(kTable, {100, 100});
    Sprite* sprite = Sprite::createWithTexture(red);
    scene->addChild(layer);
    scene->addChild(sprite);
    Retained<RenderTarget> target(RenderTarget::create(16, 16));
    ASSERT_TRUE(target);
    // The cases run in order on the same nodes, so each change must differ from the state the
    // earlier ones left. Setting a value already in place would not be a change.
    const struct {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a move",
         [&] {
             layer->setPosition({5, 0});
         },
         true},
        {"a colour", [&] { layer->setColor(kYellow); }, true},
        {"a texture swap of the same size", [&] { sprite->setTexture(blue); }, true},
        {"drawing into a render target", [&] { ASSERT_TRUE(target->render(layer, kRed)); }, true},
        {"a hidden node", [&] { sprite->setVisible(false); }, true},
        {"nothing again", [] {}, false},
    };
    // Lets the first drawing of the new scene pass, so that the count is at rest when the cases
    // begin.
    runFrames(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long before = framesDrawn();
        // An ASSERT inside a change leaves only that lambda; the counts below are still checked.
        c.change();
        runFrames(1);
        EXPECT_EQ(framesDrawn(), before + (c.drawn ? 1 : 0));
        runFrames(30);
        EXPECT_EQ(framesDrawn(), before + (c.drawn ? 1 : 0)) << "drawn again with nothing changed";
    }
    // 60 points in half a second is about 2 points a frame, so each of the 10 frames, all within
    // the move, has something new to draw.
    layer->runAction(act::moveBy(0.5f, {60, 0}));
    const long before = framesDrawn();
    runFrames(10);
    EXPECT_EQ(framesDrawn(), before + 10);
}

// Only the region that changed is drawn again, over what the window kept: after moves, colour
// changes, a node hidden and a move too small to see that then comes to rest, the window shows what a
// whole new drawing of the scene shows, and a change wholly off the canvas draws nothing.
TEST_F(StageTest, ARegionDrawnAgainLeavesTheWindowAsAWholeDrawingWould) {
    Texture* red = enginetest::solidTexture("test/red.png", 40, 40, kRed);
    Texture* blue = enginetest::solidTexture("test/blue.png", 60, 30, kBlue);
    scene->addChild(ColorLayer::create(kTable, {720, 1280}));
    Sprite* moving = Sprite::createWithTexture(red);
    moving->setPosition(100, 100);
    scene->addChild(moving);
    Sprite* tinted = Sprite::createWithTexture(blue);
    tinted->setPosition(500, 900);
    scene->addChild(tinted);
    Sprite* hidden = Sprite::createWithTexture(red);
    hidden->setPosition(300, 600);
    hidden->setRotation(20);
    scene->addChild(hidden);
    Sprite* away = Sprite::createWithTexture(red);
    away->setPosition(2000, 600);
    scene->addChild(away);
    runFrames(2);

    const auto windowMatchesTheScene = [] {
        Canvas whole;
        std::vector<Color> shown;
        int width = 0, height = 0;
        // The loop compares one window pixel with one canvas point, which holds only at this size.
        if (!whole.capture() || !captureWindow(shown, width, height) || width != 720 || height != 1280)
            return testing::AssertionFailure() << "no capture";
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) {
                // Window rows start at the top and canvas y at the bottom, so row 0 is compared
                // with y 1279. Every second pixel both ways is checked.
                const Color seen = shown[size_t(y) * size_t(width) + size_t(x)];
                if (!near(seen, whole.at(float(x), float(height - 1 - y)), 4))
                    return testing::AssertionFailure() << "differs at " << x << " " << y;
            }
        return testing::AssertionSuccess();
    };
    // Compared once before any change, so a later difference comes from the redrawn regions.
    EXPECT_TRUE(windowMatchesTheScene());

    // Each change gets its own frame and so its own region. The 40 x 40 square leaves its old
    // place entirely, which must be filled with the table again.
    moving->setPosition(160, 130);
    runFrames(1);
    tinted->setColor(kYellow);
    runFrames(1);
    hidden->setVisible(false);
    runFrames(1);
    EXPECT_TRUE(windowMatchesTheScene());

    // A tenth of a pixel a frame: too little to draw each time, drawn once it stops.
    const long before = framesDrawn();
    for (int i = 1; i <= 20; ++i) {
        // Worked out from i, not added up, so the last step lands on 162, 2 pixels from the start.
        moving->setPosition(160 + 0.1f * float(i), 130);
        runFrames(1);
    }
    EXPECT_LT(framesDrawn() - before, 10);
    runFrames(2);
    EXPECT_TRUE(windowMatchesTheScene());

    runFrames(2);
    const long drawn = framesDrawn();
    // Both the old place and the new one are far to the right of the 720-wide canvas, so neither
    // needs drawing.
    away->setPosition(2100, 700);
    runFrames(3);
    EXPECT_EQ(framesDrawn(), drawn) << "nothing on the canvas changed";
}
