#pragma once

// What the web engine module (loaded when the first browser control is made) is given by the
// GTK backend: the GtkWindow presenting a top-level window of the model, where a control window
// lies in it, and a way to set the window's shape again once a widget with a window of its own
// was added to it. Plain function pointers: the module has no copy of the model of its own.

#include "platform/base/Geometry.h"

struct _GtkWidget;

namespace platform::gtk {

struct WebHost {
    // The GtkWindow of the top-level window that holds the control window (null while none).
    _GtkWidget* (*topLevelWidget)(HWND control);
    // The control window's rectangle in its top-level window, and whether it shows.
    bool (*placeOf)(HWND control, RECT* rect, bool* shown);
    void (*shapeAgain)(HWND control);
};

// The module's entry point, by this name.
using MakeWebEngine = void* (*)(const WebHost* host, void* client, HWND control);
inline constexpr const char* kMakeWebEngine = "tarnwick_make_web_engine";

} // namespace platform::gtk
