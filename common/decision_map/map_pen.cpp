#include "map_pen.h"

#include <cstddef>

#include "map_palette.h"

namespace decisionMap {

namespace {

// The word of text that starts at from, with the spaces before it; from is
// moved past it.
std::string nextWord(const std::string& text, std::size_t& from)
{
    std::size_t end = from;
    while (end < text.size() && text[end] == ' ') {
        ++end;
    }
    while (end < text.size() && text[end] != ' ') {
        ++end;
    }
    const std::size_t start = from;
    from = end;
    return text.substr(start, end - start);
}

std::string withoutLeadingSpaces(const std::string& s)
{
    std::size_t first = 0;
    while (first < s.size() && s[first] == ' ') {
        ++first;
    }
    return std::string(s.data() + first, s.size() - first);
}

}  // namespace

std::string shortName(const Map& map, MoveCommand command)
{
    const int axis = axisOf(command);
    if (axis < 0) {
        return "?";
    }
    const bool along = command == map.axes[axis].along;
    return std::string(along ? "+" : "\u2212") + map.axes[axis].letter;
}

bool isAgainst(const Map& map, MoveCommand command)
{
    const int axis = axisOf(command);
    return axis >= 0 && command == map.axes[axis].against;
}

void Pen::setColour(common::Colour c)
{
    canvas_.setSourceRgb(c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void Pen::text(const std::string& s, double x, double y, double size, bool bold, common::Colour c,
               TextAlign align)
{
    canvas_.selectFont(size * k_, bold);
    setColour(c);
    canvas_.showText(x, y, s, align);
}

void Pen::centredText(const std::string& s, double x, double y, double size, bool bold,
                      common::Colour c)
{
    canvas_.selectFont(size * k_, bold);
    const TextExtents extents = canvas_.textExtents(s);
    setColour(c);
    canvas_.showText(x - extents.xBearing - extents.width / 2,
                     y - extents.yBearing - extents.height / 2, s, TextAlign::Start);
}

void Pen::enterRingFrame()
{
    canvas_.save();
    canvas_.translate(l_.centreX, l_.centreY);
    canvas_.scale(1.0, -1.0);
}

void Pen::leave()
{
    canvas_.restore();
}

void Pen::sectorPath(double start, double end)
{
    sectorPath(start, end, l_.ringInner, l_.ringOuter);
}

void Pen::sectorPath(double start, double end, double inner, double outer)
{
    canvas_.newPath();
    canvas_.arc(0, 0, outer, start, end);
    canvas_.arcNegative(0, 0, inner, end, start);
    canvas_.closePath();
}

void Pen::hatchLines(double x, double y, double side, std::optional<Box> within)
{
    canvas_.setSourceRgba(0, 0, 0, 0.38);
    const double width = 1.3 * k_;
    canvas_.setLineWidth(width);
    const double spacing = 6.5 * k_;
    const int lines = static_cast<int>(2.0 * side / spacing);
    // The line x - y = d lies |d - e| / sqrt 2 from the line x - y = e,
    // and the box's points have x - y from left - top to right - bottom:
    // a reach in d of the width and 2 is more than sqrt 2 times half the
    // width and a pixel.
    const double reach = width + 2.0;
    for (int i = 0; i <= lines; ++i) {
        const double c = -side + i * spacing;
        const double d = x + c - y;
        if (within && (d < within->left - within->top - reach ||
                       d > within->right - within->bottom + reach)) {
            continue;
        }
        canvas_.moveTo(x + c, y);
        canvas_.lineTo(x + c + side, y + side);
    }
    canvas_.stroke();
}

double Pen::flow(const std::string& name, const std::string& words, double x, double y,
                 double indent)
{
    const double right = l_.width - kSideMargin * k_;
    double at = x;
    for (int part = 0; part < 2; ++part) {
        const std::string& piece = part == 0 ? name : words;
        canvas_.selectFont(kTextSize * k_, part == 0);
        setColour(part == 0 ? kForeground : kSecondaryText);
        for (std::size_t from = 0; from < piece.size();) {
            std::string word = nextWord(piece, from);
            if (at > indent && at + canvas_.textExtents(word).xAdvance > right) {
                y += kLineStep * k_;
                at = indent;
                word = withoutLeadingSpaces(word);
            }
            canvas_.showText(at, y, word, TextAlign::Start);
            at += canvas_.textExtents(word).xAdvance;
        }
    }
    return y;
}

}  // namespace decisionMap
