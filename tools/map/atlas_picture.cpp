// Every length here is in pixels of the picture, from its top-left corner
// with y downward.
#include "atlas_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "cairo_text.h"
#include "common/colour.h"
#include "common/decision_map/map_palette.h"
#include "common/rules/rule.h"
#include "driver/driver.h"
#include "tools/pictures/pictures.h"

namespace mapTool {

namespace {

// Pixels per degree of azimuth and of elevation: a whole number of pixels a
// cell, so that cells meet without seams.
constexpr double kScale = 1.5;
// A full turn of azimuth by half a turn of elevation, so a panel's map measures 540 by 270 pixels.
constexpr double kPanelWidth = 360.0 * kScale;
constexpr double kPanelHeight = 180.0 * kScale;
constexpr int kPanelColumns = 2;
// Room round each panel: its title above, its degrees left and below.
constexpr double kLeft = 48.0;
constexpr double kTop = 34.0;
constexpr double kBottom = 34.0;
constexpr double kRight = 24.0;
// Holds the two heading lines, whose baselines writeAtlasPng puts at 28 and 48.
constexpr double kHeader = 64.0;
// Must hold the colour scale with its tick labels and caption; the caption's baseline falls 8 + 47
// = 55 pixels below the last row of panels.
constexpr double kFooter = 92.0;

// The text in the maps' greys.
using decisionMap::kForeground;
using decisionMap::kSecondaryText;

// The colour scale, light for none of the directions to dark for the top of
// the scale, between these stops.
constexpr common::Colour kRamp[] = {
    {255, 255, 217}, {199, 233, 180}, {65, 182, 196}, {34, 94, 168}, {8, 29, 88}};
// Five stops bound four segments; rampColour takes the count from here, so a stop can be added to
// the table alone.
constexpr int kRampStops = sizeof(kRamp) / sizeof(kRamp[0]);

// t from 0 to 1 along the ramp.
common::Colour rampColour(double t)
{
    const double at = std::clamp(t, 0.0, 1.0) * (kRampStops - 1);
    const int i = std::min(static_cast<int>(at), kRampStops - 2);
    const double f = at - i;
    const auto mix = [f](int a, int b) {
        return static_cast<unsigned char>(std::lround(a + f * (b - a)));
    };
    return {mix(kRamp[i].r, kRamp[i + 1].r), mix(kRamp[i].g, kRamp[i + 1].g),
            mix(kRamp[i].b, kRamp[i + 1].b)};
}

std::string degreesText(double degrees)
{
    std::ostringstream out;
    out << std::lround(degrees) << "\u00B0";
    return out.str();
}

// One figure of every cell, and what its panel is called.
struct Panel {
    std::string title;
    std::vector<double> shares;
};

// Gives one panel per rule, in the order of rules::all(), then a last one for the ordered
// decision. Shares keep the order of cells, which AtlasPainter::panel later reads row by row.
std::vector<Panel> panelsOf(const std::vector<atlas::Figures>& cells)
{
    std::vector<Panel> panels;
    const std::vector<const rules::Rule*>& all = rules::all();
    for (std::size_t r = 0; r < all.size(); ++r) {
        Panel panel{std::string(all[r]->name) + ": UNKNOWN", {}};
        for (const atlas::Figures& f : cells) {
            // The index of a rule in rules::all() is also its index in unknown, so the two must
            // stay in the same order.
            panel.shares.push_back(f.unknown[r]);
        }
        panels.push_back(panel);
    }
    Panel ordered{std::string(rules::program().name) + ": decided by the order X, Y, Z", {}};
    for (const atlas::Figures& f : cells) {
        ordered.shares.push_back(f.ordered);
    }
    panels.push_back(ordered);
    return panels;
}

// The top of the scale: the largest share, up to the next tenth.
double scaleTop(const std::vector<Panel>& panels)
{
    double top = 0.0;
    for (const Panel& p : panels) {
        // max_element is dereferenced, so a panel needs at least one share, and cells must not be
        // empty.
        top = std::max(top, *std::max_element(p.shares.begin(), p.shares.end()));
    }
    // A largest share of 0.37 gives 0.4. The 1e-9 keeps a share that rounding left just above a
    // tenth, such as 0.30000000000000004, from jumping to the next one. The floor of 0.1 keeps the
    // later division by the top valid when all shares are zero.
    return std::max(0.1, std::ceil(top * 10.0 - 1e-9) / 10.0);
}

// Draws with a borrowed context, which must outlive the painter. The single top serves the panels
// and the scale alike, so a colour means the same share in each panel.
class AtlasPainter {
public:
    AtlasPainter(cairo_t* cr, const AtlasMarks& marks, double top)
        : cr_(cr), marks_(marks), top_(top)
    {}

