#include "ui/ConfirmDlg.h"

#include "res/resource.h"
#include "tests/ui/SkinResources.h"

#include "platform/afx/CWinApp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/Surfaces.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Icons.h"
#include "platform/user/Input.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>

using platform::headless::scriptInput;
using platform::user::PointerAction;
using platform::user::pointerEvent;

namespace {

// Centred on the 1920 x 1080 screen, the 256 x 110 dialog's top-left is (832, 485).
constexpr int kLeft = 832, kTop = 485;

// Runs the dialog modally; `during` runs once it is shown, with its window.
INT_PTR runDialog(const std::function<void(HWND)>& during) {
    CConfirmDlg dialog;
    scriptInput([&] { during(dialog.m_hWnd); });
    return dialog.DoModal();
}

void clickAt(int x, int y) {
    pointerEvent(PointerAction::Move, kLeft + x, kTop + y);
    pointerEvent(PointerAction::Press, kLeft + x, kTop + y);
    pointerEvent(PointerAction::Release, kLeft + x, kTop + y);
}

// The straight colour of the background picture (bitmap 177) at a point.
std::uint32_t picturePixel(int x, int y) {
    HBITMAP picture = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_CONFIRM_BACK));
    cairo_surface_t* surface = platform::gdi::bitmapSurface(picture);
    cairo_surface_flush(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    const std::uint32_t pixel = row[x] | 0xFF000000u;
    DeleteObject(picture);
    return pixel;
}

bool isWhitish(std::uint32_t p) {
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
}

int whitishIn(HWND dialog, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += isWhitish(platform::user::windowPixelAt(dialog, kLeft + x, kTop + y)) ? 1 : 0;
    return count;
}

std::u16string textOf(HWND window) {
    char16_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

} // namespace

