#pragma once

#include "platform/gdiplus/Image.h"

#include <cairo.h>

namespace platform::gdiplus {

// The image's pixels as a cairo surface, made on first use and kept with the image; null when the
// image did not decode.
class ImageSurface {
public:
    static cairo_surface_t* of(Gdiplus::Image& image);
};

} // namespace platform::gdiplus
