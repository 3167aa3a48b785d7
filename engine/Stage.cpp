#include "engine/Stage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/EngineInternal.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/RenderTarget.h"
#include "engine/Script.h"
#include "engine/Texture.h"
#include "platform/Files.h"

namespace engine {
namespace {

// The card sheet is 560 x 3052; a renderer that cannot hold it is not used.
constexpr int kLargestPicture = 3052;

// The renderer that filters SDL_RenderGeometry linearly: OpenGL, or WebGL in the page.
#ifdef __EMSCRIPTEN__
constexpr const char* kFilteringDriver = "opengles2";
#else
constexpr const char* kFilteringDriver = "opengl";
#endif

struct StageState {
    bool open = false;
    StageOptions options;
    std::string error;
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string rendererName;
    bool software = false;
    int maxTexture = 0;
    Retained<Scene> scene;
    float interval = 1.0f / 60.0f;
    long frame = 0;
    bool loopRunning = true;
    bool quitting = false;
    bool background = false;
    // The windowed place, kept while full screen so that the next run opens the window there.
    WindowPlace windowed;
    Application* app = nullptr;
    DrawList list;
    std::vector<SDL_Vertex> scratch;
    // The frame on screen, and a hold on its textures so that none is freed and its address
    // taken by another while the comparison relies on it.
    DrawList shown;
    std::vector<Retained<Texture>> shownTextures;
    // The last frame's list while a move too small to see waits: once it comes to rest it is drawn.
    DrawList previous;
    bool pending = false;
    // The window's picture, kept between frames so that a change redraws only its own region.
    SDL_Texture* picture = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool redraw = true;
    long offscreenDraws = 0;
    long offscreenDrawsShown = -1;
    long framesDrawn = 0;
    SDL_Cursor* handCursor = nullptr;
    Cursor shownCursor = Cursor::Arrow;
};

// Allocated once and never deleted, so no destructor of a held scene or texture runs during
// program exit, when SDL may already be gone.
StageState& stage() {
    static StageState& instance = *new StageState;
    return instance;
}

// Adds SDL's last error when there is one and returns false, so that openStage can report and
// leave in one statement.
bool fail(const std::string& message) {
    stage().error = message + (SDL_GetError()[0] ? std::string(": ") + SDL_GetError() : "");
    return false;
}

// SDL_CreateRenderer picks a driver by index, and the order differs between builds, so the name
// has to be looked up. Gives -1 when the driver is not there.
int driverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
    }
    return -1;
}

// An OpenGL without a graphics card behind it (Mesa's llvmpipe, softpipe or swrast, as under a
// virtual X server) rasterises every pixel on the processor, many times over what SDL's own software
// renderer spends on the same picture.
bool glDrawsOnTheProcessor() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createRenderer(SDL_Window* window, bool software, bool anyOpenGL) {
    if (!software) {
        // The software renderer samples nearest.
        int index = driverIndex(kFilteringDriver);
        if (index >= 0) {
            SDL_Renderer* renderer =
                SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            SDL_RendererInfo info;
            if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.max_texture_height == 0 || info.max_texture_height >= kLargestPicture) &&
                (anyOpenGL || !glDrawsOnTheProcessor()))
                return renderer;
            if (renderer) SDL_DestroyRenderer(renderer);
        }
    }
    // The window's own pixels, kept between frames, not a GL texture that SDL uploads every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// A remembered size wins, then the design size when headless, which makes one canvas unit one
// pixel. Otherwise the height is a share of the usable display and the width follows the canvas
// aspect: a 720 by 1280 canvas with 1000 usable pixels and a share of 0.9 opens at 506 by 900. If
// the display cannot be queried, the design height is used.
Size windowSizeFor(const StageOptions& options) {
    if (options.window.width > 0 && options.window.height > 0)
        return {float(options.window.width), float(options.window.height)};
    if (options.headless) return options.designSize;
    SDL_Rect usable;
    float height = options.designSize.height;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) height = float(usable.h) * options.windowHeightShare;
    return {std::round(height * options.designSize.width / options.designSize.height), std::round(height)};
}

