#include "platform/user/Session.h"

#include "WindowOps.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

namespace platform::user {

void forgetQueue();
void forgetQuit();
void forgetInputState();

void resetSession() {
    for (HWND window : topLevelWindows())
        DestroyWindow(window);
    forgetQueue();
    forgetQuit();
    forgetInputState();
    forgetFocusState();
    setScreen(1920, 1080);
    setDeviceScale(1);
}

} // namespace platform::user
