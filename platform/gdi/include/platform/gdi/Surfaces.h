#pragma once

// What the window model needs of the device contexts: a context drawing into a surface of its
// own, and the surface behind a bitmap.

#include "platform/gdi/Gdi.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform::gdi {

// A context drawing into the surface with its origin at (originX, originY) of the surface and
// clipped to the clip rectangle (surface coordinates). The surface stays the caller's.
HDC createSurfaceDC(cairo_surface_t* surface, int originX, int originY, const RECT& clip);

// Where a window's context draws: the surface, the window's origin in it and its clip; and the
// colour that is see-through there (a colour-keyed window's key), if any. A fill of exactly that
// colour leaves its pixels transparent rather than coloured, so that what is drawn over them later
// with soft edges blends with what lies beneath the window instead of with the key colour.
struct SurfaceTarget {
    cairo_surface_t* surface;
    POINT origin;
    RECT clip;
    std::optional<COLORREF> seeThrough = std::nullopt;
};
// A context found anew at each drawing call (nothing when `resolve` finds nothing), telling
// `drawn` the area (surface coordinates) it is about to draw on.
HDC createWindowDC(std::function<std::optional<SurfaceTarget>()> resolve,
                   std::function<void(const RECT&)> drawn);

// The surface a context draws into, and the origin and clip it draws with.
cairo_surface_t* surfaceOf(HDC dc);
POINT originOf(HDC dc);
RECT clipOf(HDC dc);

// The surface of a bitmap, null for another object.
cairo_surface_t* bitmapSurface(HGDIOBJ bitmap);

// A brush's colour; false for the null brush or another object.
bool brushColour(HBRUSH brush, COLORREF& colour);

// The colours and mode text is drawn with.
COLORREF textColourOf(HDC dc);
int backgroundModeOf(HDC dc);
HFONT fontOf(HDC dc);

// A bitmap holding the pixels (premultiplied 0xAARRGGBB, row after row); with the pixels of its
// high-resolution twin (2 * width by 2 * height), which contexts drawing at scale 2 use.
HBITMAP createBitmap(int width, int height, const std::uint32_t* pixels,
                     const std::uint32_t* twinPixels = nullptr);

// A surface's pixels per unit of its drawing (its device scale): 1, or 2 for a surface of a dense
// screen. Drawing on it is in its units; its pixels are that many times as many each way.
int scaleOf(cairo_surface_t* surface);

// How many device contexts and drawing objects exist (for tests that look for leaks).
std::size_t liveObjects();

} // namespace platform::gdi
