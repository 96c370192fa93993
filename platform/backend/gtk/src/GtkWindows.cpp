#include "GtkWindows.h"

#include "FirstFrameGate.h"
#include "Presented.h"
#include "TopLevelWidget.h"
#include "VisibleRegion.h"

#include "platform/base/Utf16.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Surfaces.h"
#include "platform/user/Presentation.h"
#include "platform/user/Screen.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <X11/extensions/shape.h>
#include <algorithm>
#include <chrono>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::gtk {

namespace {

// The presented windows are a part of the thread's session, like the windows they present.
struct PresentedWindows {
    std::map<HWND, Presented> all;
};

} // namespace

std::map<HWND, Presented>& presented() {
    return platform::user::session().part<PresentedWindows>().all;
}

Presented* find(HWND window) {
    const auto found = presented().find(window);
    return found == presented().end() ? nullptr : &found->second;
}

namespace {

HWND modelWindowOf(GtkWidget* widget) {
    for (auto& [hwnd, p] : presented())
        if (p.widget.get() == widget)
            return hwnd;
    return nullptr;
}

// The rows of a window's picture drawn at a time.
constexpr int kBandRows = 64;

// The model's picture, then the window's child widgets (the web view) over it.
gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer) {
    // What waits runs from an idle once this frame has gone out.
    firstFrameGate().frameDrawing();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (cairo_surface_t* surface = platform::user::windowSurface(modelWindowOf(widget))) {
        // Band by band: the picture goes to the display server through shared memory sized for
        // what is drawn at once, and a whole window at a time would keep megabytes of it.
        double left = 0, top = 0, right = 0, bottom = 0;
        cairo_clip_extents(cr, &left, &top, &right, &bottom);
        cairo_set_source_surface(cr, surface, 0, 0);
        for (double y = top; y < bottom; y += kBandRows) {
            cairo_save(cr);
            cairo_rectangle(cr, left, y, right - left, std::min<double>(kBandRows, bottom - y));
            cairo_clip(cr);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    return FALSE;
}

} // namespace

gboolean onButton(GtkWidget*, GdkEventButton* event, gpointer) {
    if (event->button != 1 || event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS)
        return TRUE;
    const auto action = event->type == GDK_BUTTON_PRESS ? platform::user::PointerAction::Press
                                                        : platform::user::PointerAction::Release;
    platform::user::pointerEvent(action, static_cast<int>(event->x_root),
                                 static_cast<int>(event->y_root));
    return TRUE;
}

namespace {

// The pointer left the window for somewhere else than a window inside it (the web view): if that
// is outside the program's windows, the model hears so; a move over another of them follows.
gboolean onLeave(GtkWidget*, GdkEventCrossing* event, gpointer) {
    if (event->detail != GDK_NOTIFY_INFERIOR && event->mode == GDK_CROSSING_NORMAL)
        platform::user::pointerLeftWindows();
    return FALSE;
}

} // namespace

gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer) {
    platform::user::pointerEvent(platform::user::PointerAction::Move,
                                 static_cast<int>(event->x_root), static_cast<int>(event->y_root));
    return TRUE;
}

namespace {

// The keys the model's windows use: Enter, Esc and Tab (dialogs), by their virtual key.
WPARAM virtualKeyOf(guint keyval) {
    switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        return VK_RETURN;
    case GDK_KEY_Escape:
        return VK_ESCAPE;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
        return VK_TAB;
    default:
        return 0;
    }
}

// Keys go to the window with the focus. When a native child widget of the window (a web view)
// has GTK's focus, typing is its own: the key goes on to it.
gboolean onKey(GtkWidget* widget, GdkEventKey* event, gpointer) {
    if (gtk_window_get_focus(GTK_WINDOW(widget)))
        return FALSE;
    const WPARAM key = virtualKeyOf(event->keyval);
    return key && platform::user::keyEvent(key) ? TRUE : FALSE;
}

gboolean onDelete(GtkWidget* widget, GdkEvent*, gpointer) {
    if (HWND window = modelWindowOf(widget))
        platform::user::closeRequest(window);
    return TRUE; // the model decides whether the window goes
}

// Another program destroyed the window (xdotool windowclose, a killed window manager frame):
// that is a close request. Nothing more is done with the dead window.
gboolean onDestroyEvent(GtkWidget* widget, GdkEvent*, gpointer) {
    HWND window = modelWindowOf(widget);
    if (Presented* p = find(window)) {
        p->gone = true;
        platform::user::closeRequest(window);
    }
    return TRUE;
}

// Whether the X window sits directly on the root window, not in a window manager's frame.
bool parentIsRoot(GtkWidget* widget) {
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow)
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(gdkWindow));
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, GDK_WINDOW_XID(gdkWindow), &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    return parent == root;
}

