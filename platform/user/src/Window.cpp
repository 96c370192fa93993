#include "Window.h"

#include "platform/gdi/Surfaces.h"
#include "platform/user/Screen.h"

#include <algorithm>

namespace platform::user {

namespace {

bool isKey(std::uint32_t premultiplied, COLORREF key) {
    return (premultiplied >> 24) == 255 && ((premultiplied >> 16) & 0xFF) == GetRValue(key) &&
           ((premultiplied >> 8) & 0xFF) == GetGValue(key) &&
           (premultiplied & 0xFF) == GetBValue(key);
}

std::uint32_t scaled(std::uint32_t p, std::uint32_t s) {
    auto scale = [s](std::uint32_t c) { return (c * s + 127) / 255; };
    return (scale(p >> 24) << 24) | (scale((p >> 16) & 0xFF) << 16) |
           (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
}

RECT unite(const std::optional<RECT>& a, const RECT& b) {
    return a ? unionOf(*a, b) : b;
}

// The pixels of a surface that stand for an area in its units (its device scale each way).
RECT inPixels(const RECT& units, cairo_surface_t* surface) {
    const int scale = platform::gdi::scaleOf(surface);
    return RECT{units.left * scale, units.top * scale, units.right * scale, units.bottom * scale};
}

// A surface's whole area in its units.
RECT unitsOf(cairo_surface_t* surface) {
    const int scale = platform::gdi::scaleOf(surface);
    return RECT{0, 0, cairo_image_surface_get_width(surface) / scale,
                cairo_image_surface_get_height(surface) / scale};
}

} // namespace

Window::Window(HWND handle, WNDPROC procedure, UINT classStyle_, void* classBrush_,
               std::u16string className_)
    : classStyle(classStyle_), classBrush(classBrush_), className(std::move(className_)),
      m_handle(handle), m_proc(procedure) {}

cairo_surface_t* Window::surface() {
    // The screen's pixels per unit for each of the window's units: drawing stays in units.
    const int scale = deviceScale();
    const int w = std::max<LONG>(1, width(m_rect)) * scale;
    const int h = std::max<LONG>(1, height(m_rect)) * scale;
    if (m_surface && cairo_image_surface_get_width(m_surface.get()) == w &&
        cairo_image_surface_get_height(m_surface.get()) == h)
        return m_surface.get();
    m_surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_set_device_scale(m_surface.get(), scale, scale);
    m_shown.reset();
    m_stale.reset();
    damageAll();
    return m_surface.get();
}

void Window::damage(const RECT& area) {
    const RECT whole{0, 0, width(m_rect), height(m_rect)};
    const RECT clipped = intersection(area, whole);
    if (clipped.right > clipped.left && clipped.bottom > clipped.top)
        m_damage = unite(m_damage, clipped);
}

void Window::damageAll() {
    m_damage = RECT{0, 0, std::max<LONG>(1, width(m_rect)), std::max<LONG>(1, height(m_rect))};
}

void Window::setPicture(CairoSurface picture, BYTE alpha) {
    // The picture is what shows from now on; the painted surface is not needed any more.
    m_surface.reset();
    m_layering.picture = std::move(picture);
    m_layering.pictureAlpha = alpha;
    m_layering.colourKeyed = false;
    m_layering.constantAlpha = false;
    m_shown.reset();
    ++m_pictureSerial;
}

void Window::setLayeredAttributes(bool colourKeyed, COLORREF key, bool constantAlpha, BYTE alpha) {
    m_layering.picture.reset();
    m_layering.colourKeyed = colourKeyed;
    m_layering.colourKey = key & 0x00FFFFFF;
    m_layering.constantAlpha = constantAlpha;
    m_layering.alpha = alpha;
    m_shown.reset();
    m_stale = RECT{0, 0, std::max<LONG>(1, width(m_rect)), std::max<LONG>(1, height(m_rect))};
    // Pixels keyed out under an earlier key are painted again.
    damageAll();
    ++m_pictureSerial;
}

bool Window::keyedInPlace() const {
    return (m_exStyle & WS_EX_LAYERED) && !m_layering.picture && m_layering.colourKeyed &&
           (!m_layering.constantAlpha || m_layering.alpha == 255);
}

// Pixels of exactly the key colour become transparent in the surface itself: what is drawn over
// them later blends with what lies beneath, as over the key fills.
void Window::keyOut(const RECT& units) {
    cairo_surface_t* s = m_surface.get();
    const RECT area = inPixels(units, s);
    cairo_surface_flush(s);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            if (isKey(pixels[y * stride + x], m_layering.colourKey))
                pixels[y * stride + x] = 0;
    cairo_surface_mark_dirty_rectangle(s, area.left, area.top, width(area), height(area));
}

void Window::pictureChanged(const RECT& area) {
    m_stale = unite(m_stale, area);
    ++m_pictureSerial;
}

cairo_surface_t* Window::shownSurface() {
    const bool layered = (m_exStyle & WS_EX_LAYERED) != 0;
    if (layered && m_layering.picture && m_layering.pictureAlpha == 255)
        return m_layering.picture.get();
    if (keyedInPlace()) {
        cairo_surface_t* own = surface();
        const RECT whole = unitsOf(own);
        if (m_stale)
            keyOut(intersection(*m_stale, whole));
        m_stale.reset();
        m_shown.reset();
        return own;
    }
    cairo_surface_t* base = layered && m_layering.picture ? m_layering.picture.get() : surface();
    const int w = cairo_image_surface_get_width(base), h = cairo_image_surface_get_height(base);
    if (!m_shown || cairo_image_surface_get_width(m_shown.get()) != w ||
        cairo_image_surface_get_height(m_shown.get()) != h) {
        m_shown.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        const int scale = platform::gdi::scaleOf(base);
        cairo_surface_set_device_scale(m_shown.get(), scale, scale);
        m_stale = unitsOf(base);
    }
    if (m_stale) {
        reshow(intersection(*m_stale, unitsOf(base)));
        m_stale.reset();
    }
    return m_shown.get();
}

// Works the shown picture out again over the area: the layered picture at its constant alpha, or
// the painted surface over black, fully opaque unless keyed out or faded; a colour-keyed window's
// surface as it is (what its key fills left transparent, and the soft edges over them), its key
// colour keyed out.
void Window::reshow(const RECT& units) {
    const bool layered = (m_exStyle & WS_EX_LAYERED) != 0;
    const Layering& l = m_layering;
    cairo_surface_t* base = layered && l.picture ? l.picture.get() : m_surface.get();
    if (!base)
        return;
    const RECT area = inPixels(units, base);
    cairo_surface_flush(base);
    cairo_surface_flush(m_shown.get());
    const auto* in = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(base));
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_shown.get()));
    const int inStride = cairo_image_surface_get_stride(base) / 4,
              outStride = cairo_image_surface_get_stride(m_shown.get()) / 4;
    const bool showsNothing = layered && !l.picture && !l.colourKeyed && !l.constantAlpha;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            std::uint32_t p = in[y * inStride + x];
            if (showsNothing) {
                p = 0;
            } else if (layered && l.picture) {
                p = scaled(p, l.pictureAlpha);
            } else {
                // A colour-keyed window keeps what its key fills left transparent (and the soft
                // edges drawn over them); everything else is painted over black.
                if (!(layered && l.colourKeyed))
                    p |= 0xFF000000u;
                if (layered && l.colourKeyed && isKey(p, l.colourKey))
                    p = 0;
                else if (layered && l.constantAlpha && l.alpha != 255)
                    p = scaled(p, l.alpha);
            }
            out[y * outStride + x] = p;
        }
    }
    cairo_surface_mark_dirty_rectangle(m_shown.get(), area.left, area.top, width(area),
                                       height(area));
}

} // namespace platform::user
