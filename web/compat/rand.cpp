// The C library's rand() and srand() with glibc's sequence, for the web
// build only: its C library's own give another sequence, and the random
// circle colours must match the native program's. Never linked natively,
// where glibc's are the real ones.
#include "glibc_random.h"

namespace {

webcompat::GlibcRandom& generator()
{
    static webcompat::GlibcRandom instance;
    return instance;
}

}  // namespace

extern "C" {

int rand()
{
    return generator().next();
}

void srand(unsigned seed)
{
    generator().seed(seed);
}

}  // extern "C"
