/*
 * Keeps device contexts in one process-wide handle table, in three kinds: surface contexts fixed
 * on a caller's surface, window contexts that look up their surface, origin and clip through
 * `resolve` before each use, and memory contexts that draw into their selected bitmap. Each
 * drawing call refreshes the context and gets a cairo context from drawingOn, clipped to clipRect
 * and shifted by the origin, which also tells a window context's `drawn` where it is about to
 * draw. select keeps each object's count of selections, so DeleteObject refuses an object that is
 * still selected. Memory contexts and compatible bitmaps take their scale from the context they
 * are made for.
 */
#include "GdiObjects.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/Surfaces.h"

#include <cstring>
#include <functional>
#include <optional>

namespace platform::gdi {

namespace {

// A device context: where it draws and with what.
struct DeviceContext {
    // Set by registerContext; DeleteDC removes the context from the table by it.
    HDC handle = nullptr;
    // Makes targetOf read the selected bitmap instead of `target`, and is the only kind
    // SelectObject puts bitmaps into.
    bool memory = false;     // draws into its selected bitmap
    cairo_surface_t* target; // a surface DC's own target, not owned
    // A window's context: its target, origin and clip are found anew before each use, and it
    // reports where it drew.
    std::function<std::optional<SurfaceTarget>()> resolve;
    std::function<void(const RECT&)> drawn;
    // Added after the clip, so the clip stays in surface coordinates while drawing is in the
    // context's.
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    std::optional<COLORREF> seeThrough;
    // When false, clipRect takes the whole target instead of `clip`.
    bool clipped = false; // memory contexts clip to their bitmap
    int scale = 1;        // a memory context: the scale of the context it is compatible with
    // Each slot holds one of its object's selections, taken and given back only through select.
    GdiObject* bitmap = nullptr;
    GdiObject* brush = nullptr;
    GdiObject* font = nullptr;
    COLORREF textColour = 0;
    // With OPAQUE below: the starting colour and mode until SetBkColor or SetBkMode change them.
    COLORREF backgroundColour = 0xFFFFFF;
    int backgroundMode = OPAQUE;
};

HandleTable<DeviceContext>& contexts() {
    // Kept for the process's life, so that a context let go while statics are destroyed (the
    // application object outlives main) is still found by its handle.
    static auto* const all = new HandleTable<DeviceContext>(HandleKind::DeviceContext);
    return *all;
}

DeviceContext* contextOf(HDC handle) {
    return contexts().find(handle);
}

// Only window contexts change here. When `resolve` finds nothing, the null target makes drawingOn
// fall back to its scratch surface and the empty clip stops any drawing.
void refresh(DeviceContext& dc) {
    if (!dc.resolve)
        return;
    const std::optional<SurfaceTarget> found = dc.resolve();
    if (found) {
        dc.target = found->surface;
        dc.origin = found->origin;
        dc.clip = found->clip;
        dc.seeThrough = found->seeThrough;
    } else {
        // The window is gone: its picture may be too. Draw nothing, and on nothing of it.
        dc.target = nullptr;
        dc.origin = POINT{0, 0};
        dc.clip = RECT{0, 0, 0, 0};
    }
}

// A memory context reads its bitmap's twin at scale 2 or more when there is one, else the bitmap's
// own surface. A memory context always has a bitmap while it is registered: it starts with the
// stock bitmap, and SelectObject only swaps in another one.
cairo_surface_t* targetOf(const DeviceContext& dc) {
    if (!dc.memory)
        return dc.target;
    return dc.scale >= 2 && dc.bitmap->twin ? dc.bitmap->twin : dc.bitmap->surface;
}

// An unclipped context covers its whole target in drawing units, which are pixels divided by the
// scale: a 200 by 100 pixel twin at scale 2 gives {0, 0, 100, 50}.
RECT clipRect(const DeviceContext& dc) {
    if (dc.clipped)
        return dc.clip;
    cairo_surface_t* s = targetOf(dc);
    if (!s)
        return RECT{0, 0, 0, 0};
    return RECT{0, 0, cairo_image_surface_get_width(s) / scaleOf(s),
                cairo_image_surface_get_height(s) / scaleOf(s)};
}

// A cairo context on the target, in the device context's coordinates, clipped.
cairo_t* drawingOn(DeviceContext& dc) {
    // Refreshed first so that the target, origin and clip below belong to the window as it is now.
    refresh(dc);
    const RECT clip = clipRect(dc);
    // `drawn` hears of the area before anything is drawn, and never of an empty one, so a window
    // that is gone reports nothing.
    if (dc.drawn && !isEmpty(clip))
        dc.drawn(clip);
    // A window context that found nothing draws on a scratch surface, clipped to nothing.
    static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(targetOf(dc) ? targetOf(dc) : scratch);
    // The clip is applied before the translation, so it is not moved by the origin. With origin
    // (10, 20) and clip {10, 20, 110, 70}, drawing at (0, 0) lands on surface point (10, 20),
    // inside the clip.
    cairo_rectangle(cr, clip.left, clip.top, width(clip), height(clip));
    cairo_clip(cr);
    cairo_translate(cr, dc.origin.x, dc.origin.y);
    return cr;
}

// Gives back the old object's selection before taking one for the new; either may be null, and
// selecting the object already held leaves its count as it was.
void select(GdiObject*& slot, GdiObject* object) {
    if (slot)
        --slot->selections;
    slot = object;
    if (slot)
        ++slot->selections;
}

HDC registerContext(DeviceContext* dc) {
    dc->handle = static_cast<HDC>(contexts().add(dc));
    return dc->handle;
}

} // namespace

// Marked clipped so that the caller's clip, not the surface's size, bounds the drawing. The
// context has no `resolve`, so its target never changes.
HDC createSurfaceDC(cairo_surface_t* surface, int originX, int originY, const RECT& clip) {
    auto* dc = new DeviceContext;
    dc->target = surface;
    dc->origin = POINT{originX, originY};
    dc->clip = clip;
    dc->clipped = true;
    return registerContext(dc);
}

// Resolved once here, so a context made for a window that is gone starts with a null target and an
// empty clip.
HDC createWindowDC(std::function<std::optional<SurfaceTarget>()> resolve,
                   std::function<void(const RECT&)> drawn) {
    auto* dc = new DeviceContext;
    dc->target = nullptr;
    dc->clipped = true;
    dc->resolve = std::move(resolve);
    dc->drawn = std::move(drawn);
    refresh(*dc);
    return registerContext(dc);
}

// Whoever asks for a window context's surface may draw on it: that counts as drawing.
cairo_surface_t* surfaceOf(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    if (!dc)
        return nullptr;
    refresh(*dc);
    // Tells `drawn` of the whole clip, since the caller may draw anywhere in it; an unknown handle
    // returns null before this.
    if (dc->drawn && !isEmpty(clipRect(*dc)))
        dc->drawn(clipRect(*dc));
    return targetOf(*dc);
}

POINT originOf(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    // Refreshed so the origin matches the window's present place; an unknown handle gives (0, 0).
    if (dc)
        refresh(*dc);
    return dc ? dc->origin : POINT{0, 0};
}

RECT clipOf(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    // An unknown handle gives an empty clip.
    if (dc)
        refresh(*dc);
    return dc ? clipRect(*dc) : RECT{0, 0, 0, 0};
}

COLORREF textColourOf(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    return dc ? dc->textColour : 0;
}

int backgroundModeOf(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    return dc ? dc->backgroundMode : OPAQUE;
}

HFONT fontOf(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    // Null when no font is selected; Text.cpp then describes the default 12-pixel face.
    return dc && dc->font ? static_cast<HFONT>(dc->font->handle) : nullptr;
}

namespace {

// The caller's pixels are width by height 32-bit values with no padding, while cairo's rows are
// `stride` bytes apart, so each row is copied on its own.
cairo_surface_t* surfaceWith(int width, int height, const std::uint32_t* pixels, int scale) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(data + y * stride, pixels + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    // Tells cairo its data changed outside of cairo, before the surface is used.
    cairo_surface_mark_dirty(surface);
    cairo_surface_set_device_scale(surface, scale, scale);
    return surface;
}

} // namespace

// A twin that fails to be made is left null and the bitmap is still made, so drawing at scale 2
// then uses the plain surface. twinPixels must hold 2 * width by 2 * height values.
HBITMAP createBitmap(int width, int height, const std::uint32_t* pixels,
                     const std::uint32_t* twinPixels) {
    if (width <= 0 || height <= 0 || !pixels)
        return nullptr;
    cairo_surface_t* surface = surfaceWith(width, height, pixels, 1);
    if (!surface)
        return nullptr;
    auto* bitmap = new GdiObject(ObjectKind::Bitmap);
    bitmap->surface = surface;
    if (twinPixels)
        bitmap->twin = surfaceWith(width * 2, height * 2, twinPixels, 2);
    return registerObject(bitmap);
}

// A null surface counts as 1; any scale of 2 or more gives 2 (3 gives 2) and anything under 2
// gives 1 (1.5 gives 1).
int scaleOf(cairo_surface_t* surface) {
    double x = 1, y = 1;
    if (surface)
        cairo_surface_get_device_scale(surface, &x, &y);
    return x >= 2 ? 2 : 1;
}

std::size_t liveObjects() {
    // Stock objects are left out of the count; every context still registered is counted.
    return liveObjectCount() + contexts().size();
}

} // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC compatible) {
    auto* dc = new DeviceContext;
    dc->memory = true;
    // It draws at the scale of the context it is made for: a window's on a dense screen draws
    // its bitmaps' twins, and the bitmaps made for it have the pixels for that scale.
    if (DeviceContext* other = contextOf(compatible)) {
        refresh(*other);
        // A memory context passes its own scale on; a window or surface context gives its target's
        // scale, which is 1 when a window finds nothing. An unknown or null handle leaves the
        // scale at 1.
        dc->scale = other->memory ? other->scale : scaleOf(other->target);
    }
    // Starting with the 1 x 1 stock bitmap keeps targetOf from ever meeting a null bitmap.
    select(dc->bitmap, stockBitmap());
    return registerContext(dc);
}

