#pragma once
#include "shell/Shell.h"

namespace shell {

// The shell of the desktop program: the application's facts are build settings, Play Games is
// the local profile with its achievements, leaderboards and snapshot folder, IgaWorks events go
// to the analytics log, and what Android would show (toasts, lists, notices) is drawn by the
// presenter. Asynchronous work is answered on a later frame, never inside the call.
class DesktopShell : public Shell {
public:
    ShellResult call(ShellCall call, std::span<const ShellValue> arguments) override;
};

DesktopShell& desktopShell();

}  // namespace shell
