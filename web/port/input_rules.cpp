#include "input_rules.h"

#include <cmath>
#include <cstring>

namespace webport {

namespace {

// Device pixels by which a position may fall short of a device pixel's
// corner and still count as on it.
constexpr double kCornerSlack = 0.01;

// The device pixel a position lies on, counted from the viewport's edge.
double devicePixelOf(double position, double ratio)
{
    if (position == std::floor(position)) {
        return std::floor(position * ratio + 0.5);
    }
    return std::floor(position * ratio + kCornerSlack);
}

// The one code point of a UTF-8 text, or -1 when it holds more or none.
int onlyCodePoint(const char* text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    if (length == 1 && s[0] < 0x80) {
        return s[0];
    }
    if (length == 2 && (s[0] & 0xE0U) == 0xC0U && (s[1] & 0xC0U) == 0x80U) {
        return static_cast<int>((s[0] & 0x1FU) << 6U | (s[1] & 0x3FU));
    }
    return -1;
}

}  // namespace

int windowPixelAlong(double position, double start, double end, double ratio, int count)
{
    const double device = devicePixelOf(position, ratio);
    const double first = std::floor(start * ratio + 0.5);
    const double span = std::floor(end * ratio + 0.5) - first;
    return static_cast<int>(std::floor((device - first + 0.5) * count / span));
}

int typedCharacter(const char* key, bool ctrl, bool meta)
{
    if (meta) {
        return -1;
    }
    const int c = onlyCodePoint(key);
    if (c >= 0) {
        if (ctrl && c >= 64 && c < 128) {
            return c & 0x1F;
        }
        return c < 256 ? c : -1;
    }
    struct Named {
        const char* name;
        int character;
    };
    static const Named named[] = {{"Enter", 13}, {"Backspace", 8}, {"Delete", 127}, {"Escape", 27}};
    for (const Named& n : named) {
        if (std::strcmp(key, n.name) == 0) {
            return n.character;
        }
    }
    return -1;
}

}  // namespace webport
