/*
 * Keeps the session's active top-level window and keyboard focus, and moves them with the matching
 * messages. Both are stored as handles in FocusState and read through activeWindow and
 * focusWindow, which drop any handle whose window has gone. activate swaps the active window,
 * saves the focus of the window it leaves and sends WM_ACTIVATE to both windows. moveFocus sends
 * WM_KILLFOCUS and then WM_SETFOCUS. deactivateBeforeGoing passes focus and activation on before
 * windows leave, and the exported functions at the end check their input and call these.
 */
#include "Presenter.h"
#include "WindowOps.h"

#include "platform/user/Messages.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace platform::user {

namespace {

struct FocusState {
    HWND active = nullptr;
    HWND focus = nullptr;
};

FocusState& state() {
    return session().part<FocusState>();
}

// The climb follows parents only while the window is a child, so an owned popup never counts as
// within its owner.
bool isWithin(HWND window, const Window* ancestor) {
    for (Window* w = windowOf(window); w; w = w->isChild() ? w->parent() : nullptr)
        if (w == ancestor)
            return true;
    return false;
}

// A window can be activated only if it is a live top-level window that is not being destroyed, is
// on screen and is enabled.
bool canBeActive(const Window* w) {
    return w && w->alive() && !w->destroying() && !w->isChild() && onScreen(w) &&
           !(w->style() & WS_DISABLED);
}

// Moves the keyboard focus, telling the window that loses it and then the one that gets it.
void moveFocus(HWND to) {
    const HWND from = focusWindow();
    if (from == to)
        return;
    // The new focus is stored before any message goes out, so a WM_KILLFOCUS handler that calls
    // GetFocus already sees the target.
    state().focus = to;
    if (from)
        SendMessageW(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    // WM_SETFOCUS is skipped if the WM_KILLFOCUS handler moved the focus elsewhere or destroyed
    // the target.
    if (to && state().focus == to && windowOf(to))
        SendMessageW(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
}

} // namespace

HWND activeWindow() {
    if (state().active && !windowOf(state().active))
        state().active = nullptr;
    return state().active;
}

HWND focusWindow() {
    if (state().focus && !windowOf(state().focus))
        state().focus = nullptr;
    return state().focus;
}

void activate(Window* top, Activation how) {
    if (!top || top->isChild() || !top->alive())
        return;
    // A disabled window is not activated: the popup that disabled it (a modal dialog) is.
    if (!top->enabled()) {
        Window* popup = windowOf(GetLastActivePopup(top->handle()));
        // If the last active popup is the window itself or is also disabled, nothing is activated.
        if (!popup || popup == top || !popup->enabled())
            return;
        top = popup;
    }
    const DeliveryScope scope;
    const HWND handle = top->handle();
    const HWND previous = activeWindow();
    // Activating the window that is already active sends no messages.
    if (previous == handle)
        return;
    state().active = handle;
    // Its owners remember which of their popups was active last.
    for (Window* o = top->owner(); o; o = o->owner())
        o->setLastActivePopup(top->handle());
    if (previous) {
        // The focus is saved on the old window only if it lies within that window. The dialog
        // WM_ACTIVATE default reads it back.
        if (Window* old = windowOf(previous); old && isWithin(focusWindow(), old))
            old->setLastFocus(focusWindow());
        SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
    }
    // A WA_INACTIVE handler may activate yet another window, so the new window hears WM_ACTIVATE
    // only if it is still the active one.
    if (activeWindow() == handle)
        SendMessageW(handle, WM_ACTIVATE, how == Activation::ByClick ? WA_CLICKACTIVE : WA_ACTIVE,
                     reinterpret_cast<LPARAM>(previous));
}

void deactivateBeforeGoing(Window* window, Going going) {
    // The windows that go: the window, and with a minimised one the windows it owns.
    auto goes = [window, going](const Window* w) {
        if (w == window)
            return true;
        if (going == Going::WithOwnedWindows)
            for (const Window* o = w ? w->owner() : nullptr; o; o = o->owner())
                if (o == window)
                    return true;
        return false;
    };
    // The focus is dropped if it lies within the window that goes, or if its top-level window is
    // one of the windows that go.
    Window* focusTop = topLevelWindow(windowOf(focusWindow()));
    if (isWithin(focusWindow(), window) || (focusTop && goes(focusTop)))
        moveFocus(nullptr);
    Window* active = windowOf(activeWindow());
    if (!active || !goes(active))
        return;
    state().active = nullptr;
    // The owner takes over, or else the topmost window that can.
    Window* next = nullptr;
    // Owners are tried nearest first, and any owner that also goes or cannot be active is passed
    // over.
    for (Window* o = window->owner(); o && !next; o = o->owner())
        if (canBeActive(o) && !goes(o))
            next = o;
    if (!next)
        for (Window* w : topLevels())
            if (canBeActive(w) && !goes(w)) {
                next = w;
                break;
            }
    if (next)
        activate(next);
}

void dropFocusWithin(Window* window) {
    if (isWithin(focusWindow(), window))
        moveFocus(nullptr);
}

} // namespace platform::user

using namespace platform::user;

HWND SetFocus(HWND handle) {
    const HWND previous = focusWindow();
    if (!handle) {
        moveFocus(nullptr);
        return previous;
    }
    Window* w = windowOf(handle);
    if (!w || (w->style() & WS_DISABLED))
        return nullptr;
    // Focus is refused if any ancestor up to the top-level window is disabled.
    for (Window* p = w; p->isChild(); p = p->parent())
        if (p->parent()->style() & WS_DISABLED)
            return nullptr;
    Window* top = topLevelWindow(w);
    // Activation messages may destroy the window, so it is looked up again before it takes the
    // focus.
    if (activeWindow() != top->handle())
        activate(top);
    if (!windowOf(handle))
        return nullptr;
    moveFocus(handle);
    return previous;
}

HWND GetFocus() {
    return focusWindow();
}

HWND SetActiveWindow(HWND handle) {
    const HWND previous = activeWindow();
    // A child handle activates its top-level window.
    Window* w = topLevelWindow(windowOf(handle));
    if (!w || (w->style() & WS_DISABLED))
        return nullptr;
    activate(w);
    return previous;
}

HWND GetActiveWindow() {
    return activeWindow();
}

BOOL SetForegroundWindow(HWND handle) {
    Window* w = topLevelWindow(windowOf(handle));
    if (!w)
        return FALSE;
    activate(w);
    // activate may redirect to a popup or refuse, so success is judged by which window ended up
    // active.
    return activeWindow() == w->handle() ? TRUE : FALSE;
}

HWND GetLastActivePopup(HWND handle) {
    Window* w = windowOf(handle);
    if (!w)
        return nullptr;
    Window* popup = windowOf(w->lastActivePopup());
    // Only a visible, enabled window the given one owns counts; else the window itself.
    for (Window* o = popup ? popup->owner() : nullptr; o; o = o->owner())
        if (o == w && popup->alive() && (popup->style() & WS_VISIBLE) &&
            !(popup->style() & WS_DISABLED))
            return popup->handle();
    return handle;
}
