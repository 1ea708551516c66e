#include "explanation.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "common/decision_words/decision_words.h"
#include "src/interaction/classify.h"

namespace demo {

namespace {

// The drag's direction or its opposite against one axis: how far off it is,
// in the report's degrees, and whether the program's test of it passes.
struct Match {
    int axis = report::X;
    bool against = false;
    double offset = 0.0;
    // Kept apart from offset because the test is made in radians; offset serves the wording and
    // the search for the nearest.
    bool within = false;
};

// A printed angle in radians again: the report converts with againstPi.
double printedRadians(double degrees)
{
    // Using the same pi as the report undoes its conversion, so a printed 180 comes back as about
    // againstPi() and the against test sees a difference near 0.
    return degrees * againstPi() / 180.0;
}

// "0.5 radian", as the narration says the tolerance.
std::string toleranceWords()
{
    return decisionWords::toleranceRadians() + " radian";
}

std::string orderWords()
{
    return "the order " + decisionWords::axisOrder();
}

std::string nameOf(const Match& m)
{
    return std::string(m.against ? "the opposite of the " : "the ") + kAxisNames[m.axis] + " axis";
}

std::string shortName(const Match& m)
{
    return std::string(m.against ? "\u2212" : "") + kAxisNames[m.axis];
}

// Along and against each axis, in the order the program tries them.
std::vector<Match> matchesOf(const report::Block& block)
{
    std::vector<Match> all;
    for (int axis = report::X; axis <= report::Z; ++axis) {
        // The program's along and against tests (withinTolerance).
        const double angle = printedRadians(block.degrees[axis]);
        all.push_back({axis, false, block.degrees[axis], withinTolerance(angle, false)});
        all.push_back({axis, true, 180.0 - block.degrees[axis], withinTolerance(angle, true)});
    }
    return all;
}

std::optional<Match> matchNamed(const std::vector<Match>& all, const std::string& action)
{
    // An action that names none of the directions gives nullopt, which explain() reports as not
    // borne out by the angles.
    const auto named = std::find_if(all.begin(), all.end(), [&action](const Match& m) {
        return action == reportFormat::axisActionName(m.axis, m.against);
    });
    if (named == all.end()) {
        return std::nullopt;
    }
    return *named;
}

}  // namespace

std::string asReportPrints(double value)
{
    // The stream's default format gives the six digits: 0.123456789 becomes 0.123457.
    std::ostringstream out;
    out << value;
    return out.str();
}

// For example, -0.04 is scaled to -0.4, rounds to -0.0 and prints as "0.0"; 12.34 prints as
// "12.3".
std::string degreesToATenth(double value)
{
    // Adding zero turns a negative zero into zero.
    const double rounded = std::round(value * 10.0) / 10.0 + 0.0;
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << rounded;
    return out.str();
}

Explanation explain(const report::Block& block)
{
    // Must come first: everything below relies on the block's angles.
    if (!block.classified) {
        return {"the report printed no angles: the program found no direction to compare",
                "no angles printed"};
    }
    const std::vector<Match> all = matchesOf(block);
    std::vector<Match> within;
    std::copy_if(all.begin(), all.end(), std::back_inserter(within),
                 [](const Match& m) { return m.within; });

    if (block.action == reportFormat::kNoAction) {
        if (!within.empty()) {
            // The front entry is the first in trial order, not necessarily the nearest.
            return {"although " + nameOf(within.front()) + " lies " +
                        degreesToATenth(within.front().offset) + " degrees off, within " +
                        toleranceWords(),
                    std::string(reportFormat::kNoAction) + " although " +
                        shortName(within.front()) + " is near"};
        }
        // The list has two entries for each axis, so it is never empty here; on a tie the earlier
        // one is taken.
        const Match nearest =
            *std::min_element(all.begin(), all.end(),
                              [](const Match& a, const Match& b) { return a.offset < b.offset; });
        return {"no axis lies within " + toleranceWords() + " (" +
                    decisionWords::toleranceDegrees() +
                    " degrees) of the drag or of its opposite; the nearest is " + nameOf(nearest) +
                    ", " + degreesToATenth(nearest.offset) + " degrees off",
                "none within " + decisionWords::toleranceDegrees() + "\u00b0; " +
                    shortName(nearest) + " " + degreesToATenth(nearest.offset) + "\u00b0 off"};
    }

    const std::optional<Match> named = matchNamed(all, block.action);
    if (!named || !named->within) {
        return {"which the printed angles do not give: no axis it names lies within " +
                    toleranceWords(),
                "not what the angles give"};
    }
    // Not empty: the named match passed its test, so it is in this list itself.
    const Match& first = within.front();
    if (first.axis != named->axis || first.against != named->against) {
        return {"although " + orderWords() + " puts " + nameOf(first) + " first, " +
                    degreesToATenth(first.offset) + " degrees off",
                "not what the order gives"};
    }

    Explanation e{
        "the drag lies " + degreesToATenth(named->offset) + " degrees from " + nameOf(*named),
        degreesToATenth(named->offset) + "\u00b0 from " + shortName(*named)};
    // With X at 20, Y at 25 and Z at 90 degrees, a tolerance of 0.5 radian and an action naming X,
    // Y is left over and the text gives it as 25.0 degrees off.
    if (within.size() > 1) {
        std::string others;
        std::string otherNames;
        // Starts at 1 because entry 0 is the named match, as checked above.
        for (std::size_t i = 1; i < within.size(); ++i) {
            others += (i > 1 ? " and " : "") + nameOf(within[i]) + ", " +
                      degreesToATenth(within[i].offset) + " degrees off,";
            otherNames += (i > 1 ? ", " : "") + shortName(within[i]);
        }
        e.text += "; " + orderWords() + " decided, as " + others +
                  (within.size() > 2 ? " lie" : " lies") + " within " + toleranceWords() + " too";
        e.caption += "; " + otherNames + " too: order decides";
    }
    return e;
}

}  // namespace demo
