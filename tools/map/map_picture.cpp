// Draws a decision map with cairo. The directions are drawn in a frame with
// y upward, centred on the ring, so that an angle of the map is the same
// angle on the picture; text is set in the surface's own frame, y downward.
#include "map_picture.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <vector>

#include "pictures.h"

namespace decisionMap {

namespace {

// The width the lengths below are designed for, pixels.
constexpr double kDesignWidth = 500.0;
constexpr double kDesignHeight = 594.0;

// The greys of the text and the rules.
constexpr xdriver::Colour kInk{31, 31, 31};
constexpr xdriver::Colour kQuiet{107, 107, 107};
constexpr xdriver::Colour kRule{140, 140, 140};

// The full colour of each axis: its along action's.
xdriver::Colour axisColour(const Map& map, int axis)
{
    return actionColour(map.axes[axis].along);
}

int axisOf(const Map& map, MoveCommand command)
{
    for (int i = 0; i < 3; ++i) {
        if (command != 0 && (command == map.axes[i].along || command == map.axes[i].against)) {
            return i;
        }
    }
    return -1;
}

class Painter {
public:
    Painter(cairo_t* cr, const Layout& layout) : cr_(cr), l_(layout), k_(layout.scale) {}

    void draw(const Picture& picture)
    {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        title(picture);
        ring(picture.map);
        overlaps(picture.map);
        wedges(picture.map);
        degreeLabels();
        arrows(picture.map);
        legend(picture.map);
    }

private:
    void setColour(xdriver::Colour c)
    {
        cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    }

    // Text with its left edge (align 0), centre (0.5) or right edge (1) at x
    // and its baseline at y.
    double text(const std::string& s, double x, double y, double size, bool bold, xdriver::Colour c,
                double align = 0.0)
    {
        xdriver::selectFont(cr_, size * k_, bold);
        cairo_text_extents_t extents{};
        cairo_text_extents(cr_, s.c_str(), &extents);
        setColour(c);
        cairo_move_to(cr_, x - align * extents.x_advance, y);
        cairo_show_text(cr_, s.c_str());
        return extents.x_advance;
    }

    // Text centred, both ways, on a point.
    void centredText(const std::string& s, double x, double y, double size, bool bold,
                     xdriver::Colour c)
    {
        xdriver::selectFont(cr_, size * k_, bold);
        cairo_text_extents_t extents{};
        cairo_text_extents(cr_, s.c_str(), &extents);
        setColour(c);
        cairo_move_to(cr_, x - extents.x_bearing - extents.width / 2,
                      y - extents.y_bearing - extents.height / 2);
        cairo_show_text(cr_, s.c_str());
    }

    // Enters the frame of the directions: origin at the centre, y upward.
    void enterRingFrame()
    {
        cairo_save(cr_);
        cairo_translate(cr_, l_.centreX, l_.centreY);
        cairo_scale(cr_, 1.0, -1.0);
    }

    void leave() { cairo_restore(cr_); }

    // A piece of the ring between two directions, as the current path.
    void sectorPath(double start, double end)
    {
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, 0, l_.ringOuter, start, end);
        cairo_arc_negative(cr_, 0, 0, l_.ringInner, end, start);
        cairo_close_path(cr_);
    }

    void title(const Picture& picture)
    {
        text(picture.title, l_.width / 2.0, 30 * k_, 17, true, kInk, 0.5);
        if (!picture.subtitle.empty()) {
            text(picture.subtitle, l_.width / 2.0, 50 * k_, 12, false, kQuiet, 0.5);
        }
    }

    void ring(const Map& map)
    {
        enterRingFrame();
        // Each piece reaches half a pixel into the next, which is painted
        // over it, so no background shows along the borders.
        const double seam = 0.5 / l_.ringOuter;
        for (const Arc& arc : map.actions) {
            sectorPath(arc.start, arc.end + seam);
            setColour(actionColour(arc.command));
            cairo_fill(cr_);
        }
        cairo_set_line_width(cr_, 1.0 * k_);
        setColour(kRule);
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, 0, l_.ringOuter, 0, 2 * M_PI);
        cairo_stroke(cr_);
        cairo_arc(cr_, 0, 0, l_.ringInner, 0, 2 * M_PI);
        cairo_stroke(cr_);
        leave();
    }

    // Diagonal lines, dark and half clear so that the action's colour shows
    // through, across a piece of the ring.
    void hatch(double start, double end)
    {
        cairo_save(cr_);
        sectorPath(start, end);
        cairo_clip(cr_);
        hatchLines(-l_.ringOuter, -l_.ringOuter, 2 * l_.ringOuter);
        cairo_restore(cr_);
    }

