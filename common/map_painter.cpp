// Draws a decision map on a canvas. The directions are drawn in a frame with
// y upward, centred on the ring, so that an angle of the map is the same
// angle on the picture; text is set in the canvas's starting frame, y
// downward.
#include "map_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "decision_words.h"

namespace decisionMap {

namespace {

// The width the lengths below are designed for, pixels.
constexpr double kDesignWidth = 500.0;
constexpr double kDesignHeight = 722.0;

// Text sizes, in the design's pixels. The page draws the map 380 pixels
// wide on the desktop and some 366 on a 390-pixel phone, so 17 is 12.9 and
// 12.4 CSS pixels there: the least any of the map's text may be.
constexpr double kTextSize = 17.0;
constexpr double kLetterSize = 18.0;  // the axes' letters
// Lines of wrapped text, baseline to baseline.
constexpr double kLineStep = 21.0;

// The greys. The title, the legend's names and the marks of no axis (the
// centre, the legend's arrow):
constexpr common::Colour kForeground{31, 31, 31};
// The subtitle, the degrees and the legend's explanations:
constexpr common::Colour kSecondaryText{107, 107, 107};
// The ring's edges:
constexpr common::Colour kRingOutline{140, 140, 140};
constexpr common::Colour kWhite{255, 255, 255};

// The full colour of each axis: its along action's.
common::Colour axisColour(const Map& map, int axis)
{
    return actionColour(map.axes[axis].along);
}

// "+X" along an axis, "−X" against it (with the minus sign, U+2212), "?"
// for no axis: what the ring and the legend's swatches are labelled with.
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

// A box in a frame with y upward.
struct Box {
    double left;
    double bottom;
    double right;
    double top;
};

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

class Painter {
public:
    Painter(Canvas& canvas, const Layout& layout) : canvas_(canvas), l_(layout), k_(layout.scale) {}

    // The parts of the picture drawn on each other's pixels keep their
    // order: the ring under the hatching, both under the wedges' ticks, the
    // degree labels under the marks. The backdrop's parts lie apart from
    // each other and, but for the labels, from the view's.
    void backdrop(const Picture& picture)
    {
        canvas_.setSourceRgb(1, 1, 1);
        canvas_.paint();
        subtitle(picture);
        degreeLabels();
        legend(picture.map);
    }

    void view(const Picture& picture)
    {
        title(picture);
        ring(picture.map.actions, l_.ringInner, l_.ringOuter);
        if (picture.comparison) {
            ring(picture.comparison->map.actions, l_.compareInner, l_.compareOuter);
            differences(picture.comparison->differences);
        }
        against(picture.map);
        overlaps(picture.map);
        wedges(picture.map);
        arrows(picture.map,
               picture.comparison ? l_.compareInner - 22.0 * k_ : l_.ringInner - 30.0 * k_);
        runLabels(picture.map, picture.comparison.has_value());
        marks(picture.marks, picture.comparison.has_value());
    }

private:
    void setColour(common::Colour c)
    {
        canvas_.setSourceRgb(c.r / 255.0, c.g / 255.0, c.b / 255.0);
    }

    // Text with its start, middle or end at x and its baseline at y.
    void text(const std::string& s, double x, double y, double size, bool bold, common::Colour c,
              TextAlign align = TextAlign::Start)
    {
        canvas_.selectFont(size * k_, bold);
        setColour(c);
        canvas_.showText(x, y, s, align);
    }

    // Text centred, both ways, on a point.
    void centredText(const std::string& s, double x, double y, double size, bool bold,
                     common::Colour c)
    {
        canvas_.selectFont(size * k_, bold);
        const TextExtents extents = canvas_.textExtents(s);
        setColour(c);
        canvas_.showText(x - extents.xBearing - extents.width / 2,
                         y - extents.yBearing - extents.height / 2, s, TextAlign::Start);
    }

    // Enters the frame of the directions: origin at the centre, y upward.
    void enterRingFrame()
    {
        canvas_.save();
        canvas_.translate(l_.centreX, l_.centreY);
        canvas_.scale(1.0, -1.0);
    }

