#pragma once

// What a backend that presents the model (and a test that looks at pixels) reads of it. Not for
// the application: these name cairo types.

#include "platform/user/WinUser.h"

#include <cairo.h>
#include <cstdint>

namespace platform::user {

// Every visible top-level window, bottom to top, over the background.
cairo_surface_t* composeScreen();
// The top-level window's picture as it shows (premultiplied, layering applied), brought up to
// date; owned by the window, valid until the window changes. Null for an unknown window.
cairo_surface_t* windowSurface(HWND window);
// The serial of that picture: it rises with every change.
std::uint64_t pictureSerial(HWND window);
// The icon's picture; null for an unknown icon.
cairo_surface_t* iconSurface(HICON icon);
// The icon's picture at twice its size (for dense screens and large taskbars), null without one.
cairo_surface_t* iconTwinSurface(HICON icon);

} // namespace platform::user
