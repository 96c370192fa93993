// The windows while the program waits without returning to its loop (a download in the login
// hand-off): what the display asks to be drawn again is drawn, the pointer's input for the window
// the model keeps live then (the close button) is taken, and the other input that arrives is kept,
// in its order, for when the loop runs again.

#include "GtkWindows.h"

#include "platform/user/Screen.h"

#include <gtk/gtk.h>
#include <utility>
#include <vector>

namespace platform::gtk {

namespace {

std::vector<GdkEvent*> g_heldEvents;
guint g_giveBackSource = 0;
// Inside the waiting hook: what it passed on may run a loop of its own (the close button's
// confirmation), which is still within the wait.
bool g_serving = false;

// Runs first in the next turn of a loop: the kept events go back to GDK, ahead of anything that
// arrives later; not in a loop run within the wait (the hook asks again when it ends).
gboolean giveBackHeldEvents(gpointer) {
    g_giveBackSource = 0;
    if (g_serving)
        return G_SOURCE_REMOVE;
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

// Pointer input the model takes during the wait: for the window it keeps live.
bool takenWhileWaiting(const GdkEvent* event) {
    platform::user::PointerAction action;
    switch (event->type) {
    case GDK_MOTION_NOTIFY:
        action = platform::user::PointerAction::Move;
        break;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
        if (event->button.button != 1)
            return false;
        action = event->type == GDK_BUTTON_PRESS ? platform::user::PointerAction::Press
                                                 : platform::user::PointerAction::Release;
        break;
    default:
        return false;
    }
    gdouble x = 0, y = 0;
    return gdk_event_get_root_coords(event, &x, &y) &&
           platform::user::takesPointerWhileWaiting(action, static_cast<int>(x),
                                                    static_cast<int>(y));
}

} // namespace

void serviceDisplayWhileWaiting() {
    if (g_serving)
        return;
    g_serving = true;
    while (GdkEvent* event = gdk_event_get()) {
        if (asksForPictureOnly(event) || takenWhileWaiting(event)) {
            gtk_main_do_event(event);
            gdk_event_free(event);
        } else {
            g_heldEvents.push_back(event);
        }
    }
    g_serving = false;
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
