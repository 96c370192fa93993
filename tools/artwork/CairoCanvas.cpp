/*
 * Implements the canvas, its file writers and its drawing helpers. A canvas owns an ARGB32 surface
 * of width * scale by height * scale pixels and a context pre-scaled by scale, so drawing code
 * works in picture units. Each writer starts from straightRgba, which converts cairo's
 * premultiplied words to straight RGBA bytes. The bytes are then encoded as an Adam7 PNG through
 * libpng, a bottom-up 24-bit BMP, or a one-image 32-bit ICO; the last two use hand-written
 * little-endian headers. The text helpers lay out a string with Pango and centre its ink box on a
 * point.
 */
#include "tools/artwork/CairoCanvas.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <pango/pangocairo.h>
#include <png.h>
#include <stdexcept>
#include <vector>

namespace artwork {

// The members are initialised in declaration order, so m_width and m_height are set before the
// surface is created from them.
CairoCanvas::CairoCanvas(int width, int height, int scale)
    : m_width(width * scale), m_height(height * scale),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)),
      m_cr(cairo_create(m_surface)) {
    // At scale 2, a 74 x 104 canvas has a 148 x 208 surface, and user point (74, 104) maps to its
    // far corner.
    cairo_scale(m_cr, scale, scale);
}

std::string scaledPath(const std::string& folder, const std::string& file, int scale) {
    if (scale == 1)
        return folder + "/" + file;
    const std::size_t dot = file.rfind('.');
    return folder + "/" + file.substr(0, dot) + "@" + std::to_string(scale) + "x" +
           file.substr(dot);
}

