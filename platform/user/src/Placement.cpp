/*
 * Moves and resizes windows, and maps points and rectangles between a window's client area and the
 * screen. MoveWindow, SetWindowPos and movedByWindowManager each build a target rectangle and pass
 * it to place(), which stores it, repaints or informs the presenter, and then sends WM_MOVE and
 * WM_SIZE. SetWindowPos restacks the window first and shows, hides or activates it after place()
 * returns. Each call that changes a window holds a DeliveryScope for its whole length.
 */
#include "Presenter.h"
#include "WindowOps.h"

#include "platform/base/ShowCommands.h"
#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace platform::user {

// A child's move or resize repaints where it was and where it is; a top-level window's move
// repaints nothing, a resize all of it.
void place(Window* w, const RECT& target) {
    // Only the origin counts as a move and only the extent as a resize: going from {10,10,110,60}
    // to {20,10,120,60} is moved but not sized.
    const bool moved = target.left != w->rect().left || target.top != w->rect().top;
    const bool sized = width(target) != width(w->rect()) || height(target) != height(w->rect());
    if (!moved && !sized)
        return;
    const HWND handle = w->handle();
    // The old area must be read before setRect, since rectInTopLevel reads the current rectangle;
    // a top-level window has no use for it.
    const RECT before = w->isChild() ? rectInTopLevel(w) : RECT{};
    w->setRect(target);
    if (w->isChild()) {
        const RECT after = rectInTopLevel(w);
        Window* top = topLevelWindow(w);
        invalidate(top, &before);
        invalidate(top, &after);
    } else {
        if (sized)
            w->damageAll();
        presenter::placed(w);
    }
    if (moved)
        SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(target.left, target.top));
    // The WM_MOVE handler may have destroyed the window, so its handle is looked up again before
    // WM_SIZE is sent.
    if (sized && windowOf(handle))
        SendMessageW(handle, WM_SIZE, w->iconic() ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(width(target), height(target)));
}

void movedByWindowManager(HWND window, POINT to) {
    Window* w = windowOf(window);
    if (!w || w->isChild())
        return;
    const DeliveryScope scope;
    // Only the origin changes: the current width and height are kept and placed at the new point.
    place(w, offset(RECT{0, 0, width(w->rect()), height(w->rect())}, to.x, to.y));
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL MoveWindow(HWND handle, int x, int y, int w, int h, BOOL /*repaint*/) {
    Window* window = windowOf(handle);
    if (!window)
        return FALSE;
    const DeliveryScope scope;
    // A negative size becomes zero: w = -5 gives right == x.
    place(window, RECT{x, y, x + std::max(0, w), y + std::max(0, h)});
    return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = windowOf(handle);
    if (!w)
        return FALSE;
    const DeliveryScope scope;
    if (!(flags & SWP_NOZORDER)) {
        bool restacked = false;
        // HWND_TOPMOST and HWND_NOTOPMOST are both handled as bringing the window to the top.
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
            restacked = ZOrder::bringToTop(w);
        else if (insertAfter == HWND_BOTTOM)
            restacked = ZOrder::placeAtBottom(w);
        else if (Window* above = windowOf(insertAfter); above && above != w)
            restacked = ZOrder::placeBelow(w, above);
        // Only a change repaints: a window put where it already is changes nothing.
        if (restacked) {
            if (w->isChild()) {
                const RECT area = rectInTopLevel(w);
                invalidate(topLevelWindow(w), &area);
            } else {
                presenter::placed(w);
            }
        }
    }
    // Starting from the current rectangle lets SWP_NOMOVE and SWP_NOSIZE keep their part; with
    // both set, place() finds nothing changed and returns at once.
    RECT target = w->rect();
    if (!(flags & SWP_NOMOVE))
        target = RECT{x, y, x + width(target), y + height(target)};
    if (!(flags & SWP_NOSIZE))
        target.right = target.left + std::max(0, cx), target.bottom = target.top + std::max(0, cy);
    place(w, target);
    // WM_MOVE or WM_SIZE handlers may have destroyed the window; the call still reports success.
    if (!w->alive())
        return TRUE;
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(handle, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(handle, SW_HIDE);
    // ShowWindow's handlers may have destroyed the window, so its handle is checked again before
    // activating.
    if (!(flags & SWP_NOACTIVATE) && windowOf(handle) && !w->isChild() && onScreen(w))
        activate(w);
    return TRUE;
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
    const Window* w = windowOf(handle);
    if (!w || !rect)
        return FALSE;
    *rect = screenRect(w);
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
    const Window* w = windowOf(handle);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, width(w->rect()), height(w->rect())};
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
    const Window* w = windowOf(handle);
    if (!w || !point)
        return FALSE;
    const RECT r = screenRect(w);
    // Subtracting the window's screen origin is the inverse of ClientToScreen below.
    point->x -= r.left;
    point->y -= r.top;
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
    const Window* w = windowOf(handle);
    if (!w || !point)
        return FALSE;
    const RECT r = screenRect(w);
    point->x += r.left;
    point->y += r.top;
    return TRUE;
}