    void panel(const Panel& p, double x, double y)
    {
        text(cr_, p.title, x, y - 10.0, 13.0, true, kForeground);
        cairo_save(cr_);
        // Antialiasing would blend cell edges with their neighbours; it is off only until the
        // restore below, so text and marks stay smooth.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        for (int row = 0; row < atlas::kRows; ++row) {
            for (int column = 0; column < atlas::kColumns; ++column) {
                // cells must hold kRows times kColumns entries, row after row, with row 0 at the
                // upper edge, where at() puts elevation 90.
                const double share =
                    p.shares[static_cast<std::size_t>(row) * atlas::kColumns + column];
                setColour(cr_, rampColour(share / top_));
                cairo_rectangle(cr_, x + column * atlas::kCellDegrees * kScale,
                                y + row * atlas::kCellDegrees * kScale,
                                atlas::kCellDegrees * kScale, atlas::kCellDegrees * kScale);
                cairo_fill(cr_);
            }
        }
        cairo_restore(cr_);
        setColour(cr_, kSecondaryText);
        cairo_set_line_width(cr_, 1.0);
        // The half-pixel offset centres the one-pixel line on whole pixels just outside the cells,
        // so the frame is sharp and covers none of them.
        cairo_rectangle(cr_, x - 0.5, y - 0.5, kPanelWidth + 1.0, kPanelHeight + 1.0);
        cairo_stroke(cr_);
        for (int azimuth = 0; azimuth <= 360; azimuth += 90) {
            text(cr_, degreesText(azimuth), x + azimuth * kScale, y + kPanelHeight + 15.0, 10.0,
                 false, kSecondaryText, 0.5);
        }
        for (int elevation = -90; elevation <= 90; elevation += 45) {
            // Right-aligned to end 5 pixels left of the map; the added 4 lowers the baseline so
            // that the figures sit level with their elevation.
            text(cr_, degreesText(elevation), x - 5.0, at(y, elevation) + 4.0, 10.0, false,
                 kSecondaryText, 1.0);
        }
        viewMarks(x, y);
    }

    void viewMarks(double x, double y)
    {
        // The orbit's circle: dashed, dark and light so that it shows on
        // every colour of the scale.
        const double orbitY = at(y, marks_.orbitElevation);
        // The first pass has a dash count of 0, which means a solid white line; the second lays
        // narrower dark dashes over it, so white shows in the gaps and along the edges.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_set_line_width(cr_, pass == 0 ? 3.0 : 1.4);
            pass == 0 ? cairo_set_source_rgb(cr_, 1, 1, 1) : setColour(cr_, kForeground);
            const double dash[] = {6.0, 4.0};
            cairo_set_dash(cr_, dash, pass == 0 ? 0 : 2, 0);
            cairo_move_to(cr_, x, orbitY);
            cairo_line_to(cr_, x + kPanelWidth, orbitY);
            cairo_stroke(cr_);
        }
        // The dash pattern stays in the context, so without this reset the ring, the triangle and
        // later frames would be dashed too.
        cairo_set_dash(cr_, nullptr, 0, 0);
        startMark(x + marks_.start.azimuth * kScale, at(y, marks_.start.elevation));
        stepMark(x + marks_.firstStep.azimuth * kScale, at(y, marks_.firstStep.elevation));
    }

    // A ring round the starting view.
    void startMark(double cx, double cy)
    {
        for (int pass = 0; pass < 2; ++pass) {
            // cairo_show_text leaves a current point, and cairo_arc would join it to the ring with
            // a straight line.
            cairo_new_path(cr_);
            cairo_arc(cr_, cx, cy, 6.0, 0, 2 * M_PI);
            cairo_set_line_width(cr_, pass == 0 ? 4.5 : 2.0);
            pass == 0 ? cairo_set_source_rgb(cr_, 1, 1, 1) : setColour(cr_, kForeground);
            cairo_stroke(cr_);
        }
    }

