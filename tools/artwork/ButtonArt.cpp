/*
 * Draws the round close and minimise buttons as vertical sprite strips, each holding four stacked
 * frames: normal, hover, pressed and disabled. drawButtons picks a frame size and base hue for
 * each glyph. strip renders every state into one canvas at scales 1 and 2. roundButton paints one
 * frame at a given top offset. Each strip is saved as an interlaced RGBA PNG, and the scale-2 file
 * gets the @2x name.
 */
#include "tools/artwork/Art.h"
#include "tools/artwork/CairoCanvas.h"

#include <cmath>

namespace artwork {

namespace {

enum class Glyph { Close, Minimise };
enum class State { Normal, Hover, Pressed, Disabled };
// Frame order in each strip: frame i starts at y = i * size, so reordering this array reorders the
// sprite.
constexpr State kStates[] = {State::Normal, State::Hover, State::Pressed, State::Disabled};

struct Hue {
    double r, g, b;
};

Hue shade(Hue h, double f) {
    return {h.r * f, h.g * f, h.b * f};
}

Hue grey(Hue h) {
    // The weights sum to 1, so the grey keeps the hue's brightness; the close hue (0.62, 0.10,
    // 0.06) gives l = 0.186 + 0.059 + 0.0066 ≈ 0.252.
    const double l = 0.3 * h.r + 0.59 * h.g + 0.11 * h.b;
    return {l, l, l};
}

// A round gem button on a gold ring, centred in a frame of `size` pixels.
void roundButton(cairo_t* cr, double top, double size, Glyph glyph, Hue hue, State state) {
    // The centre is offset by top so the same code draws any frame of a strip; r leaves a 2.5-unit
    // margin so the hover halo, which reaches size / 2, has room outside the ring.
    const double cx = size / 2, cy = top + size / 2;
    const double r = size / 2 - 2.5;
    const bool disabled = state == State::Disabled;
    // Brightness factor for the gem: hover lightens it by 35% and pressed darkens it to 70%;
    // disabled ignores this and uses a slightly dimmed grey instead.
    const double light = state == State::Hover ? 1.35 : state == State::Pressed ? 0.7 : 1.0;
    const Hue core = disabled ? shade(grey(hue), 0.9) : shade(hue, light);

    if (state == State::Hover) {
        // The halo runs from just inside the ring (r - 2) to the frame edge, fading from
        // translucent amber to clear.
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r - 2, cx, cy, size / 2);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 0.8, 0.4, 0.55);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 0.8, 0.4, 0.0);
        cairo_set_source(cr, halo);
        cairo_arc(cr, cx, cy, size / 2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }

    // Ring.
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    // The ring gradient spans the ring's diameter from top to bottom: two greys when disabled,
    // otherwise three gold stops.
    if (disabled) {
        cairo_pattern_add_color_stop_rgb(ring, 0, 0.75, 0.75, 0.72);
        cairo_pattern_add_color_stop_rgb(ring, 1, 0.35, 0.35, 0.33);
    } else {
        cairo_pattern_add_color_stop_rgb(ring, 0, 1.0, 0.92, 0.62);
        cairo_pattern_add_color_stop_rgb(ring, 0.5, 0.78, 0.56, 0.22);
        cairo_pattern_add_color_stop_rgb(ring, 1, 0.50, 0.32, 0.10);
    }
    cairo_set_source(cr, ring);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    // The dark outline is stroked half a unit inside the ring so its 1-unit line stays on the
    // filled disc.
    cairo_set_source_rgba(cr, 0.15, 0.08, 0.02, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    cairo_stroke(cr);

    // Gem.
    const double inner = r - std::max(3.0, size / 13);
    // The gem radius is r minus max(3, size / 13). For the 54 frame, r = 24.5 and inner ≈ 20.35;
    // for the 39 frame, r = 17 and inner = 14. The gradient's focus sits up and left of centre.
    cairo_pattern_t* gem =
        cairo_pattern_create_radial(cx - inner * 0.3, cy - inner * 0.4, inner * 0.1, cx, cy, inner);
    // Stops: a brightened core clamped at 1 per channel, then the plain core at 0.7, then a 45%
    // darkened edge.
    cairo_pattern_add_color_stop_rgb(gem, 0, std::min(1.0, core.r * 1.6 + 0.1),
                                     std::min(1.0, core.g * 1.6 + 0.1),
                                     std::min(1.0, core.b * 1.6 + 0.1));
    cairo_pattern_add_color_stop_rgb(gem, 0.7, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(gem, 1, core.r * 0.45, core.g * 0.45, core.b * 0.45);
    cairo_set_source(cr, gem);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(gem);
    // Highlight.
    if (state != State::Pressed) {
        // The translate and scale turn the unit circle into an ellipse. The path keeps that shape
        // after restore, so the fill itself is done in the unscaled space.
        cairo_save(cr);
        cairo_translate(cr, cx, cy - inner * 0.45);
        cairo_scale(cr, inner * 0.7, inner * 0.38);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, disabled ? 0.12 : 0.22);
        cairo_fill(cr);
    }

    // Glyph, with a dark shadow below it.
    const double g = inner * 0.42;
    // Pressed frames move the glyph one unit right and down.
    const double offset = state == State::Pressed ? 1 : 0;
    // Pass 0 strokes the shadow 1.2 units lower in translucent black, and pass 1 strokes the glyph
    // over it, so the passes must run in this order.
    for (int pass = 0; pass < 2; ++pass) {
        const double dy = pass == 0 ? 1.2 : 0;
        if (glyph == Glyph::Close) {
            cairo_move_to(cr, cx - g + offset, cy - g + offset + dy);
            cairo_line_to(cr, cx + g + offset, cy + g + offset + dy);
            cairo_move_to(cr, cx + g + offset, cy - g + offset + dy);
            cairo_line_to(cr, cx - g + offset, cy + g + offset + dy);
        } else {
            cairo_move_to(cr, cx - g * 1.1 + offset, cy + offset + dy + g * 0.3);
            cairo_line_to(cr, cx + g * 1.1 + offset, cy + offset + dy + g * 0.3);
        }
        if (pass == 0)
            cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        else if (disabled)
            cairo_set_source_rgb(cr, 0.8, 0.8, 0.78);
        else
            cairo_set_source_rgb(cr, 1.0, 0.96, 0.86);
        // The stroke width grows with the frame but never drops below 2.2: 54 / 14 ≈ 3.86 and 39 /
        // 14 ≈ 2.79.
        cairo_set_line_width(cr, std::max(2.2, size / 14));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void strip(const std::string& folder, const std::string& file, int size, Glyph glyph, Hue hue) {
    for (const int scale : {1, 2}) {
        // One frame wide and four frames tall; the canvas's scaling lets the same frame units fill
        // the doubled surface.
        CairoCanvas canvas(size, size * 4, scale);
        for (int i = 0; i < 4; ++i)
            roundButton(canvas.cr(), i * size, size, glyph, hue, kStates[i]);
        writeInterlacedPng(canvas, Channels::Rgba, scaledPath(folder, file, scale));
    }
}

} // namespace

void drawButtons(const std::string& folder) {
    // Close buttons are 54-unit frames in dark red, and minimise buttons are 39-unit frames in
    // dark teal.
    strip(folder, "close_160.png", 54, Glyph::Close, {0.62, 0.10, 0.06});
    strip(folder, "minimise_162.png", 39, Glyph::Minimise, {0.10, 0.32, 0.42});
}

} // namespace artwork