    void leave() { canvas_.restore(); }

    // A piece of a ring between two directions, as the current path; the
    // ring of the map's actions unless other radii are given.
    void sectorPath(double start, double end)
    {
        sectorPath(start, end, l_.ringInner, l_.ringOuter);
    }

    void sectorPath(double start, double end, double inner, double outer)
    {
        canvas_.newPath();
        canvas_.arc(0, 0, outer, start, end);
        canvas_.arcNegative(0, 0, inner, end, start);
        canvas_.closePath();
    }

    void title(const Picture& picture)
    {
        text(picture.title, l_.width / 2.0, 26 * k_, kTextSize, true, kForeground,
             TextAlign::Middle);
    }

    // Centred under the title, or, too long for a line, on as many lines as
    // it takes from the legend's margins.
    void subtitle(const Picture& picture)
    {
        canvas_.selectFont(kTextSize * k_, false);
        const double margin = 14.0 * k_;
        const double start = 0.5 * (l_.width - canvas_.textExtents(picture.subtitle).xAdvance);
        flow("", picture.subtitle, std::max(margin, start), 49.0 * k_, margin);
    }

    // A ring of arcs between two radii, each in its action's colour.
    void ring(const std::vector<Arc>& actions, double inner, double outer)
    {
        enterRingFrame();
        // Each piece reaches half a pixel into the next, which is painted
        // over it, so no background shows along the borders.
        const double seam = 0.5 / outer;
        for (const Arc& arc : actions) {
            sectorPath(arc.start, arc.end + seam, inner, outer);
            setColour(actionColour(arc.command));
            canvas_.fill();
        }
        canvas_.setLineWidth(1.0 * k_);
        setColour(kRingOutline);
        canvas_.newPath();
        canvas_.arc(0, 0, outer, 0, 2 * M_PI);
        canvas_.stroke();
        canvas_.arc(0, 0, inner, 0, 2 * M_PI);
        canvas_.stroke();
        leave();
    }

    // A dark band between the two rings over every run where they differ,
    // at least a pixel and a half wide so that the thinnest run shows.
    void differences(const std::vector<Disagreement>& runs)
    {
        enterRingFrame();
        const double radius = 0.5 * (l_.compareOuter + l_.ringInner);
        const double least = 0.75 * k_ / radius;
        canvas_.setLineWidth(l_.ringInner - l_.compareOuter);
        canvas_.setLineCap(LineCap::Butt);
        setColour(kForeground);
        for (const Disagreement& run : runs) {
            const double middle = 0.5 * (run.start + run.end);
            const double half = std::max(0.5 * (run.end - run.start), least);
            canvas_.newPath();
            canvas_.arc(0, 0, radius, middle - half, middle + half);
            canvas_.stroke();
        }
        leave();
    }

    // Diagonal lines, dark and half clear so that the action's colour shows
    // through, across a piece of the ring. Only the lines that come near the
    // piece are drawn: the clip would leave nothing of the others.
    void hatch(double start, double end)
    {
        canvas_.save();
        sectorPath(start, end);
        canvas_.clip();
        hatchLines(-l_.ringOuter, -l_.ringOuter, 2 * l_.ringOuter, sectorBox(start, end));
        canvas_.restore();
    }

    // The smallest box round a piece of the ring, in the ring's frame: its
    // four corners and the outer edge's extremes at each quarter turn it
    // passes.
    Box sectorBox(double start, double end) const
    {
        Box box{};
        bool first = true;
        const auto take = [&](double radius, double angle) {
            const double x = radius * std::cos(angle);
            const double y = radius * std::sin(angle);
            box = first ? Box{x, y, x, y}
                        : Box{std::min(box.left, x), std::min(box.bottom, y),
                              std::max(box.right, x), std::max(box.top, y)};
            first = false;
        };
        for (const double radius : {l_.ringInner, l_.ringOuter}) {
            take(radius, start);
            take(radius, end);
        }
        const double quarterTurn = M_PI / 2;
        for (auto q = static_cast<long>(std::ceil(start / quarterTurn));
             static_cast<double>(q) * quarterTurn < end; ++q) {
            take(l_.ringOuter, static_cast<double>(q) * quarterTurn);
        }
        return box;
    }

