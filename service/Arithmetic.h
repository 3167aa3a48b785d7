#pragma once
#include <cstdint>
#include <limits>

// Counters and money come from files that may have been edited: sums stop at the type's limits
// instead of wrapping.
namespace Network {

template <class T>
T saturatedAdd(T a, T b) {
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace Network
