/*
 * Wraps a PNG read from a COM stream as an Image and hands out cairo surfaces over its decoded
 * pixels. The constructor reads the whole stream, decodes it into m_pixels and records the outcome
 * in m_lastStatus and m_decoded. ImageSurface::of decodes the high-resolution twin at most once
 * and creates each surface on first use. It keeps each surface in the image beside the pixels it
 * points into.
 */
#include "platform/gdiplus/Image.h"
#include "ImageSurface.h"

#include "PngDecoder.h"
#include "platform/gdiplus/Startup.h"
#include "platform/kernel/Resources.h"

#include <cairo.h>
#include <vector>

namespace Gdiplus {

namespace {

// Everything the stream holds from its current position on.
bool readAll(IStream* stream, std::vector<unsigned char>& bytes) {
    // Reads in 64 KiB chunks; a shorter read, zero bytes included, is taken as the end, so an
    // empty stream gives an empty vector and true.
    unsigned char chunk[64 * 1024];
    while (true) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(chunk, sizeof chunk, &read);
        if (FAILED(hr))
            return false;
        bytes.insert(bytes.end(), chunk, chunk + read);
        if (read < sizeof chunk)
            return true;
    }
}

} // namespace

Image::Image(IStream* stream, BOOL /*useEmbeddedColorManagement*/) {
    if (!platform::gdiplus::started()) {
        m_lastStatus = GdiplusNotInitialized;
        return;
    }
    if (!stream) {
        m_lastStatus = InvalidParameter;
        return;
    }
    m_stream = platform::ole::ComPtr<IStream>(stream);
    std::vector<unsigned char> bytes;
    if (!readAll(stream, bytes)) {
        m_lastStatus = Win32Error;
        return;
    }
    m_lastStatus = platform::gdiplus::decodePng(bytes.data(), bytes.size(), m_pixels);
    m_decoded = m_lastStatus == Ok;
    // The twin is looked up in the same bytes but kept only when the main picture decoded; its own
    // decoding waits for ImageSurface::of.
    if (const auto twin = platform::highResolutionTwin(bytes.data(), bytes.size());
        m_decoded && twin) {
        m_twinBytes = twin->data();
        m_twinSize = twin->size();
    }
}

Image::~Image() {
    // The surfaces over the pixels go before them.
    m_surface.reset();
    m_twinSurface.reset();
}

// Reporting clears the status, so a second call returns Ok unless another call failed in between.
Status Image::GetLastStatus() const {
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

UINT Image::GetWidth() {
    if (!m_decoded) {
        m_lastStatus = InvalidParameter;
        return 0;
    }
    return static_cast<UINT>(m_pixels.width);
}

UINT Image::GetHeight() {
    if (!m_decoded) {
        m_lastStatus = InvalidParameter;
        return 0;
    }
    return static_cast<UINT>(m_pixels.height);
}

} // namespace Gdiplus

namespace platform::gdiplus {

namespace {

cairo_surface_t* surfaceOver(PixelBuffer& pixels, std::shared_ptr<void>& kept, int scale) {
    if (!kept) {
        // The surface points straight into the packed buffer, four bytes per pixel, so if cairo
        // wants another stride no surface is made.
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels.width);
        if (stride != pixels.width * 4)
            return nullptr;
        auto* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.pixels.data()), CAIRO_FORMAT_ARGB32,
            pixels.width, pixels.height, stride);
        cairo_surface_set_device_scale(surface, scale, scale);
        kept.reset(surface,
                   [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); });
    }
    return static_cast<cairo_surface_t*>(kept.get());
}

} // namespace

cairo_surface_t* ImageSurface::of(Gdiplus::Image& image, int targetScale) {
    if (!image.m_decoded)
        return nullptr;
    // m_twinTried stops a second attempt even after a failed one. A 100 by 50 picture needs a twin
    // of exactly 200 by 100; any other size or a decoding failure empties m_twinPixels, and the
    // scale 1 pixels are used. With device scale 2, the twin then draws at the picture's size.
    if (targetScale >= 2 && image.m_twinBytes && !image.m_twinTried) {
        // The twin counts only when it is exactly twice the picture each way.
        image.m_twinTried = true;
        if (decodePng(image.m_twinBytes, image.m_twinSize, image.m_twinPixels) != Gdiplus::Ok ||
            image.m_twinPixels.width != image.m_pixels.width * 2 ||
            image.m_twinPixels.height != image.m_pixels.height * 2)
            image.m_twinPixels = {};
    }
    if (targetScale >= 2 && !image.m_twinPixels.pixels.empty())
        return surfaceOver(image.m_twinPixels, image.m_twinSurface, 2);
    return surfaceOver(image.m_pixels, image.m_surface, 1);
}

} // namespace platform::gdiplus
