#include <emscripten.h>

#include "shell/Host.h"

namespace shell {

// The browser variant of the desktop shell: the page is the machine, its user agent the system.
const HostFacts& hostFacts() {
    static const HostFacts facts = [] {
        const char* agent = emscripten_run_script_string("navigator.userAgent");
        return HostFacts{"web", "Browser", "Web", agent ? agent : "", false, false};
    }();
    return facts;
}

}  // namespace shell
