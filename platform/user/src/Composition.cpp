/*
 * Composes the session's screen into one cached image: first the background colour, then each
 * top-level window shown on screen, from the bottom up. It answers pixel reads and point hit tests
 * from that image and from window pictures, and it accepts the pictures of layered windows. Screen
 * size, colour and device scale are session parts, so they start again after resetSession. Each
 * query paints the windows with pending paint areas first, and it looks windows up only
 * afterwards. registerUser32Library exposes the two layered-window functions by name under the
 * library's name.
 */
#include "platform/user/Layered.h"
#include "platform/user/Presentation.h"
#include "platform/user/Screen.h"

#include "Presenter.h"
#include "WindowOps.h"
#include "platform/gdi/Surfaces.h"
#include "platform/kernel/Library.h"
#include "platform/user/Painting.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace platform::user {

namespace {

// Holds 1920 by 1080 until setScreen changes it. The composed image is kept between calls and
// rebuilt only when its size no longer matches.
struct ScreenState {
    int width = 1920;
    int height = 1080;
    // Laid out as 0xAARRGGBB; composeScreen reads only the red, green and blue bytes.
    std::uint32_t background = 0xFF1E2A38;
    int deviceScale = 1; // the screen's pixels per unit
    CairoSurface composed;
};

ScreenState& screen() {
    return session().part<ScreenState>();
}

// Cairo's ARGB32 stores colour multiplied by alpha, and this divides it back out with rounding,
// capped at 255. For 0x80404040, a is 128 and each channel becomes (64*255+64)/128 = 128, giving
// 0x80808080. A fully transparent pixel becomes 0.
std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// A point outside the surface, or a null surface, reads as 0, which is fully transparent. Flushing
// makes drawing still pending in cairo reach the memory read below, and rows are addressed by
// stride because a row can be longer than width times four.
std::uint32_t pixelOf(cairo_surface_t* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const std::uint32_t*>(data +
                                                  y * cairo_image_surface_get_stride(surface))[x];
}

// The window's shown pixel at a point of it, in its units: the top-left pixel of those that stand
// for that unit.
std::uint32_t shownPixel(Window* w, int x, int y) {
    cairo_surface_t* shown = w->shownSurface();
    const int scale = platform::gdi::scaleOf(shown);
    // With scale 2, unit (3, 5) reads device pixel (6, 10).
    return pixelOf(shown, x * scale, y * scale);
}

} // namespace

void setScreen(int width, int height, std::uint32_t background) {
    screen().width = width;
    screen().height = height;
    screen().background = background;
    const RECT whole{0, 0, width, height};
    setMonitors({Monitor{whole, whole, true}});
}

void setDeviceScale(int scale) {
    // Only two scales exist: any value of 2 or more becomes 2, and everything else, zero and
    // negatives included, becomes 1.
    screen().deviceScale = scale >= 2 ? 2 : 1;
}

int deviceScale() {
    return screen().deviceScale;
}

SIZE screenSize() {
    return SIZE{screen().width, screen().height};
}

cairo_surface_t* composeScreen() {
    paintPendingWindows();
    ScreenState& s = screen();
    // A size changed by setScreen discards the old image so that a new one of the right size is
    // made.
    if (s.composed && (cairo_image_surface_get_width(s.composed.get()) != s.width ||
                       cairo_image_surface_get_height(s.composed.get()) != s.height))
        s.composed.reset();
    if (!s.composed)
        s.composed.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height));
    CairoContext cr(cairo_create(s.composed.get()));
    cairo_set_source_rgb(cr.get(), ((s.background >> 16) & 0xFF) / 255.0,
                         ((s.background >> 8) & 0xFF) / 255.0, (s.background & 0xFF) / 255.0);
    cairo_paint(cr.get());
    const auto& tops = topLevels();
    // topLevels lists windows topmost first, so walking it backwards paints the bottom window
    // first and lets higher windows cover lower ones.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = *it;
        if (!onScreen(w))
            continue;
        const RECT r = screenRect(w);
        cairo_set_source_surface(cr.get(), w->shownSurface(), r.left, r.top);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(s.composed.get());
    return s.composed.get();
}

std::uint32_t screenPixel(int x, int y) {
    // Composes the whole screen again on every call, so each read reflects pending paints.
    return unpremultiply(pixelOf(composeScreen(), x, y));
}

// Painting may destroy windows: they are looked up once it is done.
std::uint32_t windowPixelAt(HWND handle, int x, int y) {
    paintPendingWindows();
    Window* w = windowOf(handle);
    if (!w || !onScreen(w))
        return 0;
    // Only top-level pictures exist, so a child's handle is resolved to its top-level window. The
    // point is in screen coordinates and is tested against that window's screen rectangle.
    w = topLevelWindow(w);
    const RECT r = screenRect(w);
    if (!contains(r, x, y))
        return 0;
    return unpremultiply(shownPixel(w, x - r.left, y - r.top));
}

