#include "Presenter.h"
#include "WindowOps.h"

#include "platform/base/ShowCommands.h"
#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

namespace platform::user {

namespace {

void sendSize(Window* w) {
    SendMessageW(w->handle(), WM_SIZE, w->iconic() ? SIZE_MINIMIZED : SIZE_RESTORED,
                 MAKELPARAM(width(w->rect()), height(w->rect())));
}

bool activates(int command) {
    return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
           command != SW_HIDE && command != SW_MINIMIZE && command != SW_SHOWMINIMIZED;
}

// Makes the window visible, telling it first; false when its handler destroyed it.
bool makeVisible(Window* w) {
    if (w->style() & WS_VISIBLE)
        return true;
    SendMessageW(w->handle(), WM_SHOWWINDOW, TRUE, 0);
    if (!w->alive())
        return false;
    w->setVisible(true);
    return true;
}

void setIconic(Window* w, bool iconic) {
    if (w->iconic() == iconic)
        return;
    w->setIconic(iconic);
    sendSize(w);
}

} // namespace

void minimisedByWindowManager(HWND window) {
    ShowWindow(window, SW_MINIMIZE);
}

void restoredByWindowManager(HWND window) {
    ShowWindow(window, SW_RESTORE);
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL IsWindowVisible(HWND handle) {
    const Window* w = windowOf(handle);
    if (!w)
        return FALSE;
    for (const Window* v = w; v; v = v->isChild() ? v->parent() : nullptr)
        if (!(v->style() & WS_VISIBLE))
            return FALSE;
    // A window whose owner is minimised is hidden with it.
    for (const Window* o = topLevelWindow(const_cast<Window*>(w))->owner(); o; o = o->owner())
        if (o->iconic())
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND handle) {
    const Window* w = windowOf(handle);
    return w && w->iconic() ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
    const Window* w = windowOf(handle);
    return w && !(w->style() & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    Window* w = windowOf(handle);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = (w->style() & WS_DISABLED) ? TRUE : FALSE;
    if (enable == wasDisabled) {
        w->setEnabled(enable != FALSE);
        if (!enable)
            dropFocusWithin(w);
        SendMessageW(handle, WM_ENABLE, enable, 0);
        if (windowOf(handle))
            invalidate(w, nullptr);
    }
    return wasDisabled;
}

// ShowWindow tells the window before it changes (WM_SHOWWINDOW); a handler may destroy the
// window then, and nothing is done with it after that.
BOOL ShowWindow(HWND handle, int command) {
    Window* w = windowOf(handle);
    if (!w)
        return FALSE;
    const DeliveryScope scope;
    const BOOL wasVisible = (w->style() & WS_VISIBLE) ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        SendMessageW(handle, WM_SHOWWINDOW, FALSE, 0);
        if (!w->alive())
            return wasVisible;
        deactivateBeforeGoing(w);
        w->setVisible(false);
        if (captureWindow() && topLevelOf(captureWindow()) == topLevelOf(handle))
            ReleaseCapture();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!makeVisible(w))
            return wasVisible;
        setIconic(w, true);
        if (w->alive())
            deactivateBeforeGoing(w, Going::WithOwnedWindows);
        break;
    default: // the commands that show, restoring a minimised window where they restore
        if (!makeVisible(w))
            return wasVisible;
        if (command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOW)
            setIconic(w, false);
        break;
    }
    if (!w->alive())
        return wasVisible;
    if (w->isChild()) {
        // Damage is kept while the top-level window is off the screen, and painted when it shows.
        Window* top = topLevelWindow(w);
        const RECT area = rectInTopLevel(w);
        invalidate(top, &area);
    } else {
        w->damageAll();
        presenter::showStateChanged(w);
        if (activates(command) && onScreen(w))
            activate(w);
    }
    return wasVisible;
}