// The dialog: 256 x 110, centred, the picture filling it, the title and the question in white at
// their places over the picture, the two image buttons 256 wide with the cancel button on top.
TEST(ConfirmDialog, IsLaidOutOnItsPictureWithWhiteLabels) {
    const INT_PTR result = runDialog([](HWND dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r, (RECT{kLeft, kTop, kLeft + 256, kTop + 110}));
        HWND title = GetDlgItem(dialog, IDC_STATIC_TITLE);
        HWND question = GetDlgItem(dialog, IDC_STATIC_QUESTION);
        EXPECT_EQ(textOf(title), u"关闭游戏");
        EXPECT_EQ(textOf(question), u"确定要退出游戏吗?");
        GetWindowRect(title, &r);
        EXPECT_EQ(r, (RECT{kLeft + 79, kTop + 10, kLeft + 179, kTop + 40}));
        GetWindowRect(question, &r);
        EXPECT_EQ(r, (RECT{kLeft + 28, kTop + 34, kLeft + 228, kTop + 100}));
        // Cancel above confirm, both above the labels.
        EXPECT_EQ(platform::user::childWindows(dialog),
                  (std::vector<HWND>{GetDlgItem(dialog, IDC_BTN_CANCEL),
                                     GetDlgItem(dialog, IDC_BTN_CONFIRM), title, question}));
        GetWindowRect(GetDlgItem(dialog, IDC_BTN_CONFIRM), &r);
        EXPECT_EQ(r, (RECT{kLeft + 40, kTop + 72, kLeft + 296, kTop + 98}));
        GetWindowRect(GetDlgItem(dialog, IDC_BTN_CANCEL), &r);
        EXPECT_EQ(r, (RECT{kLeft + 140, kTop + 72, kLeft + 396, kTop + 98}));
        // The title in its own 12-point Arial, the question in the dialog's font.
        auto fontOf = [](HWND w) {
            return reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
        };
        EXPECT_NE(fontOf(title), fontOf(dialog));
        EXPECT_EQ(fontOf(question), fontOf(dialog));
        LOGFONTW titleFont{};
        ASSERT_NE(GetObjectW(fontOf(title), sizeof titleFont, &titleFont), 0);
        EXPECT_EQ(std::u16string(titleFont.lfFaceName), u"Arial");
        EXPECT_EQ(titleFont.lfHeight, -16); // 12 points at 96 dots per inch

        // The picture fills the dialog where nothing lies over it.
        for (const POINT p : {POINT{1, 1}, POINT{254, 1}, POINT{1, 108}, POINT{254, 108},
                              POINT{128, 104}, POINT{20, 60}, POINT{240, 40}})
            EXPECT_EQ(platform::user::windowPixelAt(dialog, kLeft + p.x, kTop + p.y),
                      picturePixel(p.x, p.y))
                << "at " << p.x << ", " << p.y;
        // White text in both labels, and the picture (not a fill) around it.
        EXPECT_GT(whitishIn(dialog, RECT{79, 10, 179, 40}), 60);
        EXPECT_GT(whitishIn(dialog, RECT{28, 34, 228, 60}), 60);
        EXPECT_EQ(platform::user::windowPixelAt(dialog, kLeft + 82, kTop + 14),
                  picturePixel(82, 14));
        EXPECT_EQ(platform::user::windowPixelAt(dialog, kLeft + 30, kTop + 66),
                  picturePixel(30, 66));
        platform::user::keyEvent(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A click anywhere in the button row gives the result of the button lying there: confirm from
// its image to the cancel image, the gap included; cancel from its image to the dialog's edge.
TEST(ConfirmDialog, ClicksAlongTheButtonRowGiveTheResultOfTheButtonThere) {
    const struct {
        int x;
        INT_PTR result;
    } cases[] = {{39, IDCANCEL /* nothing there: Esc ends it */},
                 {40, IDOK},
                 {77, IDOK},
                 {113, IDOK},
                 {114, IDOK}, // the gap between the images
                 {139, IDOK},
                 {140, IDCANCEL},
                 {213, IDCANCEL},
                 {214, IDCANCEL}, // beyond the cancel image
                 {255, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(runDialog([&](HWND) {
                      clickAt(c.x, 85);
                      platform::user::keyEvent(VK_ESCAPE);
                  }),
                  c.result);
    }
    // Above and below the row there is no button.
    EXPECT_EQ(runDialog([](HWND) {
                  clickAt(100, 71);
                  clickAt(100, 98);
                  platform::user::keyEvent(VK_RETURN);
              }),
              IDOK);
}

// Enter confirms; Esc and a close request cancel.
TEST(ConfirmDialog, EnterConfirmsEscAndCloseCancel) {
    const struct {
        const char* name;
        std::function<void(HWND)> input;
        INT_PTR result;
    } cases[] = {
        {"Enter", [](HWND) { platform::user::keyEvent(VK_RETURN); }, IDOK},
        {"Esc", [](HWND) { platform::user::keyEvent(VK_ESCAPE); }, IDCANCEL},
        {"close", [](HWND d) { platform::user::closeRequest(d); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runDialog(c.input), c.result);
    }
}

// Run from the program, the dialog belongs to the main window's last active popup and the
// windows it belongs to take no press and no drag while it runs.
TEST(ConfirmDialog, BlocksTheWindowsItBelongsTo) {
    CWinApp app(u"test");
    WNDCLASSW draggable{};
    draggable.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == WM_NCHITTEST ? HTCAPTION : DefWindowProcW(w, m, wp, lp);
    };
    draggable.lpszClassName = u"ConfirmTestMain";
    RegisterClassW(&draggable);
    HWND main = CreateWindowExW(0, u"ConfirmTestMain", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    HWND overlay = CreateWindowExW(0, u"ConfirmTestMain", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                   300, main, nullptr, nullptr, nullptr);
    app.m_pMainWnd = CWnd::FromHandle(main);
    const INT_PTR result = runDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), overlay);
        pointerEvent(PointerAction::Press, 100, 100);
        pointerEvent(PointerAction::Move, 150, 150);
        pointerEvent(PointerAction::Release, 150, 150);
        RECT r;
        GetWindowRect(main, &r);
        EXPECT_EQ(r.left, 0);
        GetWindowRect(overlay, &r);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(GetActiveWindow(), dialog);
        platform::user::keyEvent(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(overlay));
    app.m_pMainWnd = nullptr;
    DestroyWindow(main);
}
