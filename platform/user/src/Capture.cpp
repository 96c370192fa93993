#include "WindowOps.h"

#include "platform/user/Messages.h"
#include "platform/user/Windows.h"

namespace platform::user {

namespace {
HWND g_capture = nullptr;
} // namespace

HWND captureWindow() {
    if (g_capture && !windowOf(g_capture))
        g_capture = nullptr;
    return g_capture;
}

} // namespace platform::user

using namespace platform::user;

HWND SetCapture(HWND handle) {
    const HWND previous = captureWindow();
    if (windowOf(handle))
        g_capture = handle;
    if (previous && previous != handle)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

BOOL ReleaseCapture() {
    const HWND previous = captureWindow();
    g_capture = nullptr;
    if (previous)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return captureWindow();
}
