#include "glibc_random.h"

#include <cstddef>

namespace webcompat {

void GlibcRandom::seed(unsigned value)
{
    // The seed is read as a signed 32-bit word: 4294967295 is -1.
    std::int32_t word = value == 0 ? 1 : static_cast<std::int32_t>(value);
    words_[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < kWords; ++i) {
        // 16807 word mod (2^31 - 1) by Schrage's method, in 32 bits; the
        // remainder of a negative word is negative, as C divides.
        const std::int32_t high = word / 127773;
        const std::int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) {
            word += 2147483647;
        }
        words_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    // r[31..33] repeat r[0..2], which are where they would be written.
    index_ = kLag;
    for (int i = 0; i < 310; ++i) {
        next();
    }
}

int GlibcRandom::next()
{
    const auto here = static_cast<std::size_t>(index_);
    const auto tap = static_cast<std::size_t>((index_ + kWords - kLag) % kWords);
    words_[here] += words_[tap];
    const std::uint32_t result = words_[here] >> 1U;
    index_ = (index_ + 1) % kWords;
    return static_cast<int>(result);
}

}  // namespace webcompat
