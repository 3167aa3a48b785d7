/*
 * Turns script text into a command list and plays that list against the frame loop. Parsing is all
 * or nothing, while playing keeps a position and a wait counter between calls: each runDue()
 * executes commands until a wait or the end, and the caller then runs one frame. runScript() is
 * that alternation in its simplest form.
 */
#include "engine/Script.h"

#include <sstream>

#include "engine/Input.h"
#include "engine/Stage.h"

namespace engine {

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        ScriptCommand command;
        // Stays false for an unknown verb, which then fails through the same error path as bad
        // arguments.
        bool ok = false;
        if (verb == "tap") {
            command.kind = ScriptCommand::Kind::Tap;
            ok = bool(words >> command.x >> command.y);
        } else if (verb == "key") {
            std::string name;
            ok = bool(words >> name);
            command.key = namedKey(name);
            // F11 has a kind of its own, so the check below accepts it whatever namedKey() returns
            // for it.
            command.kind = name == "f11" ? ScriptCommand::Kind::FullScreen : ScriptCommand::Kind::Key;
            ok = ok && (command.kind == ScriptCommand::Kind::FullScreen || command.key != Key::Unknown);
        } else if (verb == "wait") {
            ok = (words >> command.frames) && command.frames >= 0;
        } else if (verb == "screenshot") {
            command.kind = ScriptCommand::Kind::Screenshot;
            ok = bool(words >> command.path);
        }
        std::string extra;
        // A leftover word is an error as well: "tap 10 20 30" is rejected.
        if (!ok || (words >> extra)) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            out.clear();
            return false;
        }
        out.push_back(command);
    }
    return true;
}

bool ScriptPlayer::runDue(std::string& error) {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    while (next_ < commands_.size()) {
        // The position moves on before the command runs, so a failed screenshot is not tried again
        // by a later call.
        const ScriptCommand& command = commands_[next_++];
        switch (command.kind) {
            case ScriptCommand::Kind::Tap:
                tap(command.x, command.y);
                break;
            case ScriptCommand::Kind::Key:
                keyPress(command.key);
                break;
            case ScriptCommand::Kind::FullScreen:
                setFullScreen(!isFullScreen());
                break;
            case ScriptCommand::Kind::Screenshot:
                // Taken before the coming frame is stepped, so it does not show the effect of taps
                // queued just above it.
                if (!screenshot(command.path)) {
                    error = "cannot write the screenshot " + command.path;
                    return false;
                }
                break;
            case ScriptCommand::Kind::Wait:
                // This frame is the first of the wait.
                if (command.frames > 0) {
                    // For "wait 3" this call leaves 2, the next two calls count down to 0, and the
                    // fourth runs the following command. "wait 0" falls through to the next
                    // command at once.
                    waitFrames_ = command.frames - 1;
                    return true;
                }
                break;
        }
    }
    return true;
}

bool runScript(const std::vector<ScriptCommand>& commands, std::string& error) {
    ScriptPlayer player(commands);
    // The frame comes after the commands, so input queued by the last one is still processed; an
    // empty script runs one frame.
    do {
        if (!player.runDue(error)) return false;
        runFrames(1);
    } while (!player.finished());
    return true;
}

}  // namespace engine
