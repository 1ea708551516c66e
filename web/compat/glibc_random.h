#ifndef AXISDRAG_WEBCOMPAT_GLIBC_RANDOM_H
#define AXISDRAG_WEBCOMPAT_GLIBC_RANDOM_H

// The sequence of glibc's rand() and srand(), for a C library whose rand()
// gives another one (the random circle colours come from rand()).
//
// glibc's default generator is an additive lagged Fibonacci one over 31 words
// of 32 bits, r[i] = r[i - 31] + r[i - 3] (mod 2^32), each output being
// r[i] >> 1. A seed s fills r[0] = s (a seed of 0 counts as 1) and
// r[i] = 16807 r[i - 1] mod (2^31 - 1) for i = 1..30, the words taken as
// signed 32-bit values; the first 310 outputs after seeding are dropped.
// A generator never seeded gives the sequence of seed 1.

#include <array>
#include <cstdint>

namespace webcompat {

class GlibcRandom {
public:
    static constexpr int kMax = 2147483647;  // RAND_MAX

    GlibcRandom() { seed(1); }

    void seed(unsigned value);

    // The next value, in [0, kMax].
    int next();

private:
    static constexpr int kWords = 31;  // the generator's memory, r[i - 31] to r[i - 1]
    static constexpr int kLag = 3;     // the nearer tap, r[i - 3]

    std::array<std::uint32_t, kWords> words_{};
    int index_ = 0;  // where r[i] goes, over r[i - 31]
};

}  // namespace webcompat

#endif
