#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

// A driving script, one command a line: "tap X Y", "key NAME" (a key of namedKey, or "f11" for
// full screen), "wait N" (frames), "screenshot PATH". Blank lines and lines starting with '#'
// are skipped.
struct ScriptCommand {
    enum class Kind { Tap, Key, FullScreen, Wait, Screenshot } kind = Kind::Wait;
    float x = 0;
    float y = 0;
    Key key = Key::Unknown;
    int frames = 0;
    std::string path;
};

// False with a message naming the line when the text is not a script.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Plays a script against the frame loop: before each frame, runDue() runs the commands that are
// due (taps and keys are queued for that frame) and stops at a wait.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // False (with error) when a screenshot could not be written.
    bool runDue(std::string& error);
    bool finished() const { return next_ >= commands_.size() && waitFrames_ == 0; }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int waitFrames_ = 0;
};

// Plays the whole script with unpaced frames.
bool runScript(const std::vector<ScriptCommand>& commands, std::string& error);

}  // namespace engine