gboolean onConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer) {
    HWND window = modelWindowOf(widget);
    Presented* p = find(window);
    if (!p)
        return FALSE;
    // Steps on the way to the place the program asked for, and the place the model knows, are
    // not news.
    if (!p->place.isNews(POINT{event->x, event->y}, POINT{p->rect.left, p->rect.top}))
        return FALSE;
    // Moved by someone else, if the event tells the place on the screen: a window manager that
    // keeps the window in a frame tells it with events of its own (sent events, in screen
    // coordinates); the server's own events tell it only while the window sits on the root
    // window. Inside a frame they say where the window is in the frame, and while the window
    // manager takes the window in they may even name a place it passes through on the way. The
    // parent is asked only here, so the program's own moves cost no round trip.
    if (!event->send_event && !parentIsRoot(widget))
        return FALSE;
    // The model follows, and the window is already there.
    p->place.confirm(POINT{event->x, event->y});
    platform::user::movedByWindowManager(window, POINT{event->x, event->y});
    return FALSE;
}

gboolean onFocusIn(GtkWidget* widget, GdkEventFocus*, gpointer) {
    if (HWND window = modelWindowOf(widget))
        focusReached(window);
    return FALSE;
}

gboolean onWindowState(GtkWidget* widget, GdkEventWindowState* event, gpointer) {
    HWND window = modelWindowOf(widget);
    Presented* p = find(window);
    if (!p || !(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED))
        return FALSE;
    const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    p->iconified = iconified;
    if (iconified && !IsIconic(window))
        platform::user::minimisedByWindowManager(window);
    else if (!iconified && IsIconic(window))
        platform::user::restoredByWindowManager(window);
    return FALSE;
}

void applyTitleAndIcon(Presented& p) {
    gtk_window_set_title(GTK_WINDOW(p.widget.get()), platform::utf16ToUtf8(p.title).c_str());
    cairo_surface_t* picture = p.icon ? platform::user::iconSurface(p.icon) : nullptr;
    if (!picture) {
        gtk_window_set_icon(GTK_WINDOW(p.widget.get()), nullptr);
        return;
    }
    // The icon and its twin: the desktop takes the size it shows.
    GList* list = nullptr;
    for (cairo_surface_t* size : {picture, platform::user::iconTwinSurface(p.icon)})
        if (size)
            list = g_list_append(
                list, gdk_pixbuf_get_from_surface(size, 0, 0, cairo_image_surface_get_width(size),
                                                  cairo_image_surface_get_height(size)));
    gtk_window_set_icon_list(GTK_WINDOW(p.widget.get()), list);
    g_list_free_full(list, &g_object_unref);
}

// Asks for the window at its place in the model; until it arrives there, what is seen are the
// steps on the way.
void requestPlace(Presented& p) {
    p.place.ask(POINT{p.rect.left, p.rect.top});
    gtk_window_move(GTK_WINDOW(p.widget.get()), p.rect.left, p.rect.top);
}

// Makes the window's GtkWindow: undecorated, app-paintable, on the RGBA visual where the screen
// composites. An owned window is transient for its owner and has no taskbar entry of its own.
void makeWidget(HWND window, Presented& p) {
    p.widget.reset(newPresentedWindow(window));
    GtkWidget* widget = p.widget.get();
    gtk_window_set_decorated(GTK_WINDOW(widget), FALSE);
    gtk_widget_set_app_paintable(widget, TRUE);
    GdkScreen* screen = gtk_widget_get_screen(widget);
    p.composited = gdk_screen_is_composited(screen);
    if (p.composited)
        if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen))
            gtk_widget_set_visual(widget, rgba);
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK |
                                      GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK |
                                      GDK_STRUCTURE_MASK);
    g_signal_connect(widget, "draw", G_CALLBACK(onDraw), nullptr);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(onButton), nullptr);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(onButton), nullptr);
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(onMotion), nullptr);
    g_signal_connect(widget, "leave-notify-event", G_CALLBACK(onLeave), nullptr);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(onKey), nullptr);
    g_signal_connect(widget, "delete-event", G_CALLBACK(onDelete), nullptr);
    g_signal_connect(widget, "configure-event", G_CALLBACK(onConfigure), nullptr);
    g_signal_connect(widget, "destroy-event", G_CALLBACK(onDestroyEvent), nullptr);
    g_signal_connect(widget, "window-state-event", G_CALLBACK(onWindowState), nullptr);
    g_signal_connect_after(widget, "focus-in-event", G_CALLBACK(onFocusIn), nullptr);
    if (GetWindow(window, GW_OWNER))
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(widget), TRUE);
    const int w = std::max<LONG>(1, width(p.rect)), h = std::max<LONG>(1, height(p.rect));
    gtk_widget_set_size_request(widget, w, h);
    gtk_window_resize(GTK_WINDOW(widget), w, h);
    applyTitleAndIcon(p);
    requestPlace(p);
}

