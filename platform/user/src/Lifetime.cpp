/*
 * Creates and destroys the model's windows. CreateWindowExW checks the class and parent, builds
 * the window through WindowTable without WS_VISIBLE, and sends WM_NCCREATE and WM_CREATE. It then
 * sends WM_SIZE and WM_MOVE, and shows the window only at the end if it was asked to be visible.
 * DestroyWindow hands the window to destroyTree: owned windows go first, then WM_DESTROY, then
 * children, then WM_NCDESTROY, and last the window leaves the table. Any handler may destroy
 * windows, so each step checks again that its window is still there.
 */
#include "Classes.h"
#include "Presenter.h"
#include "WindowOps.h"

#include "platform/base/ShowCommands.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Messages.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace platform::user {

namespace {

// Called recursively for owned windows and children. beginDestroying marks the window, so a nested
// DestroyWindow on it returns FALSE and the loops here skip it.
void destroyTree(Window* w) {
    const HWND handle = w->handle();
    w->beginDestroying();
    // Windows it owns go first, each with all that belongs to it.
    std::vector<Window*> owned;
    // Collected before recursing, because each destruction changes the list of top-level windows.
    for (Window* other : topLevels())
        if (other->owner() == w)
            owned.push_back(other);
    for (Window* o : owned)
        if (o->alive() && !o->destroying())
            destroyTree(o);
    // A handler in an owned window's teardown may already have destroyed this window.
    if (!w->alive())
        return;
    forgetInputOf(handle);
    deactivateBeforeGoing(w);
    // A visible top-level window is hidden and the presenter is told before WM_DESTROY is sent.
    if (!w->isChild() && (w->style() & WS_VISIBLE)) {
        w->setVisible(false);
        presenter::showStateChanged(w);
    }
    SendMessageW(handle, WM_DESTROY, 0, 0);
    // Iterates a copy, because each child that is destroyed drops out of the children list.
    for (Window* c : std::vector<Window*>(w->children()))
        if (c->alive() && !c->destroying())
            destroyTree(c);
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    // The area the child covered in its top-level window is taken before the window is retired; it
    // is invalidated afterwards so that the parent repaints there.
    Window* top = w->isChild() ? topLevelWindow(w) : nullptr;
    const RECT area = top ? rectInTopLevel(w) : RECT{};
    if (!w->alive())
        return;
    // Called again because the WM_DESTROY and WM_NCDESTROY handlers ran after the first call.
    forgetInputOf(handle);
    WindowTable::retire(w);
    if (top && top->alive())
        invalidate(top, &area);
    if (!top)
        presenter::destroyed(w);
}

} // namespace

} // namespace platform::user

using namespace platform;
using namespace platform::user;

// Fails with the last error set: an unknown class gives 1407, an unknown parent handle 1400, and
// WS_CHILD without a parent 1406.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int w, int h, HWND parentHandle, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param) {
    const WindowClass* windowClass = findClass(className);
    if (!windowClass) {
        SetLastError(1407); // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    Window* parent = windowOf(parentHandle);
    if (parentHandle && !parent) {
        SetLastError(1400); // ERROR_INVALID_WINDOW_HANDLE
        return nullptr;
    }
    if ((style & WS_CHILD) && !parent) {
        SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    // A popup's parent becomes its owner: the owner's top-level window.
    Window* window = WindowTable::create(windowClass->proc, windowClass->style, windowClass->brush,
                                         lowered(className), child ? parent : nullptr,
                                         !child && parent ? topLevelWindow(parent) : nullptr);
    window->setExStyle(exStyle);
    // WS_VISIBLE is stripped here and set through ShowWindow only after creation succeeds.
    window->setStyle(style & ~WS_VISIBLE);
    // Negative sizes clamp to zero. For example, x=10 and w=-5 give left=10 and right=10.
    window->setRect(RECT{x, y, x + std::max(0, w), y + std::max(0, h)});
    window->setText(windowName ? windowName : u"");
    if (child) {
        // A new child goes below its siblings: controls made in template order lie in that order,
        // the first on top.
        window->setId(reinterpret_cast<LONG_PTR>(menuOrId));
    } else {
        ZOrder::bringToTop(window);
        presenter::created(window);
        presenter::placed(window);
        presenter::textChanged(window);
    }
    CREATESTRUCTW create{
        param,      instance,  menuOrId, parentHandle, h, w, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    const HWND handle = window->handle();
    // WM_NCCREATE returning 0 or WM_CREATE returning -1 destroys the window, and the call returns
    // null.
    if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
        SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // A handler may have destroyed the window and still reported success.
    if (!IsWindow(handle))
        return nullptr;
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(x, y));
    if (IsWindow(handle) && (style & WS_VISIBLE))
        ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? handle : nullptr;
}

// DeliveryScope keeps destroyed window objects readable until the whole teardown has returned.
BOOL DestroyWindow(HWND handle) {
    Window* w = windowOf(handle);
    if (!w || w->destroying())
        return FALSE;
    const DeliveryScope scope;
    destroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND handle) {
    return windowOf(handle) ? TRUE : FALSE;
}
