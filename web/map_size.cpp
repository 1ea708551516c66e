// Writes the map canvas's layout for the page's width (map_layout_json.h) to
// standard output, for the build to give index.html's map canvas and the
// style's column of the map their size (map_size.cmake). Run by Node.js as
// the page is built; not part of the page.
#include <iostream>

#include "web/map_layout_json.h"

namespace {

// The map canvas's width on the page, pixels: 0.76 of the painter's
// design, which keeps the smallest text 12.9 CSS pixels high beside the
// program's window.
constexpr int kMapWidth = 380;

}  // namespace

int main()
{
    std::cout << webpage::mapLayoutJson(kMapWidth) << '\n';
    return 0;
}
