/*
 * Provides the built-in push button and static label classes, which registerControlClasses must
 * register before such windows are created. Each control keeps its font and press state in a
 * ControlData attached to its window, made on its first message. A press takes focus and capture
 * and shows the button pushed, moves keep it pushed only while the pointer is inside, and a
 * release inside sends BN_CLICKED to the parent; losing the capture cancels the press. Owner-drawn
 * buttons ask the parent to draw them with WM_DRAWITEM, and labels ask the parent for colours with
 * WM_CTLCOLORSTATIC.
 */
#include "platform/user/Dialogs.h"

#include "ControlColours.h"
#include "WindowTable.h"

#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Windows.h"

#include <vector>

namespace platform::user {

namespace {

struct ControlData : WindowExtra {
    HFONT font = nullptr;
    bool tracking = false; // the button was pressed and holds the capture
    bool pushed = false;   // ... and the pointer is over it
};

// A control's state lives with its window and goes with it.
ControlData& dataOf(HWND control) {
    // Stands in for a handle with no window, or for an extra of another type. It is reset on each
    // such call, so nothing carries over from one call to the next.
    static ControlData none;
    Window* w = windowOf(control);
    if (!w)
        return none = ControlData{};
    if (!w->extra())
        w->setExtra(std::make_unique<ControlData>());
    auto* data = dynamic_cast<ControlData*>(w->extra());
    return data ? *data : (none = ControlData{});
}

// lParam carries client coordinates packed by halves; they are read signed, so a point left of or
// above the button is outside.
bool inside(HWND window, LPARAM lParam) {
    RECT r;
    GetClientRect(window, &r);
    return platform::contains(r, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void setPushed(HWND button, ControlData& data, bool pushed) {
    // The button is repainted only when the state changes, and without erasing, since painting
    // fills the whole face.
    if (data.pushed != pushed) {
        data.pushed = pushed;
        InvalidateRect(button, nullptr, FALSE);
    }
}

void paintButton(HWND button, const ControlData& data) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(button, &paint);
    RECT client;
    GetClientRect(button, &client);
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    HWND parent = GetParent(button);
    // The low four bits of the style, BS_TYPEMASK, give the button's kind.
    if ((style & BS_TYPEMASK) == BS_OWNERDRAW) {
        // Positional in the structure's field order: control type, id, item 0, draw-entire action,
        // state 0, button, context, rectangle, data 0.
        DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(button)),
                            0,          ODA_DRAWENTIRE,
                            0,          button,
                            dc,         client,
                            0};
        if (data.pushed)
            item.itemState |= ODS_SELECTED;
        if (!IsWindowEnabled(button))
            item.itemState |= ODS_DISABLED;
        SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID),
                     reinterpret_cast<LPARAM>(&item));
    } else {
        // A plain push button: a face, a frame and its text.
        HBRUSH face = CreateSolidBrush(data.pushed ? RGB(204, 204, 204) : RGB(225, 225, 225));
        FillRect(dc, &client, face);
        DeleteObject(face);
        HBRUSH frame = CreateSolidBrush(RGB(112, 112, 112));
        // Four strips, each one pixel wide, along the top, bottom, left and right edges form the
        // frame.
        const RECT edges[4] = {{0, 0, client.right, 1},
                               {0, client.bottom - 1, client.right, client.bottom},
                               {0, 0, 1, client.bottom},
                               {client.right - 1, 0, client.right, client.bottom}};
        for (const RECT& e : edges)
            FillRect(dc, &e, frame);
        DeleteObject(frame);
        // The buffer holds 256 characters, terminator included, so longer text is cut.
        std::vector<WCHAR> text(256);
        GetWindowTextW(button, text.data(), static_cast<int>(text.size()));
        if (data.font)
            SelectObject(dc, data.font);
        SetTextColor(dc, IsWindowEnabled(button) ? RGB(0, 0, 0) : RGB(160, 160, 160));
        DrawTextW(dc, text.data(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(button, &paint);
}

LRESULT buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlData& data = dataOf(button);
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // An owner-drawn button tells its owner of a double click as such, not as a click; a
        // plain push button takes it as another press.
        if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) {
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_DOUBLECLICKED),
                         reinterpret_cast<LPARAM>(button));
            return 0;
        }
        // On a plain button, a double click continues as a press.
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        // Capture makes the later moves and the release come here even when the pointer leaves the
        // button.
        SetFocus(button);
        SetCapture(button);
        data.tracking = true;
        setPushed(button, data, true);
        return 0;
    case WM_MOUSEMOVE:
        if (data.tracking)
            setPushed(button, data, inside(button, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!data.tracking)
            return 0;
        // The release point is taken before the capture is released.
        const bool clicked = inside(button, lParam);
        data.tracking = false;
        setPushed(button, data, false);
        // ReleaseCapture sends WM_CAPTURECHANGED to this button, but tracking is already false, so
        // that handler leaves the state alone.
        ReleaseCapture();
        // A release over the button is its click.
        if (clicked)
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the new holder. If the button captured again itself, nothing changes;
        // otherwise the press ends without a click.
        if (reinterpret_cast<HWND>(lParam) != button && data.tracking) {
            data.tracking = false;
            setPushed(button, data, false);
        }
        return 0;
    case BM_GETSTATE:
        // Only the pushed bit is reported.
        return data.pushed ? BST_PUSHED : 0;
    case WM_PAINT:
        paintButton(button, data);
        return 0;
    case WM_ERASEBKGND:
        // Nothing is erased, because painting fills the whole client area itself.
        return 1;
    case WM_SETFONT:
        // wParam is the font and a nonzero lParam asks for a redraw; the font is selected at the
        // next paint.
        data.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(data.font);
    default:
        return DefWindowProcW(button, message, wParam, lParam);
    }
}

void paintStatic(HWND label, const ControlData& data) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label, &paint);
    RECT client;
    GetClientRect(label, &client);
    if (data.font)
        SelectObject(dc, data.font);
    // The parent chooses the colours: it sets them on the context and answers a background brush.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(label)));
    fillBackground(dc, client, brush);
    // The buffer holds up to 1023 characters of text.
    std::vector<WCHAR> text(1024);
    GetWindowTextW(label, text.data(), static_cast<int>(text.size()));
    const LONG style = GetWindowLongW(label, GWL_STYLE);
    // SS_CENTER centres the text and anything else aligns it left; lines wrap at word breaks.
    const UINT format = ((style & SS_CENTER) ? DT_CENTER : DT_LEFT) | DT_WORDBREAK;
    DrawTextW(dc, text.data(), -1, &client, format);
    EndPaint(label, &paint);
}

LRESULT staticProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlData& data = dataOf(label);
    switch (message) {
    case WM_PAINT:
        paintStatic(label, data);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_SETFONT:
        data.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(label, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(data.font);
    default:
        return DefWindowProcW(label, message, wParam, lParam);
    }
}

} // namespace

void registerControlClasses() {
    WNDCLASSW button{};
    // Names are stored lower-cased, so "Button" is also found as "button", and the double-click
    // style lets the WM_LBUTTONDBLCLK case in buttonProcedure run.
    button.style = CS_DBLCLKS;
    button.lpfnWndProc = &buttonProcedure;
    button.lpszClassName = u"Button";
    RegisterClassW(&button);
    WNDCLASSW label{};
    label.lpfnWndProc = &staticProcedure;
    label.lpszClassName = u"Static";
    RegisterClassW(&label);
}

} // namespace platform::user
