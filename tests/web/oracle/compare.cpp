// axisdrag-web-oracle compare NATIVE.png OTHER.png
//     prints as JSON how two pictures of the window differ: pixels in all,
//     pixels differing, those lit in one and black in the other, and over
//     the pixels both show in a colour circle's random colours (neither
//     black, white nor an axis colour) the mean and largest difference of a
//     channel.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "commands.h"
#include "tools/pictures/pictures.h"

namespace {

bool randomColour(driver::Colour c)
{
    const bool primary =
        (c.r == 0 || c.r == 255) && (c.g == 0 || c.g == 255) && (c.b == 0 || c.b == 255);
    return !primary;
}

}  // namespace

namespace oracle {

int compare(const std::string& nativePath, const std::string& otherPath)
{
    const driver::Image native = pictures::readPng(nativePath);
    const driver::Image other = pictures::readPng(otherPath);
    if (native.width != other.width || native.height != other.height) {
        complain() << "the pictures are " << native.width << " x " << native.height << " and "
                   << other.width << " x " << other.height << "\n";
        return 1;
    }
    const driver::Colour black{0, 0, 0};
    long differing = 0;
    long litInOne = 0;
    long randomBoth = 0;
    long channelSum = 0;
    int channelMax = 0;
    for (int y = 0; y < native.height; ++y) {
        for (int x = 0; x < native.width; ++x) {
            const driver::Colour a = native.at(x, y);
            const driver::Colour b = other.at(x, y);
            if (a != b) {
                ++differing;
                if (a == black || b == black) {
                    ++litInOne;
                }
            }
            if (randomColour(a) && randomColour(b)) {
                ++randomBoth;
                for (const int d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                    channelSum += std::abs(d);
                    channelMax = std::max(channelMax, std::abs(d));
                }
            }
        }
    }
    std::cout << "{\"pixels\":" << native.width * native.height << ",\"differing\":" << differing
              << ",\"litInOne\":" << litInOne << ",\"randomBoth\":" << randomBoth
              << ",\"randomMeanChannelDifference\":"
              << (randomBoth > 0
                      ? static_cast<double>(channelSum) / (3.0 * static_cast<double>(randomBoth))
                      : 0.0)
              << ",\"randomMaxChannelDifference\":" << channelMax << "}\n";
    return 0;
}

}  // namespace oracle
