/*
 * Binds window objects to handles for the current session. Attached objects live in a permanent
 * map, and wrappers for unowned windows are made on demand in a temporary map. SubclassWindow
 * swaps in AfxWndProc. AfxWndProc routes each message through WindowProc and the message map,
 * falling back to the saved procedure, and releases the handle at WM_NCDESTROY. A shared alive
 * flag lets AfxWndProc stop touching an object that a handler deleted. Most other methods forward
 * directly to the windowing calls on m_hWnd.
 */
#include "platform/afx/CWnd.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/ControlContainer.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Screen.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstdarg>
#include <map>
#include <memory>

namespace {

// The thread's window objects: those attached to their windows, and the objects standing for
// windows no object owns, made on request.
struct WindowMaps {
    // Objects attached to their windows; the map does not own them.
    std::map<HWND, CWnd*> permanent;
    // Wrappers owned by the map, made by FromHandle.
    std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

std::map<HWND, CWnd*>& permanentMap() {
    return platform::user::session().part<WindowMaps>().permanent;
}

std::map<HWND, std::unique_ptr<CWnd>>& temporaryMap() {
    return platform::user::session().part<WindowMaps>().temporary;
}

// Maps a rectangle's top-left and bottom-right corners as points.
void mapCorners(HWND window, LPRECT rect, BOOL (*map)(HWND, LPPOINT)) {
    if (!rect)
        return;
    // If either corner cannot be mapped, the rectangle is left unchanged.
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    if (!map(window, &topLeft) || !map(window, &bottomRight))
        return;
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::~CWnd() {
    *m_alive = false;
    // Deleting the container removes the embedded controls it holds.
    delete m_pCtrlCont;
    m_pCtrlCont = nullptr;
    // Temporary wrappers never entered the permanent map and never replaced a procedure.
    if (m_hWnd && !m_temporary) {
        // The object goes before its window: the window falls back to its own procedure.
        if (m_pfnSuper && IsWindow(m_hWnd))
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        permanentMap().erase(m_hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    const auto found = permanentMap().find(window);
    return found == permanentMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(window))
        return permanent;
    // Drops wrappers of destroyed windows before lookup, so the map keeps no dead handles.
    std::erase_if(temporaryMap(), [](const auto& entry) { return !IsWindow(entry.first); });
    auto& slot = temporaryMap()[window];
    // One wrapper per handle: later calls return the same object until its window is gone.
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = window;
        slot->m_temporary = true;
    }
    return slot.get();
}

// A temporary wrapper for this handle is destroyed here, so earlier FromHandle results for it must
// not be used afterwards.
void CWnd::Attach(HWND window) {
    m_hWnd = window;
    permanentMap()[window] = this;
    temporaryMap().erase(window);
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (window)
        permanentMap().erase(window);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    // Fails for a handle that is not a window or is already owned by an object.
    if (!IsWindow(window) || FromHandlePermanent(window))
        return FALSE;
    Attach(window);
    // Attach comes before the swap, so the first message AfxWndProc receives finds the object.
    m_pfnSuper = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper && IsWindow(m_hWnd))
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

bool CWnd::dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The message map is tried first. For commands, the control id and notification come from the
    // low and high words of wParam.
    if (const AFX_MSGMAP_ENTRY* entry = findMessageEntry(message, LOWORD(wParam), HIWORD(wParam))) {
        result = entry->handler(this, wParam, lParam);
        return true;
    }
    if (message == WM_DRAWITEM) {
        // An owner-drawn control draws itself: the parent hands the request back to it.
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (CWnd* control = item ? FromHandlePermanent(item->hwndItem) : nullptr) {
            control->DrawItem(item);
            result = TRUE;
            return true;
        }
    }
    return false;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (dispatch(message, wParam, lParam, result))
        return result;
    // Unhandled messages go to the saved procedure, or to the system default.
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler that destroyed the window may still ask for the default: there is none left.
    if (!m_hWnd)
        return 0;
    if (m_pfnSuper)
        return m_pfnSuper(m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Uses the message AfxWndProc stored while it is being handled.
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // A handler may delete the object, itself or through its owner, in any message: once it has,
    // nothing here touches the object again.
    const std::shared_ptr<const bool> alive = wnd->m_alive;
    // Saved and restored so a message sent from inside a handler leaves the outer message's record
    // intact.
    const CWnd::CurrentMessage saved = wnd->m_current;
    wnd->m_current = {message, wParam, lParam};
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // The object was deleted during the handler: none of its members may be touched.
    if (!*alive)
        return result;
    wnd->m_current = saved;
    if (message == WM_NCDESTROY) {
        // The window's last message: its embedded controls go, the object lets go of it, then
        // may delete itself.
        delete wnd->m_pCtrlCont;
        wnd->m_pCtrlCont = nullptr;
        wnd->m_pCtrlSite = nullptr;
        permanentMap().erase(window);
        wnd->m_hWnd = nullptr;
        wnd->m_pfnSuper = nullptr;
        // Called last, after every member use, because it may delete the object.
        wnd->PostNcDestroy();
    }
    return result;
}

BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                   repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy,
                          flags);
}

void CWnd::GetWindowRect(LPRECT rect) const {
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}
void CWnd::ScreenToClient(LPRECT rect) const {
    mapCorners(m_hWnd, rect, &::ScreenToClient);
}
void CWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}
void CWnd::ClientToScreen(LPRECT rect) const {
    mapCorners(m_hWnd, rect, &::ClientToScreen);
}
void CWnd::SetWindowText(LPCWSTR text) {
    ::SetWindowTextW(m_hWnd, text);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT /*flags*/) {
    const DWORD style = GetStyle();
    // For example, style 0x30 with remove 0x10 and add 0 gives 0x20, a change, so TRUE is
    // returned. The flags argument is ignored.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT /*flags*/) {
    const DWORD style = GetExStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    return TRUE;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    RECT own;
    ::GetWindowRect(m_hWnd, &own);
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : GetWindow(m_hWnd, GW_OWNER);
    // Over the owner, kept on the work area of the monitor that shows it; without one, on the
    // primary monitor's work area (its place on the screen included, panels left out).
    RECT area = platform::user::workArea();
    RECT bounds = area;
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
        bounds = platform::user::workAreaNearest(area);
    }
    // For example, a 1000-pixel area and a 300-pixel window give x = 0 + (1000-300)/2 = 350. The
    // clamps then keep x between bounds.left and bounds.right - w.
    const LONG w = own.right - own.left, h = own.bottom - own.top;
    LONG x = area.left + ((area.right - area.left) - w) / 2;
    LONG y = area.top + ((area.bottom - area.top) - h) / 2;
    x = std::max(bounds.left, std::min(x, bounds.right - w));
    y = std::max(bounds.top, std::min(y, bounds.bottom - h));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetFont(HFONT font, BOOL redraw) {
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                                                  reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

BOOL CWnd::CreateControl(REFCLSID clsid, LPCWSTR windowName, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id) {
    // Needs a parent with a window and an object without one. The parent's container is made on
    // first use.
    if (!parent || !parent->m_hWnd || m_hWnd)
        return FALSE;
    if (!parent->m_pCtrlCont)
        parent->m_pCtrlCont = new COleControlContainer(parent);
    return parent->m_pCtrlCont->CreateControl(this, clsid, windowName, style, rect, id);
}

void CWnd::InvokeHelper(DISPID id, WORD flags, VARTYPE vtReturn, void* result, const char* params,
                        ...) {
    // Without a control site, no call is made.
    if (!m_pCtrlSite)
        return; // no control: the result is left as it was
    va_list arguments;
    va_start(arguments, params);
    m_pCtrlSite->InvokeHelperV(id, flags, vtReturn, result, params, arguments);
    va_end(arguments);
}
