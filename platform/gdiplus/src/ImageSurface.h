#pragma once

#include "platform/gdiplus/Image.h"

#include <cairo.h>

namespace platform::gdiplus {

// The image's pixels as a cairo surface, made on first use and kept with the image, in the
// image's units; for a target of scale 2, its high-resolution twin's pixels when it has one. Null
// when the image did not decode.
class ImageSurface {
public:
    static cairo_surface_t* of(Gdiplus::Image& image, int targetScale = 1);
};

} // namespace platform::gdiplus
