// The keyboard and the page: a page shown in a native widget of a presented window (the web view)
// takes the keys when it first shows, and again whenever the player comes back to the program's
// windows (a window of the group gets the focus: chosen, clicked, dragged, or mapped again after
// being minimised). Not while the page's window is disabled (a modal dialog runs), so a dialog
// keeps its keys.

#include "GtkWindows.h"
#include "Presented.h"

#include "platform/user/Windows.h"

#include <gdk/gdkx.h>

namespace platform::gtk {

namespace {

HWND rootOwnerOf(HWND window) {
    while (HWND owner = GetWindow(window, GW_OWNER))
        window = owner;
    return window;
}

// The widget of the window's native layer that shows a page and takes keys, or none.
GtkWidget* shownPageOf(const Presented& p) {
    if (!p.nativeLayer || !p.widget || p.gone || p.iconified)
        return nullptr;
    GtkWidget* page = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(p.nativeLayer));
    for (GList* child = children; child && !page; child = child->next) {
        GtkWidget* widget = GTK_WIDGET(child->data);
        if (gtk_widget_get_visible(widget) && gtk_widget_get_can_focus(widget))
            page = widget;
    }
    g_list_free(children);
    return page;
}

} // namespace

namespace {
// Whether a window of the program has had the X focus yet.
bool g_focusSeen = false;
} // namespace

void keysToPage(HWND window, bool takeFocus) {
    const HWND group = rootOwnerOf(window);
    for (auto& [hwnd, p] : presented()) {
        GtkWidget* page = shownPageOf(p);
        if (!page || rootOwnerOf(hwnd) != group || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd))
            continue;
        GtkWidget* widget = p.widget.get();
        if (gtk_window_get_focus(GTK_WINDOW(widget)) != page)
            gtk_widget_grab_focus(page);
        // The X focus, unless the window has it: through the window manager where there is one
        // (as the player's choice of the window), else set directly.
        GdkWindow* gdkWindow = gtk_widget_get_window(widget);
        if (takeFocus && gdkWindow && gtk_widget_get_mapped(widget) &&
            !gtk_window_is_active(GTK_WINDOW(widget)))
            gdk_window_focus(gdkWindow, gdk_x11_get_server_time(gdkWindow));
        return;
    }
}

void focusReached(HWND window) {
    g_focusSeen = true;
    keysToPage(window, true);
}

void pageShown(HWND window) {
    // The X focus is taken when the player works in the program's windows, or when none of them
    // has had it yet (the program has just started, as a new window takes the focus); never
    // from another program the player went on to (a page shown again after its engine ended).
    bool groupActive = false;
    for (auto& [hwnd, p] : presented())
        if (p.widget && !p.gone && rootOwnerOf(hwnd) == rootOwnerOf(window) &&
            gtk_window_is_active(GTK_WINDOW(p.widget.get())))
            groupActive = true;
    keysToPage(window, groupActive || !g_focusSeen);
}

} // namespace platform::gtk
