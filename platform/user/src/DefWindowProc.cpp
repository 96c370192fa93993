/*
 * Supplies the default handling that window procedures fall back on for messages they leave alone.
 * Each message is matched against the window behind the handle, and an unknown handle or an
 * unlisted message gets 0. Text, icon and hit-test requests read or update the Window object, and
 * changes to the text or the big icon are also passed to the presenter. Close requests, system
 * commands and caption presses become calls that destroy the window, show it minimised or
 * restored, or start dragging it.
 */
#include "platform/user/Windows.h"

#include "Presenter.h"
#include "WindowOps.h"
#include "platform/base/ShowCommands.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Input.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"

#include <algorithm>

using namespace platform;
using namespace platform::user;

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(handle);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        // A null text pointer stores empty text. The window is repainted, and the presenter is
        // told only after the new text is stored.
        w->setText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
        invalidate(w, nullptr);
        presenter::textChanged(w);
        return TRUE;
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (!out || wParam == 0)
            return 0;
        // One unit is kept for the terminator. With a buffer of 5 units and a 10-character text, 4
        // units are copied and 4 is returned.
        const std::size_t count = std::min<std::size_t>(w->text().size(), wParam - 1);
        std::copy_n(w->text().begin(), count, out);
        out[count] = u'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_NCHITTEST:
        // The point arrives in screen coordinates. Anything inside the window's rectangle counts
        // as client area, so this default never reports a caption or a border.
        return platform::contains(screenRect(w), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
                   ? HTCLIENT
                   : HTNOWHERE;
    case WM_ERASEBKGND:
        if (w->classBrush) {
            // The fill covers the window's full size from 0,0 in the coordinates of the DC passed
            // in wParam. Without a class brush, 0 tells the caller that nothing was erased.
            RECT r{0, 0, platform::width(w->rect()), platform::height(w->rect())};
            FillRect(reinterpret_cast<HDC>(wParam), &r, reinterpret_cast<HBRUSH>(w->classBrush));
            return 1;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_ACTIVATE:
        // An activated window takes the focus, unless it is already within it.
        if (LOWORD(wParam) != WA_INACTIVE && !w->isChild()) {
            HWND focus = GetFocus();
            if (!focus || topLevelOf(focus) != handle)
                SetFocus(handle);
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before matching, so a command with any of those bits
        // set still reaches its case.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageW(handle, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(handle, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(handle, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_SETCURSOR:
        // Unless the window chose a shape, the pointer is the arrow.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return FALSE;
    case WM_NCLBUTTONDOWN:
        // A press on the caption moves the window until the button is released.
        if (static_cast<LRESULT>(wParam) == HTCAPTION)
            startCaptionDrag(w);
        return 0;
    case WM_SETICON: {
        // Only ICON_BIG counts as the big icon, and any other wParam sets the small one. The icon
        // it replaces is returned, and only a change to the big icon reaches the presenter.
        const int which = wParam == ICON_BIG ? 1 : 0;
        HICON previous = w->setIcon(which == 1, reinterpret_cast<HICON>(lParam));
        if (which == 1)
            presenter::iconChanged(w);
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return 0;
    }
}
