/*
 * Draws Gdiplus images on the surface behind a GDI device context. Every DrawImage overload turns
 * its arguments into an affine matrix (xx, yx, xy, yy, x0, y0) and a source rectangle and passes
 * them to draw. draw takes the image's surface for the target's scale, clips to the context's
 * clip, moves to its origin, applies the matrix, clips to the source rectangle and paints the
 * image over what is there. Each call stores its status in m_lastStatus, which GetLastStatus reads
 * and then resets to Ok.
 */
#include "platform/gdiplus/Graphics.h"

#include "ImageSurface.h"

#include "platform/gdi/Surfaces.h"

#include <cairo.h>

namespace Gdiplus {

Graphics::Graphics(HDC dc) : m_dc(dc) {
    // For a window context this lookup also counts as drawing on its whole clip.
    if (!platform::gdi::surfaceOf(dc))
        m_lastStatus = InvalidParameter;
}

Status Graphics::GetLastStatus() const {
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

Status Graphics::draw(Image* image, double m[6], INT srcX, INT srcY, INT srcWidth, INT srcHeight) {
    cairo_surface_t* target = platform::gdi::surfaceOf(m_dc);
    // The image's surface at the target's scale, so on a scale-2 target a twin may be used.
    cairo_surface_t* source =
        image ? platform::gdiplus::ImageSurface::of(*image, platform::gdi::scaleOf(target))
              : nullptr;
    if (!target || !source || srcWidth <= 0 || srcHeight <= 0)
        return m_lastStatus = InvalidParameter;
    const RECT clip = platform::gdi::clipOf(m_dc);
    const POINT origin = platform::gdi::originOf(m_dc);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_translate(cr, origin.x, origin.y);
    cairo_matrix_t placement;
    cairo_matrix_init(&placement, m[0], m[1], m[2], m[3], m[4], m[5]);
    cairo_transform(cr, &placement);
    // The source rectangle is clipped after the transform, so it is bounded where it lands on the
    // target: srcWidth by srcHeight image units mapped through the matrix.
    cairo_rectangle(cr, 0, 0, srcWidth, srcHeight);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, -srcX, -srcY);
    // Unscaled drawing copies pixels exactly (a twin at its scale too); scaled drawing filters.
    const bool unscaled = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1;
    cairo_pattern_set_filter(cairo_get_source(cr),
                             unscaled ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_destroy(cr);
    return m_lastStatus = Ok;
}

Status Graphics::DrawImage(Image* image, const Point* points, INT count) {
    if (!image || !points || count != 3)
        return m_lastStatus = InvalidParameter;
    const double w = image->GetWidth(), h = image->GetHeight();
    if (w == 0 || h == 0)
        return m_lastStatus = InvalidParameter;
    // points[0], [1] and [2] are where the image's top-left, top-right and bottom-left corners go.
    // A 100 by 50 image with (10, 10), (210, 10) and (10, 60) gives {2, 0, 0, 1, 10, 10}: twice as
    // wide, at (10, 10).
    double m[6] = {(points[1].X - points[0].X) / w,  (points[1].Y - points[0].Y) / w,
                   (points[2].X - points[0].X) / h,  (points[2].Y - points[0].Y) / h,
                   static_cast<double>(points[0].X), static_cast<double>(points[0].Y)};
    return draw(image, m, 0, 0, static_cast<INT>(w), static_cast<INT>(h));
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
    if (!image)
        return m_lastStatus = InvalidParameter;
    const INT w = static_cast<INT>(image->GetWidth()), h = static_cast<INT>(image->GetHeight());
    // The whole image at its own size, with its top-left corner at (x, y).
    return DrawImage(image, x, y, 0, 0, w, h, UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth,
                           INT srcHeight, Unit srcUnit) {
    if (srcUnit != UnitPixel || srcWidth <= 0 || srcHeight <= 0)
        return m_lastStatus = InvalidParameter;
    // Scales the source rectangle onto dest: a 100 by 100 source into a 50 by 50 dest gives 0.5
    // each way, drawn filtered.
    double m[6] = {static_cast<double>(dest.Width) / srcWidth,
                   0,
                   0,
                   static_cast<double>(dest.Height) / srcHeight,
                   static_cast<double>(dest.X),
                   static_cast<double>(dest.Y)};
    return draw(image, m, srcX, srcY, srcWidth, srcHeight);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcWidth,
                           INT srcHeight, Unit srcUnit) {
    return DrawImage(image, Rect(x, y, srcWidth, srcHeight), srcX, srcY, srcWidth, srcHeight,
                     srcUnit);
}

} // namespace Gdiplus
