#ifndef AXISDRAG_E2E_SESSION_H
#define AXISDRAG_E2E_SESSION_H

// The real program for one end-to-end test, each on a private X server of its
// own so that tests running side by side never share a pointer, and the
// picture checks the end-to-end tests share.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/launcher.h"
#include "model/decision.h"
#include "model/facts.h"
#include "model/projection.h"
#include "model/report.h"
#include "model/scene_colours.h"
#include "model/vectors.h"

namespace e2e {

// How long a picture must stay the same to count as not redrawn.
constexpr driver::Duration kQuietPeriod{1500};

// The real program on a private X server of its own, its window shown, drawn
// and at rest.
class Session : public launcher::Session {
public:
    explicit Session(const std::vector<std::string>& arguments = {})
        : launcher::Session(command(arguments))
    {}

private:
    static std::vector<std::string> command(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all = {AXISDRAG_BINARY};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }
};

inline bool inside(const driver::Image& image, model::Pixel p)
{
    return image.contains(p.col, p.row);
}

// True when some pixel next to the window point has the colour.
inline bool colourNear(const driver::Image& image, model::Point point, driver::Colour colour)
{
    const model::Pixel p = model::pixelOf(point);
    return driver::colourNear(image, p.col, p.row, colour);
}

// Points along segments at tenths of their length, leaving out those within
// keepOut pixels of the window centre, where the white concentric circles lie.
inline std::vector<model::Point> samplesAlong(const std::vector<model::Segment>& segments,
                                              double keepOut = 30.0)
{
    const model::Point centre{model::kWindowSize / 2.0, model::kWindowSize / 2.0};
    std::vector<model::Point> points;
    for (const auto& s : segments) {
        for (int i = 1; i <= 9; ++i) {
            const double t = i / 10.0;
            const model::Point p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            if (model::length(p - centre) > keepOut) {
                points.push_back(p);
            }
        }
    }
    return points;
}

// Compares a printed report block with the model's, line by line; exact
// asks for the model's own rendering of every value.
inline ::testing::AssertionResult sameBlock(const std::vector<std::string>& printed,
                                            const std::vector<model::Line>& expected, bool exact)
{
    bool same = printed.size() == expected.size();
    for (std::size_t i = 0; same && i < printed.size(); ++i) {
        same = model::matches(printed[i], expected[i], exact);
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    std::string text = "printed:\n";
    for (const auto& line : printed) {
        text += "  |" + line + "|\n";
    }
    text += "expected:\n";
    for (const auto& line : expected) {
        text += "  |" + model::render(line) + "|\n";
    }
    return ::testing::AssertionFailure() << text;
}

inline std::string describe(model::Point p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace e2e

#endif
