// The windows while the program waits without returning to its loop (a download in the login
// hand-off): what the display asks to be drawn again is drawn, and the input that arrives is kept,
// in its order, for when the loop runs again.

#include "GtkWindows.h"

#include <gtk/gtk.h>
#include <utility>
#include <vector>

namespace platform::gtk {

namespace {

std::vector<GdkEvent*> g_heldEvents;
guint g_giveBackSource = 0;

// Runs first in the next turn of a loop: the kept events go back to GDK, ahead of anything that
// arrives later.
gboolean giveBackHeldEvents(gpointer) {
    g_giveBackSource = 0;
    for (GdkEvent* event : std::exchange(g_heldEvents, {})) {
        gdk_event_put(event);
        gdk_event_free(event);
    }
    return G_SOURCE_REMOVE;
}

// What only asks for the picture again. Exposures of the window's own area never come here:
// GDK turns them into areas to draw as it reads them.
bool asksForPictureOnly(const GdkEvent* event) {
    return event->type == GDK_EXPOSE || event->type == GDK_DAMAGE ||
           event->type == GDK_VISIBILITY_NOTIFY;
}

} // namespace

void serviceDisplayWhileWaiting() {
    while (GdkEvent* event = gdk_event_get()) {
        if (asksForPictureOnly(event)) {
            gtk_main_do_event(event);
            gdk_event_free(event);
        } else {
            g_heldEvents.push_back(event);
        }
    }
    if (!g_heldEvents.empty() && !g_giveBackSource)
        g_giveBackSource = g_idle_add_full(G_PRIORITY_HIGH, &giveBackHeldEvents, nullptr, nullptr);
    // The areas the display asked for are drawn now, not from the frame clock, which waits for
    // the loop.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_all_updates();
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_flush(gdk_display_get_default());
}

} // namespace platform::gtk