    // A triangle on the view after the orbit's first step.
    void stepMark(double cx, double cy)
    {
        cairo_new_path(cr_);
        cairo_move_to(cr_, cx, cy - 7.0);
        cairo_line_to(cr_, cx + 6.0, cy + 4.0);
        cairo_line_to(cr_, cx - 6.0, cy + 4.0);
        cairo_close_path(cr_);
        setColour(cr_, kForeground);
        // Keeps the path, so that the white outline is stroked round the same triangle.
        cairo_fill_preserve(cr_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_set_line_width(cr_, 1.2);
        cairo_stroke(cr_);
    }

    // Draws the ramp as a bar from 0 to top_, with a label at each tenth and a caption below.
    void scale(double x, double y, double width)
    {
        const int steps = 200;
        for (int i = 0; i < steps; ++i) {
            setColour(cr_, rampColour((i + 0.5) / steps));
            // Strips are 2.7 pixels wide for a width of 540. The extra half pixel overlaps the
            // next strip and hides seams; the last one's excess falls under the frame.
            cairo_rectangle(cr_, x + width * i / steps, y, width / steps + 0.5, 14.0);
            cairo_fill(cr_);
        }
        setColour(cr_, kSecondaryText);
        cairo_set_line_width(cr_, 1.0);
        cairo_rectangle(cr_, x - 0.5, y - 0.5, width + 1.0, 15.0);
        cairo_stroke(cr_);
        // scaleTop returns whole tenths, at least one, so ticks is never zero in the division
        // below. A top of 0.4 gives 4 ticks, labelled 0 to 40 % at 135-pixel intervals over 540.
        const int ticks = static_cast<int>(std::lround(top_ * 10.0));
        for (int i = 0; i <= ticks; ++i) {
            std::ostringstream label;
            label << i * 10 << " %";
            text(cr_, label.str(), x + width * i / ticks, y + 29.0, 10.0, false, kSecondaryText,
                 0.5);
        }
        text(cr_, "share of the 360\u00B0 of drag directions", x, y + 47.0, 11.0, false,
             kSecondaryText);
    }

    // Reuses the functions that mark the maps, so the symbols in the legend cannot differ from
    // those in the panels.
    void markLegend(double x, double y)
    {
        startMark(x + 6.0, y - 4.0);
        std::ostringstream start;
        start << std::fixed << std::setprecision(1) << "the starting view (azimuth "
              << marks_.start.azimuth << "\u00B0, elevation " << marks_.start.elevation
              << "\u00B0)";
        text(cr_, start.str(), x + 18.0, y, 11.0, false, kForeground);
        stepMark(x + 6.0, y + 16.0);
        std::ostringstream orbit;
        orbit << std::fixed << std::setprecision(1) << "after the orbit's first step; dashed: "
              << "the orbit's circle (elevation " << marks_.orbitElevation << "\u00B0)";
        text(cr_, orbit.str(), x + 18.0, y + 20.0, 11.0, false, kForeground);
    }

private:
    // Elevation grows upward but y downward: 90 maps to the panel's top edge, 0 to 135 pixels
    // below it and -90 to 270.
    static double at(double y, double elevation) { return y + (90.0 - elevation) * kScale; }

    cairo_t* cr_;
    AtlasMarks marks_;
    double top_;
};

}  // namespace

void writeAtlasPng(const std::string& path, const std::vector<atlas::Figures>& cells,
                   const AtlasMarks& marks)
{
    const std::vector<Panel> panels = panelsOf(cells);
    const int panelRows = (static_cast<int>(panels.size()) + kPanelColumns - 1) / kPanelColumns;
    const double cellWidth = kLeft + kPanelWidth + kRight;
    const double cellHeight = kTop + kPanelHeight + kBottom;
    const int width = static_cast<int>(std::lround(kPanelColumns * cellWidth + kRight));
    const int height = static_cast<int>(std::lround(kHeader + panelRows * cellHeight + kFooter));
    const pictures::Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    text(cr, "The rules from every eye direction", width / 2.0, 28.0, 17.0, true, kForeground, 0.5);
    std::ostringstream sub;
    sub << std::fixed << std::setprecision(2) << "the eye " << atlas::orbitDistance()
        << " from the origin, looking at it with +Y up; azimuth from +X towards +Z, elevation "
           "from the XZ plane towards +Y; each cell 2\u00B0 by 2\u00B0, seen from its centre";
    text(cr, sub.str(), width / 2.0, 48.0, 11.0, false, kSecondaryText, 0.5);

    AtlasPainter painter(cr, marks, scaleTop(panels));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const int column = static_cast<int>(i) % kPanelColumns;
        const int row = static_cast<int>(i) / kPanelColumns;
        painter.panel(panels[i], column * cellWidth + kLeft, kHeader + row * cellHeight + kTop);
    }
    const double footer = kHeader + panelRows * cellHeight + 8.0;
    painter.scale(kLeft, footer, kPanelWidth);
    painter.markLegend(kLeft + cellWidth, footer + 10.0);

    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw driver::Error(std::string("cannot draw the atlas: ") +
                            cairo_status_to_string(status));
    }
    pictures::writePng(path, pictures::imageOf(surface.get()));
}

}  // namespace mapTool
