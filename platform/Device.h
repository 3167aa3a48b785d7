#pragma once
#include <functional>
#include <string>

namespace platform {

// Opens a web page in the desktop's browser: only http and https addresses without spaces or control
// characters, started as a program with its arguments (never through a shell). False when the address
// is refused, there is no display, or the opener cannot be started.
bool openUrl(const std::string& url);

// Tests put in their own opener; an empty function brings back the desktop's.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);

}  // namespace platform
