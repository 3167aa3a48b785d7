/*
 * Stores an optional fixed time that now() prefers to the system clock; passing nullopt restores
 * real time.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {
namespace {
std::optional<int64_t> g_fixedNow;
}

int64_t now() {
    return g_fixedNow ? *g_fixedNow : static_cast<int64_t>(std::time(nullptr));
}

void setNow(std::optional<int64_t> fixedSeconds) {
    g_fixedNow = fixedSeconds;
}

}  // namespace platform
