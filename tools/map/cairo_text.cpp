#include "cairo_text.h"

#include "tools/pictures/pictures.h"

namespace mapTool {

void setColour(cairo_t* cr, common::Colour c)
{
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold,
          common::Colour c, double align)
{
    pictures::selectFont(cr, size, bold);
    cairo_text_extents_t e{};
    cairo_text_extents(cr, s.c_str(), &e);
    setColour(cr, c);
    cairo_move_to(cr, x - align * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace mapTool
