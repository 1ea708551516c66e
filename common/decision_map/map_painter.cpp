// Draws a decision map on a canvas. The directions are drawn in a frame with
// y upward, centred on the ring, so that an angle of the map is the same
// angle on the picture; text is set in the canvas's starting frame, y
// downward.
#include "map_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "map_legend.h"
#include "map_palette.h"
#include "map_pen.h"

namespace decisionMap {

namespace {

class Painter : Pen {
public:
    using Pen::Pen;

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
        paintLegend(canvas_, l_, picture.map);
    }

    void view(const Picture& picture)
    {
        title(picture);
        ring(picture.map.actions, l_.ringInner, l_.ringOuter);
        if (picture.comparison) {
            ring(picture.comparison->map.actions, l_.compareInner, l_.compareOuter);
            comparedLabels(picture.map, picture.comparison->map.actions);
            differences(picture.comparison->differences);
        }
        against(picture.map);
        overlaps(picture.map);
        wedges(picture.map);
        arrows(picture.map,
               picture.comparison ? l_.compareInner - 32.0 * k_ : l_.ringInner - 30.0 * k_);
        runLabels(picture.map, picture.comparison.has_value());
        marks(picture.map, picture.marks, picture.comparison.has_value());
    }

private:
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
        const double margin = kSideMargin * k_;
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

    // The compared ring's runs named as the program's are, where the name
    // fits across the run, so that the two rings read apart without their
    // colours. The program's map names the axes' senses.
    void comparedLabels(const Map& map, const std::vector<Arc>& actions)
    {
        const double r = 0.5 * (l_.compareInner + l_.compareOuter);
        for (const Arc& arc : actions) {
            const std::string name = shortName(map, arc.command);
            canvas_.selectFont(kTextSize * k_, true);
            const TextExtents e = canvas_.textExtents(name);
            const double middle = 0.5 * (arc.start + arc.end);
            const double across =
                std::abs(std::sin(middle)) * e.width + std::abs(std::cos(middle)) * e.height;
            if ((arc.end - arc.start) * r < across + 6.0 * k_) {
                continue;
            }
            centredText(name, l_.centreX + r * std::cos(middle), l_.centreY - r * std::sin(middle),
                        kTextSize, true, labelColour(arc.command));
        }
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
                canvas_.setDash({kWedgeDash[0] * k_, kWedgeDash[1] * k_});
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
    void marks(const Map& map, const std::vector<StepMark>& steps, bool compared)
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
            if (newest) {
                // The newest step's answers in words beyond its pointer: the
                // program's, then the compared rule's.
                const double word = base + (compared ? 24.0 : 12.0) * k_;
                const std::string words = compared ? shortName(map, steps[i].command) + " / " +
                                                         shortName(map, steps[i].other)
                                                   : shortName(map, steps[i].command);
                leave();
                canvas_.selectFont(kTextSize * k_, true);
                const TextExtents e = canvas_.textExtents(words);
                const double reach = 0.5 * (std::abs(ux) * e.width + std::abs(uy) * e.height);
                centredText(words, l_.centreX + (word + reach) * ux,
                            l_.centreY - (word + reach) * uy, kTextSize, true, kForeground);
                enterRingFrame();
                canvas_.setLineWidth(1.0 * k_);
            }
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
};

}  // namespace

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
