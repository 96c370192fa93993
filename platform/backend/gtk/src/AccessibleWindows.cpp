// What assistive technologies (through ATK and its AT-SPI bridge) see of a presented window: the
// window with the model's role and name for it, and inside it, besides GTK's own widgets (the web
// view), one accessible object for each element the model names (its buttons and labels): role,
// name, place on the screen, whether it takes input, and a "click" action for buttons.

#include "GtkWindows.h"

#include "platform/base/Utf16.h"
#include "platform/user/Accessibility.h"
#include "platform/user/Windows.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <map>
#include <string>

namespace {

using platform::user::AccessibleElement;
using platform::user::AccessibleRole;

// Panel and any role not listed become ATK_ROLE_PANEL.
AtkRole atkRoleOf(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Frame:
        return ATK_ROLE_FRAME;
    case AccessibleRole::Dialog:
        return ATK_ROLE_DIALOG;
    case AccessibleRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::Label:
        return ATK_ROLE_LABEL;
    case AccessibleRole::Panel:
    default:
        return ATK_ROLE_PANEL;
    }
}

// Reads the model window that newPresentedWindow attached; null for a null widget or one not made
// that way.
HWND modelWindowOfWidget(GtkWidget* widget) {
    return widget ? static_cast<HWND>(g_object_get_data(G_OBJECT(widget), "tarnwick-window"))
                  : nullptr;
}

// ---- One element of a window: a button or a label the model draws. ----

struct TarnwickElement {
    // The parent comes first, so the GObject casts to AtkObject hold.
    AtkObject parent;
    // These fields are copied from the model each time windowChild hands the element out; between
    // those calls they keep the last values.
    HWND window;
    RECT rect;
    gboolean enabled;
    gboolean pressable;
};
struct TarnwickElementClass {
    AtkObjectClass parent_class;
};

void tarnwick_element_component_init(AtkComponentIface* iface);
void tarnwick_element_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(TarnwickElement, tarnwick_element, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, tarnwick_element_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, tarnwick_element_action_init))

TarnwickElement* asElement(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, tarnwick_element_get_type(), TarnwickElement);
}

// Returns a new state set: defunct alone once the element's window no longer exists, otherwise
// visible and showing, plus enabled and sensitive when the element takes input.
AtkStateSet* elementStates(AtkObject* object) {
    AtkStateSet* states = atk_state_set_new();
    const TarnwickElement* element = asElement(object);
    if (!IsWindow(element->window)) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (element->enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    return states;
}

void tarnwick_element_init(TarnwickElement* element) {
    element->window = nullptr;
    element->rect = RECT{0, 0, 0, 0};
    element->enabled = FALSE;
    element->pressable = FALSE;
}

// Only the state set is overridden; role and name are set on the object by windowChild.
void tarnwick_element_class_init(TarnwickElementClass* klass) {
    ATK_OBJECT_CLASS(klass)->ref_state_set = &elementStates;
}

// The stored rectangle is reported whatever coordinate type is asked for; a rect of {10, 20, 110,
// 50} gives x 10, y 20, width 100 and height 30.
void elementExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                    AtkCoordType) {
    const RECT& r = asElement(component)->rect;
    *x = r.left;
    *y = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
}

void tarnwick_element_component_init(AtkComponentIface* iface) {
    iface->get_extents = &elementExtents;
}

// Buttons have one action; other elements have none.
gint elementActions(AtkAction* action) {
    return asElement(action)->pressable ? 1 : 0;
}

// Only action 0 of a pressable element does anything; its success is the model's answer to the
// press.
gboolean elementDoAction(AtkAction* action, gint index) {
    return index == 0 && asElement(action)->pressable &&
           platform::user::pressAccessible(asElement(action)->window);
}

// The name of the single action that elementActions counts.
const gchar* elementActionName(AtkAction* action, gint index) {
    return index == 0 && asElement(action)->pressable ? "click" : nullptr;
}

void tarnwick_element_action_init(AtkActionIface* iface) {
    iface->get_n_actions = &elementActions;
    iface->do_action = &elementDoAction;
    iface->get_name = &elementActionName;
}

// ---- The window: GTK's window accessible, with the model's role, name and elements. ----

struct TarnwickWindowAccessible {
    // Deriving from GTK's window accessible keeps GTK's own children, such as the web view.
    GtkWindowAccessible parent;
};
struct TarnwickWindowAccessibleClass {
    GtkWindowAccessibleClass parent_class;
};

G_DEFINE_TYPE(TarnwickWindowAccessible, tarnwick_window_accessible, GTK_TYPE_WINDOW_ACCESSIBLE)

using ElementCache = std::map<HWND, AtkObject*>;

// Destroy notification for the cache: it drops the cache's reference to each element, then deletes
// the map. It runs when the window accessible is finalized.
void releaseCache(gpointer data) {
    auto* cache = static_cast<ElementCache*>(data);
    for (auto& [window, object] : *cache)
        g_object_unref(object);
    delete cache;
}

