#pragma once
// Pieces shared by the engine's own files; game code never includes this.
#include <optional>
#include <string>

#include "engine/DrawList.h"
#include "engine/Node.h"

struct SDL_Renderer;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

// The running pieces of one frame, in frame order.
void processInput();
void runScheduler(float dt);
void runActions(float dt);

// The frame counter the scheduler reads: the frame in progress, or the last one run.
long currentFrame();
// Counts drawing into render targets outside the frame's own passes: a texture on screen may have
// changed, so the next frame is drawn even if its list is the same.
void noteOffscreenDraw();

// Scheduler hooks for node-bound registrations.
void scheduleForNode(Node* node, const std::string& key, UpdateFn call, float interval, bool once);
void resumeNodeRegistrations(Node* node);

// Actions: the runner keeps a list of nodes that have actions.
class ActionRunner {
public:
    static void add(Node* node);
    static void forget(Node* node);
    static void stopAll(Node* node);
    static void stop(Node* node, Action* action);
    static void run(float dt);
};

// Touch and key routing through the running scene.
class InputDispatch {
public:
    static void touchBegan(int id, Vec2 location);
    static void touchMoved(int id, Vec2 location);
    static void touchEnded(int id, Vec2 location);
    static void cancelAllTouches();
    static void keyReleased(Key key);
    // Gives the hover at `location` to the front-most node that takes it (none when absent).
    static void hoverMoved(const std::optional<Vec2>& location);
    // Gives a turn of the wheel to the front-most node under `location` that takes it.
    static void wheel(Vec2 location, float lines);
    static bool wantsTouches(Node* node);
};
void queueKeyRelease(Key key);
// Forgets queued events and touches in progress (the stage closing).
void dropInputState();

// Drawing the tree.
class FrameRenderer {
public:
    static void visitTree(Node* root, DrawList& list, const Affine& parentWorld, uint8_t parentOpacity);
};

SDL_Renderer* currentRenderer();
// Draws the list into the renderer's current target: its passes first, then its commands, with
// points scaled by `scale` and offset by (offsetX, offsetY) target pixels, clipped to the bounds.
void renderList(const DrawList& list, float offsetX, float offsetY, float scale, const Rect& pixelBounds);
void dropAllGpuTextures();
// Points `slot` at `texture`, holding a reference to the new one and letting the old one go.
void holdTexture(Texture*& slot, Texture* texture);
// The surface in RGBA byte order (converted and freed when it is not), or null.
SDL_Surface* toRgbaSurface(SDL_Surface* surface);
void closeAllFonts();
_TTF_Font* openFont(const std::string& fontPath, float size);

// HTTP answers are delivered at the input stage.
void deliverHttpAnswers();

// Colour of a node's own drawing: its content colour times the node's tint and opacity.
Color tinted(Color content, Color tint, uint8_t opacity);

}  // namespace engine
