#pragma once

// What the GTK presenter keeps for each of the model's top-level windows, shared by its files.

#include "AskedPlace.h"
#include "TopLevelWidget.h"
#include "WindowShape.h"

#include "platform/base/Geometry.h"
#include "platform/gdi/Handles.h"

#include <cstdint>
#include <gtk/gtk.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {

// A model window as GTK shows it. The widget is made when the window first shows.
struct Presented {
    TopLevelWidget widget;
    RECT rect{0, 0, 0, 0};
    std::u16string title;
    HICON__* icon = nullptr;
    HWND above = nullptr; // the model's window right above it
    WindowShape shape;
    bool composited = true;
    AskedPlace place;
    bool iconified = false;
    bool gone = false; // its X window was destroyed from outside
    // Native child widgets (the web view): their layer, the layer above it where the model's
    // windows that lie above a native control are drawn again, one drawing area each.
    GtkWidget* nativeLayer = nullptr;
    GtkWidget* aboveLayer = nullptr;
    std::vector<HWND> natives;
    std::map<HWND, GtkWidget*> aboveAreas;
};

// The windows presented, and one of them (null when it is not).
std::map<HWND, Presented>& presented();
Presented* find(HWND window);

// Works the window's shape out again from its picture (over the damaged area when the rest is
// current) and gives it to the window; false when the entry went while the picture was read.
bool reshape(HWND window, Presented& entryBefore, const RECT* damaged);

// Pointer input over a window's widgets, for the model.
gboolean onButton(GtkWidget*, GdkEventButton* event, gpointer);
gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer);

// Brings the drawing areas of the model's windows above native controls in line with the model;
// those over the damaged area (all of them without one) are drawn again.
void refreshAbove(HWND top, Presented& p, const RECT* damaged = nullptr);

} // namespace platform::gtk