    // Lines x - y = c over the square of the given side from (x, y), in the
    // current frame; the caller clips them. Given a box the clip lies in,
    // the lines that pass the box by more than their width and a pixel are
    // left out.
    void hatchLines(double x, double y, double side, std::optional<Box> within = std::nullopt)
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

    void overlaps(const Map& map)
    {
        enterRingFrame();
        for (const Overlap& o : map.overlaps) {
            hatch(o.start, o.end);
        }
        leave();
    }

    // Three circles of the axis's full colour across the inner band of
    // every run against an axis, so that the pale runs are told from the
    // full ones by more than their lightness, and from the overlaps' slant
    // hatching. The ring's middle and outer part keep the plain fill.
    void against(const Map& map)
    {
        enterRingFrame();
        canvas_.setLineWidth(2.0 * k_);
        canvas_.setLineCap(LineCap::Butt);
        const double step = (l_.patternOuter - l_.ringInner) / 3.0;
        for (const Arc& arc : map.actions) {
            if (!isAgainst(map, arc.command)) {
                continue;
            }
            setColour(axisColour(map, axisOf(arc.command)));
            for (int i = 0; i < 3; ++i) {
                const double radius = l_.ringInner + (i + 0.5) * step;
                canvas_.newPath();
                canvas_.arc(0, 0, radius, arc.start, arc.end);
                canvas_.stroke();
            }
        }
        leave();
    }

    // Each run's short name (the legend's "+X", "-X", "?"), in the ring's
    // outer part on a plate of the run's own colour (so that no hatching
    // passes under the letters), in the colour that stands out on it. The
    // plate stays within the run and beyond labelInner. A run
    // too narrow for it has its name inside the ring, on the white, beside
    // its inner edge, where no other name, axis letter or compared ring is.
    void runLabels(const Map& map, bool compared)
    {
        const double pad = 1.5 * k_;
        // The directions of the axes' letters and of the names set inside
        // the ring so far, which a name inside keeps 0.3 radian from.
        std::vector<double> taken;
        for (const AxisArrow& a : map.axes) {
            if (a.projected && (a.dx != 0.0 || a.dy != 0.0)) {
                taken.push_back(std::atan2(a.dy, a.dx));
            }
        }
        for (const Arc& arc : map.actions) {
            const std::string name = shortName(map, arc.command);
            canvas_.selectFont(kTextSize * k_, true);
            const TextExtents e = canvas_.textExtents(name);
            const double middle = 0.5 * (arc.start + arc.end);
            const double c = std::abs(std::cos(middle));
            const double s = std::abs(std::sin(middle));
            // Half the ink's reach along the radius and across it, which must
            // lie within the ring's outer part and the run; the plate reaches
            // pad further, within the run.
            const double inkRadial = 0.5 * (e.width * c + e.height * s);
            const double inkAcross = 0.5 * (e.width * s + e.height * c);
            const double hw = 0.5 * e.width + pad;
            const double hh = 0.5 * e.height + pad;
            const double r = l_.labelInner + inkRadial;
            const bool fits = r + inkRadial <= l_.ringOuter + 1.0 * k_ &&
                              (arc.end - arc.start) * (r - inkRadial) >= 2.0 * (inkAcross + pad);
            if (fits) {
                const double x = l_.centreX + r * std::cos(middle);
                const double y = l_.centreY - r * std::sin(middle);
                // The plate: the piece of the ring's outer part the name
                // spans, which the name's fit keeps within the run.
                const double half = (inkAcross + pad) / (r - inkRadial);
                enterRingFrame();
                sectorPath(middle - half, middle + half, l_.labelInner, l_.ringOuter);
                setColour(actionColour(arc.command));
                canvas_.fill();
                leave();
                centredText(name, x, y, kTextSize, true, labelColour(arc.command));
                continue;
            }
            if (compared) {
                continue;
            }
            bool clear = true;
            for (const double direction : taken) {
                clear = clear && std::cos(middle - direction) < std::cos(0.3);
            }
            if (!clear) {
                continue;
            }
            taken.push_back(middle);
            const double inside = l_.ringInner - 3.0 * k_ - (hw * c + hh * s);
            centredText(name, l_.centreX + inside * std::cos(middle),
                        l_.centreY - inside * std::sin(middle), kTextSize, true, kForeground);
        }
    }

