/*
 * Answers the Win32 window queries and setters from the thread's window model: the handles of
 * top-level and child windows, parents, owners, dialog items and their IDs, and the window longs.
 * Each call first resolves the handle with windowOf and gives null or zero when the handle names
 * no live window. Setters write into the Window object, and style changes then ask for a repaint
 * through invalidate. Window text goes through WM_SETTEXT and WM_GETTEXT, so the window procedure
 * decides the answer, and GetSystemMetrics reads the screen size.
 */
#include "Presenter.h"
#include "WindowOps.h"

#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

namespace platform::user {

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> handles;
    for (Window* w : topLevels())
        handles.push_back(w->handle());
    return handles;
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> handles;
    if (Window* w = windowOf(parent))
        for (Window* c : w->children())
            handles.push_back(c->handle());
    return handles;
}

bool isOnScreen(HWND window) {
    const Window* w = windowOf(window);
    return w && onScreen(w);
}

HWND topLevelOf(HWND window) {
    Window* w = topLevelWindow(windowOf(window));
    return w ? w->handle() : nullptr;
}

HICON iconOf(HWND window, bool big) {
    const Window* w = windowOf(window);
    return w ? w->icon(big) : nullptr;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND GetParent(HWND handle) {
    const Window* w = windowOf(handle);
    if (!w)
        return nullptr;
    // A child reports its parent, while a top-level window reports its owner instead, or null when
    // it has none.
    if (w->isChild())
        return w->parent()->handle();
    return w->owner() ? w->owner()->handle() : nullptr;
}

HWND GetWindow(HWND handle, UINT relation) {
    Window* w = windowOf(handle);
    if (!w)
        return nullptr;
    // Only GW_OWNER and GW_CHILD are answered, and any other relation gives null. GW_CHILD returns
    // the front of the children list, which is where ZOrder::bringToTop puts a window.
    if (relation == GW_OWNER)
        return w->owner() ? w->owner()->handle() : nullptr;
    if (relation == GW_CHILD)
        return w->children().empty() ? nullptr : w->children().front()->handle();
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = windowOf(dialog);
    if (!w)
        return nullptr;
    // Only direct children are searched, in list order, and the first child with a matching id
    // wins.
    for (Window* c : w->children())
        if (c->id() == id)
            return c->handle();
    return nullptr;
}

int GetDlgCtrlID(HWND handle) {
    const Window* w = windowOf(handle);
    // A top-level window reports 0 even when it holds an id.
    return w && w->isChild() ? static_cast<int>(w->id()) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index) {
    const Window* w = windowOf(handle);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        // The DWORD goes through LONG, so a set high bit sign-extends into the LONG_PTR. For
        // example, WS_POPUP (0x80000000) reads back as a negative value.
        return static_cast<LONG>(w->style());
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle());
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc());
    case GWLP_ID:
        return w->id();
    case GWLP_USERDATA:
        return w->userData();
    case DWLP_MSGRESULT:
        return w->dialogResult();
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value) {
    Window* w = windowOf(handle);
    if (!w)
        return 0;
    // The old value is read before the switch so it can be returned. For an unknown index both the
    // read and the switch give 0.
    const LONG_PTR previous = GetWindowLongPtrW(handle, index);
    switch (index) {
    case GWL_STYLE:
        // Visibility changes go through ShowWindow, and a window stays a child or a top-level
        // window for life: those two bits are kept as they are.
        w->setStyle((static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_CHILD)) |
                    (w->style() & (WS_VISIBLE | WS_CHILD)));
        // For example, a value of 0 on a visible child keeps WS_VISIBLE | WS_CHILD, clears every
        // other bit, and the whole window is then repainted.
        invalidate(w, nullptr);
        break;
    case GWL_EXSTYLE:
        w->setExStyle(static_cast<DWORD>(value));
        invalidate(w, nullptr);
        break;
    case GWLP_WNDPROC:
        // The caller gets the old procedure back, so it can chain to it.
        w->setProc(reinterpret_cast<WNDPROC>(value));
        break;
    case GWLP_ID:
        w->setId(value);
        break;
    case GWLP_USERDATA:
        w->setUserData(value);
        break;
    case DWLP_MSGRESULT:
        w->setDialogResult(value);
        break;
    default:
        return 0;
    }
    return previous;
}

LONG GetWindowLongW(HWND handle, int index) {
    // Only the low 32 bits of the pointer-sized value are kept.
    return static_cast<LONG>(GetWindowLongPtrW(handle, index));
}

LONG SetWindowLongW(HWND handle, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(handle, index, value));
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text) {
    // Any nonzero result from the window procedure counts as success.
    return SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND handle, LPWSTR text, int size) {
    // The buffer size travels as wParam, and the count returned is whatever the procedure answers.
    return static_cast<int>(SendMessageW(handle, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(text)));
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenSize().cx;
    case SM_CYSCREEN:
        return screenSize().cy;
    case SM_CXICON:
    case SM_CYICON:
        // Icon metrics are fixed at 32, and unlisted metrics give 0.
        return 32;
    default:
        return 0;
    }
}
