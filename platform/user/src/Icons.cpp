/*
 * Loads icons and bitmaps from resources into cairo image surfaces, and draws icons. Icons live in
 * a handle table. LoadIconW decodes the first 32-bit image of an icon-group resource, plus an
 * optional twin at double width, and registers both under a new handle that DestroyIcon removes
 * and frees. decodeDib reads little-endian DIB pixels into premultiplied ARGB values, which is the
 * layout cairo's ARGB32 surfaces use. DrawIcon paints an icon scaled to the system icon size
 * within the DC's clip, and LoadBitmapW passes decoded pixels, plus a twin of exactly twice the
 * size, to the GDI bitmap factory.
 */
#include "platform/user/Icons.h"
#include "platform/user/Presentation.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Surfaces.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Windows.h"

#include <cstring>
#include <vector>

namespace platform::user {

namespace {

struct Icon {
    CairoSurface surface;
    CairoSurface twin; // the picture at twice the size, when the icon has a twin
};

HandleTable<Icon>& icons() {
    // Kept for the process's life, so that an icon let go while statics are destroyed (the
    // application object outlives main) is still found by its handle.
    static auto* const all = new HandleTable<Icon>(HandleKind::Icon);
    return *all;
}

Icon* iconOf(HICON handle) {
    return icons().find(handle);
}

std::uint32_t read32(const unsigned char* p) {
    // The value is read little-endian. The top byte is widened before its shift, so it never lands
    // in the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t premultiplied(std::uint32_t b, std::uint32_t g, std::uint32_t r, std::uint32_t a) {
    // Each channel is rounded to the nearest value. A channel of 200 at alpha 128 gives (25600 +
    // 127) / 255 = 100.
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

// Decodes a bottom-up device-independent bitmap of 24 or 32 bits (header first) into
// premultiplied pixels; `alpha` says whether a 32-bit one carries alpha.
bool decodeDib(const unsigned char* dib, std::size_t size, int heightDivisor, bool alpha,
               int& width, int& height, std::vector<std::uint32_t>& pixels) {
    // The 40-byte minimum covers the fields read below, and the header's own size field gives
    // where the pixels start.
    if (size < 40 || read32(dib) < 40)
        return false;
    const std::uint32_t header = read32(dib);
    width = static_cast<std::int32_t>(read32(dib + 4));
    // Icon images pass 2 because their recorded height counts colour and mask rows together, while
    // bitmaps pass 1. A negative (top-down) height ends up refused by the check below.
    height = static_cast<std::int32_t>(read32(dib + 8)) / heightDivisor;
    const int bits = read16(dib + 14);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || (bits != 24 && bits != 32))
        return false;
    // Rows are padded to a multiple of 4 bytes. A 3-pixel 24-bit row holds 9 bytes and is stored
    // in 12.
    const std::size_t rowBytes =
        ((static_cast<std::size_t>(width) * bits / 8) + 3) & ~std::size_t{3};
    // The whole pixel area must fit within size before any row is read.
    if (header + rowBytes * height > size)
        return false;
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row height-1-y.
        const unsigned char* row = dib + header + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + x * (bits / 8);
            // At 24 bits, or when alpha is not wanted, every pixel is opaque.
            const std::uint32_t a = bits == 32 && alpha ? p[3] : 255;
            pixels[static_cast<std::size_t>(y) * width + x] = premultiplied(p[0], p[1], p[2], a);
        }
    }
    return true;
}

const unsigned char* resourceBytes(HINSTANCE instance, LPCWSTR name, LPCWSTR type,
                                   std::size_t& size) {
    HRSRC resource = FindResourceW(instance, name, type);
    if (!resource)
        return nullptr;
    size = SizeofResource(instance, resource);
    return static_cast<const unsigned char*>(LockResource(LoadResource(instance, resource)));
}

} // namespace

cairo_surface_t* iconSurface(HICON handle) {
    Icon* icon = iconOf(handle);
    return icon ? icon->surface.get() : nullptr;
}

cairo_surface_t* iconTwinSurface(HICON handle) {
    Icon* icon = iconOf(handle);
    return icon ? icon->twin.get() : nullptr;
}

} // namespace platform::user

using namespace platform::user;

