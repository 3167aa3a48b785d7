#pragma once
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Scene;

// A window's place on the desktop and its size in window units (not pixels).
struct WindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullScreen = false;
};

// The window, the renderer and the frame loop. One frame: input, scheduler, actions, draw,
// present, autorelease. Every frame advances the fixed step (1/60 s unless changed).
struct StageOptions {
    std::string title = "matgo";
    // The window's icon: a picture among the resources; none, or one that cannot be read, leaves the default.
    std::string icon;
    Size designSize{720, 1280};
    // No display: SDL's offscreen video driver and the software renderer, canvas-sized window.
    bool headless = false;
    // False: no window and no renderer at all; frames only update (logic tests, benchmarks).
    bool drawing = true;
    // A window's default height, as a share of the display height (9:16, resizable).
    float windowHeightShare = 0.85f;
    // A remembered place and size instead of the default (a width or height of 0 keeps the
    // default); one that lies off every display is centred instead.
    WindowPlace window;
    // An OpenGL that draws on the processor (no graphics card behind it, as under a virtual X server)
    // is passed over for the software renderer, which costs far less there; true takes it anyway.
    bool anyOpenGL = false;
};

// False with stageError() when SDL, the window or the renderer cannot start.
bool openStage(const StageOptions& options);
void closeStage();
bool isStageOpen();
const std::string& stageError();
// "software", "opengl", ... or "" without a renderer.
std::string rendererName();
int maxTextureSize();

// The window as it is now (not full screen: its last windowed place, flagged full screen).
WindowPlace windowPlace();
// F11: full screen on the current display, and back.
void setFullScreen(bool fullScreen);
bool isFullScreen();
void resizeWindow(int width, int height);
// The renderer's size in pixels (larger than the window's on a high-DPI display).
Size drawableSize();
// A real left click at window coordinates, through the window system's event queue.
void clickWindowAt(int x, int y);
// The window's close button, through the same queue: the application is asked first.
void closeWindowByUser();

// The canvas always shows whole: the visible area is the design size at origin (0, 0).
Size visibleSize();
Vec2 visibleOrigin();
float frameInterval();
void setFrameInterval(float seconds);

// Makes `scene` the running scene (retained) and runs its enter hooks now; a previous scene exits
// with cleanup.
void runScene(Scene* scene);
Scene* runningScene();

// Runs frames back to back at the fixed step, with no pacing; a stopped frame loop runs none.
// Returns the number of frames run.
int runFrames(int count);
long frameNumber();
// Frames actually drawn to the window: a frame that would draw what is on screen already is not.
long framesDrawn();

// The frame loop switch (background and foreground).
void stopFrameLoop();
void startFrameLoop();
bool isFrameLoopRunning();

// Ends the loop after the current frame.
void quit();
bool isQuitting();

// Draws the current scene into a canvas-sized picture (rows top to bottom).
bool captureCanvas(std::vector<Color>& pixels, int& width, int& height);
// What the window shows now, at its output's pixels (rows top to bottom): the frames drawn so far,
// not a new drawing of the scene.
bool captureWindow(std::vector<Color>& pixels, int& width, int& height);
bool screenshot(const std::string& pngPath);

// The application: the loop calls the hooks. Minimising the window is the background, restoring
// it the foreground.
class Application {
public:
    virtual ~Application() = default;
    // Builds the root scene and runs it; false ends the program.
    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
    // The user closes the window: true ends the program, false keeps it running.
    virtual bool onCloseRequest() { return true; }
};

struct LoopOptions {
    int frames = -1;  // stop after this many frames; -1 runs until quit
    std::string scriptPath;
    std::string screenshotPath;  // taken when the loop ends normally
    bool paced = true;           // real time (a window); false runs frames back to back
};

// The application the stage tells of the window's minimise, restore and close; runApplication
// attaches its own for the run. Null detaches it.
void attachApplication(Application* app);

// Launches the application (which opens the stage if it is not open yet) and runs it. Returns
// the process exit code: 0, or 1 when the launch, the script or the screenshot failed.
int runApplication(Application& app, const LoopOptions& options);

}  // namespace engine
