// The program's dialog templates: the login window (102), the login overlay (132) and the quit
// confirmation (172). Positions and sizes are dialog units; the windows replace them with pixels
// when they initialise.

#include "res/ResourceTable.h"
#include "res/resource.h"

#include "platform/user/Dialogs.h"

namespace {

// Shared by the login window and its overlay. The confirmation dialog spells out its own style,
// adding WS_SYSMENU and leaving out DS_FIXEDSYS.
constexpr DWORD kPopupStyle =
    WS_POPUP | WS_VISIBLE | DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK; // 0x9000004C

// The buttons sit in the strip above y=17, where the browser begins. The browser item has no class
// name, so it is made from its CLSID.
const DialogItemTemplate kOverlayItems[] = {
    {0x5001018B, WS_EX_TRANSPARENT, 366, 0, 14, 16, IDC_BTN_CLOSE, u"Button", u""},
    {0x5001008B, WS_EX_TRANSPARENT, 347, 0, 13, 14, IDC_BTN_MIN, u"Button", u""},
    // The web browser control, in its default state (no page until the first navigation).
    {0x40000000, 0, 0, 17, 372, 265, IDC_EXPLORER, nullptr, u"", &CLSID_WebBrowser},
};

// Title, two buttons and question; the count 4 in kConfirm must match this array.
const DialogItemTemplate kConfirmItems[] = {
    {WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, WS_EX_TRANSPARENT, 35, 7, 76, 9,
     IDC_STATIC_TITLE, u"Static", u"Static"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 18, 35, 50, 14, IDC_BTN_CONFIRM, u"Button", u"Button1"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 80, 35, 50, 14, IDC_BTN_CANCEL, u"Button", u"Button2"},
    {WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, WS_EX_TRANSPARENT, 16, 17, 110, 24,
     IDC_STATIC_QUESTION, u"Static", u"确定要退出游戏吗？"},
};

// The login window has no items, and WS_EX_APPWINDOW gives it a taskbar button.
const DialogTemplate kLogin = {kPopupStyle, WS_EX_APPWINDOW, 0, 0,   561,     386, u"MS Shell Dlg",
                               9,           FW_NORMAL,       1, u"", nullptr, 0};
// The 3 must equal the number of entries in kOverlayItems.
const DialogTemplate kOverlay = {
    kPopupStyle, 0, 0, 0, 387, 333, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kOverlayItems, 3};
const DialogTemplate kConfirm = {WS_POPUP | WS_VISIBLE | WS_SYSMENU | DS_SETFONT |
                                     DS_3DLOOK, // 0x90080044
                                 0,
                                 0,
                                 0,
                                 256,
                                 110,
                                 u"宋体",
                                 10,
                                 FW_NORMAL,
                                 134,
                                 u"",
                                 kConfirmItems,
                                 4};

// Each entry pairs a template with its dialog id, and its byte size is the template struct's size.
const platform::ResourceEntry kDialogs[] = {
    {nullptr, 5, nullptr, IDD_LOGIN_DIALOG, &kLogin, sizeof kLogin},
    {nullptr, 5, nullptr, IDD_LOGINACTIVE_DIALOG, &kOverlay, sizeof kOverlay},
    {nullptr, 5, nullptr, IDD_CONFIRM_DIALOG, &kConfirm, sizeof kConfirm},
};

} // namespace

// A span over a static array, so it stays valid for the program's life.
std::span<const platform::ResourceEntry> dialogResources() {
    return kDialogs;
}
