/*
 * Creates test windows of a class that has only default processing, turning the rectangle's
 * corners into the position and size CreateWindowExW takes.
 */
#include "tests/platform/afx/PlainWindow.h"

#include "platform/user/Windows.h"

namespace testing_support {

HWND createPlainWindow(const RECT& rect, DWORD style, HWND parent) {
    // The function-local static registers the class on the first call only; later calls reuse it.
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = u"TarnwickPlainWindow";
        return RegisterClassW(&windowClass);
    }();
    (void)registered;
    return CreateWindowExW(0, u"TarnwickPlainWindow", u"", style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr,
                           nullptr);
}

} // namespace testing_support