// Made on first use, one per window accessible; elements are keyed by their model window.
ElementCache& cacheOf(AtkObject* accessible) {
    auto* cache =
        static_cast<ElementCache*>(g_object_get_data(G_OBJECT(accessible), "tarnwick-elements"));
    if (!cache) {
        cache = new ElementCache;
        g_object_set_data_full(G_OBJECT(accessible), "tarnwick-elements", cache, &releaseCache);
    }
    return *cache;
}

// Null when the accessible has no widget or the widget carries no model window.
HWND windowOfAccessible(AtkObject* accessible) {
    return modelWindowOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)));
}

gint gtkChildren(AtkObject* accessible) {
    return ATK_OBJECT_CLASS(tarnwick_window_accessible_parent_class)->get_n_children(accessible);
}

// GTK's children come first and the model's elements after them; the model's list is asked for
// again on each call.
gint windowChildren(AtkObject* accessible) {
    const HWND window = windowOfAccessible(accessible);
    return gtkChildren(accessible) +
           (window ? static_cast<gint>(platform::user::accessibleChildren(window).size()) : 0);
}

// With one GTK child, index 3 asks for element 2 of the model's list; an index beyond that list
// gives null.
AtkObject* windowChild(AtkObject* accessible, gint index) {
    const gint own = gtkChildren(accessible);
    if (index < own)
        return ATK_OBJECT_CLASS(tarnwick_window_accessible_parent_class)
            ->ref_child(accessible, index);
    const HWND window = windowOfAccessible(accessible);
    if (!window)
        return nullptr;
    const std::vector<AccessibleElement> elements = platform::user::accessibleChildren(window);
    const std::size_t at = static_cast<std::size_t>(index - own);
    if (at >= elements.size())
        return nullptr;
    const AccessibleElement& e = elements[at];
    // Keying by the element's window hands out the same object on every call for the same element;
    // the cache holds the reference a new object is made with.
    AtkObject*& object = cacheOf(accessible)[e.window];
    if (!object) {
        object = ATK_OBJECT(g_object_new(tarnwick_element_get_type(), nullptr));
        atk_object_set_parent(object, accessible);
    }
    // Refreshed from the model on every call, so a cached object follows changes to its element.
    TarnwickElement* element = asElement(object);
    element->window = e.window;
    element->rect = e.rect;
    element->enabled = e.enabled;
    element->pressable = e.role == AccessibleRole::PushButton;
    atk_object_set_role(object, atkRoleOf(e.role));
    const std::string name = platform::utf16ToUtf8(e.name);
    const gchar* before = atk_object_get_name(object);
    // The name is set only when it changed, so a lookup with an unchanged name does not announce a
    // new one.
    if (!before || name != before)
        atk_object_set_name(object, name.c_str());
    // The caller gets a reference of its own, and the cache keeps its reference.
    return ATK_OBJECT(g_object_ref(object));
}

// Each call converts the name again and replaces the text kept before, which g_free releases.
const gchar* windowName(AtkObject* accessible) {
    const HWND window = windowOfAccessible(accessible);
    if (!window)
        return ATK_OBJECT_CLASS(tarnwick_window_accessible_parent_class)->get_name(accessible);
    // Kept with the object, so that the text lives as long as the caller may read it.
    std::string name = platform::utf16ToUtf8(platform::user::accessibleWindow(window).name);
    g_object_set_data_full(G_OBJECT(accessible), "tarnwick-name", g_strdup(name.c_str()), &g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(accessible), "tarnwick-name"));
}

// A window without a model window is reported as a frame.
AtkRole windowRole(AtkObject* accessible) {
    const HWND window = windowOfAccessible(accessible);
    return window ? atkRoleOf(platform::user::accessibleWindow(window).role) : ATK_ROLE_FRAME;
}

void tarnwick_window_accessible_init(TarnwickWindowAccessible*) {}

void tarnwick_window_accessible_class_init(TarnwickWindowAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = &windowChildren;
    atk->ref_child = &windowChild;
    atk->get_name = &windowName;
    atk->get_role = &windowRole;
}

// ---- The presented window's GtkWindow class, which makes that accessible. ----

struct TarnwickPresentedWindow {
    GtkWindow parent;
};
struct TarnwickPresentedWindowClass {
    GtkWindowClass parent_class;
};

G_DEFINE_TYPE(TarnwickPresentedWindow, tarnwick_presented_window, GTK_TYPE_WINDOW)

void tarnwick_presented_window_init(TarnwickPresentedWindow*) {}

// Makes GTK create a TarnwickWindowAccessible as the accessible of each window of this class.
void tarnwick_presented_window_class_init(TarnwickPresentedWindowClass* klass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass),
                                         tarnwick_window_accessible_get_type());
}

} // namespace

namespace platform::gtk {

// Later lookups find the model window through the data attached here, which is what gives the
// window its role, name and elements.
GtkWidget* newPresentedWindow(HWND window) {
    GtkWidget* widget = GTK_WIDGET(
        g_object_new(tarnwick_presented_window_get_type(), "type", GTK_WINDOW_TOPLEVEL, nullptr));
    g_object_set_data(G_OBJECT(widget), "tarnwick-window", window);
    return widget;
}

} // namespace platform::gtk