cairo_surface_t* windowSurface(HWND handle) {
    paintPendingWindows();
    Window* w = windowOf(handle);
    // A child has no picture of its own here, so it gets null.
    if (!w || w->isChild())
        return nullptr;
    return w->shownSurface();
}

std::uint64_t pictureSerial(HWND handle) {
    const Window* w = windowOf(handle);
    return w ? w->pictureSerial() : 0;
}

HWND windowFromScreenPoint(int x, int y) {
    paintPendingWindows();
    // Topmost windows come first, so the first hit wins. A pixel with zero alpha lets the point
    // fall through to the windows below.
    for (Window* w : topLevels()) {
        if (!onScreen(w))
            continue;
        const RECT r = screenRect(w);
        if (contains(r, x, y) && (shownPixel(w, x - r.left, y - r.top) >> 24) != 0)
            return w->handle();
    }
    return nullptr;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL UpdateLayeredWindow(HWND handle, HDC /*destDC*/, POINT* destPoint, SIZE* size, HDC sourceDC,
                         POINT* sourcePoint, COLORREF /*key*/, BLENDFUNCTION* blend, DWORD flags) {
    Window* w = windowOf(handle);
    if (!w || !(w->exStyle() & WS_EX_LAYERED) || w->isChild())
        return FALSE;
    const DeliveryScope scope;
    RECT target = w->rect();
    // Without a blend the picture is fully opaque, 255.
    const BYTE alpha = blend ? blend->SourceConstantAlpha : 255;
    // With a source, the size->cx by size->cy area at sourcePoint, shifted by the context's
    // origin, is copied into a new picture, and the window takes that size.
    if (size && sourceDC) {
        cairo_surface_t* source = platform::gdi::surfaceOf(sourceDC);
        if (!source || size->cx <= 0 || size->cy <= 0)
            return FALSE;
        const POINT origin = platform::gdi::originOf(sourceDC);
        const int sx = (sourcePoint ? sourcePoint->x : 0) + origin.x;
        const int sy = (sourcePoint ? sourcePoint->y : 0) + origin.y;
        // At the screen's pixels per unit: a source with as many keeps every pixel.
        const int scale = deviceScale();
        // Built at the screen's scale: size 100 by 50 at scale 2 gives a 200 by 100 surface whose
        // device scale lets drawing in units fill it.
        CairoSurface picture(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size->cx * scale, size->cy * scale));
        cairo_surface_set_device_scale(picture.get(), scale, scale);
        {
            CairoContext cr(cairo_create(picture.get()));
            cairo_set_source_surface(cr.get(), source, -sx, -sy);
            // SOURCE replaces instead of blending, so the source's transparency is copied as it
            // is.
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr.get());
            // Black drawn beneath with DEST_OVER fills every transparent part, so the picture
            // comes out fully opaque.
            if (flags & ULW_OPAQUE) {
                cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_OVER);
                cairo_set_source_rgb(cr.get(), 0, 0, 0);
                cairo_paint(cr.get());
            }
        }
        w->setPicture(std::move(picture), alpha);
        target.right = target.left + size->cx;
        target.bottom = target.top + size->cy;
    } else if (w->layering().picture && w->layering().pictureAlpha != alpha) {
        CairoSurface same(cairo_surface_reference(w->layering().picture.get()));
        w->setPicture(std::move(same), alpha);
    }
    // destPoint moves the window and keeps its size.
    if (destPoint)
        target = offset(RECT{0, 0, width(target), height(target)}, destPoint->x, destPoint->y);
    if (!(target == w->rect()))
        place(w, target);
    // The presenter is told only if the window is still alive after placing.
    if (w->alive())
        presenter::pictureChanged(w, RECT{0, 0, width(w->rect()), height(w->rect())});
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND handle, COLORREF key, BYTE alpha, DWORD flags) {
    Window* w = windowOf(handle);
    if (!w || !(w->exStyle() & WS_EX_LAYERED))
        return FALSE;
    // The colour key and the constant alpha are switched on independently, each by its own flag.
    // The whole window is then invalidated and reported as changed.
    w->setLayeredAttributes((flags & LWA_COLORKEY) != 0, key, (flags & LWA_ALPHA) != 0, alpha);
    invalidate(w, nullptr);
    presenter::pictureChanged(w, RECT{0, 0, width(w->rect()), height(w->rect())});
    return TRUE;
}

namespace platform::user {

// Lets a program that looks these two functions up by name in that library reach the
// implementations above.
void registerUser32Library() {
    platform::registerLibrary(
        u"User32.DLL",
        {{"UpdateLayeredWindow", reinterpret_cast<FARPROC>(&UpdateLayeredWindow)},
         {"SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes)}});
}

} // namespace platform::user