// A remembered position is kept only when the window's middle lies on some display; a display
// unplugged since the last run would otherwise hide the window.
Vec2 windowPositionFor(const WindowPlace& place, Size size) {
    // SDL's centring value has few enough significant bits to pass through a float exactly, so the
    // cast back to int in openStage still yields it.
    const Vec2 centred{float(SDL_WINDOWPOS_CENTERED), float(SDL_WINDOWPOS_CENTERED)};
    if (place.width <= 0 || place.height <= 0) return centred;
    SDL_Point middle{place.x + int(size.width) / 2, place.y + int(size.height) / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds))
            return {float(place.x), float(place.y)};
    }
    return centred;
}

// Where the canvas sits in the renderer's output: scaled to fit, centred (bars only when the
// window's aspect differs from the canvas).
struct Placement {
    float x, y, scale;
};

Placement canvasPlacement() {
    StageState& s = stage();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    Size design = s.options.designSize;
    // The smaller ratio fits both ways. A 400 by 250 canvas in an output of 1000 by 500 has ratios
    // 2.5 and 2, so it is drawn at scale 2 with x at 100 and y at 0.
    float scale = std::min(float(width) / design.width, float(height) / design.height);
    return {(float(width) - design.width * scale) / 2, (float(height) - design.height * scale) / 2, scale};
}

// Mouse positions come in window units, which on a high DPI display are larger than output pixels,
// so they are first scaled to the output, then moved into the canvas, and last flipped, as canvas
// y runs up. With a 500 by 250 window, a 1000 by 500 output and a 400 by 250 canvas, (250, 125)
// becomes pixel (500, 250) and canvas point (200, 125). A point on the bars gives a position
// outside the canvas.
Vec2 windowToCanvas(int x, int y) {
    StageState& s = stage();
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    SDL_GetRendererOutputSize(s.renderer, &outputW, &outputH);
    Placement at = canvasPlacement();
    float px = float(x) * float(outputW) / float(std::max(windowW, 1));
    float py = float(y) * float(outputH) / float(std::max(windowH, 1));
    return {(px - at.x) / at.scale, s.options.designSize.height - (py - at.y) / at.scale};
}

Key keyFor(SDL_Keycode code, Uint16 modifiers) {
    if (code >= SDLK_0 && code <= SDLK_9) return digitKey(code - SDLK_0);
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return digitKey(code - SDLK_KP_1 + 1);
    if (code >= SDLK_a && code <= SDLK_z) return letterKey(char('a' + (code - SDLK_a)));
    switch (code) {
        case SDLK_KP_0:
            return Key::Digit0;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        default:
            return Key::Unknown;
    }
}

// Tells the application only about real changes. Restoring a window can bring both a restored and
// a shown event, and the second must not call onForeground again.
void setBackground(bool background) {
    StageState& s = stage();
    if (s.background == background) return;
    s.background = background;
    if (!s.app) return;
    if (background)
        s.app->onBackground();
    else
        s.app->onForeground();
}

// The windowed place is read only while windowed, so that full screen never overwrites it.
void noteWindowedPlace() {
    StageState& s = stage();
    if (!s.window || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
    SDL_GetWindowSize(s.window, &s.windowed.width, &s.windowed.height);
}

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:  // a signal: the window's own close comes as a window event
            quit();
            break;
        case SDL_WINDOWEVENT:
            stage().redraw = true;  // exposed, resized, restored: the window's pixels may be gone
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && (!stage().app || stage().app->onCloseRequest()))
                quit();
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                noteWindowedPlace();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) hoverLeave();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setBackground(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                setBackground(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = windowToCanvas(e.button.x, e.button.y);
                touchDown(0, p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            Vec2 p = windowToCanvas(e.motion.x, e.motion.y);
            if (e.motion.state & SDL_BUTTON_LMASK)
                touchMove(0, p.x, p.y);
            else if (e.motion.which != SDL_TOUCH_MOUSEID)
                hoverAt(p.x, p.y);  // a finger lifted from a touch screen is no pointer
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                Vec2 p = windowToCanvas(e.wheel.mouseX, e.wheel.mouseY);
                const float lines =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                wheelAt(p.x, p.y, lines);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = windowToCanvas(e.button.x, e.button.y);
                touchUp(0, p.x, p.y);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullScreen(!isFullScreen());
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_F11) break;
            if (!e.key.repeat) queueKeyRelease(keyFor(e.key.keysym.sym, e.key.keysym.mod));
            break;
        default:
            break;
    }
}

