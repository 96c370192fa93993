// The thread's waits on the display. Every event GDK reads passes the input policy of the
// innermost wait: a loop of the program dispatches it; a wait inside a call the program made (a
// download) lets through what only asks for the picture again and the pointer's input for the
// window the model keeps live then (the close button), and keeps the rest, in its order, for when
// no such wait lasts any more.

#include "GtkWindows.h"

#include "platform/user/Screen.h"

#include <gtk/gtk.h>
#include <utility>
#include <vector>

namespace platform::gtk {

namespace {

// The policies of the waits in progress, innermost last; none: the thread's own dispatching.
std::vector<InputPolicy> g_policies;
std::vector<GdkEvent*> g_heldEvents;
guint g_giveBackSource = 0;

bool holding() {
    for (InputPolicy policy : g_policies)
        if (policy == InputPolicy::HoldUntilLater)
            return true;
    return false;
}

// Runs first in the next turn of a loop once no holding wait lasts: the kept events go back to
// GDK, ahead of anything that arrives later. Not in a loop run within such a wait (the close
// button's question): it asks again when the wait ends.
gboolean giveBackHeldEvents(gpointer) {
    g_giveBackSource = 0;
    if (holding())
        return G_SOURCE_REMOVE;
    for (GdkEvent* event : std::exchange(g_heldEvents, {})) {
        gdk_event_put(event);
        gdk_event_free(event);
    }
    return G_SOURCE_REMOVE;
}

class PolicyScope {
public:
    explicit PolicyScope(InputPolicy policy) { g_policies.push_back(policy); }
    ~PolicyScope() {
        g_policies.pop_back();
        if (!holding() && !g_heldEvents.empty() && !g_giveBackSource)
            g_giveBackSource =
                g_idle_add_full(G_PRIORITY_HIGH, &giveBackHeldEvents, nullptr, nullptr);
    }
    PolicyScope(const PolicyScope&) = delete;
    PolicyScope& operator=(const PolicyScope&) = delete;
};

// What only asks for the picture again. Exposures of the window's own area never come here:
// GDK turns them into areas to draw as it reads them.
bool asksForPictureOnly(const GdkEvent* event) {
    return event->type == GDK_EXPOSE || event->type == GDK_DAMAGE ||
           event->type == GDK_VISIBILITY_NOTIFY;
}

// Pointer input the model takes during a holding wait: for the window it keeps live.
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

// GDK's event handler: every event read from the display.
void deliver(GdkEvent* event, gpointer) {
    const bool dispatching = g_policies.empty() || g_policies.back() == InputPolicy::Dispatch;
    if (dispatching || asksForPictureOnly(event) || takenWhileWaiting(event))
        gtk_main_do_event(event);
    else
        g_heldEvents.push_back(gdk_event_copy(event));
}

} // namespace

void followInputPolicies() {
    gdk_event_handler_set(&deliver, nullptr, nullptr);
}

bool waitOnDisplay(InputPolicy policy, WaitFor until) {
    const PolicyScope scope(policy);
    if (until == WaitFor::Something) {
        gtk_main_iteration_do(TRUE);
        return true;
    }
    // Only the display is served: the loop's other sources (the page's calls among them) wait for
    // the loop, as the thread that waits is inside a call of its own.
    while (GdkEvent* event = gdk_event_get()) {
        deliver(event, nullptr);
        gdk_event_free(event);
    }
    // The areas the display asked for are drawn now, not from the frame clock, which waits for
    // the loop.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_all_updates();
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_flush(gdk_display_get_default());
    return true;
}

} // namespace platform::gtk
