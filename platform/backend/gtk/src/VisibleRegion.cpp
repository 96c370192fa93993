/*
 * Builds the region of a picture whose pixels reach an alpha threshold. Each row is scanned into
 * runs of qualifying columns. Consecutive rows with identical runs are merged into one band, and
 * each run of a band becomes one rectangle of the resulting region.
 */
#include "VisibleRegion.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::gtk {

namespace {

// The runs of visible pixels of one row, as (start, end) pairs of columns, end exclusive.
void runsOf(const std::uint32_t* row, int width, std::uint32_t least, std::vector<int>& runs) {
    runs.clear();
    int x = 0;
    while (x < width) {
        // Alpha is the top byte of an ARGB32 pixel: 0x80FFFFFF has alpha 128, so it passes
        // HalfOpaque and NotTransparent.
        while (x < width && (row[x] >> 24) < least)
            ++x;
        if (x == width)
            break;
        const int start = x;
        while (x < width && (row[x] >> 24) >= least)
            ++x;
        runs.push_back(start);
        runs.push_back(x);
    }
}

// One band of rows that share their runs: a rectangle per run.
void emitBand(const std::vector<int>& runs, int top, int bottom,
              std::vector<cairo_rectangle_int_t>& out) {
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2)
        out.push_back(cairo_rectangle_int_t{runs[i], top, runs[i + 1] - runs[i], bottom - top});
}

} // namespace

cairo_region_t* visibleRegionOf(cairo_surface_t* picture, Visibility visibility,
                                const cairo_rectangle_int_t* area) {
    if (!picture || cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE)
        return cairo_region_create();
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    if (cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32) {
        // A picture without alpha is opaque everywhere.
        const cairo_rectangle_int_t whole{0, 0, width, height};
        return cairo_region_create_rectangle(&whole);
    }
    // Pending drawing must reach the pixel data before it is read.
    cairo_surface_flush(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    if (!data || width <= 0 || height <= 0)
        return cairo_region_create();

    // Only the area asked for, within the picture.
    const int left = area ? std::clamp(area->x, 0, width) : 0;
    const int top = area ? std::clamp(area->y, 0, height) : 0;
    const int right = area ? std::clamp(area->x + area->width, left, width) : width;
    const int bottom = area ? std::clamp(area->y + area->height, top, height) : height;

    const auto least = static_cast<std::uint32_t>(visibility);
    std::vector<cairo_rectangle_int_t> rectangles;
    std::vector<int> band, runs;
    int bandTop = top;
    for (int y = top; y < bottom; ++y) {
        // The stride is in bytes, so the row is found by byte offset before the cast. Runs come
        // back relative to left and are shifted to picture columns below.
        runsOf(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride) +
                   left,
               right - left, least, runs);
        for (int& x : runs)
            x += left;
        // The first row always opens a band. Emitting the still-empty band there adds no
        // rectangle.
        if (y > top && runs == band)
            continue;
        emitBand(band, bandTop, y, rectangles);
        band.swap(runs);
        bandTop = y;
    }
    // The last open band ends at bottom. An empty area leaves no runs and gives an empty region.
    emitBand(band, bandTop, bottom, rectangles);
    return cairo_region_create_rectangles(rectangles.data(), static_cast<int>(rectangles.size()));
}

} // namespace platform::gtk