void pumpEvents() {
    // A stage opened without drawing has no window and reads no events.
    if (!stage().window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

// Rounds outward, so a partly covered pixel counts as inside. With scale 1.5, x from 1 to 4
// becomes 1.5 to 6 and gives pixels 1 to 6, a width of 5. The width is taken from the rounded
// edges, not rounded by itself.
SDL_Rect pixelRect(const Rect& r, float x, float y, float scale) {
    int x0 = int(std::floor(x + r.x * scale)), y0 = int(std::floor(y + r.y * scale));
    int x1 = int(std::ceil(x + (r.x + r.width) * scale)), y1 = int(std::ceil(y + (r.y + r.height) * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The window's picture at the output's size; a new one (after a resize) must be drawn whole.
bool ensurePicture() {
    StageState& s = stage();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    if (s.picture && s.pictureWidth == width && s.pictureHeight == height) return true;
    if (s.picture) SDL_DestroyTexture(s.picture);
    s.picture =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    s.pictureWidth = width;
    s.pictureHeight = height;
    s.redraw = true;
    if (s.picture) SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_NONE);
    return s.picture != nullptr;
}

// A screen on which nothing changes costs next to nothing: the frame on screen stays until what there
// is to draw moves by half a pixel or more, or changes otherwise, a render target was drawn into, or
// the window asks for a redraw. Then only the region that changed is drawn again, over the pixels
// kept from the frame before.
void drawFrame() {
    StageState& s = stage();
    s.list.clear();
    s.list.setCanvasHeight(s.options.designSize.height);
    if (s.scene) FrameRenderer::visitTree(s.scene.get(), s.list, Affine{}, 255);
    const Placement at = canvasPlacement();
    const Size design = s.options.designSize;
    const Rect canvas{at.x, at.y, design.width * at.scale, design.height * at.scale};
    // The software renderer draws into the window's own pixels, which stay; OpenGL needs a kept picture.
    const bool direct = s.software;
    const bool kept = direct || ensurePicture();
    Rect region = DrawList::kEverywhere;
    const bool whole = !kept || s.redraw || s.offscreenDraws != s.offscreenDrawsShown;
    if (!whole) {
        if (!s.list.changedSince(s.shown, 0, region)) {
            s.pending = false;
            return;
        }
        // Less than half a pixel off what is shown: drawn only once it stops moving.
        Rect ignored;
        const bool seen = s.list.changedSince(s.shown, 0.5f / at.scale, ignored);
        const bool resting = s.pending && s.list.drawsTheSameAs(s.previous);
        if (!seen && !resting) {
            std::swap(s.list, s.previous);
            s.pending = true;
            return;
        }
    }
    s.pending = false;
    // The changed region in output pixels, a pixel wider for filtering, inside the canvas.
    SDL_Rect bounds = pixelRect(canvas, 0, 0, 1);
    if (!whole) {
        SDL_Rect changed = pixelRect(region, at.x, at.y, at.scale);
        changed = {changed.x - 1, changed.y - 1, changed.w + 2, changed.h + 2};
        SDL_Rect inside;
        // A change wholly off the canvas (a card gone past its edge) shows nothing.
        if (!SDL_IntersectRect(&changed, &bounds, &inside)) inside = {0, 0, 0, 0};
        bounds = inside;
    }
    if (bounds.w > 0 && bounds.h > 0) {
        SDL_SetRenderTarget(s.renderer, direct || !kept ? nullptr : s.picture);
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        if (whole)
            SDL_RenderClear(s.renderer);
        else
            SDL_RenderFillRect(s.renderer, &bounds);
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        if (s.scene)
            renderList(s.list, at.x, at.y, at.scale,
                       {float(bounds.x), float(bounds.y), float(bounds.w), float(bounds.h)});
        SDL_SetRenderTarget(s.renderer, nullptr);
        if (!direct && kept) SDL_RenderCopy(s.renderer, s.picture, nullptr, nullptr);
        SDL_RenderPresent(s.renderer);
        ++s.framesDrawn;
    }
    s.redraw = false;
    s.offscreenDrawsShown = s.offscreenDraws;
    std::swap(s.list, s.shown);
    s.shownTextures.clear();
    for (const DrawList::Command& command : s.shown.commands()) {
        if (command.texture) s.shownTextures.emplace_back(command.texture);
    }
}

// The system's hand over what takes a click; without a window (or cursors) only the state is kept.
void showCursor() {
    StageState& s = stage();
    const Cursor wanted = pointerCursor();
    if (wanted == s.shownCursor || !s.window) return;
    s.shownCursor = wanted;
    if (wanted == Cursor::Hand && !s.handCursor)
        s.handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (wanted == Cursor::Hand && s.handCursor)
        SDL_SetCursor(s.handCursor);
    else
        SDL_SetCursor(SDL_GetDefaultCursor());
}

// `draw` false: the frame is worked out but not drawn (a page catching up draws only its last frame).
void stepFrame(bool draw = true) {
    StageState& s = stage();
    ++s.frame;
    processInput();
    showCursor();
    deliverHttpAnswers();
    runScheduler(s.interval);
    runActions(s.interval);
    if (s.renderer && draw) drawFrame();
    drainAutoreleasePool();
}

// The software renderer fills triangles pixel by pixel, many times slower than its blits. Quads
// that are rectangles turned by some angle (sprites, labels, panels) go through its copy paths;
// anything else (mirrored, skewed, shaded corners) stays geometry.
void copyQuads(SDL_Renderer* renderer, SDL_Texture* texture, const Texture* picture, const SDL_Vertex* quads,
               int vertexCount) {
    // Corners come as bottom left, bottom right, top right, top left, so edge 0 to 1 is the width
    // and edge 0 to 3 the height.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    bool tinted = false;
    for (int q = 0; q + 3 < vertexCount; q += 4) {
        const SDL_Vertex* v = quads + q;
        SDL_Color c = v[0].color;
        bool uniform = true;
        for (int i = 1; i < 4; ++i)
            uniform = uniform && v[i].color.r == c.r && v[i].color.g == c.g && v[i].color.b == c.b &&
                      v[i].color.a == c.a;
        float ax = v[1].position.x - v[0].position.x, ay = v[1].position.y - v[0].position.y;
        float bx = v[3].position.x - v[0].position.x, by = v[3].position.y - v[0].position.y;
        float w = std::hypot(ax, ay), h = std::hypot(bx, by);
        if (w < 1e-3f || h < 1e-3f || c.a == 0) continue;
        // Unmirrored rectangles only: the edges are square to each other and turn the usual way
        // (y runs down here, so the cross product is negative).
        bool rectangle = uniform && std::abs(ax * bx + ay * by) <= 1e-3f * w * h && ax * by - ay * bx < 0;
        double angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
        bool level = std::abs(angle) < 1e-3;
        // The upright rectangle around the quad's middle. SDL turns a copy about the middle of its
        // target when no centre is given, so the angle brings it onto the quad. A 4 by 2 quad
        // centred on (5, 5) gives (3, 4, 4, 2) at every angle.
        SDL_FRect dst{(v[0].position.x + v[2].position.x - w) / 2,
                      (v[0].position.y + v[2].position.y - h) / 2, w, h};
        if (rectangle && !texture && level) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
            continue;
        }
        SDL_Rect src{};
        if (texture) {
            float tw = float(picture->width()), th = float(picture->height());
            // Corner 3 holds the top left of the source and corner 1 its bottom right. On a 100 by
            // 50 texture, (0.1, 0.2) and (0.3, 0.6) give x 10, y 10, width 20, height 20. Flipped
            // texture coordinates come out negative and are sent to geometry below.
            src = {int(std::lround(v[3].tex_coord.x * tw)), int(std::lround(v[3].tex_coord.y * th)),
                   int(std::lround((v[1].tex_coord.x - v[3].tex_coord.x) * tw)),
                   int(std::lround((v[1].tex_coord.y - v[3].tex_coord.y) * th))};
        }
        // Catches the quads the copy calls cannot draw, including plain coloured rectangles that
        // are turned, as SDL_RenderFillRectF fills only level ones.
        if (!rectangle || !texture || src.w <= 0 || src.h <= 0) {
            SDL_RenderGeometry(renderer, texture, v, 4, kQuad, 6);
            continue;
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        tinted = true;
        if (level)
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
    if (tinted) {
        // Geometry multiplies the texture's own tint with its vertex colours.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

// Fills one render target from its own list, at scale 1 and without an offset. That list may have
// passes of its own, so renderList and this function call each other, and the previous target is
// put back to let the outer drawing go on where it was.
void renderPass(const DrawList::Pass& pass) {
    SDL_Renderer* renderer = stage().renderer;
    Texture* picture = pass.target ? pass.target->texture() : nullptr;
    SDL_Texture* target = picture ? picture->gpuTexture() : nullptr;
    if (!target) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    // Cleared to transparent, so whatever the pass leaves undrawn shows what lies behind the
    // target's picture.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    renderList(*pass.list, 0, 0, 1, {0, 0, float(pass.target->width()), float(pass.target->height())});
    SDL_SetRenderTarget(renderer, previous);
}

}  // namespace

// Drawing into a target changes its pixels but not its texture's address, so the list comparison
// in drawFrame could not notice it. The counter makes the next frame redraw.
void noteOffscreenDraw() {
    ++stage().offscreenDraws;
}

long framesDrawn() {
    return stage().framesDrawn;
}

long currentFrame() {
    return stage().frame;
}

SDL_Renderer* currentRenderer() {
    return stage().renderer;
}

// x and y are the canvas corner in output pixels and scale is pixels per unit. pixelBounds is
// already in pixels, which is why it goes through pixelRect with no offset and scale 1.
void renderList(const DrawList& list, float x, float y, float scale, const Rect& pixelBounds) {
    StageState& s = stage();
    SDL_Renderer* renderer = s.renderer;
    if (!renderer) return;
    // Passes run before this list's own commands, which may draw the pictures they fill. They also
    // use the same scratch buffer and leave clipping switched off, so they could not run in the
    // middle of the loop.
    for (const DrawList::Pass& pass : list.passes()) renderPass(pass);
    // Nothing outside the bounds shows, so pictures sliding in from off screen stay off the bars.
    SDL_Rect canvas = pixelRect(pixelBounds, 0, 0, 1);
    SDL_RenderSetClipRect(renderer, &canvas);
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (const DrawList::Command& command : list.commands()) {
        switch (command.kind) {
            case DrawList::Command::Kind::Clip: {
                SDL_Rect clip = pixelRect(command.clip, x, y, scale);
                SDL_Rect shown;
                // Each clip replaces the one before and is cut only to the canvas, so clips do not
                // add up here. Without an overlap the clip has to be an empty rectangle, because a
                // null one would switch clipping off.
                if (!SDL_IntersectRect(&clip, &canvas, &shown)) shown = {0, 0, 0, 0};
                SDL_RenderSetClipRect(renderer, &shown);
                break;
            }
            case DrawList::Command::Kind::Unclip:
                SDL_RenderSetClipRect(renderer, &canvas);
                break;
            case DrawList::Command::Kind::Triangles: {
                SDL_Texture* texture = nullptr;
                if (command.texture) {
                    texture = command.texture->gpuTexture();
                    if (!texture) break;  // a picture that could not be uploaded draws nothing
                }
                // The vertices are copied to the start of the buffer, so a command's indices must
                // count from its own first vertex.
                s.scratch.resize(size_t(command.vertexCount));
                for (int i = 0; i < command.vertexCount; ++i) {
                    const Vertex& v = vertices[size_t(command.firstVertex + i)];
                    s.scratch[size_t(i)] = {{x + v.position.x * scale, y + v.position.y * scale},
                                            {v.color.r, v.color.g, v.color.b, v.color.a},
                                            {v.uv.x, v.uv.y}};
                }
                if (s.software && command.quads)
                    copyQuads(renderer, texture, command.texture, s.scratch.data(), command.vertexCount);
                else
                    SDL_RenderGeometry(renderer, texture, s.scratch.data(), command.vertexCount,
                                       indices.data() + command.firstIndex, command.indexCount);
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool openStage(const StageOptions& options) {
    StageState& s = stage();
    if (s.open) closeStage();
    s.options = options;
    s.error.clear();
    s.loopRunning = true;
    s.quitting = false;
    s.background = false;
    if (options.drawing) {
        if (options.headless) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        } else {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
        // Closing the window asks the application first; only a signal quits at once.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
        s.video = true;
        Size size = windowSizeFor(options);
        // High DPI: the renderer draws at the display's pixels and the canvas scales to them. The window
        // shows once it has its icon, so the desktop never shows it with the default one.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        Vec2 at = windowPositionFor(options.window, size);
        s.window = SDL_CreateWindow(options.title.c_str(), int(at.x), int(at.y), int(size.width),
                                    int(size.height), flags);
        if (!s.window) {
            closeStage();
            return fail("cannot open the window");
        }
        if (SDL_Surface* icon =
                options.icon.empty() ? nullptr : IMG_Load(fullPathFor(options.icon).c_str())) {
            SDL_SetWindowIcon(s.window, icon);
            SDL_FreeSurface(icon);
        }
        if (!options.headless) SDL_ShowWindow(s.window);
        s.renderer = createRenderer(s.window, options.headless, options.anyOpenGL);
        if (!s.renderer) {
            closeStage();
            return fail("cannot create a renderer");
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(s.renderer, &info);
        s.rendererName = info.name;
        s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        s.maxTexture = std::min(info.max_texture_width, info.max_texture_height);
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        noteWindowedPlace();
        if (options.window.fullScreen) setFullScreen(true);
    }
    s.open = true;
    return true;
}

void closeStage() {
    StageState& s = stage();
    runScene(nullptr);
    s.shown.clear();
    s.shownTextures.clear();
    s.previous.clear();
    s.pending = false;
    s.redraw = true;
    dropInputState();
    httpShutdown();
    drainAutoreleasePool();
    removeAllSpriteFrames();
    removeAllTextures();
    drainAutoreleasePool();
    closeAllFonts();
    dropAllGpuTextures();
    s.list.clear();
    if (s.handCursor) SDL_FreeCursor(s.handCursor);
    s.handCursor = nullptr;
    s.shownCursor = Cursor::Arrow;
    if (s.picture) SDL_DestroyTexture(s.picture);
    s.picture = nullptr;
    s.pictureWidth = s.pictureHeight = 0;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.renderer = nullptr;
    s.window = nullptr;
    s.video = false;
    s.rendererName.clear();
    s.software = false;
    s.maxTexture = 0;
    s.windowed = {};
    s.open = false;
}

bool isStageOpen() {
    return stage().open;
}
const std::string& stageError() {
    return stage().error;
}
std::string rendererName() {
    return stage().rendererName;
}
int maxTextureSize() {
    return stage().maxTexture;
}

Size visibleSize() {
    return stage().options.designSize;
}
// While full screen, this still gives the windowed size and position, with only the flag telling
// the difference.
WindowPlace windowPlace() {
    StageState& s = stage();
    WindowPlace place = s.windowed;
    place.fullScreen = isFullScreen();
    return place;
}

void setFullScreen(bool fullScreen) {
    StageState& s = stage();
    if (!s.window) return;
    if (fullScreen) {
        // The last moment at which the window can be asked for its windowed place; once full
        // screen, noteWindowedPlace does nothing.
        noteWindowedPlace();
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Back at the windowed place: without a window manager, or with a slow one, the window would
    // otherwise keep the display's size and that would be remembered as its own.
    const WindowPlace windowed = s.windowed;
    SDL_SetWindowFullscreen(s.window, 0);
    if (windowed.width <= 0 || windowed.height <= 0) return;
    SDL_SetWindowSize(s.window, windowed.width, windowed.height);
    SDL_SetWindowPosition(s.window, windowed.x, windowed.y);
    s.windowed = windowed;
}

bool isFullScreen() {
    StageState& s = stage();
    return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void resizeWindow(int width, int height) {
    StageState& s = stage();
    if (!s.window || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(s.window, width, height);
    noteWindowedPlace();
}

Size drawableSize() {
    StageState& s = stage();
    int width = 0, height = 0;
    if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &width, &height);
    return {float(width), float(height)};
}

// Takes window units, not canvas units. The press and release are only queued here and reach
// handleEvent at the next pumpEvents, by the same path as a real click.
void clickWindowAt(int x, int y) {
    StageState& s = stage();
    if (!s.window) return;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(s.window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void closeWindowByUser() {
    StageState& s = stage();
    if (!s.window) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(s.window);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

Vec2 visibleOrigin() {
    return {0, 0};
}
float frameInterval() {
    return stage().interval;
}
void setFrameInterval(float seconds) {
    if (seconds > 0) stage().interval = seconds;
}

// Passing the scene already running does nothing, and null leaves the stage empty. The new scene
// is in place before the old one exits, so runningScene gives the new one inside onExit. The old
// scene exits and is cleaned up before the new one enters.
void runScene(Scene* scene) {
    StageState& s = stage();
    if (s.scene.get() == scene) return;
    Retained<Scene> old = std::move(s.scene);
    s.scene = Retained<Scene>(scene);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        // The switch may come from a node inside the old scene, so that scene has to outlive this
        // call.
        old->retain();  // freed with the frame, like any removed node
        old->autorelease();
    }
    if (scene && !scene->isRunning()) scene->onEnter();
}

Scene* runningScene() {
    return stage().scene.get();
}

// Steps up to count frames without pacing and returns how many ran, which is fewer when the frame
// loop is stopped. Only stopFrameLoop ends it early; quit does not.
int runFrames(int count) {
    int ran = 0;
    for (; ran < count; ++ran) {
        pumpEvents();
        if (!stage().loopRunning) break;
        stepFrame();
    }
    return ran;
}

long frameNumber() {
    return stage().frame;
}

void stopFrameLoop() {
    stage().loopRunning = false;
}
void startFrameLoop() {
    stage().loopRunning = true;
}
bool isFrameLoopRunning() {
    return stage().loopRunning;
}

void quit() {
    stage().quitting = true;
}
bool isQuitting() {
    return stage().quitting;
}

// Draws the scene afresh into a target of the design size, so the result has no bars and does not
// depend on the window. False when there is no renderer or no scene, or when the drawing or
// reading fails.
bool captureCanvas(std::vector<Color>& pixels, int& width, int& height) {
    StageState& s = stage();
    if (!s.renderer || !s.scene) return false;
    width = int(s.options.designSize.width);
    height = int(s.options.designSize.height);
    Retained<RenderTarget> target(RenderTarget::create(width, height));
    return target && target->render(s.scene.get(), kBlack) && target->readPixels(pixels);
}

bool captureWindow(std::vector<Color>& pixels, int& width, int& height) {
    StageState& s = stage();
    if (!s.renderer) return false;
    // OpenGL shows the kept picture; the software renderer draws straight into the window.
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    if (!s.software && s.picture) SDL_SetRenderTarget(s.renderer, s.picture);
    std::vector<uint32_t> raw(size_t(width) * size_t(height));
    const bool read =
        SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, raw.data(), width * 4) == 0;
    SDL_SetRenderTarget(s.renderer, nullptr);
    if (!read) return false;
    pixels.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        pixels[i] = {uint8_t(raw[i] >> 24), uint8_t(raw[i] >> 16), uint8_t(raw[i] >> 8), uint8_t(raw[i])};
    return true;
}

bool screenshot(const std::string& pngPath) {
    StageState& s = stage();
    if (!s.renderer || !s.scene) return false;
    Retained<RenderTarget> target(
        RenderTarget::create(int(s.options.designSize.width), int(s.options.designSize.height)));
    return target && target->render(s.scene.get(), kBlack) && target->saveToFile(pngPath);
}

void attachApplication(Application* app) {
    stage().app = app;
}

namespace {

// One run of the frame loop, kept outside any stack frame: in the page the loop outlives the call
// that starts it.
struct LoopRun {
    LoopOptions options;
    bool scripted = false;
    ScriptPlayer player{{}};
    int code = 0;
    int ran = 0;
    double ticksPerFrame = 0;
    double nextTick = 0;
};

enum class Pass { Ran, Idle, Done };

// Input, and one frame unless the loop is stopped or the run is over.
Pass loopPass(LoopRun& run, bool draw = true) {
    StageState& s = stage();
    if (s.quitting) return Pass::Done;
    pumpEvents();
    if (s.quitting) return Pass::Done;
    bool scriptDone = !run.scripted || run.player.finished();
    if (run.options.frames >= 0 ? (run.ran >= run.options.frames && scriptDone) : (run.scripted && scriptDone))
        return Pass::Done;
    if (!s.loopRunning) return s.window ? Pass::Idle : Pass::Done;  // without a window nothing could restart it
    std::string error;
    if (!run.player.runDue(error)) {
        std::fprintf(stderr, "matgo: %s\n", error.c_str());
        run.code = 1;
        return Pass::Done;
    }
    stepFrame(draw);
    ++run.ran;
    return Pass::Ran;
}

int finishRun(LoopRun& run) {
    StageState& s = stage();
    if (run.code == 0 && !run.options.screenshotPath.empty() && !screenshot(run.options.screenshotPath)) {
        std::fprintf(stderr, "matgo: cannot write the screenshot %s\n", run.options.screenshotPath.c_str());
        run.code = 1;
    }
    s.app = nullptr;
    return run.code;
}

#ifdef __EMSCRIPTEN__
// The page calls this once per display refresh; it runs the fixed-step frames that the time since the
// last call is worth, so the game keeps its pace on any refresh rate, and draws the last of them only
// (a slow renderer, software WebGL for one, then costs frames on screen, not the game's pace).
void pageFrame(void* data) {
    LoopRun& run = *static_cast<LoopRun*>(data);
    const double now = emscripten_get_now();
    const double step = double(stage().interval) * 1000.0;
    constexpr int kMostFramesAtOnce = 8;
    if (run.nextTick == 0 || now - run.nextTick > kMostFramesAtOnce * step) run.nextTick = now;  // far behind
    if (now < run.nextTick) return;  // a display faster than the game's step
    const int due = int((now - run.nextTick) / step) + 1;
    run.nextTick += due * step;
    for (int i = 0; i < due; ++i) {
        Pass pass = loopPass(run, i == due - 1);
        if (pass == Pass::Done) {
            emscripten_cancel_main_loop();
            finishRun(run);
            // A page cannot close itself: it says that the game has ended.
            EM_ASM(if (Module['matgoEnded']) Module['matgoEnded']());
            return;
        }
        if (pass == Pass::Idle) {
            run.nextTick = now + step;
            return;
        }
    }
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's back gesture (its history going back) is the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void matgo_page_back() {
    keyBack();
}

// A hidden tab is the page's background. The page says so at once: a hidden tab runs no frames, so an
// event in the queue would only be read on coming back.
extern "C" EMSCRIPTEN_KEEPALIVE void matgo_page_hidden(int hidden) {
    setBackground(hidden != 0);
}
#endif

int runApplication(Application& app, const LoopOptions& options) {
    StageState& s = stage();
    std::vector<ScriptCommand> commands;
    bool scripted = !options.scriptPath.empty();
    if (scripted) {
        // A path from the command line: relative to the current folder, not a resource name.
        const std::optional<std::string> text = platform::readWholeFile(options.scriptPath);
        std::string error;
        if (!text || !parseScript(*text, commands, error)) {
            std::fprintf(stderr, "matgo: script %s: %s\n", options.scriptPath.c_str(),
                         error.empty() ? "cannot be read" : error.c_str());
            return 1;
        }
    }
    s.app = &app;
    if (!app.onLaunch() || !s.open) {
        s.app = nullptr;
        return 1;
    }
    auto run = std::make_unique<LoopRun>(LoopRun{options, scripted, ScriptPlayer(std::move(commands))});
#ifdef __EMSCRIPTEN__
    // The page's refresh drives the loop from here on: this call never returns, and the run lives on.
    emscripten_set_main_loop_arg(pageFrame, run.release(), 0, 1);
#endif
    run->ticksPerFrame = double(SDL_GetPerformanceFrequency()) * s.interval;
    run->nextTick = double(SDL_GetPerformanceCounter());
    for (Pass pass; (pass = loopPass(*run)) != Pass::Done;) {
        if (pass == Pass::Idle) {
            SDL_WaitEventTimeout(nullptr, 100);
            run->nextTick = double(SDL_GetPerformanceCounter());
            continue;
        }
        if (!options.paced) continue;
        run->nextTick += run->ticksPerFrame;
        double now = double(SDL_GetPerformanceCounter());
        if (run->nextTick > now)
            SDL_Delay(Uint32((run->nextTick - now) * 1000.0 / double(SDL_GetPerformanceFrequency())));
        else if (now - run->nextTick > 5 * run->ticksPerFrame)
            run->nextTick = now;  // far behind: do not rush to catch up
    }
    return finishRun(*run);
}

}  // namespace engine
