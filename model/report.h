#ifndef AXISDRAG_MODEL_REPORT_H
#define AXISDRAG_MODEL_REPORT_H

// The tests' own model of the program (facts.h says what it is). This part:
// the console report, line by line, and how a printed line is held to it.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"

namespace model {

// Default stream formatting: six significant digits, no trailing zeros.
inline std::string format(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One expected console line: its text with '#' where a floating-point value
// goes, those values, and how far GL's single-precision matrices may carry
// the program's values from the model's double-precision ones (absolute).
struct Line {
    std::string pattern;
    std::vector<double> values;
    double noise = 0.0;
};

// Allowances for single-precision rounding, a few times what shows in
// practice: a unit-vector component, and an angle in degrees, which near 0
// takes the rounding of the vectors undamped (3e-8 rad is 2e-6 degrees).
constexpr double kUnitNoise = 1e-6;
constexpr double kDegreeNoise = 1e-5;

// The line as the model prints it.
inline std::string render(const Line& line)
{
    std::string text;
    std::size_t next = 0;
    for (char c : line.pattern) {
        text += c == '#' ? format(line.values[next++]) : std::string(1, c);
    }
    return text;
}

// The lines of one report block, as printed for an accepted step to the mouse
// position (x, y) with the given motion, in the first window of the program.
// The report's own words around the numbers it prints, line by line:
//   kStars
//   kPositionX x kPositionY y
//   kMotionX motionX kMotionY motionY
//   kWindowId id
//   (for each axis) kAxisNames[i] kUnitVector x kUnitSeparator y kUnitEnd
//   (for each axis) kDegreeBetween kAxisNames[i] kDegreeEnd degrees
//   kAction action
namespace reportText {
inline const std::string kStars(50, '*');
constexpr const char* kPositionX = "mouse position, x=";
constexpr const char* kPositionY = " y=";
constexpr const char* kMotionX = "mouse motion, motionX=";
constexpr const char* kMotionY = " motionY=";
constexpr const char* kWindowId = " windowID=";
constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
constexpr const char* kUnitVector = " axis unit vector=(";
constexpr const char* kUnitSeparator = ", ";
constexpr const char* kUnitEnd = ") ";
constexpr const char* kDegreeBetween = " Degree between ";
constexpr const char* kDegreeEnd = " axis and mouse motion=";
constexpr const char* kAction = "Action= ";
}  // namespace reportText

// The lines of one report block, as printed for an accepted step to the mouse
// position (x, y) with the given motion, in the program's window windowId
// (the first one it makes is 1).
inline std::vector<Line> reportBlock(const View& view, int x, int y, int motionX, int motionY,
                                     int width = kWindowSize, int height = kWindowSize,
                                     int windowId = 1)
{
    using namespace reportText;
    const Classification c = classify(view, motionX, motionY, width, height);
    std::vector<Line> lines = {
        {"", {}},
        {"", {}},
        {kStars, {}},
        {kPositionX + std::to_string(x) + kPositionY + std::to_string(y), {}},
        {kMotionX + std::to_string(motionX) + kMotionY + std::to_string(motionY), {}},
        {kWindowId + std::to_string(windowId), {}},
        {"", {}},
        {"", {}},
    };
    for (int i = 0; i < 3; ++i) {
        lines.push_back(
            {std::string(kAxisNames[i]) + kUnitVector + "#" + kUnitSeparator + "#" + kUnitEnd,
             {c.unit[i].x, c.unit[i].y},
             kUnitNoise});
    }
    for (int i = 0; i < 3; ++i) {
        lines.push_back({std::string(kDegreeBetween) + kAxisNames[i] + kDegreeEnd + "#",
                         {c.angle[i] * 180.0 / kReportPi},
                         kDegreeNoise});
    }
    lines.push_back({kAction + actionName(c.command), {}});
    lines.push_back({"", {}});
    lines.push_back({kStars, {}});
    return lines;
}

// The block's text as the model prints it, every line ended by a newline.
inline std::string renderBlock(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines) {
        text += render(line) + "\n";
    }
    return text;
}

// True when a printed number is what the model's value prints as: within
// half a unit of its sixth significant digit, plus noise, of the value. So a
// zero may print as float noise such as -1.68587e-08.
inline bool printsAs(const std::string& printed, double expected, double noise)
{
    if (printed == format(expected)) {
        return true;
    }
    char* end = nullptr;
    const double value = std::strtod(printed.c_str(), &end);
    if (end == printed.c_str() || *end != '\0') {
        return false;
    }
    const double magnitude = std::fabs(expected);
    const double lastDigit =
        magnitude < 1e-6 ? 0.0 : std::pow(10.0, std::floor(std::log10(magnitude)) - 5.0);
    return std::fabs(value - expected) <= 0.5 * lastDigit + noise;
}

// True when the printed line is the expected one: the same text, and each
// value printed as printsAs allows, or exactly as the model prints it.
inline bool matches(const std::string& printed, const Line& expected, bool exact)
{
    std::size_t at = 0;
    std::size_t next = 0;
    for (char c : expected.pattern) {
        if (c != '#') {
            if (at >= printed.size() || printed[at] != c) {
                return false;
            }
            ++at;
            continue;
        }
        const std::size_t begin = at;
        while (at < printed.size() &&
               std::string("+-.0123456789eEnaif").find(printed[at]) != std::string::npos) {
            ++at;
        }
        const std::string token = printed.substr(begin, at - begin);
        const double value = expected.values[next++];
        if (exact ? token != format(value) : !printsAs(token, value, expected.noise)) {
            return false;
        }
    }
    return at == printed.size();
}

}  // namespace model

#endif
