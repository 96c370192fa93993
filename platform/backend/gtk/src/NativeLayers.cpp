// Native widgets in a presented window (the web view), and the model's windows that lie above
// them, drawn again in a layer over the native widgets so that they stay above on the screen.

#include "GtkWindows.h"
#include "Presented.h"

#include "platform/user/Presentation.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <map>
#include <vector>

namespace platform::gtk {

namespace {

// A model window drawn above the native controls: its part of the window's picture.
gboolean onAboveDraw(GtkWidget* area, cairo_t* cr, gpointer top) {
    HWND window = static_cast<HWND>(g_object_get_data(G_OBJECT(area), "tarnwick-window"));
    RECT own{}, outer{};
    cairo_surface_t* picture = platform::user::windowSurface(static_cast<HWND>(top));
    if (!picture || !GetWindowRect(window, &own) || !GetWindowRect(static_cast<HWND>(top), &outer))
        return TRUE;
    // Over what lies beneath in the same frame (the page): where the window is see-through, the
    // page shows.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, picture, -(own.left - outer.left), -(own.top - outer.top));
    cairo_paint(cr);
    return TRUE;
}

// The model's windows that lie above a native control of the window (later siblings of it in
// the model's order lie below it), with their rectangles in the window.
std::map<HWND, RECT> windowsAboveNatives(HWND top, const std::vector<HWND>& natives) {
    std::map<HWND, RECT> above;
    RECT outer{};
    GetWindowRect(top, &outer);
    for (HWND native : natives) {
        RECT nativeRect{};
        if (!IsWindow(native) || !GetWindowRect(native, &nativeRect))
            continue;
        for (HWND sibling : platform::user::childWindows(GetParent(native))) {
            if (sibling == native)
                break;
            RECT rect{};
            if (!IsWindowVisible(sibling) || !GetWindowRect(sibling, &rect) ||
                isEmpty(intersection(rect, nativeRect)))
                continue;
            above[sibling] = offset(rect, -outer.left, -outer.top);
        }
    }
    return above;
}

} // namespace

void refreshAbove(HWND top, Presented& p, const RECT* damaged) {
    if (!p.aboveLayer)
        return;
    const std::map<HWND, RECT> above = windowsAboveNatives(top, p.natives);
    for (auto it = p.aboveAreas.begin(); it != p.aboveAreas.end();) {
        if (!above.contains(it->first)) {
            gtk_widget_destroy(it->second);
            it = p.aboveAreas.erase(it);
        } else {
            ++it;
        }
    }
    bool added = false;
    for (const auto& [window, rect] : above) {
        GtkWidget*& area = p.aboveAreas[window];
        if (!area) {
            area = gtk_drawing_area_new();
            g_object_set_data(G_OBJECT(area), "tarnwick-window", window);
            gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                            GDK_POINTER_MOTION_MASK);
            g_signal_connect(area, "draw", G_CALLBACK(onAboveDraw), top);
            g_signal_connect(area, "button-press-event", G_CALLBACK(onButton), nullptr);
            g_signal_connect(area, "button-release-event", G_CALLBACK(onButton), nullptr);
            g_signal_connect(area, "motion-notify-event", G_CALLBACK(onMotion), nullptr);
            gtk_fixed_put(GTK_FIXED(p.aboveLayer), area, rect.left, rect.top);
            gtk_widget_show(area);
            added = true;
        } else {
            gtk_fixed_move(GTK_FIXED(p.aboveLayer), area, rect.left, rect.top);
        }
        gtk_widget_set_size_request(area, std::max<LONG>(1, width(rect)),
                                    std::max<LONG>(1, height(rect)));
        if (!damaged || !isEmpty(intersection(*damaged, rect)))
            gtk_widget_queue_draw(area);
    }
    if (added) { // a widget with a window of its own drops the window's shape
        p.shape.makeAnew();
        reshape(top, p, nullptr);
    }
}

GtkWidget* nativeLayerFor(HWND control) {
    HWND top = platform::user::topLevelOf(control);
    Presented* p = find(top);
    if (!p || !p->widget || p->gone)
        return nullptr;
    if (!p->nativeLayer) {
        // The window's picture is drawn by the window itself; over it the native widgets, and
        // over those the model's windows that lie above them, which take the pointer there (the
        // layer passes it through elsewhere).
        GtkWidget* overlay = gtk_overlay_new();
        p->nativeLayer = gtk_fixed_new();
        p->aboveLayer = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(overlay), p->nativeLayer);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), p->aboveLayer);
        gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), p->aboveLayer, TRUE);
        gtk_container_add(GTK_CONTAINER(p->widget.get()), overlay);
        gtk_widget_show_all(overlay);
    }
    if (std::find(p->natives.begin(), p->natives.end(), control) == p->natives.end())
        p->natives.push_back(control);
    refreshAbove(top, *p);
    return p->nativeLayer;
}

} // namespace platform::gtk
