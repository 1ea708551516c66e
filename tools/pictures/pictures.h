#ifndef AXISDRAG_PICTURES_PICTURES_H
#define AXISDRAG_PICTURES_PICTURES_H

// Images to and from cairo, which draws the tools' pictures: its RGB24
// surfaces hold one native-endian 32-bit word a pixel, 0x00RRGGBB, rows
// stride bytes apart.

#include <cairo.h>

#include <memory>
#include <string>

#include "driver/image.h"

namespace pictures {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// An RGB24 surface of image's width and height rows (at least the image's),
// the image at its top and black below it. Throws Error when cairo cannot
// make it.
Surface surfaceOf(const driver::Image& image, int height);

// The pixels of an RGB24 image surface.
driver::Image imageOf(cairo_surface_t* surface);

// Selects the font of the tools' labels and captions (DejaVu Sans, which the
// tools' packages install) at size, bold or not.
void selectFont(cairo_t* cr, double size, bool bold);

// A PNG file read back; throws Error when it cannot be read.
driver::Image readPng(const std::string& path);

// Writes image as an 8-bit RGB PNG; throws Error on failure.
void writePng(const std::string& path, const driver::Image& image);

}  // namespace pictures

#endif
