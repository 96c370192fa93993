#pragma once

// What the web engine module (loaded when the first browser control is made) is given by the
// GTK backend: where in the GtkWindow presenting a top-level window of the model native widgets
// go, where a control window lies in it, a way to set the window's shape again once a widget
// with a window of its own was added to it, the news that the page shows, and the thread's wait.
// Plain function pointers: the module has no copy of the model of its own.

#include "platform/base/Geometry.h"

struct _GtkWidget;

namespace platform::gtk {

struct WebHost {
    // The layer (a GtkFixed) of native widgets in the window that holds the control window, made
    // on first use below a layer where the model's windows above the control are drawn; null
    // while the window has not shown yet. The control is known as native from then on.
    _GtkWidget* (*nativeLayer)(HWND control);
    // The control window's rectangle in its top-level window, and whether it shows.
    bool (*placeOf)(HWND control, RECT* rect, bool* shown);
    void (*shapeAgain)(HWND control);
    // The page shows now where it did not: the keyboard may go to it.
    void (*pageShown)(HWND control);
    // One turn of the thread's wait, while the engine waits for an answer of the page.
    void (*waitForPage)();
};

// The module's entry point, by this name.
using MakeWebEngine = void* (*)(const WebHost* host, void* client, HWND control);
inline constexpr const char* kMakeWebEngine = "tarnwick_make_web_engine";

} // namespace platform::gtk
