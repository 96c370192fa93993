/*
 * Builds, for each class, a static table of message handlers that links to its base class's table
 * through a function pointer. DECLARE_MESSAGE_MAP declares the pair of lookup functions, and
 * BEGIN_MESSAGE_MAP and END_MESSAGE_MAP define them around a list of entry macros. Each entry
 * pairs a message with a captureless lambda; WM_COMMAND entries also carry a code and an
 * identifier. The lambda casts the generic target back to the class and unpacks wParam and lParam
 * into the member handler's arguments. A lookup walks the class's own table first and then each
 * base table in turn, and the first match wins.
 */
#pragma once

// Declarative message maps: each class of windows (or of the application object) lists the
// messages and commands it handles; for a window, a message no class of the chain lists gets the
// default processing.
//
//   class CMyDlg : public CDialogEx { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialogEx)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_OK, &CMyDlg::OnClickedOk)
//   END_MESSAGE_MAP()

#include "platform/user/WinUser.h"

class CCmdTarget;

// An entry whose handler is null ends its table, and the search stops at it, so the terminator
// added by END_MESSAGE_MAP must stay last.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;   // notification code for WM_COMMAND entries
    UINT nID;     // control identifier for WM_COMMAND entries
    // When false, only nMessage is compared and nCode and nID are ignored; when true, the message,
    // code and identifier must all be equal.
    bool command; // matches WM_COMMAND by code and identifier
    // The handler gets the untyped target and the raw message parameters; what it returns is the
    // message's result.
    LRESULT (*handler)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

// A null pfnGetBaseMap ends the chain; CCmdTarget's root map has one, so every walk stops there.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The macro switches to protected access, so members declared after it stay protected unless
// another access specifier follows; GetMessageMap overrides a virtual, so the class must derive
// from CCmdTarget.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// GetMessageMap is virtual, so lookups through a base pointer still start at the most derived
// table. GetThisMessageMap is static, so a derived map can name it as its base. ThisClass and
// TheBaseClass are the aliases that the entry macros and END_MESSAGE_MAP rely on. The array
// initializer is left open for the entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The terminator is appended and the array and function are closed. The map stores the base's
// GetThisMessageMap function rather than its result, so the base table is fetched only when a walk
// reaches it.
#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, false, nullptr }                                                                    \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                     \
    return &map;                                                                                   \
    }

// The lambda captures nothing, so it converts to the plain function pointer the entry holds. self
// is a static_cast, so the target must really be a ThisClass or something derived from it. wParam
// and lParam are voided for bodies that use neither. Each body must return an LRESULT on every
// path.
#define TARNWICK_MSG(message, body)                                                                \
    {message, 0, 0, false, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {       \
         auto* self = static_cast<ThisClass*>(target);                                             \
         (void)wParam;                                                                             \
         (void)lParam;                                                                             \
         body                                                                                      \
     }},

// Handlers that return nothing give the message a result of 0.
#define ON_WM_PAINT() TARNWICK_MSG(WM_PAINT, self->OnPaint(); return 0;)
// lParam is read as the creation structure, and the handler's int becomes the result unchanged.
#define ON_WM_CREATE()                                                                             \
    TARNWICK_MSG(WM_CREATE, return self->OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));)
#define ON_WM_CLOSE() TARNWICK_MSG(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_DESTROY() TARNWICK_MSG(WM_DESTROY, self->OnDestroy(); return 0;)
// The icon handle the handler returns becomes the message's result.
#define ON_WM_QUERYDRAGICON()                                                                      \
    TARNWICK_MSG(WM_QUERYDRAGICON, return reinterpret_cast<LRESULT>(self->OnQueryDragIcon());)
// GET_X_LPARAM and GET_Y_LPARAM read the low and high words as signed values. For example, lParam
// 0xFFF60014 gives x = 20 and y = -10.
#define ON_WM_NCHITTEST()                                                                          \
    TARNWICK_MSG(WM_NCHITTEST,                                                                     \
                 return self->OnNcHitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));)
