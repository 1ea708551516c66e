#include "tools/pictures/pictures.h"

#include <algorithm>
#include <cstdint>

#include "driver/error.h"

namespace pictures {

// The driver's window images and errors, by their short names here.
using driver::Colour;
using driver::Error;
using driver::Image;

Surface surfaceOf(const Image& image, int height)
{
    Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, std::max(height, image.height)),
        cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw Error("cannot make a picture: " +
                    std::string(cairo_status_to_string(cairo_surface_status(surface.get()))));
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const Colour c = image.at(x, y);
            row[x] = (static_cast<std::uint32_t>(c.r) << 16U) |
                     (static_cast<std::uint32_t>(c.g) << 8U) | c.b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Image imageOf(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.rgb.resize(static_cast<std::size_t>(image.width) *
                     static_cast<std::size_t>(image.height) * 3);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::size_t i = 0;
    for (int y = 0; y < image.height && data != nullptr; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            image.rgb[i++] = static_cast<std::uint8_t>(row[x] >> 16U);
            image.rgb[i++] = static_cast<std::uint8_t>(row[x] >> 8U);
            image.rgb[i++] = static_cast<std::uint8_t>(row[x]);
        }
    }
    return image;
}

void selectFont(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

Image readPng(const std::string& path)
{
    const Surface surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw Error("cannot read " + path + ": " +
                    cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return imageOf(surface.get());
}

void writePng(const std::string& path, const Image& image)
{
    const Surface surface = surfaceOf(image, image.height);
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw Error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace pictures
