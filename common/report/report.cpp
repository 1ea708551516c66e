#include "report.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "include/report_format.h"

namespace report {

using namespace reportFormat;

const std::string kStars(kStarLine);

namespace {

bool isActionName(const std::string& name)
{
    return name == kNoAction ||
           std::any_of(std::begin(kActionNames), std::end(kActionNames),
                       [&name](const ActionName& action) { return name == action.name; });
}

// Walks one line from left to right; each step either takes what it expects
// or fails.
class Cursor {
public:
    explicit Cursor(const std::string& line) : line_(line) {}

    bool literal(const std::string& text)
    {
        if (line_.compare(at_, text.size(), text) != 0) {
            return false;
        }
        at_ += text.size();
        return true;
    }

    bool integer(int& value)
    {
        const char* begin = line_.c_str() + at_;
        char* end = nullptr;
        errno = 0;
        const long parsed = std::strtol(begin, &end, 10);
        if (end == begin || errno != 0 || parsed < -2147483647L - 1 || parsed > 2147483647L) {
            return false;
        }
        // As an int prints: no sign but a minus, no leading zeros, never -0.
        const std::size_t length = static_cast<std::size_t>(end - begin);
        if (line_.compare(at_, length, std::to_string(parsed)) != 0) {
            return false;
        }
        value = static_cast<int>(parsed);
        at_ += length;
        return true;
    }

    // A floating-point value as the stream prints it, NaN and infinities included.
    bool number(double& value)
    {
        const char* begin = line_.c_str() + at_;
        char* end = nullptr;
        value = std::strtod(begin, &end);
        if (end == begin) {
            return false;
        }
        at_ += static_cast<std::size_t>(end - begin);
        return true;
    }

    bool atEnd() const { return at_ == line_.size(); }

private:
    const std::string& line_;
    std::size_t at_ = 0;
};

// Hands out the lines of one block and keeps them, so that an error can
// show what came before.
class BlockLines {
public:
    BlockLines(const LineSource& next, std::vector<std::string>& kept) : next_(next), kept_(kept) {}

    const std::string& take(const char* what)
    {
        auto line = next_();
        if (!line) {
            throw Truncated(std::string("the report ended before ") + what, kept_);
        }
        kept_.push_back(std::move(*line));
        return kept_.back();
    }

    [[noreturn]] void fail(const char* what) const
    {
        std::ostringstream message;
        message << "expected " << what << ", got \"" << kept_.back() << "\" after:\n";
        for (std::size_t i = 0; i + 1 < kept_.size(); ++i) {
            message << "  |" << kept_[i] << "|\n";
        }
        throw Malformed(message.str());
    }

    void expect(const std::string& text, const char* what)
    {
        if (take(what) != text) {
            fail(what);
        }
    }

private:
    const LineSource& next_;
    std::vector<std::string>& kept_;
};

void readUnitVector(BlockLines& lines, int axis, Block& block)
{
    const char* what = "a unit vector line";
    Cursor c(lines.take(what));
    Vector& v = block.unit[axis];
    if (!(c.literal(std::string(kAxisNames[axis]) + kUnitVector) && c.number(v.x) &&
          c.literal(kUnitSeparator) && c.number(v.y) && c.literal(kUnitEnd) && c.atEnd())) {
        lines.fail(what);
    }
}

void readDegrees(BlockLines& lines, int axis, Block& block)
{
    const char* what = "a degree line";
    Cursor c(lines.take(what));
    if (!(c.literal(std::string(kDegreeBetween) + kAxisNames[axis] + kDegreeEnd) &&
          c.number(block.degrees[axis]) && c.atEnd())) {
        lines.fail(what);
    }
}

// The classifier's six lines after its two empty ones.
void readClassifierLines(BlockLines& lines, Block& block)
{
    for (int axis = X; axis <= Z; ++axis) {
        readUnitVector(lines, axis, block);
    }
    for (int axis = X; axis <= Z; ++axis) {
        readDegrees(lines, axis, block);
    }
    block.classified = true;
}

LineSource linesOf(const std::string& text, std::size_t& at)
{
    return [&text, &at]() -> std::optional<std::string> {
        if (at >= text.size()) {
            return std::nullopt;
        }
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            std::string rest = text.substr(at);
            at = text.size();
            return rest;
        }
        std::string line = text.substr(at, end - at);
        at = end + 1;
        return line;
    };
}

}  // namespace

std::optional<std::string> actionOf(const std::string& line)
{
    const std::string label = kActionLabel;
    if (line.compare(0, label.size(), label) != 0) {
        return std::nullopt;
    }
    std::string name = line.substr(label.size());
    if (!isActionName(name)) {
        return std::nullopt;
    }
    return name;
}

Block readBlock(const LineSource& next)
{
    Block block;
    BlockLines lines(next, block.lines);
    lines.expect("", "the block's first empty line");
    lines.expect("", "the block's second empty line");
    lines.expect(kStars, "the opening asterisks");

    {
        const char* what = "the position line";
        Cursor c(lines.take(what));
        if (!(c.literal(kPositionX) && c.integer(block.x) && c.literal(kPositionY) &&
              c.integer(block.y) && c.atEnd())) {
            lines.fail(what);
        }
    }
    {
        const char* what = "the motion line";
        Cursor c(lines.take(what));
        if (!(c.literal(kMotionX) && c.integer(block.motionX) && c.literal(kMotionY) &&
              c.integer(block.motionY) && c.atEnd())) {
            lines.fail(what);
        }
    }
    {
        const char* what = "the window line";
        Cursor c(lines.take(what));
        if (!(c.literal(kWindowId) && c.integer(block.windowId) && c.atEnd())) {
            lines.fail(what);
        }
    }

    // Either the classifier's lines or, when it found no direction, the action.
    const char* what = "the classifier's lines or the action line";
    const std::string& after = lines.take(what);
    if (after.empty()) {
        lines.expect("", "the classifier's second empty line");
        readClassifierLines(lines, block);
        what = "the action line";
        lines.take(what);
    }
    const auto action = actionOf(block.lines.back());
    if (!action) {
        lines.fail(what);
    }
    block.action = *action;
    lines.expect("", "the empty line after the action");
    lines.expect(kStars, "the closing asterisks");
    return block;
}

std::vector<Block> parse(const std::string& text)
{
    std::size_t at = 0;
    const LineSource next = linesOf(text, at);
    std::vector<Block> blocks;
    while (at < text.size()) {
        blocks.push_back(readBlock(next));
    }
    return blocks;
}

Block parseClassification(const std::string& text)
{
    if (!text.empty() && text.back() != '\n') {
        throw Malformed("the classifier's last line has no line end");
    }
    std::size_t at = 0;
    const LineSource next = linesOf(text, at);
    Block block;
    BlockLines lines(next, block.lines);
    lines.expect("", "the classifier's first empty line");
    lines.expect("", "the classifier's second empty line");
    readClassifierLines(lines, block);
    if (at < text.size()) {
        lines.take("the end");
        lines.fail("the end of the classifier's lines");
    }
    return block;
}

}  // namespace report
