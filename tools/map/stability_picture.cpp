// Every length here is in pixels of the picture, from its top-left corner
// with y downward.
#include "stability_picture.h"

#include <cairo.h>

#include <iomanip>
#include <sstream>

#include "cairo_text.h"
#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_palette.h"
#include "driver/driver.h"
#include "tools/pictures/pictures.h"

namespace mapTool {

namespace {

// One pixel a view across, one pixel a direction up: every cell its own pixel.
constexpr double kLeft = 56.0;
constexpr double kRight = 24.0;
constexpr double kHeader = 70.0;
constexpr double kStripTitle = 26.0;
constexpr double kStripBottom = 28.0;
constexpr double kFooter = 40.0;
constexpr double kStripHeight = stability::kDirections;
constexpr double kStripWidth = stability::kViews;
constexpr double kStripPitch = kStripTitle + kStripHeight + kStripBottom;

// The actions in the legend's order, UNKNOWN last.
constexpr MoveCommand kLegend[] = {kMoveXUp, kMoveXDown, kMoveYUp, kMoveYDown,
                                   kMoveZUp, kMoveZDown, kMoveNone};

std::string figuresText(const Strip& s)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << s.figures.changes
        << " changes a direction a turn, " << s.figures.sign << " of sign; " << std::setprecision(2)
        << s.figures.unknown << " % UNKNOWN";
    return out.str();
}

void strip(cairo_t* cr, const Strip& s, double x, double y)
{
    text(cr, rules::spelling(s.choice), x, y - 8.0, 13.0, true, decisionMap::kForeground);
    text(cr, figuresText(s), x + kStripWidth, y - 8.0, 11.0, false, decisionMap::kSecondaryText,
         1.0);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int v = 0; v < stability::kViews; ++v) {
        for (int d = 0; d < stability::kDirections; ++d) {
            const MoveCommand action =
                s.actions[static_cast<std::size_t>(v) * stability::kDirections + d];
            setColour(cr, decisionMap::actionColour(action));
            // Direction 0 at the bottom row, up the strip as on the screen.
            cairo_rectangle(cr, x + v, y + kStripHeight - 1.0 - d, 1.0, 1.0);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    setColour(cr, decisionMap::kRingOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, x - 0.5, y - 0.5, kStripWidth + 1.0, kStripHeight + 1.0);
    cairo_stroke(cr);
    for (int d = 0; d <= 360; d += 90) {
        text(cr, std::to_string(d) + "\u00B0", x - 6.0, y + kStripHeight - d + 4.0, 10.0, false,
             decisionMap::kSecondaryText, 1.0);
    }
    for (int v = 0; v <= stability::kViews; v += 180) {
        text(cr, std::to_string(v), x + v, y + kStripHeight + 15.0, 10.0, false,
             decisionMap::kSecondaryText, 0.5);
    }
}

void legend(cairo_t* cr, double x, double y)
{
    for (const MoveCommand action : kLegend) {
        setColour(cr, decisionMap::actionColour(action));
        cairo_rectangle(cr, x, y - 11.0, 14.0, 14.0);
        cairo_fill(cr);
        setColour(cr, decisionMap::kRingOutline);
        cairo_rectangle(cr, x - 0.5, y - 11.5, 15.0, 15.0);
        cairo_stroke(cr);
        const std::string name = decisionMap::actionName(action);
        text(cr, name, x + 20.0, y, 11.0, false, decisionMap::kForeground);
        x += 36.0 + 7.0 * static_cast<double>(name.size());
    }
}

}  // namespace

void writeStabilityPng(const std::string& path, stability::Path along,
                       const std::vector<Strip>& strips)
{
    const int width = static_cast<int>(kLeft + kStripWidth + kRight);
    const int height =
        static_cast<int>(kHeader + static_cast<double>(strips.size()) * kStripPitch + kFooter);
    const pictures::Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const bool orbit = along == stability::Path::orbit;
    text(cr,
         std::string("How steady each rule's answers stay along the ") +
             (orbit ? "orbit" : "equator"),
         width / 2.0, 26.0, 17.0, true, decisionMap::kForeground, 0.5);
    text(cr,
         orbit ? "across: the views after orbit steps 1 to 720; up: the drag's direction, "
                 "counter-clockwise from straight right"
               : "across: eyes on the XZ plane at 0.25\u00B0 + 0.5\u00B0 k from +X towards +Z; "
                 "up: the drag's direction from straight right",
         width / 2.0, 46.0, 11.0, false, decisionMap::kSecondaryText, 0.5);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        strip(cr, strips[i], kLeft, kHeader + static_cast<double>(i) * kStripPitch + kStripTitle);
    }
    legend(cr, kLeft, kHeader + static_cast<double>(strips.size()) * kStripPitch + 16.0);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw driver::Error(std::string("cannot draw the stability strips: ") +
                            cairo_status_to_string(status));
    }
    pictures::writePng(path, pictures::imageOf(surface.get()));
}

}  // namespace mapTool