    // Each wedge as a bracket just outside the ring, one track per axis:
    // solid round the axis, dashed round its opposite.
    void wedges(const Map& map)
    {
        enterRingFrame();
        canvas_.setLineWidth(2.0 * k_);
        canvas_.setLineCap(LineCap::Butt);
        for (const Arc& w : map.wedges) {
            const int axis = axisOf(w.command);
            if (axis < 0) {
                continue;
            }
            const double track = l_.ringOuter + (7.0 + 7.0 * axis) * k_;
            setColour(axisColour(map, axis));
            if (w.command == map.axes[axis].against) {
                canvas_.setDash({4.0 * k_, 2.5 * k_});
            } else {
                canvas_.setDash({});
            }
            canvas_.newPath();
            canvas_.arc(0, 0, track, w.start, w.end);
            canvas_.stroke();
            canvas_.setDash({});
            canvas_.setLineWidth(1.2 * k_);
            for (double edge : {w.start, w.end}) {
                canvas_.moveTo((l_.ringOuter + 1.0 * k_) * std::cos(edge),
                               (l_.ringOuter + 1.0 * k_) * std::sin(edge));
                canvas_.lineTo((track + 2.5 * k_) * std::cos(edge),
                               (track + 2.5 * k_) * std::sin(edge));
            }
            canvas_.stroke();
            canvas_.setLineWidth(2.0 * k_);
        }
        leave();
    }

    void degreeLabels()
    {
        const double r = l_.ringOuter + 38.0 * k_;
        const char* labels[] = {"0°", "90°", "180°", "270°"};
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2.0;
            centredText(labels[i], l_.centreX + r * std::cos(a), l_.centreY - r * std::sin(a),
                        kTextSize, false, kSecondaryText);
        }
    }

    // The axes as the program projects them, the longest reaching most of
    // the way to the ring, with their letters past the tips.
    void arrows(const Map& map, double reach)
    {
        double longest = 0.0;
        for (const AxisArrow& a : map.axes) {
            if (a.projected) {
                longest = std::max(longest, std::hypot(a.dx, a.dy));
            }
        }
        if (longest <= 0.0) {
            return;
        }
        std::vector<std::pair<double, double>> letters;
        enterRingFrame();
        canvas_.arc(0, 0, 2.5 * k_, 0, 2 * M_PI);
        setColour(kForeground);
        canvas_.fill();
        for (int i = 0; i < 3; ++i) {
            const AxisArrow& a = map.axes[i];
            const double len = std::hypot(a.dx, a.dy);
            if (!a.projected || len <= 0.0) {
                continue;
            }
            const double ux = a.dx / len;
            const double uy = a.dy / len;
            const double tip = reach * len / longest;
            const double head = std::min(9.0 * k_, tip * 0.6);
            setColour(axisColour(map, i));
            canvas_.setLineWidth(2.5 * k_);
            canvas_.moveTo(0, 0);
            canvas_.lineTo((tip - head * 0.8) * ux, (tip - head * 0.8) * uy);
            canvas_.stroke();
            canvas_.moveTo(tip * ux, tip * uy);
            canvas_.lineTo((tip - head) * ux - 0.45 * head * uy,
                           (tip - head) * uy + 0.45 * head * ux);
            canvas_.lineTo((tip - head) * ux + 0.45 * head * uy,
                           (tip - head) * uy - 0.45 * head * ux);
            canvas_.closePath();
            canvas_.fill();

            // Letters of axes that point the same way are set side by side.
            double lx = (tip + 12.0 * k_) * ux;
            double ly = (tip + 12.0 * k_) * uy;
            for (const auto& [ox, oy] : letters) {
                if (std::hypot(lx - ox, ly - oy) < 17.0 * k_) {
                    lx -= 17.0 * k_ * uy;
                    ly += 17.0 * k_ * ux;
                }
            }
            letters.emplace_back(lx, ly);
        }
        leave();
        int next = 0;
        for (int i = 0; i < 3; ++i) {
            const AxisArrow& a = map.axes[i];
            if (!a.projected || std::hypot(a.dx, a.dy) <= 0.0) {
                continue;
            }
            const auto& [lx, ly] = letters[next++];
            centredText(std::string(1, a.letter), l_.centreX + lx, l_.centreY - ly, kLetterSize,
                        true, axisColour(map, i));
        }
    }