// Gives the window its shape: the visible pixels of its picture, and the native widgets that
// show (the web view takes the pointer over all of its page, whatever the picture holds there).
void applyShape(Presented& p) {
    CairoRegion shape(cairo_region_copy(p.shape.region()));
    const int scale = p.shape.scale();
    if (p.nativeLayer) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(p.nativeLayer));
        for (GList* child = children; child; child = child->next) {
            auto* widget = static_cast<GtkWidget*>(child->data);
            if (!gtk_widget_get_visible(widget))
                continue;
            int x = 0, y = 0, w = 0, h = 0;
            gtk_container_child_get(GTK_CONTAINER(p.nativeLayer), widget, "x", &x, "y", &y,
                                    nullptr);
            gtk_widget_get_size_request(widget, &w, &h);
            const cairo_rectangle_int_t area{x * scale, y * scale, w * scale, h * scale};
            cairo_region_union_rectangle(shape.get(), &area);
        }
        g_list_free(children);
    }
    if (scale == 1) {
        if (p.composited)
            gtk_widget_input_shape_combine_region(p.widget.get(), shape.get());
        else
            gtk_widget_shape_combine_region(p.widget.get(), shape.get());
        return;
    }
    // On a dense screen the shape follows the picture's own pixels, which are the screen's: GDK
    // takes shapes in units only. Set on the X window once it exists (it is set again then).
    GdkWindow* gdkWindow = gtk_widget_get_window(p.widget.get());
    if (!gdkWindow)
        return;
    std::vector<XRectangle> rects(
        static_cast<std::size_t>(cairo_region_num_rectangles(shape.get())));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(shape.get(), static_cast<int>(i), &r);
        rects[i] =
            XRectangle{static_cast<short>(r.x), static_cast<short>(r.y),
                       static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)};
    }
    XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow),
                            p.composited ? ShapeInput : ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, YXBanded);
}

} // namespace

// The input shape is the visible pixels; without a compositor the window's outline is its pixels
// that are at least half opaque instead. Only the damaged area is worked out again when the rest
// of the shape is current. Reading the picture may paint, and painting may come back here or
// destroy the window: false when the entry is gone.
bool reshape(HWND window, Presented& entryBefore, const RECT* damaged) {
    if (damaged)
        entryBefore.shape.damage(*damaged);
    if (!entryBefore.widget || entryBefore.gone)
        return !entryBefore.gone;
    cairo_surface_t* picture = platform::user::windowSurface(window);
    Presented* p = find(window);
    if (p != &entryBefore)
        return false;
    if (!picture || p->gone)
        return !p->gone;
    const std::uint64_t serial = platform::user::pictureSerial(window);
    p->shape.atScale(platform::gdi::scaleOf(picture));
    if (p->shape.currentFor(serial)) {
        p->shape.damageCovered();
        return true;
    }
    // FIXME: without a compositor the pointer passes through the faint pixels outside the outline,
    // which the window model counts as the window's; only a compositor lifts that.
    const Visibility visibility =
        p->composited ? Visibility::NotTransparent : Visibility::HalfOpaque;
    if (const std::optional<RECT> part = p->shape.partToRedo()) {
        const cairo_rectangle_int_t area{part->left, part->top, width(*part), height(*part)};
        CairoRegion redone(visibleRegionOf(picture, visibility, &area));
        p->shape.patched(*part, redone.get(), serial);
    } else {
        p->shape.made(visibleRegionOf(picture, visibility), serial);
    }
    applyShape(*p);
    return true;
}

namespace {

Presented& entry(HWND window) {
    return presented()[window];
}

// An owned window's GtkWindow is transient for its owner's, whichever of the two showed first.
void linkTransients(HWND window) {
    Presented* self = find(window);
    if (!self || !self->widget)
        return;
    if (Presented* owner = find(GetWindow(window, GW_OWNER)); owner && owner->widget)
        gtk_window_set_transient_for(GTK_WINDOW(self->widget.get()),
                                     GTK_WINDOW(owner->widget.get()));
    for (auto& [hwnd, other] : presented())
        if (other.widget && GetWindow(hwnd, GW_OWNER) == window)
            gtk_window_set_transient_for(GTK_WINDOW(other.widget.get()),
                                         GTK_WINDOW(self->widget.get()));
}

// The window goes right below the one the model has above it, or to the top. (A window manager
// may keep its own order; transient windows stay above their owners either way.)
void restack(Presented& p) {
    GdkWindow* own = p.widget ? gtk_widget_get_window(p.widget.get()) : nullptr;
    if (!own || p.gone)
        return;
    Presented* above = find(p.above);
    GdkWindow* sibling = above && above->widget && !above->gone
                             ? gtk_widget_get_window(above->widget.get())
                             : nullptr;
    if (sibling && gdk_window_is_visible(sibling))
        gdk_window_restack(own, sibling, FALSE);
    else if (!p.above)
        gdk_window_raise(own);
}

} // namespace