    // Lines x - y = c over the square of the given side from (x, y), in the
    // current frame; the caller clips them.
    void hatchLines(double x, double y, double side)
    {
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.38);
        cairo_set_line_width(cr_, 1.3 * k_);
        const double spacing = 6.5 * k_;
        const int lines = static_cast<int>(2.0 * side / spacing);
        for (int i = 0; i <= lines; ++i) {
            const double c = -side + i * spacing;
            cairo_move_to(cr_, x + c, y);
            cairo_line_to(cr_, x + c + side, y + side);
        }
        cairo_stroke(cr_);
    }

    void overlaps(const Map& map)
    {
        enterRingFrame();
        for (const Overlap& o : map.overlaps) {
            hatch(o.start, o.end);
        }
        leave();
    }

    // Each wedge as a bracket just outside the ring, one track per axis:
    // solid round the axis, dashed round its opposite.
    void wedges(const Map& map)
    {
        enterRingFrame();
        cairo_set_line_width(cr_, 2.0 * k_);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        for (const Arc& w : map.wedges) {
            const int axis = axisOf(map, w.command);
            if (axis < 0) {
                continue;
            }
            const double track = l_.ringOuter + (7.0 + 7.0 * axis) * k_;
            setColour(axisColour(map, axis));
            if (w.command == map.axes[axis].against) {
                const double dash[] = {4.0 * k_, 2.5 * k_};
                cairo_set_dash(cr_, dash, 2, 0);
            } else {
                cairo_set_dash(cr_, nullptr, 0, 0);
            }
            cairo_new_path(cr_);
            cairo_arc(cr_, 0, 0, track, w.start, w.end);
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
            cairo_set_line_width(cr_, 1.2 * k_);
            for (double edge : {w.start, w.end}) {
                cairo_move_to(cr_, (l_.ringOuter + 1.0 * k_) * std::cos(edge),
                              (l_.ringOuter + 1.0 * k_) * std::sin(edge));
                cairo_line_to(cr_, (track + 2.5 * k_) * std::cos(edge),
                              (track + 2.5 * k_) * std::sin(edge));
            }
            cairo_stroke(cr_);
            cairo_set_line_width(cr_, 2.0 * k_);
        }
        leave();
    }

    void degreeLabels()
    {
        const double r = l_.ringOuter + 38.0 * k_;
        const char* labels[] = {"0°", "90°", "180°", "270°"};
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2.0;
            centredText(labels[i], l_.centreX + r * std::cos(a), l_.centreY - r * std::sin(a), 10.5,
                        false, kQuiet);
        }
    }

    // The axes as the program projects them, the longest reaching most of
    // the way to the ring, with their letters past the tips.
    void arrows(const Map& map)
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
        const double reach = l_.ringInner - 30.0 * k_;
        enterRingFrame();
        cairo_arc(cr_, 0, 0, 2.5 * k_, 0, 2 * M_PI);
        setColour(kInk);
        cairo_fill(cr_);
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
            cairo_set_line_width(cr_, 2.5 * k_);
            cairo_move_to(cr_, 0, 0);
            cairo_line_to(cr_, (tip - head * 0.8) * ux, (tip - head * 0.8) * uy);
            cairo_stroke(cr_);
            cairo_move_to(cr_, tip * ux, tip * uy);
            cairo_line_to(cr_, (tip - head) * ux - 0.45 * head * uy,
                          (tip - head) * uy + 0.45 * head * ux);
            cairo_line_to(cr_, (tip - head) * ux + 0.45 * head * uy,
                          (tip - head) * uy - 0.45 * head * ux);
            cairo_close_path(cr_);
            cairo_fill(cr_);

            // Letters of axes that point the same way are set side by side.
            double lx = (tip + 12.0 * k_) * ux;
            double ly = (tip + 12.0 * k_) * uy;
            for (const auto& [ox, oy] : letters) {
                if (std::hypot(lx - ox, ly - oy) < 15.0 * k_) {
                    lx -= 15.0 * k_ * uy;
                    ly += 15.0 * k_ * ux;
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
            centredText(std::string(1, a.letter), l_.centreX + lx, l_.centreY - ly, 15, true,
                        axisColour(map, i));
        }
    }

    void swatch(double x, double y, xdriver::Colour c)
    {
        cairo_rectangle(cr_, x, y - 10.5 * k_, 18.0 * k_, 12.0 * k_);
        setColour(c);
        cairo_fill(cr_);
    }

    void legend(const Map& map)
    {
        const double size = 12.0;
        const double top = l_.centreY + l_.ringOuter + 62.0 * k_;
        const double row = 21.0 * k_;
        const double columns[3] = {28.0 * k_, 184.0 * k_, 340.0 * k_};
        const double gap = 24.0 * k_;
        const char* names[3] = {"X", "Y", "Z"};

        for (int i = 0; i < 3; ++i) {
            const AxisArrow& a = map.axes[i];
            const double x = columns[i];
            swatch(x, top, actionColour(a.along));
            double w = text(actionName(a.along), x + gap, top, size, true, kInk);
            text(std::string(" along ") + names[i], x + gap + w, top, size, false, kQuiet);
            swatch(x, top + row, actionColour(a.against));
            w = text(actionName(a.against), x + gap, top + row, size, true, kInk);
            text(std::string(" against ") + names[i], x + gap + w, top + row, size, false, kQuiet);
        }

        const double x = columns[0];
        double y = top + 2 * row;
        swatch(x, y, actionColour(0));
        double w = text(actionName(0), x + gap, y, size, true, kInk);
        text("  no axis within the tolerance", x + gap + w, y, size, false, kQuiet);

        y += row;
        cairo_save(cr_);
        cairo_rectangle(cr_, x, y - 10.5 * k_, 18.0 * k_, 12.0 * k_);
        cairo_clip_preserve(cr_);
        setColour(actionColour(map.axes[0].along));
        cairo_fill(cr_);
        // The same slant as on the ring, whose frame has y upward.
        cairo_translate(cr_, x, y + 1.5 * k_);
        cairo_scale(cr_, 1.0, -1.0);
        hatchLines(0, 0, 18.0 * k_);
        cairo_restore(cr_);
        w = text("hatched", x + gap, y, size, true, kInk);
        text(": within two wedges, order X, Y, Z decides", x + gap + w, y, size, false, kQuiet);

        y += row;
        std::ostringstream tolerance;
        tolerance << std::setprecision(3) << alongTolerance();
        cairo_set_line_width(cr_, 2.0 * k_);
        setColour(axisColour(map, 0));
        cairo_move_to(cr_, x, y - 4.5 * k_);
        cairo_line_to(cr_, x + 8.0 * k_, y - 4.5 * k_);
        cairo_stroke(cr_);
        const double dash[] = {3.0 * k_, 2.0 * k_};
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_move_to(cr_, x + 11.0 * k_, y - 4.5 * k_);
        cairo_line_to(cr_, x + 18.0 * k_, y - 4.5 * k_);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
        w = text("wedges", x + gap, y, size, true, kInk);
        text(": within " + tolerance.str() + " rad of an axis (solid) or its opposite (dashed)",
             x + gap + w, y, size, false, kQuiet);

        y += row;
        setColour(kInk);
        cairo_set_line_width(cr_, 2.0 * k_);
        cairo_move_to(cr_, x, y - 4.5 * k_);
        cairo_line_to(cr_, x + 12.0 * k_, y - 4.5 * k_);
        cairo_stroke(cr_);
        cairo_move_to(cr_, x + 18.0 * k_, y - 4.5 * k_);
        cairo_line_to(cr_, x + 10.0 * k_, y - 8.5 * k_);
        cairo_line_to(cr_, x + 10.0 * k_, y - 0.5 * k_);
        cairo_close_path(cr_);
        cairo_fill(cr_);
        w = text("arrows", x + gap, y, size, true, kInk);
        text(": one unit along each axis, as the program projects it", x + gap + w, y, size, false,
             kQuiet);
    }

    cairo_t* cr_;
    Layout l_;
    double k_;
};

