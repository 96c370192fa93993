/*
 * Holds the window that has the pointer capture as a part of the thread's session, so resetSession
 * drops it. Every read goes through captureWindow, which forgets a handle whose window has been
 * destroyed.
 */
#include "WindowOps.h"

#include "platform/user/Messages.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

namespace platform::user {

namespace {

struct Capture {
    HWND window = nullptr;
};

HWND& captured() {
    return session().part<Capture>().window;
}

} // namespace

HWND captureWindow() {
    HWND& window = captured();
    if (window && !windowOf(window))
        window = nullptr;
    return window;
}

} // namespace platform::user

using namespace platform::user;

HWND SetCapture(HWND handle) {
    const HWND previous = captureWindow();
    if (windowOf(handle))
        captured() = handle;
    // The window that lost the capture is told after the new holder is stored, so GetCapture
    // inside its handler already returns the new one.
    if (previous && previous != handle)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

BOOL ReleaseCapture() {
    const HWND previous = captureWindow();
    captured() = nullptr;
    if (previous)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return captureWindow();
}
