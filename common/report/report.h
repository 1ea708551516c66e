#ifndef AXISDRAG_REPORT_H
#define AXISDRAG_REPORT_H

// Reads the console report of axisdrag: text to blocks to fields. One block is
// printed for every accepted drag step, in the form report_format.h gives
// (README.md shows one). The classifier prints nothing when it finds no
// direction at all; the block then goes from the window line straight to the
// action line. Reading checks every line's place and form; it does not judge
// the values.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace report {

// The line that opens and closes every block: 50 asterisks.
extern const std::string kStars;

// A line out of place or of the wrong form.
class Malformed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input ended inside a block; lines holds what was read of it.
class Truncated : public std::runtime_error {
public:
    Truncated(const std::string& what, std::vector<std::string> lines)
        : std::runtime_error(what), lines(std::move(lines))
    {}
    std::vector<std::string> lines;
};

// A window vector, x to the right and y upward.
struct Vector {
    double x = 0.0;
    double y = 0.0;
};

// The axes in the order the report prints them.
enum Axis { X = 0, Y = 1, Z = 2 };

struct Block {
    int x = 0;  // mouse position, window pixels from the top-left corner, y downward
    int y = 0;
    int motionX = 0;  // the drag step, pixels, positive to the right
    int motionY = 0;  // positive upward on the screen
    int windowId = 0;
    bool classified = false;         // the classifier's lines are there
    Vector unit[3] = {};             // on-screen unit vectors of the X, Y and Z axes
    double degrees[3] = {};          // angle between each axis and the drag, degrees
    std::string action;              // the action's name (reportFormat::actionName)
    std::vector<std::string> lines;  // the block as printed, without line ends
};

// The next line of the input without its line end, nothing at its end.
using LineSource = std::function<std::optional<std::string>()>;

// Reads one block from the next lines. Throws Truncated when the input ends
// inside the block (also before its first line), Malformed on a line out of
// place.
Block readBlock(const LineSource& next);

// Every block of a whole text, which must hold whole blocks and nothing else.
std::vector<Block> parse(const std::string& text);

// The classifier's own lines (two empty ones, three unit vectors, three
// angles) read from text, into the unit and degree fields of a block.
Block parseClassification(const std::string& text);

// The action's name in an action line, nothing for any other line.
std::optional<std::string> actionOf(const std::string& line);

}  // namespace report

#endif
