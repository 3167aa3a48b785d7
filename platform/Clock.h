#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// The one source of "now" for the game, in whole seconds since 1970-01-01 UTC.
// Tests pin it with setNow so that time-dependent rules run without the wall clock.
int64_t now();
void setNow(std::optional<int64_t> fixedSeconds);

}  // namespace platform