#define ON_WM_MOVE()                                                                               \
    TARNWICK_MSG(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
// wParam is passed as the shown flag and lParam as the status, each cast without further checks.
#define ON_WM_SHOWWINDOW()                                                                         \
    TARNWICK_MSG(WM_SHOWWINDOW,                                                                    \
                 self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));         \
                 return 0;)
// The context is wrapped by CDC::FromHandle, which gives the session's object for that handle
// rather than a new one on each call.
#define ON_WM_ERASEBKGND()                                                                         \
    TARNWICK_MSG(WM_ERASEBKGND,                                                                    \
                 return self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
// One colour message goes to OnCtlColor with a fixed kind. wParam is the context, lParam is the
// control's window, and the brush returned becomes the result.
#define ON_WM_CTLCOLOR_FOR(message, kind)                                                          \
    TARNWICK_MSG(message, return reinterpret_cast<LRESULT>(self->OnCtlColor(                       \
                              CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                      \
                              CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), kind));)
// Every kind of colour request goes to the one handler, told the kind.
#define ON_WM_CTLCOLOR()                                                                           \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX)                                         \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)                                             \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)                                       \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLORBTN, CTLCOLOR_BTN)                                               \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLORDLG, CTLCOLOR_DLG)                                               \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR)                                   \
    ON_WM_CTLCOLOR_FOR(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
// wParam carries the key-state flags, and the point is unpacked the same way as for WM_NCHITTEST.
#define ON_WM_MOUSEMOVE()                                                                          \
    TARNWICK_MSG(WM_MOUSEMOVE,                                                                     \
                 self->OnMouseMove(static_cast<UINT>(wParam),                                      \
                                   CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));            \
                 return 0;)
#define ON_WM_LBUTTONDOWN()                                                                        \
    TARNWICK_MSG(WM_LBUTTONDOWN,                                                                   \
                 self->OnLButtonDown(static_cast<UINT>(wParam),                                    \
                                     CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));          \
                 return 0;)
#define ON_WM_LBUTTONUP()                                                                          \
    TARNWICK_MSG(WM_LBUTTONUP,                                                                     \
                 self->OnLButtonUp(static_cast<UINT>(wParam),                                      \
                                   CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));            \
                 return 0;)
// Hover uses the same layout of flags and point as the button and move messages.
#define ON_WM_MOUSEHOVER()                                                                         \
    TARNWICK_MSG(WM_MOUSEHOVER,                                                                    \
                 self->OnMouseHover(static_cast<UINT>(wParam),                                     \
                                    CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));           \
                 return 0;)
#define ON_WM_MOUSELEAVE() TARNWICK_MSG(WM_MOUSELEAVE, self->OnMouseLeave(); return 0;)
// wParam is the window under the cursor, the low word of lParam is the hit-test code and the high
// word is the mouse message.
#define ON_WM_SETCURSOR()                                                                          \
    TARNWICK_MSG(WM_SETCURSOR,                                                                     \
                 return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),        \
                                          LOWORD(lParam), HIWORD(lParam));)
// The command value is passed as UINT and lParam is passed on untouched.
#define ON_WM_SYSCOMMAND()                                                                         \
    TARNWICK_MSG(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
// memberFunction must take WPARAM and LPARAM and return something that converts to LRESULT; its
// result is the message's result.
#define ON_MESSAGE(message, memberFunction)                                                        \
    TARNWICK_MSG(message, return (self->*(memberFunction))(wParam, lParam);)
// Command entries are matched on both code and identifier. The parameters are dropped, so the
// member takes no arguments and the entry always returns 0.
#define ON_CONTROL(code, id, memberFunction)                                                       \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), true,                             \
     [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                           \
         (static_cast<ThisClass*>(target)->*(memberFunction))();                                   \
         return 0;                                                                                 \
     }},
// Uses code 0, so the entry matches only a command looked up with code 0, as OnCmdMsg does when
// called with code 0.
#define ON_COMMAND(id, memberFunction) ON_CONTROL(0, id, memberFunction)
// Button clicks match this entry because the click notification code BN_CLICKED is 0.
#define ON_BN_CLICKED(id, memberFunction) ON_COMMAND(id, memberFunction)
