#pragma once
#include <cstddef>

#include "shell/Shell.h"

namespace shell {

// The shell of the desktop program: the application's facts are build settings, Play Games is
// the local profile with its achievements, leaderboards and snapshot folder, IgaWorks events go
// to the analytics log, and what Android would show (toasts, lists, notices) is drawn by the
// presenter. Asynchronous work is answered on a later frame, never inside the call.
inline constexpr const char* kCrashLogFile = "crash.log";
inline constexpr size_t kCrashLogRotateBytes = 256 << 10;
// A notice fits its card with some twenty lines at most; longer text is cut.
inline constexpr size_t kMaxNoticeBytes = 1000;
inline constexpr size_t kMaxNoticeTitleBytes = 100;

class DesktopShell : public Shell {
public:
    ShellResult call(ShellCall call, std::span<const ShellValue> arguments) override;
};

DesktopShell& desktopShell();

}  // namespace shell
