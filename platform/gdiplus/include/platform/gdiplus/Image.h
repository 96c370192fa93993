#pragma once

#include "platform/gdiplus/PixelBuffer.h"
#include "platform/gdiplus/Status.h"
#include "platform/ole/ComPtr.h"
#include "platform/ole/Stream.h"

#include <cstddef>
#include <memory>

namespace platform::gdiplus {
class ImageSurface;
}

namespace Gdiplus {

// An image decoded from a stream of PNG bytes. It keeps a reference to the stream for as long as
// it lives (so a stream that owns its memory gives it back when the image is deleted). The
// status of its last operation is kept until GetLastStatus reads it. When the bytes are those of
// a picture of the program that has a high-resolution twin (platform/kernel/Resources.h), the
// twin is decoded too, and drawing on a surface of scale 2 draws from it.
class Image {
public:
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The status of the last operation; reading it resets it to Ok.
    Status GetLastStatus() const;
    // 0 (with the status InvalidParameter) when the image did not decode.
    UINT GetWidth();
    UINT GetHeight();

    // The decoded pixels, null when the image did not decode.
    const platform::gdiplus::PixelBuffer* pixels() const { return m_decoded ? &m_pixels : nullptr; }

private:
    // Drawing reads the pixels through a surface kept with the image (platform::gdiplus).
    friend class platform::gdiplus::ImageSurface;

    platform::ole::ComPtr<IStream> m_stream;
    platform::gdiplus::PixelBuffer m_pixels;
    bool m_decoded = false;
    std::shared_ptr<void> m_surface;
    // The twin's bytes (in the program's resources), decoded the first time the image is drawn at
    // scale 2: never on a screen that does not need it.
    const unsigned char* m_twinBytes = nullptr;
    std::size_t m_twinSize = 0;
    bool m_twinTried = false;
    platform::gdiplus::PixelBuffer m_twinPixels; // empty without a usable twin
    std::shared_ptr<void> m_twinSurface;
    mutable Status m_lastStatus = Ok;
};

} // namespace Gdiplus
