#pragma once
#include "tests/support/FreshState.h"

namespace testsupport {

// The shell: the desktop shell in use with its settings read afresh, the overlay with nothing shown
// or recorded, no analytics user, every answer slot of the native API empty (the receivers stay
// registered with the shell) and the Firebase services not started.
void resetShell();

// resetShell() and the game's singletons: the service and its database (loaded again from the
// writable folder on next use), no service alert presenter, the settings file object, the match
// information and the play flags, the game table, the layout and popup hosts.
void resetGame();

}  // namespace testsupport
