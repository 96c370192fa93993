/*
 * Builds dialogs from template resources and runs them modeless or modal. createFromTemplate works
 * out the font and base units and converts dialog units to pixels. It creates the hidden dialog,
 * handing its DialogData over through g_pending, then makes the controls, sends WM_INITDIALOG and
 * shows the dialog if the template asks. DefDlgProcW attaches that data on WM_NCCREATE, offers
 * each message to the dialog procedure first and supplies the defaults after it. RunModalDialog
 * disables the owner's group and pumps messages until EndDialog marks the data ended or the dialog
 * goes, then destroys the dialog and returns the result.
 */
#include "platform/user/Dialogs.h"

#include "ControlColours.h"
#include "DisabledGroup.h"

#include "WindowOps.h"
#include "platform/base/ShowCommands.h"
#include "platform/gdi/Surfaces.h"
#include "platform/kernel/Resources.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <vector>

namespace platform::user {

void registerControlClasses();

namespace {

constexpr char16_t kDialogClass[] = u"#32770";

// Per-dialog state held as the window's extra data. Later messages see the copy made on
// WM_NCCREATE, not the stack object that createFromTemplate fills in.
struct DialogData : WindowExtra {
    const DialogTemplate* source = nullptr;
    DLGPROC procedure = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    // Pixels per average character width and per character height. A dialog x unit is a quarter of
    // the first and a y unit is an eighth of the second.
    POINT baseUnits{6, 12};
    // EndDialog sets ended and result together, and the modal loop polls ended and then reads
    // result.
    bool ended = false;
    bool modal = false; // RunModalDialog runs it
    INT_PTR result = 0;
};

// The data of the dialog being created, taken up by its first message.
DialogData* g_pending = nullptr;

// A dialog's data lives with its window and goes with it.
DialogData* dataOf(HWND dialog) {
    Window* w = windowOf(dialog);
    return w ? dynamic_cast<DialogData*>(w->extra()) : nullptr;
}

// A hidden or disabled control is never a tab stop, so Tab and the initial focus both skip it.
bool takesTab(const Window* w) {
    return (w->style() & WS_TABSTOP) && (w->style() & WS_VISIBLE) && !(w->style() & WS_DISABLED);
}

// The dialog's tab stops in template order.
std::vector<HWND> tabStops(HWND dialog) {
    std::vector<HWND> stops;
    Window* w = windowOf(dialog);
    if (!w)
        return stops;
    // Children are kept topmost first, which for controls made from a template is their order.
    for (Window* child : w->children())
        if (takesTab(child))
            stops.push_back(child->handle());
    return stops;
}

HWND firstTabStop(HWND dialog) {
    const std::vector<HWND> stops = tabStops(dialog);
    return stops.empty() ? nullptr : stops.front();
}

// Tab moves the focus to the next tab stop of the dialog, round.
void focusNextTabStop(HWND dialog) {
    const std::vector<HWND> stops = tabStops(dialog);
    if (stops.empty())
        return;
    const auto at = std::find(stops.begin(), stops.end(), GetFocus());
    // When the focus is outside the stops or on the last one, Tab wraps to the first. With stops
    // A, B and C and the focus on C, the focus goes to A.
    SetFocus(at == stops.end() || at + 1 == stops.end() ? stops.front() : *(at + 1));
}

// The dialog's base units: the average character width and the height of its font.
POINT baseUnitsOf(HFONT font) {
    // Only the font matters here, so the metrics are taken on a throwaway 1×1 surface. With no
    // font, the DC's default font is measured.
    const CairoSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    HDC dc = platform::gdi::createSurfaceDC(scratch.get(), 0, 0, RECT{0, 0, 1, 1});
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (previous)
        SelectObject(dc, previous);
    DeleteDC(dc);
    // Both units are clamped to at least 1, so a font that reports 0 cannot turn every size into
    // 0.
    return POINT{std::max<LONG>(1, metrics.tmAveCharWidth), std::max<LONG>(1, metrics.tmHeight)};
}

// Right and bottom are scaled from the sums rather than by adding a scaled width, so truncation
// happens once per edge. With base 8×16, x=10 gives 20 px and y=4 gives 8 px.
RECT toPixels(POINT base, short x, short y, short cx, short cy) {
    auto px = [&](int v) { return v * base.x / 4; };
    auto py = [&](int v) { return v * base.y / 8; };
    return RECT{px(x), py(y), px(x + cx), py(y + cy)};
}

HWND createFromTemplate(const DialogTemplate& t, HWND parent, DLGPROC procedure, LPARAM param) {
    registerDialogClasses();
    HFONT font = nullptr;
    if (t.style & DS_SETFONT) {
        LOGFONTW logFont{};
        // Points become pixels at 96 per inch, and the negative value selects the font by
        // character height. For example, 9 points give -(864/72) = -12.
        logFont.lfHeight = -(t.pointSize * 96 / 72);
        logFont.lfWeight = t.weight ? t.weight : FW_NORMAL;
        logFont.lfCharSet = t.charset;
        const std::u16string face = t.faceName ? t.faceName : u"";
        // At most 31 units of the face name are copied into the zero-filled LOGFONTW, so the last
        // unit stays zero as a terminator.
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), logFont.lfFaceName);
        font = CreateFontIndirectW(&logFont);
    }
    const POINT base = baseUnitsOf(font);
    const RECT r = toPixels(base, t.x, t.y, t.cx, t.cy);
    // The dialog's data is known from its first message on: its procedure sees its creation too.
    DialogData pending;
    pending.source = &t;
    pending.procedure = procedure;
    pending.font = font;
    pending.ownsFont = font != nullptr;
    pending.baseUnits = base;
    g_pending = &pending;
    // The dialog is created hidden, so its controls and WM_INITDIALOG come before it first
    // appears.
    HWND dialog = CreateWindowExW(t.exStyle, kDialogClass, t.title, t.style & ~WS_VISIBLE, r.left,
                                  r.top, width(r), height(r), parent, nullptr, nullptr, nullptr);
    // g_pending is cleared even if WM_NCCREATE never took it, so no later window creation sees
    // this stack object after it goes out of scope.
    g_pending = nullptr;
    if (!dialog) {
        // With no dialog the font has no owner, so it is deleted here.
        if (font)
            DeleteObject(font);
        return nullptr;
    }
    for (WORD i = 0; i < t.itemCount; ++i) {
        const DialogItemTemplate& item = t.items[i];
        if (item.controlClass)
            continue; // an embedded control: the class library's container makes it
        const RECT ir = toPixels(base, item.x, item.y, item.cx, item.cy);
        // Each control gets WS_CHILD forced on and its item id as its control identifier. A
        // control that fails to create is skipped.
        HWND control = CreateWindowExW(
            item.exStyle, item.windowClass, item.title, item.style | WS_CHILD, ir.left, ir.top,
            width(ir), height(ir), dialog, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)),
            nullptr, nullptr);
        // FALSE asks for no redraw, since the dialog is not shown yet.
        if (control && font)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    HWND firstControl = firstTabStop(dialog);
    // With no tab stop, WM_INITDIALOG gets the first child as its wParam, or null when the dialog
    // has no children.
    if (!firstControl)
        firstControl = GetWindow(dialog, GW_CHILD);
    // TRUE from WM_INITDIALOG asks for the focus on the first tab stop, which it takes as soon
    // as the dialog is active.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), param) &&
        firstControl && IsWindow(firstControl)) {
        // The control is stored as the last focus, so the WM_ACTIVATE default gives it the focus
        // whenever the dialog is activated later.
        windowOf(dialog)->setLastFocus(firstControl);
        if (GetActiveWindow() == dialog)
            SetFocus(firstControl);
    }
    // The procedure may destroy the dialog during WM_INITDIALOG, so each step checks that it still
    // exists and null is returned if it does not.
    if (IsWindow(dialog) && (t.style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

const DialogTemplate* templateOf(HINSTANCE instance, LPCWSTR name) {
    HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    // The resource must be exactly one DialogTemplate in size, and any other size is refused
    // without being read.
    if (!resource || SizeofResource(instance, resource) != sizeof(DialogTemplate))
        return nullptr;
    return static_cast<const DialogTemplate*>(LockResource(LoadResource(instance, resource)));
}

} // namespace

void registerDialogClasses() {
    // The function-local static runs the registration once, on the first call.
    static const bool registered = [] {
        WNDCLASSW dialogClass{};
        dialogClass.lpfnWndProc = &DefDlgProcW;
        dialogClass.lpszClassName = kDialogClass;
        RegisterClassW(&dialogClass);
        registerControlClasses();
        return true;
    }();
    (void)registered;
}

HWND dialogOf(HWND window) {
    // The climb goes through parents only while the window is a child, so it stops at the first
    // top-level window. The result is the nearest window carrying dialog data, which can be the
    // given window itself.
    for (HWND w = window; w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        if (dataOf(w))
            return w;
    return nullptr;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                        LPARAM param) {
    const DialogTemplate* t = templateOf(instance, templateName);
    return t ? createFromTemplate(*t, parent, procedure, param) : nullptr;
}

bool platform::user::isModalDialog(HWND window) {
    const DialogData* data = dataOf(window);
    return data && data->modal;
}

INT_PTR RunModalDialog(HWND dialog) {
    DialogData* data = dataOf(dialog);
    if (!data)
        return -1;
    // The owner is read before the dialog is destroyed, so it can still be activated at the end.
    const HWND owner = GetWindow(dialog, GW_OWNER);
    INT_PTR result = -1;
    {
        const DisabledGroup disabled(owner, dialog);
        data->modal = true;
        if (!IsWindowVisible(dialog))
            ShowWindow(dialog, SW_SHOWNORMAL);
        else
            SetActiveWindow(dialog);
        // The loop stops when the data is gone, because the window was destroyed, or when
        // EndDialog has marked it ended. Each message is offered to the dialog that contains its
        // window, and true means the message was consumed.
        const LoopEnd end = runModalLoop(
            [dialog] {
                const DialogData* d = dataOf(dialog);
                return !d || d->ended;
            },
            [](const MSG& message) {
                HWND target = dialogOf(message.hwnd);
                // IsDialogMessageW takes a non-const MSG, so it gets a copy.
                MSG copy = message;
                return target && IsDialogMessageW(target, &copy);
            });
        const DialogData* after = dataOf(dialog);
        // Only a loop that finished with the data still present yields the EndDialog result. Any
        // other end, or a dialog destroyed without EndDialog, leaves -1.
        if (end == LoopEnd::Finished && after)
            result = after->result;
    }
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    else if (IsWindow(owner) && IsWindowVisible(owner) && !IsIconic(owner))
        SetActiveWindow(owner); // the dialog went by itself while its owner could not take over
    return result;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                        LPARAM param) {
    HWND dialog = CreateDialogParamW(instance, templateName, parent, procedure, param);
    // Returns -1 when the template is missing or creation fails, the same value as an aborted
    // modal loop.
    return dialog ? RunModalDialog(dialog) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogData* data = dataOf(dialog);
    if (!data)
        return FALSE;
    data->ended = true;
    data->result = result;
    // Wakes the dialog's loop, which sees the end once it has a message.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, MSG* message) {
    // Only key presses aimed at this dialog or at a window inside it are handled. Everything else
    // is left to normal dispatch.
    if (!message || !dataOf(dialog) || message->message != WM_KEYDOWN ||
        dialogOf(message->hwnd) != dialog)
        return FALSE;
    if (message->wParam == VK_TAB) {
        focusNextTabStop(dialog);
        return TRUE;
    }
    if (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE) {
        // Enter clicks IDOK and Escape clicks IDCANCEL, sent as WM_COMMAND with the button's
        // handle, which is null when no such control exists.
        const int command = message->wParam == VK_RETURN ? IDOK : IDCANCEL;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, command)));
        return TRUE;
    }
    return FALSE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pending data is copied into the window on the first message, and g_pending is cleared so
    // that no other window takes it.
    if (message == WM_NCCREATE && g_pending && !dataOf(dialog)) {
        if (Window* w = windowOf(dialog))
            w->setExtra(std::make_unique<DialogData>(*g_pending));
        g_pending = nullptr;
    }
    DialogData* data = dataOf(dialog);
    if (data && data->procedure) {
        const INT_PTR handled = data->procedure(dialog, message, wParam, lParam);
        // For these messages a nonzero return from the procedure is itself the answer, such as a
        // brush, a focus flag or an icon, rather than a sign to read DWLP_MSGRESULT.
        if (message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC ||
            message == WM_CTLCOLORBTN || message == WM_INITDIALOG || message == WM_QUERYDRAGICON)
            if (handled)
                return handled;
        // Other messages the procedure handled are answered with the value it stored in
        // DWLP_MSGRESULT.
        if (handled)
            return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
        // The data is fetched again, since the procedure may have destroyed the dialog while
        // handling the message.
        data = dataOf(dialog);
    }
    switch (message) {
    case WM_CLOSE:
        // A close request is the dialog's IDCANCEL.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The brush is obtained through WM_CTLCOLORDLG, so the dialog procedure can choose the
        // background.
        HBRUSH brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client;
        GetClientRect(dialog, &client);
        platform::user::fillBackground(dc, client, brush);
        return 1;
    }
    case WM_SETFONT:
        if (data)
            data->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return data ? reinterpret_cast<LRESULT>(data->font) : 0;
    case WM_ACTIVATE:
        // An activated dialog gives the focus back to the control that had it, or to its first
        // tab stop; a deactivated one remembers it.
        if (LOWORD(wParam) != WA_INACTIVE) {
            Window* w = windowOf(dialog);
            HWND again = w ? w->lastFocus() : nullptr;
            // A remembered control that is gone or is no longer a direct child is replaced by the
            // first tab stop. With no tab stop, the dialog itself takes the focus.
            if (!again || !IsWindow(again) || GetParent(again) != dialog)
                again = firstTabStop(dialog);
            SetFocus(again ? again : dialog);
        }
        return 0;
    case WM_NCDESTROY: {
        if (data && data->ownsFont)
            DeleteObject(data->font);
        // A modal loop running the dialog sees that it went at its next message: this is one.
        PostMessageW(nullptr, WM_NULL, 0, 0);
        return 0;
    }
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

const DialogTemplate* GetDialogTemplate(HWND dialog) {
    const DialogData* data = dataOf(dialog);
    return data ? data->source : nullptr;
}

// Converts a rectangle from dialog units to pixels with the dialog's base units. Each coordinate
// and size is narrowed to short first.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const DialogData* data = dataOf(dialog);
    if (!data || !rect)
        return FALSE;
    *rect = toPixels(data->baseUnits, static_cast<short>(rect->left), static_cast<short>(rect->top),
                     static_cast<short>(rect->right - rect->left),
                     static_cast<short>(rect->bottom - rect->top));
    return TRUE;
}
