#pragma once

#include <cstdint>
#include <cstdlib>

namespace Core::Gostop {

// The random numbers of a table: lrand48's numbers, drawn either from the process-wide lrand48 stream (the
// game's one shared stream, which the screens and the service draw from too, so `--seed` fixes a whole
// session) or from a 48-bit state of its own (a copied position, a simulator worker, a search), which no
// other table and no other thread touches.
//
// Copying gives a private stream in the state the original is in now, so a copy plays on with the same
// numbers and never disturbs the original; copying the shared stream reads its state (main thread only).
class RandomStream {
public:
    // The shared stream.
    RandomStream() = default;
    RandomStream(const RandomStream& other) : state(other.currentState()), shared(false) {}
    RandomStream& operator=(const RandomStream& other) {
        state = other.currentState();
        shared = false;
        return *this;
    }

    // A private stream drawing exactly what lrand48 draws after srand48(seed).
    static RandomStream seeded(long seed) {
        RandomStream stream;
        stream.seed(seed);
        return stream;
    }

    // Private from now on, seeded the way srand48 seeds: the low 32 bits of the given number above 0x330E.
    void seed(long value) {
        state = (static_cast<std::uint64_t>(value) & 0xFFFFFFFFu) << 16 | 0x330E;
        shared = false;
    }
    // Back to the shared stream.
    void useShared() { shared = true; }
    bool isShared() const { return shared; }

    // 0 .. 2^31 - 1, as lrand48.
    long next() {
        if (shared) return lrand48();
        state = (state * MULTIPLIER + INCREMENT) & STATE_MASK;
        return static_cast<long>(state >> 17);
    }
    // The next number modulo n (n > 0), in 32 bits: the numbers fit, and the division is much cheaper.
    unsigned below(unsigned n) { return static_cast<unsigned>(next()) % n; }

    // The 48-bit state the next number is drawn from.
    std::uint64_t currentState() const;

private:
    // lrand48's generator: x' = (a x + c) mod 2^48, the top 31 bits drawn.
    static constexpr std::uint64_t MULTIPLIER = 0x5DEECE66Du;
    static constexpr std::uint64_t INCREMENT = 0xBu;
    static constexpr std::uint64_t STATE_MASK = (std::uint64_t{1} << 48) - 1;

    std::uint64_t state = 0x330E;
    bool shared = true;
};

}  // namespace Core::Gostop
