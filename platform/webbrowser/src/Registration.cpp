/*
 * Makes the web browser control known to the control container. makeControl registers a window
 * class once and creates the window. It then builds a WebBrowserControl, stores its pointer in the
 * window's GWLP_USERDATA, and returns it as the control object with DWebBrowserEvents2 as its
 * events interface. The window procedure reads that pointer back to forward moves, sizes and show
 * changes, and clears it on WM_NCDESTROY.
 */
#include "WebBrowserControl.h"

#include "platform/afx/ControlContainer.h"
#include "platform/user/Messages.h"
#include "platform/user/Windows.h"

namespace platform::webbrowser {

namespace {

constexpr char16_t kWindowClass[] = u"TarnwickWebBrowser";

WebBrowserControl* controlOf(HWND window) {
    return reinterpret_cast<WebBrowserControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The control's window: where the engine shows the page. Its moves, sizes and show changes go to
// the engine.
LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE:
    case WM_SIZE: {
        // Default processing runs first, so the control sees the window after the move or size.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (WebBrowserControl* control = controlOf(window))
            control->windowChanged(IsWindowVisible(window) != FALSE);
        return result;
    }
    case WM_SHOWWINDOW: // told before the window shows or hides: what it will be is the message's
        if (WebBrowserControl* control = controlOf(window))
            control->windowChanged(wParam != FALSE &&
                                   (!GetParent(window) || IsWindowVisible(GetParent(window))));
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
        if (WebBrowserControl* control = controlOf(window))
            control->windowGone();
        // The pointer is cleared so any later message finds no control.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool makeControl(const platform::afx::ControlCreation& creation,
                 platform::afx::CreatedControl& created) {
    // The lambda runs once. A failed registration is remembered, and every later creation then
    // fails.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &windowProcedure;
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered)
        return false;
    HWND window = CreateWindowExW(
        0, kWindowClass, creation.windowName, creation.style, creation.rect.left, creation.rect.top,
        creation.rect.right - creation.rect.left, creation.rect.bottom - creation.rect.top,
        creation.parent, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(creation.id)), nullptr,
        nullptr);
    if (!window)
        return false;
    auto* control = new WebBrowserControl(creation.site, window);
    // This counts a reference for the object handed back in created.object.
    control->AddRef();
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    created.object = static_cast<IDispatch*>(control);
    created.window = window;
    created.events = DIID_DWebBrowserEvents2;
    return true;
}

} // namespace

void registerWebBrowserControl() {
    platform::afx::registerControlClass(CLSID_WebBrowser, &makeControl);
}

} // namespace platform::webbrowser
