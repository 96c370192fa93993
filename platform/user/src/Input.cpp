#include "platform/user/Input.h"
#include "platform/user/Screen.h"

#include "WindowOps.h"
#include "platform/user/Backend.h"
#include "platform/user/Messages.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <chrono>
#include <cstdlib>

namespace platform::user {

namespace {

constexpr DWORD kDefaultHoverMs = 400;

// Everything the input remembers of windows is a handle, dropped when its window goes.
struct Drag {
    HWND window = nullptr;
    POINT start{0, 0};
    RECT startRect{0, 0, 0, 0};
};

struct Tracking {
    HWND window = nullptr;
    bool leave = false;
    bool hover = false;
    DWORD hoverTime = kDefaultHoverMs;
    DWORD rested = 0;
    POINT at{0, 0};
};

struct LastPress {
    HWND window = nullptr;
    POINT at{0, 0};
    std::chrono::steady_clock::time_point when{};
};

// The window whose pointer input is taken while the thread is held in a wait.
struct LiveWhileWaiting {
    HWND window = nullptr;
    bool pointerOver = false; // the last move taken was over it
};

struct InputState {
    Drag drag;
    Tracking tracking;
    POINT pointer{-1, -1};
    LastPress lastPress;
    LiveWhileWaiting live;
    HCURSOR cursor = nullptr; // the pointer shape last set
};

InputState& input() {
    return session().part<InputState>();
}

constexpr auto kDoubleClickTime = std::chrono::milliseconds(500);
constexpr int kDoubleClickDistance = 4;

// A second press soon after the first, close to it, on the same window of a class that asks for
// double clicks, is a double click.
UINT pressMessage(Window* target, int x, int y) {
    LastPress& last = input().lastPress;
    const auto now = std::chrono::steady_clock::now();
    const bool isDouble = last.window == target->handle() && (target->classStyle & CS_DBLCLKS) &&
                          now - last.when <= kDoubleClickTime &&
                          std::abs(x - last.at.x) <= kDoubleClickDistance &&
                          std::abs(y - last.at.y) <= kDoubleClickDistance;
    last = isDouble ? LastPress{} : LastPress{target->handle(), POINT{x, y}, now};
    return isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
}

// The deepest visible, enabled child of the top-level window under the point.
Window* deepestAt(Window* top, int x, int y) {
    Window* current = top;
    for (bool descended = true; descended;) {
        descended = false;
        for (Window* child : current->children()) {
            if (!(child->style() & WS_VISIBLE) || (child->style() & WS_DISABLED))
                continue;
            if (contains(screenRect(child), x, y)) {
                current = child;
                descended = true;
                break;
            }
        }
    }
    return current;
}

LPARAM clientPoint(HWND window, int x, int y) {
    RECT r{};
    GetWindowRect(window, &r);
    return MAKELPARAM(x - r.left, y - r.top);
}

UINT clientMessage(PointerAction action) {
    switch (action) {
    case PointerAction::Press:
        return WM_LBUTTONDOWN;
    case PointerAction::Release:
        return WM_LBUTTONUP;
    default:
        return WM_MOUSEMOVE;
    }
}

void stopTracking() {
    if (input().tracking.hover)
        backend().stopTimer();
    input().tracking = Tracking{};
}

void sendHover() {
    Tracking& t = input().tracking;
    const HWND window = t.window;
    const POINT at = t.at;
    t.hover = false;
    backend().stopTimer();
    if (windowOf(window))
        SendMessageW(window, WM_MOUSEHOVER, 0, clientPoint(window, at.x, at.y));
}

// The pointer went over another window (or none): the tracked window hears that it left. Over
// the tracked window at a new point, the hover time starts again.
void pointerOver(HWND w, int x, int y) {
    Tracking& t = input().tracking;
    if (t.window && t.window != w) {
        const HWND left = t.window;
        const bool wanted = t.leave;
        stopTracking();
        if (wanted && windowOf(left))
            SendMessageW(left, WM_MOUSELEAVE, 0, 0);
    }
    if (t.window == w && (t.at.x != x || t.at.y != y)) {
        t.rested = 0;
        t.at = POINT{x, y};
        if (t.hover)
            backend().startTimer(t.hoverTime);
    }
}

void moveDrag(int x, int y) {
    Drag& d = input().drag;
    if (!windowOf(d.window)) {
        d = Drag{};
        return;
    }
    const int dx = x - d.start.x, dy = y - d.start.y;
    MoveWindow(d.window, d.startRect.left + dx, d.startRect.top + dy, width(d.startRect),
               height(d.startRect), TRUE);
}

bool disabled(const Window* w) {
    return (w->style() & WS_DISABLED) != 0;
}

} // namespace

bool dragging() {
    if (input().drag.window && !windowOf(input().drag.window))
        input().drag = Drag{};
    return input().drag.window != nullptr;
}

void startCaptionDrag(Window* window) {
    Window* top = topLevelWindow(window);
    if (!disabled(top))
        input().drag = Drag{top->handle(), input().pointer, top->rect()};
}

void forgetInputOf(HWND window) {
    InputState& s = input();
    if (s.drag.window == window)
        s.drag = Drag{};
    if (s.tracking.window == window)
        stopTracking();
    if (s.lastPress.window == window)
        s.lastPress = LastPress{};
    if (s.live.window == window)
        s.live = LiveWhileWaiting{};
    if (captureWindow() == window)
        ReleaseCapture();
}

void advanceHoverClock(DWORD milliseconds) {
    Tracking& t = input().tracking;
    if (!t.window || !t.hover || !windowOf(t.window))
        return;
    t.rested += milliseconds;
    if (t.rested >= t.hoverTime)
        sendHover();
}

void timerExpired() {
    Tracking& t = input().tracking;
    if (t.window && t.hover && windowOf(t.window))
        sendHover();
}

void pointerEvent(PointerAction action, int x, int y) {
    const DeliveryScope scope;
    input().pointer = POINT{x, y};
    if (dragging()) {
        if (action == PointerAction::Move || action == PointerAction::Release)
            moveDrag(x, y);
        if (action == PointerAction::Release)
            input().drag = Drag{};
        return;
    }
    if (const HWND capture = captureWindow()) {
        pointerOver(capture, x, y);
        SendMessageW(capture, clientMessage(action), 0, clientPoint(capture, x, y));
        return;
    }
    Window* top = windowOf(windowFromScreenPoint(x, y));
    if (!top) {
        pointerOver(nullptr, x, y);
        return;
    }
    if (disabled(top)) {
        // A disabled window takes no input; a press brings the window that disabled it forward.
        pointerOver(nullptr, x, y);
        if (action == PointerAction::Press)
            if (Window* popup = windowOf(GetLastActivePopup(top->handle())); popup && popup != top)
                activate(popup);
        return;
    }
    if (action == PointerAction::Press)
        activate(top, Activation::ByClick);
    Window* target = deepestAt(top, x, y);
    HWND handle = target->handle();
    LRESULT hit = SendMessageW(handle, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    // A child that calls itself transparent passes the pointer to its parent.
    while (hit == HTTRANSPARENT && windowOf(handle) && target->isChild()) {
        target = target->parent();
        handle = target->handle();
        hit = SendMessageW(handle, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    }
    if (!windowOf(handle))
        return;
    const UINT message = clientMessage(action);
    SendMessageW(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(hit, message));
    if (!windowOf(handle))
        return;
    pointerOver(handle, x, y);
    if (hit == HTCLIENT) {
        const UINT clientMessageToSend =
            action == PointerAction::Press ? pressMessage(target, x, y) : message;
        SendMessageW(handle, clientMessageToSend, 0, clientPoint(handle, x, y));
    } else if (hit != HTNOWHERE && hit != HTTRANSPARENT && hit != HTERROR) {
        const UINT nonClient = action == PointerAction::Press     ? WM_NCLBUTTONDOWN
                               : action == PointerAction::Release ? WM_NCLBUTTONUP
                                                                  : WM_NCMOUSEMOVE;
        SendMessageW(handle, nonClient, static_cast<WPARAM>(hit), MAKELPARAM(x, y));
    }
}

void pointerLeftWindows() {
    const DeliveryScope scope;
    // A drag or a press held on a window goes on with the pointer outside.
    if (dragging() || captureWindow())
        return;
    input().pointer = POINT{-1, -1};
    pointerOver(nullptr, -1, -1);
}

void setLiveWhileWaiting(HWND window) {
    input().live = LiveWhileWaiting{windowOf(window) ? window : nullptr, false};
}

bool takesPointerWhileWaiting(PointerAction action, int x, int y) {
    LiveWhileWaiting& live = input().live;
    if (!live.window || dragging())
        return false;
    const auto isLive = [&](Window* w) {
        for (; w; w = w->isChild() ? w->parent() : nullptr)
            if (w->handle() == live.window)
                return true;
        return false;
    };
    bool over = false;
    if (const HWND capture = captureWindow()) {
        over = isLive(windowOf(capture)); // pressed on it: everything until the release
    } else {
        Window* top = windowOf(windowFromScreenPoint(x, y));
        over = top && !disabled(top) && isLive(deepestAt(top, x, y));
    }
    if (action != PointerAction::Move)
        return over;
    // The first move off it is taken too, so that it hears the pointer leave.
    const bool taken = over || live.pointerOver;
    live.pointerOver = over;
    return taken;
}

bool keyEvent(WPARAM virtualKey) {
    // Keys go to the window with the focus, or else to the active window; never to a window
    // that is disabled or lies in a disabled window.
    HWND target = focusWindow() ? focusWindow() : activeWindow();
    Window* w = windowOf(target);
    if (!w)
        return false;
    for (Window* p = w; p; p = p->isChild() ? p->parent() : nullptr)
        if (disabled(p))
            return false;
    return PostMessageW(target, WM_KEYDOWN, virtualKey, 0) != FALSE;
}

void closeRequest(HWND window) {
    Window* w = windowOf(window);
    if (w && !disabled(w))
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace platform::user

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    using platform::contains;
    using namespace platform::user;
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    Window* w = windowOf(track->hwndTrack);
    if (!w)
        return FALSE;
    const HWND handle = w->handle();
    Tracking& t = input().tracking;
    if (track->dwFlags & TME_CANCEL) {
        if (t.window == handle) {
            if (track->dwFlags & TME_LEAVE)
                t.leave = false;
            if ((track->dwFlags & TME_HOVER) && t.hover) {
                t.hover = false;
                backend().stopTimer();
            }
        }
        return TRUE;
    }
    if (t.window != handle) {
        stopTracking();
        t = Tracking{handle, false, false, kDefaultHoverMs, 0, input().pointer};
    }
    if (track->dwFlags & TME_LEAVE)
        t.leave = true;
    // A window the pointer is not over hears at once that it left.
    const RECT r = screenRect(w);
    if (t.leave && !contains(r, input().pointer.x, input().pointer.y)) {
        stopTracking();
        PostMessageW(handle, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    if (track->dwFlags & TME_HOVER) {
        t.hover = true;
        t.rested = 0;
        t.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverMs : track->dwHoverTime;
        backend().startTimer(t.hoverTime);
    }
    return TRUE;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track) {
    return TrackMouseEvent(track);
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    // Only the system's shapes exist: a cursor is the shape's identifier.
    if (instance || (name != IDC_ARROW && name != IDC_HAND && name != IDC_WAIT))
        return nullptr;
    return reinterpret_cast<HCURSOR>(const_cast<LPWSTR>(name));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR& current = platform::user::input().cursor;
    const HCURSOR previous = current;
    current = cursor;
    if (cursor != previous) {
        const auto name = reinterpret_cast<LPCWSTR>(cursor);
        platform::user::backend().pointerShapeChanged(
            name == IDC_HAND   ? platform::PointerShape::Hand
            : name == IDC_WAIT ? platform::PointerShape::Busy
                               : platform::PointerShape::Arrow);
    }
    return previous;
}
