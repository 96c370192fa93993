#pragma once

#include <cairo.h>
#include <string>

namespace artwork {

// An image surface with a drawing context on it, both released with the object. At a scale of
// 2 the surface has twice the pixels each way and the context draws in the picture's own units
// (the high-resolution twin of a picture, for screens at twice the density).
class CairoCanvas {
public:
    CairoCanvas(int width, int height, int scale = 1);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    // In pixels of the surface.
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

enum class Channels { Rgba, Rgb };

// Writes the canvas as an Adam7-interlaced PNG with 8 bits per channel; throws on failure.
void writeInterlacedPng(const CairoCanvas& canvas, Channels channels, const std::string& path);

// Writes the canvas as a bottom-up 24-bit Windows bitmap file.
void writeBitmap24(const CairoCanvas& canvas, const std::string& path);

// Writes the canvas as an icon file holding one 32-bit image.
void writeIcon32(const CairoCanvas& canvas, const std::string& path);

// The file of a picture at a scale: "name.png", or "name@2x.png" for its twin at 2.
std::string scaledPath(const std::string& folder, const std::string& file, int scale);

// Helpers for drawing.
void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r);
// Text centred on (cx, cy) in the given font ("WenQuanYi Micro Hei Bold 20").
void centredText(cairo_t* cr, const std::string& text, const std::string& font, double cx,
                 double cy);
// The text's path, centred on (cx, cy), for filling and stroking.
void centredTextPath(cairo_t* cr, const std::string& text, const std::string& font, double cx,
                     double cy);

} // namespace artwork
