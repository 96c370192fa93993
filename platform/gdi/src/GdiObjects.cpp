/*
 * Keeps every drawing object in one process-wide handle table: registerObject adds one and gives
 * its handle, objectOf finds it again and unregisterObject removes it. The stock objects, the 1 x
 * 1 bitmap memory contexts start with and the null brush, are each made once on first use and
 * marked stock, so DeleteObject refuses them and liveObjectCount leaves them out. Brushes are made
 * here and fonts in Text.cpp; the surfaces of bitmaps are freed by the GdiObject destructor when
 * DeleteObject deletes one. DeleteObject also refuses any object a context still has selected.
 */
#include "GdiObjects.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/Surfaces.h"

namespace platform::gdi {

namespace {

HandleTable<GdiObject>& objects() {
    // Kept for the process's life, so that objects a program keeps to the end (stock objects, a
    // brush made once) stay reachable through it, as they were through their handles.
    static auto* const all = new HandleTable<GdiObject>(HandleKind::DrawingObject);
    return *all;
}

// Marked stock before it is registered, so it is never counted or deleted.
GdiObject* makeStock(GdiObject* object) {
    object->stock = true;
    registerObject(object);
    return object;
}

} // namespace

// Null for a handle never registered or already unregistered.
GdiObject* objectOf(HGDIOBJ handle) {
    return objects().find(handle);
}

HGDIOBJ registerObject(GdiObject* object) {
    object->handle = static_cast<HGDIOBJ>(objects().add(object));
    return object->handle;
}

// Clears the handle so the object no longer claims one the table has let go.
void unregisterObject(GdiObject* object) {
    objects().remove(object->handle);
    object->handle = nullptr;
}

std::size_t liveObjectCount() {
    std::size_t count = 0;
    objects().forEach([&count](const GdiObject* object) { count += object->stock ? 0 : 1; });
    return count;
}

GdiObject* stockBitmap() {
    // The static makes the lambda run only on the first call; every later call returns the same
    // object.
    static GdiObject* bitmap = [] {
        auto* object = new GdiObject(ObjectKind::Bitmap);
        object->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        return makeStock(object);
    }();
    return bitmap;
}

// Gives the plain surface only, never the high-resolution twin.
cairo_surface_t* bitmapSurface(HGDIOBJ handle) {
    GdiObject* object = objectOf(handle);
    return object && object->kind == ObjectKind::Bitmap ? object->surface : nullptr;
}

bool brushColour(HBRUSH handle, COLORREF& colour) {
    GdiObject* object = objectOf(handle);
    // The null brush, and any handle that is not a brush, give false and leave `colour` as it was.
    if (!object || object->kind != ObjectKind::Brush || object->nullBrush)
        return false;
    colour = object->colour;
    return true;
}

} // namespace platform::gdi

using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;

HGDIOBJ GetStockObject(int which) {
    // Only the null brush is offered; any other stock object gives null.
    if (which != NULL_BRUSH)
        return nullptr;
    static GdiObject* nullBrush = [] {
        auto* brush = new GdiObject(ObjectKind::Brush);
        brush->nullBrush = true;
        brush->stock = true;
        platform::gdi::registerObject(brush);
        return brush;
    }();
    return nullBrush->handle;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto* brush = new GdiObject(ObjectKind::Brush);
    // The top byte is dropped, so 0x12FF0000 is stored as 0xFF0000.
    brush->colour = colour & 0x00FFFFFF;
    return platform::gdi::registerObject(brush);
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* object = platform::gdi::objectOf(handle);
    // Stock objects stay; an object still selected into a context is not deleted.
    if (!object || object->stock || object->selections > 0)
        return FALSE;
    platform::gdi::unregisterObject(object);
    delete object;
    return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, void* out) {
    GdiObject* object = platform::gdi::objectOf(handle);
    // Fonts answer with the LOGFONTW they were made from; a null `out` asks only for the size
    // needed, and a smaller buffer gets 0.
    if (object && object->kind == ObjectKind::Font) {
        // A font tells what it was made from.
        if (!out)
            return sizeof(LOGFONTW);
        if (size < static_cast<int>(sizeof(LOGFONTW)))
            return 0;
        *static_cast<LOGFONTW*>(out) = object->logFont;
        return sizeof(LOGFONTW);
    }
    // Brushes and unknown handles give 0.
    if (!object || object->kind != ObjectKind::Bitmap)
        return 0;
    if (!out)
        return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    auto* bitmap = static_cast<BITMAP*>(out);
    bitmap->bmType = 0;
    // In the bitmap's own units, whatever pixels stand behind each of them.
    bitmap->bmWidth =
        cairo_image_surface_get_width(object->surface) / platform::gdi::scaleOf(object->surface);
    // Pixel sizes divided by the scale: a 200 by 100 pixel surface at scale 2 reports 100 by 50,
    // while bmWidthBytes stays the stride of the pixel rows.
    bitmap->bmHeight =
        cairo_image_surface_get_height(object->surface) / platform::gdi::scaleOf(object->surface);
    bitmap->bmWidthBytes = cairo_image_surface_get_stride(object->surface);
    bitmap->bmPlanes = 1;
    bitmap->bmBitsPixel = 32;
    bitmap->bmBits = nullptr;
    return sizeof(BITMAP);
}
