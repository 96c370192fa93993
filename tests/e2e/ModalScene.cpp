// A modal dialog over a window of the program, on the real display: the owner (blue, dragged by
// any pixel) at 100,100 of 400 x 300, and a dialog (red, with two tab stops) at 250,200 of
// 200 x 100 run modally over it. Prints "result N" with the dialog's result and exits with it.
// The end-to-end test drives it with xdotool.

#include "platform/backend/gtk/GtkBackend.h"
#include "platform/base/ShowCommands.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Dialogs.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Windows.h"

#include <cstdio>

namespace {

const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 40, 14, IDOK, u"Button", u"OK"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 60, 10, 40, 14, IDCANCEL, u"Button", u"Cancel"},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 120, 60, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 2};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 1, &kTemplate, sizeof kTemplate}};

HBRUSH g_red = nullptr;

LRESULT owner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST)
        return HTCAPTION;
    return DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR dialog(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        MoveWindow(window, 250, 200, 200, 100, TRUE);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(g_red);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(window, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int main() {
    const HMODULE module = platform::registerResourceModule(kResources);
    if (!platform::gtk::installGtkBackend()) {
        std::fprintf(stderr, "no display\n");
        return 100;
    }
    platform::user::registerDialogClasses();
    g_red = CreateSolidBrush(RGB(220, 30, 30));
    HBRUSH blue = CreateSolidBrush(RGB(30, 60, 220));
    WNDCLASSW ownerClass{};
    ownerClass.lpfnWndProc = &owner;
    ownerClass.hbrBackground = blue;
    ownerClass.lpszClassName = u"SceneOwner";
    RegisterClassW(&ownerClass);
    HWND main = CreateWindowExW(0, u"SceneOwner", u"Scene owner", WS_POPUP | WS_VISIBLE, 100, 100,
                                400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND modal = CreateDialogParamW(module, MAKEINTRESOURCEW(1), main, &dialog, 0);
    const INT_PTR result = RunModalDialog(modal);
    std::printf("result %d\n", static_cast<int>(result));
    std::fflush(stdout);
    DestroyWindow(main);
    return static_cast<int>(result);
}