    // Each with the compared rule's answer, when there is one, as a dot
    // behind the pointer.
    void marks(const std::vector<StepMark>& steps, bool compared)
    {
        enterRingFrame();
        canvas_.setLineWidth(1.0 * k_);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const bool newest = i + 1 == steps.size();
            const double ux = std::cos(steps[i].angle);
            const double uy = std::sin(steps[i].angle);
            // Outside the wedges' brackets, pointing in at the ring.
            const double tip = l_.ringOuter + 23.0 * k_;
            const double base = tip + (newest ? 18.0 : 11.0) * k_;
            const double half = (newest ? 6.0 : 3.5) * k_;
            const auto pointer = [&] {
                canvas_.moveTo(tip * ux, tip * uy);
                canvas_.lineTo(base * ux - half * uy, base * uy + half * ux);
                canvas_.lineTo(base * ux + half * uy, base * uy - half * ux);
                canvas_.closePath();
            };
            pointer();
            setColour(actionColour(steps[i].command));
            canvas_.fill();
            pointer();
            setColour(kForeground);
            canvas_.stroke();
            if (compared) {
                const double dot = base + (newest ? 7.0 : 5.0) * k_;
                canvas_.newPath();
                canvas_.arc(dot * ux, dot * uy, (newest ? 5.0 : 3.5) * k_, 0, 2 * M_PI);
                setColour(actionColour(steps[i].other));
                canvas_.fill();
                canvas_.arc(dot * ux, dot * uy, (newest ? 5.0 : 3.5) * k_, 0, 2 * M_PI);
                setColour(kForeground);
                canvas_.stroke();
            }
        }
        leave();
    }

    // A swatch of the ring: the action's colour with its short name, and
    // the stripes of a run against an axis.
    void swatch(const Map& map, double x, double y, MoveCommand command)
    {
        const double w = 36.0 * k_;
        const double h = 24.0 * k_;
        const double top = y - 17.0 * k_;
        canvas_.rectangle(x, top, w, h);
        setColour(actionColour(command));
        canvas_.fill();
        if (isAgainst(map, command)) {
            // The ring's circles, as lines along the swatch's foot.
            setColour(axisColour(map, axisOf(command)));
            canvas_.setLineWidth(1.0 * k_);
            for (int i = 0; i < 3; ++i) {
                const double at = top + h - (1.0 + 2.0 * i) * k_;
                canvas_.moveTo(x, at);
                canvas_.lineTo(x + w, at);
            }
            canvas_.stroke();
        }
        centredText(shortName(map, command), x + w / 2, top + 10.0 * k_, kTextSize, true,
                    labelColour(command));
    }