void paint(cairo_surface_t* surface, const Picture& picture, const Layout& layout)
{
    cairo_t* cr = cairo_create(surface);
    Painter(cr, layout).draw(picture);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw xdriver::Error(std::string("cannot draw the map: ") + cairo_status_to_string(status));
    }
}

}  // namespace

Layout layoutFor(int width)
{
    const double k = width / kDesignWidth;
    Layout l{};
    l.width = width;
    l.height = static_cast<int>(std::lround(kDesignHeight * k));
    l.scale = k;
    l.centreX = width / 2.0;
    l.centreY = 250.0 * k;
    l.ringOuter = 150.0 * k;
    l.ringInner = 88.0 * k;
    return l;
}

xdriver::Colour actionColour(MoveCommand command)
{
    switch (command) {
    case 'k': return {214, 39, 40};
    case 'j': return {246, 170, 165};
    case 'i': return {44, 160, 44};
    case 'm': return {172, 222, 160};
    case 'l': return {31, 104, 214};
    case 'h': return {165, 196, 242};
    default: return {196, 196, 196};
    }
}

xdriver::Image renderMap(const Picture& picture, int width)
{
    const Layout layout = layoutFor(width);
    const xdriver::Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height),
        cairo_surface_destroy);
    paint(surface.get(), picture, layout);
    return xdriver::imageOf(surface.get());
}

void writeMapPng(const std::string& path, const Picture& picture, int width)
{
    xdriver::writePng(path, renderMap(picture, width));
}

void writeMapSvg(const std::string& path, const Picture& picture, int width)
{
    const Layout layout = layoutFor(width);
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), layout.width, layout.height);
    try {
        paint(surface, picture, layout);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw xdriver::Error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace decisionMap
