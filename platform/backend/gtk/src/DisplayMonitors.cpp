// The display's monitors for the model: their places, their work areas (the desktop's panels
// left out, as the window manager announces them) and the primary one; told again whenever a
// monitor is added, removed, or changes its place or work area.

#include "GtkWindows.h"

#include "platform/user/Screen.h"

#include <gtk/gtk.h>
#include <vector>

namespace platform::gtk {

namespace {

RECT rectOf(const GdkRectangle& r) {
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

void tellMonitors();

void watchMonitor(GdkMonitor* monitor) {
    // Connected once per monitor object: GDK keeps it until it is removed.
    if (g_object_get_data(G_OBJECT(monitor), "tarnwick-watched"))
        return;
    g_object_set_data(G_OBJECT(monitor), "tarnwick-watched", GINT_TO_POINTER(1));
    for (const char* property : {"notify::geometry", "notify::workarea"})
        g_signal_connect(monitor, property,
                         G_CALLBACK(+[](GdkMonitor*, GParamSpec*, gpointer) { tellMonitors(); }),
                         nullptr);
}

void tellMonitors() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    std::vector<platform::user::Monitor> monitors;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        watchMonitor(monitor);
        GdkRectangle area{}, work{};
        gdk_monitor_get_geometry(monitor, &area);
        gdk_monitor_get_workarea(monitor, &work);
        monitors.push_back({rectOf(area), rectOf(work), monitor == primary});
    }
    platform::user::setMonitors(monitors);
}

} // namespace

void followMonitors() {
    GdkDisplay* display = gdk_display_get_default();
    tellMonitors();
    g_signal_connect(display, "monitor-added",
                     G_CALLBACK(+[](GdkDisplay*, GdkMonitor*, gpointer) { tellMonitors(); }),
                     nullptr);
    g_signal_connect(display, "monitor-removed",
                     G_CALLBACK(+[](GdkDisplay*, GdkMonitor*, gpointer) { tellMonitors(); }),
                     nullptr);
}

} // namespace platform::gtk
