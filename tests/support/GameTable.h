#pragma once
#include "core/CoreMatgo.h"

namespace testsupport {

// The game's table as a new run has it. Kept in place: the opponent and the screens hold its address.
inline void resetGameTable() {
    Core::Gostop::CoreMatgo& table = *Core::Gostop::CoreMatgo::getInstance();
    table = Core::Gostop::CoreMatgo();
    table.random.useShared();  // a copy draws from a stream of its own; the game's table never does
}

}  // namespace testsupport