BOOL DeleteDC(HDC handle) {
    DeviceContext* dc = contextOf(handle);
    if (!dc)
        return FALSE;
    // Selections are given back first, so the objects can be deleted afterwards; the stock
    // bitmap's count drops too.
    select(dc->bitmap, nullptr);
    select(dc->brush, nullptr);
    select(dc->font, nullptr);
    contexts().remove(dc->handle);
    delete dc;
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC compatible, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    // As many pixels per unit as the context draws with.
    int scale = 1;
    // Made for a context of scale 2, a 100 by 50 bitmap gets a 200 by 100 pixel surface at device
    // scale 2, which GetObjectW reports as 100 by 50. It has no twin, since its own surface is
    // already at that scale.
    if (DeviceContext* dc = contextOf(compatible)) {
        refresh(*dc);
        scale = dc->memory ? dc->scale : scaleOf(dc->target);
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_set_device_scale(surface, scale, scale);
    // A new image surface is all zero: fully transparent.
    auto* bitmap = new GdiObject(ObjectKind::Bitmap);
    bitmap->surface = surface;
    return registerObject(bitmap);
}

// Returns the handle of the object replaced, which is the stock bitmap on a memory context's first
// bitmap, and null for its first brush or font. A bitmap offered to a context that is not a memory
// context is refused with null.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
    DeviceContext* dc = contextOf(handle);
    GdiObject* object = objectOf(objectHandle);
    if (!dc || !object)
        return nullptr;
    GdiObject* previous = nullptr;
    switch (object->kind) {
    case ObjectKind::Bitmap:
        if (!dc->memory)
            return nullptr;
        previous = dc->bitmap;
        select(dc->bitmap, object);
        break;
    case ObjectKind::Brush:
        previous = dc->brush;
        select(dc->brush, object);
        break;
    case ObjectKind::Font:
        previous = dc->font;
        select(dc->font, object);
        break;
    }
    return previous ? previous->handle : nullptr;
}