    // A name in bold and the words that explain it from x on, wrapped at
    // the right-hand margin onto lines that start at indent; gives the last
    // line's baseline.
    double flow(const std::string& name, const std::string& words, double x, double y,
                double indent)
    {
        const double right = l_.width - 14.0 * k_;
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

    // Two columns, along and against each axis, then the rows of what
    // else the map shows, each wrapped onto as many lines as it takes.
    void legend(const Map& map)
    {
        const double top = l_.centreY + l_.ringOuter + 65.0 * k_;
        const double row = 26.0 * k_;
        const double columns[2] = {16.0 * k_, 256.0 * k_};
        const double gap = 44.0 * k_;
        const char* names[3] = {"X", "Y", "Z"};

        for (int i = 0; i < 3; ++i) {
            const AxisArrow& a = map.axes[i];
            const double y = top + i * row;
            const MoveCommand both[2] = {a.along, a.against};
            for (int side = 0; side < 2; ++side) {
                const double x = columns[side];
                swatch(map, x, y, both[side]);
                flow(actionName(both[side]),
                     std::string(side == 0 ? " along " : " against ") + names[i], x + gap, y,
                     x + gap);
            }
        }

        const double x = columns[0];
        const double indent = x + gap;
        double y = top + 3 * row;
        swatch(map, x, y, 0);
        y = flow(actionName(0), "  no axis within the tolerance", indent, y, indent);

        y += row;
        canvas_.save();
        canvas_.rectangle(x, y - 17.0 * k_, 36.0 * k_, 24.0 * k_);
        canvas_.clipPreserve();
        setColour(actionColour(map.axes[0].along));
        canvas_.fill();
        // The same slant as on the ring, whose frame has y upward.
        canvas_.translate(x, y + 7.0 * k_);
        canvas_.scale(1.0, -1.0);
        hatchLines(0, 0, 36.0 * k_);
        canvas_.restore();
        y = flow("hatched", ": " + decisionWords::overlapWords(), indent, y, indent);

        y += row;
        canvas_.setLineWidth(2.0 * k_);
        setColour(axisColour(map, 0));
        canvas_.moveTo(x, y - 5.0 * k_);
        canvas_.lineTo(x + 15.0 * k_, y - 5.0 * k_);
        canvas_.stroke();
        canvas_.setDash({4.0 * k_, 2.5 * k_});
        canvas_.moveTo(x + 20.0 * k_, y - 5.0 * k_);
        canvas_.lineTo(x + 36.0 * k_, y - 5.0 * k_);
        canvas_.stroke();
        canvas_.setDash({});
        y = flow("wedges", ": " + decisionWords::wedgeWords(), indent, y, indent);

        y += row;
        setColour(kForeground);
        canvas_.setLineWidth(2.0 * k_);
        canvas_.moveTo(x, y - 5.0 * k_);
        canvas_.lineTo(x + 26.0 * k_, y - 5.0 * k_);
        canvas_.stroke();
        canvas_.moveTo(x + 36.0 * k_, y - 5.0 * k_);
        canvas_.lineTo(x + 25.0 * k_, y - 10.5 * k_);
        canvas_.lineTo(x + 25.0 * k_, y + 0.5 * k_);
        canvas_.closePath();
        canvas_.fill();
        flow("arrows", ": one unit along each axis, as the program projects it", indent, y, indent);
    }

    Canvas& canvas_;
    Layout l_;
    double k_;
};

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

common::Colour actionColour(MoveCommand command)
{
    switch (command) {
    case kMoveXUp: return {214, 39, 40};
    case kMoveXDown: return {246, 170, 165};
    case kMoveYUp: return {44, 160, 44};
    case kMoveYDown: return {172, 222, 160};
    case kMoveZUp: return {31, 104, 214};
    case kMoveZDown: return {165, 196, 242};
    default: return {196, 196, 196};
    }
}

common::Colour labelColour(MoveCommand command)
{
    switch (command) {
    case kMoveXUp:
    case kMoveZUp: return kWhite;
    default: return {0, 0, 0};
    }
}

void paintMap(Canvas& canvas, const Picture& picture, const Layout& layout)
{
    paintBackdrop(canvas, picture, layout);
    paintView(canvas, picture, layout);
}

void paintBackdrop(Canvas& canvas, const Picture& picture, const Layout& layout)
{
    Painter(canvas, layout).backdrop(picture);
}

void paintView(Canvas& canvas, const Picture& picture, const Layout& layout)
{
    Painter(canvas, layout).view(picture);
}

bool sameBackdrop(const Picture& a, const Picture& b)
{
    if (a.subtitle != b.subtitle) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const AxisArrow& p = a.map.axes[i];
        const AxisArrow& q = b.map.axes[i];
        if (p.letter != q.letter || p.along != q.along || p.against != q.against) {
            return false;
        }
    }
    return true;
}

}  // namespace decisionMap
