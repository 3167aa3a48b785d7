#include "core/RandomStream.h"

namespace Core::Gostop {

std::uint64_t RandomStream::currentState() const {
    if (!shared) return state;
    // seed48 hands back the state it replaces; putting that state straight back leaves the stream as it was
    // (and lrand48's multiplier and increment at their defaults, which nobody here changes).
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* replaced = seed48(probe);
    unsigned short kept[3] = {replaced[0], replaced[1], replaced[2]};
    seed48(kept);
    return std::uint64_t{kept[0]} | std::uint64_t{kept[1]} << 16 | std::uint64_t{kept[2]} << 32;
}

}  // namespace Core::Gostop
