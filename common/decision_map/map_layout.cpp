#include "map_layout.h"

#include <cmath>

namespace decisionMap {

namespace {

// The picture the lengths are designed for, pixels.
constexpr double kDesignWidth = 500.0;
constexpr double kDesignHeight = 722.0;

}  // namespace

Layout layoutFor(int width)
{
    const double k = width / kDesignWidth;
    Layout l{};
    l.width = width;
    l.height = static_cast<int>(std::lround(kDesignHeight * k));
    l.scale = k;
    l.centreX = width / 2.0;
    l.centreY = 275.0 * k;
    l.ringOuter = 150.0 * k;
    l.ringInner = 88.0 * k;
    l.patternOuter = 112.0 * k;
    l.labelInner = 121.0 * k;
    l.compareOuter = 82.0 * k;
    l.compareInner = 60.0 * k;
    return l;
}

}  // namespace decisionMap
