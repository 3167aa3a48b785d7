/*
 * Describes the desktop machine once, on first use; a failed uname leaves the system version
 * empty.
 */
#include <sys/utsname.h>

#include "shell/Host.h"

namespace shell {

const HostFacts& hostFacts() {
    static const HostFacts facts = [] {
        utsname name{};
        return HostFacts{"desktop", "Desktop", "Linux", uname(&name) == 0 ? name.release : "", true, true};
    }();
    return facts;
}

}  // namespace shell
