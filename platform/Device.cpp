#include "platform/Device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

extern char** environ;
#endif

namespace platform {
namespace {

UrlOpener g_opener;

bool isOpenableUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In the page an address opens in a new tab (the browser has the last word on pop-ups, and with
// noopener it tells nothing back).
bool openWithSystem(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}
#else
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool openWithSystem(const std::string& url) {
    if (!hasDisplay()) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener may live as long as the browser it starts; reap it without holding up the frame.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}
#endif

}  // namespace

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    return g_opener ? g_opener(url) : openWithSystem(url);
}

void setUrlOpener(UrlOpener opener) {
    g_opener = std::move(opener);
}

}  // namespace platform