// Only SRCCOPY with positive sizes is done. The source is refreshed here, while drawingOn
// refreshes the destination.
BOOL StretchBlt(HDC destHandle, int x, int y, int w, int h, HDC sourceHandle, int sx, int sy,
                int sw, int sh, DWORD rop) {
    DeviceContext* dest = contextOf(destHandle);
    DeviceContext* source = contextOf(sourceHandle);
    if (!dest || !source || rop != SRCCOPY || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return FALSE;
    refresh(*source);
    if (!targetOf(*source))
        return FALSE;
    cairo_t* cr = drawingOn(*dest);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // The scale makes sw by sh source units cover w by h: with w 200 and sw 100 each source unit
    // covers two. The source's offset adds its origin, so the source's point (sx, sy), in its own
    // coordinates, lands on (x, y).
    cairo_scale(cr, static_cast<double>(w) / sw, static_cast<double>(h) / sh);
    cairo_set_source_surface(cr, targetOf(*source), -(sx + source->origin.x),
                             -(sy + source->origin.y));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // SOURCE replaces the destination pixels, alpha included, within the rectangle instead of
    // blending over them; the nearest filter keeps scaled pixels sharp.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, DWORD rop) {
    return StretchBlt(dest, x, y, w, h, source, sx, sy, w, h, rop);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = contextOf(handle);
    COLORREF colour = 0;
    if (!dc || !rect)
        return 0;
    if (!brushColour(brush, colour))
        return objectOf(brush) ? 1 : 0; // the null brush paints nothing
    cairo_t* cr = drawingOn(*dc);
    // Only the low 24 bits are compared: with a key of 0xFF00FF a brush of 0xFF00FF clears the
    // pixels to transparent, whatever the source colour set below.
    const bool seeThrough = dc->seeThrough && (*dc->seeThrough & 0xFFFFFF) == (colour & 0xFFFFFF);
    cairo_set_operator(cr, seeThrough ? CAIRO_OPERATOR_CLEAR : CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetBValue(colour) / 255.0);
    cairo_rectangle(cr, rect->left, rect->top, platform::width(*rect), platform::height(*rect));
    cairo_fill(cr);
    cairo_destroy(cr);
    return 1;
}

int SetBkMode(HDC handle, int mode) {
    DeviceContext* dc = contextOf(handle);
    // Any other mode, or an unknown handle, returns 0 and keeps the mode as it was.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DeviceContext* dc = contextOf(handle);
    // An unknown handle gives 0xFFFFFFFF and nothing changes; SetBkColor does the same.
    if (!dc)
        return 0xFFFFFFFF;
    const COLORREF previous = dc->textColour;
    dc->textColour = colour;
    return previous;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DeviceContext* dc = contextOf(handle);
    if (!dc)
        return 0xFFFFFFFF;
    const COLORREF previous = dc->backgroundColour;
    dc->backgroundColour = colour;
    return previous;
}
