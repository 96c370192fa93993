#pragma once

#include "platform/user/WinUser.h"

namespace testing_support {

// A window of a class that has only the default processing, for a CWnd to take over.
HWND createPlainWindow(const RECT& rect, DWORD style = WS_POPUP, HWND parent = nullptr);

} // namespace testing_support
