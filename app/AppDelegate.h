#pragma once
#include <memory>

#include "engine/Stage.h"

namespace App {

// The application delegate: builds the one root scene of the run and answers the window's
// minimise (background) and restore (foreground).
class AppDelegate : public engine::Application {
public:
    AppDelegate(const engine::StageOptions& stage, long seed) : stage_(stage), seed_(seed) {}
    // Ends the sound engine.
    ~AppDelegate() override;

    bool onLaunch() override;
    // Stops the frame loop and pauses all sound.
    void onBackground() override;
    // Restarts the frame loop and resumes all sound; the screen goes on where it stood.
    void onForeground() override;
    // At the table the first close asks the exit question; elsewhere, and then, the program ends.
    bool onCloseRequest() override;

private:
    engine::StageOptions stage_;
    long seed_;
};

// The entry: makes the delegate (destroying one made before) and writes the start line.
AppDelegate& startApplication(const engine::StageOptions& stage, long seed);
// Closes the stage and destroys the delegate.
void endApplication();

// The window place saved by the last windowed run (the default place when none was saved), and
// saving the open window's place for the next one.
engine::WindowPlace restoredWindowPlace();
bool rememberWindowPlace();

}  // namespace App
