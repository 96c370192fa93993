/*
 * Draws the program icon, a gold ring around a dark violet disc with a gold four-pointed star, on
 * a 64-unit grid. It is saved as an ICO at scales 1 and 2 (64 and 128 pixels) and as PNGs at seven
 * fixed sizes, where the grid is scaled to fit.
 */
#include "tools/artwork/Art.h"
#include "tools/artwork/CairoCanvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace artwork {

namespace {

// The icon's picture, drawn on a 64 x 64 grid.
void drawIconPicture(cairo_t* cr) {
    // The ring and the star share this gradient, so it is destroyed only after both fills.
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, 2, 0, 62);
    cairo_pattern_add_color_stop_rgb(ring, 0, 1.0, 0.92, 0.62);
    cairo_pattern_add_color_stop_rgb(ring, 0.5, 0.80, 0.56, 0.22);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.50, 0.32, 0.10);
    cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_t* core = cairo_pattern_create_radial(26, 22, 2, 32, 32, 26);
    cairo_pattern_add_color_stop_rgb(core, 0, 0.30, 0.22, 0.50);
    cairo_pattern_add_color_stop_rgb(core, 1, 0.06, 0.04, 0.14);
    cairo_arc(cr, 32, 32, 25.5, 0, 2 * M_PI);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    // A four-pointed star: the falling star of the game's land.
    cairo_move_to(cr, 32, 10);
    // The control points pull each side toward the centre, giving concave edges between four tips
    // that lie 22 units from it.
    cairo_curve_to(cr, 34, 26, 38, 30, 54, 32);
    cairo_curve_to(cr, 38, 34, 34, 38, 32, 54);
    cairo_curve_to(cr, 30, 38, 26, 34, 10, 32);
    cairo_curve_to(cr, 26, 30, 30, 26, 32, 10);
    cairo_close_path(cr);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_arc(cr, 32, 32, 3.2, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.97, 0.85);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    cairo_pattern_destroy(core);
}

} // namespace

void drawIcon(const std::string& folder) {
    for (const int scale : {1, 2}) {
        CairoCanvas canvas(64, 64, scale);
        drawIconPicture(canvas.cr());
        writeIcon32(canvas, scaledPath(folder, "icon_128.ico", scale));
    }
    // The same picture at the sizes a desktop's icon theme offers, for the installed program.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        CairoCanvas scaled(size, size);
        // Scaling by size / 64 maps the grid onto the canvas; at 16, the factor 0.25 turns the
        // ring's radius of 30 into 7.5 pixels.
        cairo_scale(scaled.cr(), size / 64.0, size / 64.0);
        drawIconPicture(scaled.cr());
        const std::string path = folder + "/app-icon-" + std::to_string(size) + ".png";
        // This uses cairo's own PNG writer rather than the interlaced one, and any failing status
        // throws.
        if (cairo_surface_write_to_png(scaled.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + path);
    }
}

} // namespace artwork
