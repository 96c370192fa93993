#pragma once

#include "platform/user/WinUser.h"

#include <string>

namespace platform::user {

struct WindowClass {
    UINT style = 0;
    WNDPROC proc = nullptr;
    void* brush = nullptr;
};

// Class names are matched without regard to case.
std::u16string lowered(LPCWSTR name);
const WindowClass* findClass(LPCWSTR name);

} // namespace platform::user