CairoCanvas::~CairoCanvas() {
    // The context is destroyed before the surface it draws on.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

namespace {

// The canvas's pixels as straight (not premultiplied) red, green, blue, alpha bytes.
std::vector<unsigned char> straightRgba(const CairoCanvas& canvas) {
    // Flushing makes pending drawing visible in the surface memory before the raw bytes are read.
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    // Rows may be padded, so each row starts at y * stride rather than y * width * 4.
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    std::vector<unsigned char> out(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y) {
        // Each ARGB32 pixel is one native 32-bit word with alpha in the top byte, then red, green
        // and blue; reading whole words keeps this independent of byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            auto un = [a](unsigned c) {
                // Undoes premultiplication with rounding: colour 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. Fully transparent pixels become black, and the min caps the
                // result at 255.
                return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a);
            };
            unsigned char* o = &out[(static_cast<std::size_t>(y) * canvas.width() + x) * 4];
            o[0] = static_cast<unsigned char>(un((p >> 16) & 0xFF));
            o[1] = static_cast<unsigned char>(un((p >> 8) & 0xFF));
            o[2] = static_cast<unsigned char>(un(p & 0xFF));
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

// put16 writes the low byte first, and put32 writes the low 16 bits first, giving the
// little-endian fields of the BMP and ICO headers.
void put16(std::ofstream& out, unsigned v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::ofstream& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

void writeInterlacedPng(const CairoCanvas& canvas, Channels channels, const std::string& path) {
    const std::vector<unsigned char> rgba = straightRgba(canvas);
    // For RGB, only the first three bytes of each four are copied, which drops alpha.
    const int components = channels == Channels::Rgba ? 4 : 3;
    std::vector<unsigned char> pixels;
    pixels.reserve(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        pixels.insert(pixels.end(), rgba.begin() + i, rgba.begin() + i + components);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here; both structs and the file are released before
    // the throw.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot encode " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, canvas.width(), canvas.height(), 8,
                 channels == Channels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // libpng takes one pointer per row; in the packed buffer, rows are width * components bytes
    // apart.
    std::vector<png_bytep> rows(canvas.height());
    for (int y = 0; y < canvas.height(); ++y)
        rows[y] = &pixels[static_cast<std::size_t>(y) * canvas.width() * components];
    png_write_image(png, rows.data()); // writes every Adam7 pass
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void writeBitmap24(const CairoCanvas& canvas, const std::string& path) {
    const std::vector<unsigned char> rgba = straightRgba(canvas);
    // BMP rows are padded to a multiple of 4 bytes: 256 wide gives 768 bytes, while 5 wide would
    // give 15, rounded up to 16.
    const int rowBytes = (canvas.width() * 3 + 3) & ~3;
    const unsigned imageBytes = static_cast<unsigned>(rowBytes * canvas.height());
    std::ofstream out(path, std::ios::binary);
    out.put('B');
    out.put('M');
    // File header: the total size, both reserved words as zero, then the pixel offset just past
    // the 14-byte file header and the 40-byte info header.
    put32(out, 14 + 40 + imageBytes);
    put32(out, 0);
    put32(out, 14 + 40);
    // Info header: its size, the width, a positive height meaning rows run bottom-up, one plane,
    // 24 bits, no compression, the image size, about 72 dpi as pixels per metre, and no palette.
    put32(out, 40);
    put32(out, static_cast<unsigned>(canvas.width()));
    put32(out, static_cast<unsigned>(canvas.height()));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, imageBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // Rows go from last to first, each pixel in blue, green, red order, followed by zero padding
    // up to rowBytes.
    for (int y = canvas.height() - 1; y >= 0; --y) {
        int written = 0;
        for (int x = 0; x < canvas.width(); ++x, written += 3) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * canvas.width() + x) * 4];
            out.put(static_cast<char>(p[2]));
            out.put(static_cast<char>(p[1]));
            out.put(static_cast<char>(p[0]));
        }
        for (; written < rowBytes; ++written)
            out.put(0);
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void writeIcon32(const CairoCanvas& canvas, const std::string& path) {
    const std::vector<unsigned char> rgba = straightRgba(canvas);
    const int w = canvas.width();
    const int h = canvas.height();
    // The AND mask has one bit per pixel, with rows padded to 32 bits: 64 wide needs 8 bytes per
    // row, 128 wide needs 16.
    const int maskRow = ((w + 31) / 32) * 4;
    const unsigned imageBytes = static_cast<unsigned>(40 + w * h * 4 + maskRow * h);
    std::ofstream out(path, std::ios::binary);
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, 1); // one image
    // Directory entry: the width and height as single bytes, no palette, a reserved byte, one
    // plane and 32 bits, then the data size and its offset past the 6-byte header and this 16-byte
    // entry.
    out.put(static_cast<char>(w));
    out.put(static_cast<char>(h));
    out.put(0);
    out.put(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, imageBytes);
    put32(out, 6 + 16);
    put32(out, 40);
    put32(out, static_cast<unsigned>(w));
    put32(out, static_cast<unsigned>(h * 2)); // colour and mask
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, static_cast<unsigned>(w * h * 4 + maskRow * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // Colour rows go bottom-up as blue, green, red and straight alpha, ahead of the mask rows.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            out.put(static_cast<char>(p[2]));
            out.put(static_cast<char>(p[1]));
            out.put(static_cast<char>(p[0]));
            out.put(static_cast<char>(p[3]));
        }
    for (int i = 0; i < maskRow * h; ++i)
        out.put(0); // the alpha channel decides; the mask shows everything
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The new sub-path stops the first arc from being joined to any current point. The arcs run
    // clockwise from the top-right corner, lines join them along the sides, and close_path adds
    // the top edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

void layoutAt(cairo_t* cr, const std::string& text, const std::string& font, double cx, double cy,
              bool path) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Offsetting by the ink box puts the centre of the drawn glyphs, not of the logical line, on
    // (cx, cy).
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    // Either adds the outline to the current path for a later fill or stroke, or paints the text
    // at once with the current source.
    if (path)
        pango_cairo_layout_path(cr, layout);
    else
        pango_cairo_show_layout(cr, layout);
    pango_font_description_free(description);
    g_object_unref(layout);
}

} // namespace

void centredText(cairo_t* cr, const std::string& text, const std::string& font, double cx,
                 double cy) {
    layoutAt(cr, text, font, cx, cy, false);
}

void centredTextPath(cairo_t* cr, const std::string& text, const std::string& font, double cx,
                     double cy) {
    layoutAt(cr, text, font, cx, cy, true);
}

} // namespace artwork