namespace {

// The first 32-bit image of an icon file, as a surface; null when there is none.
platform::CairoSurface firstImageOf(const unsigned char* file, std::size_t size) {
    // The file must declare type 1 in its header. Entries of 16 bytes follow the 6-byte header.
    if (!file || size < 6 || read16(file + 2) != 1)
        return platform::CairoSurface();
    const int count = read16(file + 4);
    // The loop also stops at the first entry that would run past the data.
    for (int i = 0; i < count && 6 + (i + 1) * 16 <= static_cast<int>(size); ++i) {
        const unsigned char* entry = file + 6 + i * 16;
        const std::uint32_t bytes = read32(entry + 8), offset = read32(entry + 12);
        // Entries that are not 32-bit, or whose image does not fit in the data, are skipped. The
        // check compares bytes with size minus offset, so no sum can overflow.
        if (read16(entry + 6) != 32 || offset > size || bytes > size - offset)
            continue;
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        if (!decodeDib(file + offset, bytes, 2, true, width, height, pixels))
            continue;
        platform::CairoSurface surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        auto* data = cairo_image_surface_get_data(surface.get());
        // Pixels are copied row by row, since cairo's stride may be wider than width times 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(data + y * cairo_image_surface_get_stride(surface.get()),
                        &pixels[static_cast<std::size_t>(y) * width],
                        static_cast<std::size_t>(width) * 4);
        cairo_surface_mark_dirty(surface.get());
        return surface;
    }
    return platform::CairoSurface();
}

} // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    std::size_t size = 0;
    const unsigned char* file = resourceBytes(instance, name, RT_GROUP_ICON, size);
    platform::CairoSurface surface = firstImageOf(file, size);
    if (!surface)
        return nullptr;
    platform::CairoSurface twin;
    // The twin is kept only if it decodes and is exactly twice as wide as the main image.
    if (const auto found = platform::highResolutionTwin(file, size))
        twin = firstImageOf(found->data(), found->size());
    if (twin && cairo_image_surface_get_width(twin.get()) !=
                    2 * cairo_image_surface_get_width(surface.get()))
        twin.reset();
    // The table holds the raw pointer, and DestroyIcon deletes it.
    auto* icon = new Icon{std::move(surface), std::move(twin)};
    return static_cast<HICON>(icons().add(icon));
}

BOOL DestroyIcon(HICON handle) {
    Icon* icon = iconOf(handle);
    if (!icon)
        return FALSE;
    // The handle is removed from the table before the icon is freed, so the handle no longer finds
    // it.
    icons().remove(handle);
    delete icon;
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle) {
    Icon* icon = iconOf(handle);
    cairo_surface_t* target = platform::gdi::surfaceOf(dc);
    if (!icon || !target)
        return FALSE;
    const RECT clip = platform::gdi::clipOf(dc);
    const POINT origin = platform::gdi::originOf(dc);
    // The icon is drawn at SM_CXICON on both axes whatever its image size. A 32-pixel image with a
    // 48 metric is scaled by 1.5.
    const double side = GetSystemMetrics(SM_CXICON);
    platform::CairoContext context(cairo_create(target));
    cairo_t* cr = context.get();
    // Drawing is limited to the DC's clip and shifted by its origin, so x and y are in the DC's
    // own coordinates.
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_translate(cr, origin.x + x, origin.y + y);
    cairo_scale(cr, side / cairo_image_surface_get_width(icon->surface.get()),
                side / cairo_image_surface_get_height(icon->surface.get()));
    cairo_set_source_surface(cr, icon->surface.get(), 0, 0);
    cairo_paint(cr);
    return TRUE;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    std::size_t size = 0;
    const unsigned char* dib = resourceBytes(instance, name, RT_BITMAP, size);
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Bitmaps are decoded without alpha, so any fourth byte is ignored and the bitmap is opaque.
    if (!dib || !decodeDib(dib, size, 1, false, width, height, pixels))
        return nullptr;
    // With the picture's high-resolution twin, for contexts that draw at scale 2.
    int twinWidth = 0, twinHeight = 0;
    std::vector<std::uint32_t> twinPixels;
    const auto twin = platform::highResolutionTwin(dib, size);
    // A twin that fails to decode or is not exactly twice the size on both axes is dropped, and
    // the bitmap gets no twin.
    const bool twinned =
        twin &&
        decodeDib(twin->data(), twin->size(), 1, false, twinWidth, twinHeight, twinPixels) &&
        twinWidth == width * 2 && twinHeight == height * 2;
    return platform::gdi::createBitmap(width, height, pixels.data(),
                                       twinned ? twinPixels.data() : nullptr);
}