void presentDestroyed(HWND window) {
    presented().erase(window);
}

void presentPlaced(HWND window, const RECT& rect, HWND above) {
    Presented& p = entry(window);
    const bool restacked = p.above != above;
    p.above = above;
    const bool sized = width(rect) != width(p.rect) || height(rect) != height(p.rect);
    p.rect = rect;
    if (!p.widget || p.gone)
        return;
    if (sized) {
        const int w = std::max<LONG>(1, width(rect)), h = std::max<LONG>(1, height(rect));
        gtk_widget_set_size_request(p.widget.get(), w, h);
        gtk_window_resize(GTK_WINDOW(p.widget.get()), w, h);
        p.shape.makeAnew();
    }
    if (!p.place.isAt(POINT{rect.left, rect.top}))
        requestPlace(p);
    if (restacked)
        restack(p);
}

void presentShown(HWND window) {
    // An owned window shown before the program's first frame is drawn (the login window's
    // overlay) comes one idle after that frame, so that its owner's first frame does not wait
    // for a second window to be made, painted, shaped and mapped.
    if (firstFrameGate().holdsShow(window, GetWindow(window, GW_OWNER) != nullptr))
        return;
    Presented& p = entry(window);
    if (!p.widget)
        makeWidget(window, p);
    linkTransients(window);
    if (p.gone || !reshape(window, p, nullptr))
        return;
    if (p.iconified)
        gtk_window_deiconify(GTK_WINDOW(p.widget.get()));
    if (!gtk_widget_get_visible(p.widget.get())) {
        // A window shown again is taken in by the window manager anew, which places it where it
        // likes unless the place is asked for again.
        requestPlace(p);
        gtk_widget_show(p.widget.get());
    }
    restack(p);
    // Realizing may drop the input shape set before: it is set again once the window is there.
    p.shape.makeAnew();
    if (reshape(window, p, nullptr))
        gtk_widget_queue_draw(p.widget.get());
}

void presentHidden(HWND window) {
    Presented* p = find(window);
    if (p && p->widget && !p->gone && gtk_widget_get_visible(p->widget.get()))
        gtk_widget_hide(p->widget.get());
}

void presentMinimised(HWND window) {
    Presented& p = entry(window);
    if (!p.widget)
        makeWidget(window, p);
    linkTransients(window);
    if (p.gone || p.iconified)
        return;
    if (!gtk_widget_get_visible(p.widget.get()))
        gtk_widget_show(p.widget.get());
    gtk_window_iconify(GTK_WINDOW(p.widget.get()));
}

void presentPicture(HWND window, std::uint64_t, const RECT& damaged) {
    Presented* p = find(window);
    if (!p || !p->widget || p->gone || !gtk_widget_get_visible(p->widget.get()))
        return;
    if (!reshape(window, *p, &damaged))
        return;
    gtk_widget_queue_draw_area(p->widget.get(), damaged.left, damaged.top, width(damaged),
                               height(damaged));
    // The model's windows above native controls may have moved, come or gone, or changed.
    refreshAbove(window, *p, &damaged);
}

void presentTitle(HWND window, const std::u16string& title) {
    Presented& p = entry(window);
    if (p.title == title)
        return;
    p.title = title;
    if (p.widget && !p.gone)
        gtk_window_set_title(GTK_WINDOW(p.widget.get()), platform::utf16ToUtf8(title).c_str());
}

void presentIcon(HWND window, HICON icon) {
    Presented& p = entry(window);
    if (p.icon == icon)
        return;
    p.icon = icon;
    if (p.widget && !p.gone)
        applyTitleAndIcon(p);
}

void reshapeAgain(HWND window) {
    if (Presented* p = find(window)) {
        p->shape.makeAnew();
        reshape(window, *p, nullptr);
    }
}

void setPointerShape(const char* name) {
    GdkDisplay* display = gdk_display_get_default();
    GObjectRef<GdkCursor> cursor(gdk_cursor_new_from_name(display, name));
    for (auto& [hwnd, p] : presented())
        if (p.widget && !p.gone)
            if (GdkWindow* window = gtk_widget_get_window(p.widget.get()))
                gdk_window_set_cursor(window, cursor.get());
    // Shown at once, also when the program goes on without returning to its loop (a download).
    gdk_display_flush(display);
}

void whenFirstFrameDrawn(std::function<void()> work) {
    firstFrameGate().whenDrawn(std::move(work));
}

} // namespace platform::gtk
