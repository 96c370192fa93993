#include "ui/PngButton.h"

#include "ui/LoadPngImage.h"

#include "res/resource.h"
#include "tests/ui/SkinResources.h"

#include "platform/afx/CDC.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdiplus/Startup.h"
#include "platform/user/Input.h"
#include "platform/user/Painting.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>
#include <memory>

using platform::user::PointerAction;
using platform::user::pointerEvent;
using platform::user::screenPixel;

namespace {

constexpr std::uint32_t kFace = 0xFF203040; // the host's background

// A dialog on the confirmation's template holding one image button (the confirm button) with the
// strip it is given; the template's other controls are there, hidden.
class CButtonHost : public CDialogEx {
public:
    explicit CButtonHost(UINT strip) : CDialogEx(IDD_CONFIRM_DIALOG), m_strip(strip) {}
    ~CButtonHost() override { ::DeleteObject(m_face); }

    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, IDC_BTN_CONFIRM, m_button);
    }
    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_button.m_gdiplusToken, &input, nullptr);
        m_button.SetImage(m_strip);
        MoveWindow(100, 100, 300, 200, TRUE);
        // Only the image button shows: the template's other controls are hidden.
        for (int id : {IDC_STATIC_TITLE, IDC_STATIC_QUESTION, IDC_BTN_CANCEL})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        m_button.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) override { return m_face; }
    void OnClicked() { ++clicks; }
    void OnDoubleClicked() { ++doubleClicks; }

    CPngButton m_button;
    int clicks = 0;
    int doubleClicks = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    UINT m_strip;
    HBRUSH m_face = CreateSolidBrush(RGB(0x20, 0x30, 0x40));
};

BEGIN_MESSAGE_MAP(CButtonHost, CDialogEx)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_BTN_CONFIRM, &CButtonHost::OnClicked)
ON_CONTROL(BN_DOUBLECLICKED, IDC_BTN_CONFIRM, &CButtonHost::OnDoubleClicked)
END_MESSAGE_MAP()

// The button's top-left on the screen is (110, 110).
constexpr int kX = 110 + 30, kY = 110 + 12;

struct ShownHost {
    explicit ShownHost(UINT strip) : host(strip) {
        EXPECT_TRUE(host.Create(IDD_CONFIRM_DIALOG));
        host.ShowWindow(SW_SHOWNORMAL);
    }
    ~ShownHost() { host.DestroyWindow(); }
    CButtonHost host;
};

} // namespace

// The strip's frames: the rest face, the hover face once the hover notification came, the
// pressed face with or without it; leaving gives the rest face back and the next move arms the
// tracking anew. The fourth frame and the rows below the frames are never shown.
TEST(PngButton, ShowsItsFaceForEachStateAndNeverTheRest) {
    ShownHost shown(kTestStrip);
    CPngButton& button = shown.host.m_button;
    EXPECT_EQ(button.m_nWidth, 74);
    EXPECT_EQ(button.m_nHeight, 105);
    EXPECT_EQ(button.m_nFrameHeight, 26);
    RECT r;
    button.GetWindowRect(&r);
    EXPECT_EQ(r, (RECT{110, 110, 184, 136}));
    std::vector<std::uint32_t> seen;
    auto look = [&] {
        seen.push_back(screenPixel(kX, kY));
        return seen.back();
    };
    EXPECT_EQ(look(), kStripRest);

    pointerEvent(PointerAction::Move, kX, kY);
    EXPECT_TRUE(button.m_bTracking);
    EXPECT_EQ(platform::headless::runningTimer(), 1u); // a hover after 1 ms is asked for
    EXPECT_EQ(look(), kStripRest);
    platform::user::timerExpired();
    EXPECT_TRUE(button.m_bHover);
    EXPECT_EQ(look(), kStripHover);
    pointerEvent(PointerAction::Press, kX, kY);
    EXPECT_EQ(look(), kStripPressed);
    pointerEvent(PointerAction::Release, kX, kY);
    EXPECT_EQ(look(), kStripHover);

    pointerEvent(PointerAction::Move, 350, 250); // off the button
    EXPECT_FALSE(button.m_bTracking);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_EQ(look(), kStripRest);

    // Pressed before the hover notification came: the pressed face all the same.
    pointerEvent(PointerAction::Move, kX, kY);
    EXPECT_TRUE(button.m_bTracking);
    pointerEvent(PointerAction::Press, kX, kY);
    EXPECT_EQ(look(), kStripPressed);
    pointerEvent(PointerAction::Release, kX, kY);
    EXPECT_EQ(look(), kStripRest);
    EXPECT_EQ(shown.host.clicks, 2);

    for (std::uint32_t pixel : seen)
        EXPECT_TRUE(pixel != kStripUnseen && pixel != kStripLastRow);
    // The frame's bottom row is the last row of the frame, not the strip's leftover row.
    EXPECT_EQ(screenPixel(kX, 110 + 25), kStripRest);
    EXPECT_EQ(screenPixel(kX, 110 + 26), kFace);
}

// A double click, which an owner-drawn button would report as such, is passed on as a second
// press: two clicks reach the owner and no double click.
TEST(PngButton, DoubleClickGivesTwoClicks) {
    ShownHost shown(kTestStrip);
    for (int i = 0; i < 2; ++i) {
        pointerEvent(PointerAction::Press, kX, kY);
        pointerEvent(PointerAction::Release, kX, kY);
    }
    EXPECT_EQ(shown.host.clicks, 2);
    EXPECT_EQ(shown.host.doubleClicks, 0);
}

// Sized larger than its frame by its owner, the button draws the frame at its top-left only and
// no caption, yet takes the hand pointer, the hover and clicks over all of itself.
TEST(PngButton, LargerButtonDrawsOnlyItsFrameButTakesThePointerEverywhere) {
    ShownHost shown(kTestStrip);
    CPngButton& button = shown.host.m_button;
    button.MoveWindow(10, 10, 200, 60, TRUE);
    EXPECT_EQ(screenPixel(110 + 5, 110 + 5), kStripRest);
    for (int y = 110; y < 170; ++y)
        for (int x = 110 + 74; x < 310; ++x)
            ASSERT_EQ(platform::user::windowPixelAt(shown.host.m_hWnd, x, y), kFace)
                << "at " << x << ", " << y;
    for (int y = 110 + 26; y < 170; ++y)
        ASSERT_EQ(platform::user::windowPixelAt(shown.host.m_hWnd, 115, y), kFace) << "at " << y;
    pointerEvent(PointerAction::Move, 110 + 150, 110 + 50);
    EXPECT_EQ(platform::headless::currentCursor(), platform::PointerShape::Hand);
    platform::user::timerExpired();
    EXPECT_TRUE(button.m_bHover);
    pointerEvent(PointerAction::Press, 110 + 150, 110 + 50);
    pointerEvent(PointerAction::Release, 110 + 150, 110 + 50);
    EXPECT_EQ(shown.host.clicks, 1);
    pointerEvent(PointerAction::Move, 110 + 250, 110 + 150); // the dialog elsewhere
    EXPECT_EQ(platform::headless::currentCursor(), platform::PointerShape::Arrow);
}

// A strip that is not there leaves a button that draws nothing but keeps its size and its clicks.
TEST(PngButton, WithoutItsStripDrawsNothingButStillClicks) {
    ShownHost shown(9999);
    CPngButton& button = shown.host.m_button;
    EXPECT_EQ(button.m_pStrip, nullptr);
    RECT r;
    button.GetWindowRect(&r);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    EXPECT_EQ(platform::user::windowPixelAt(shown.host.m_hWnd, r.left + 2, r.top + 2), kFace);
    pointerEvent(PointerAction::Press, r.left + 2, r.top + 2);
    pointerEvent(PointerAction::Release, r.left + 2, r.top + 2);
    EXPECT_EQ(shown.host.clicks, 1);
}

// SetImage sizes the button to a frame of the program's strip and raises it above all its
// siblings, also above the label that lay above it; a hover change repaints only the button.
TEST(PngButton, SetImageRaisesTheButtonAndAHoverRepaintsOnlyIt) {
    ShownHost shown(IDB_PNG_CLOSE);
    CPngButton& button = shown.host.m_button;
    EXPECT_EQ(button.m_nWidth, 54);
    EXPECT_EQ(button.m_nFrameHeight, 54);
    const std::vector<HWND> children = platform::user::childWindows(shown.host.m_hWnd);
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front(), button.m_hWnd);
    EXPECT_EQ(GetDlgItem(shown.host.m_hWnd, IDC_STATIC_TITLE), children[1]);

    // Its faces are rows 0-53, 54-107 and 108-161 of the strip, at an opaque point of them.
    std::unique_ptr<Gdiplus::Image> strip(LoadPngImage(AfxGetResourceHandle(), IDB_PNG_CLOSE));
    const auto* pixels = strip->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->height, 216);
    auto face = [&](int frame) { return pixels->pixels[(frame * 54 + 27) * 54 + 27]; };
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_EQ(face(frame) >> 24, 0xFFu) << "frame " << frame;
    EXPECT_EQ(screenPixel(110 + 27, 110 + 27), face(0));

    pointerEvent(PointerAction::Move, 110 + 27, 110 + 27);
    platform::user::paintPendingWindows();
    const std::uint64_t before = platform::user::paintedPixels();
    platform::user::timerExpired();
    platform::user::paintPendingWindows();
    EXPECT_EQ(platform::user::paintedPixels() - before, 54u * 54u);
    EXPECT_EQ(screenPixel(110 + 27, 110 + 27), face(1));
    pointerEvent(PointerAction::Press, 110 + 27, 110 + 27);
    EXPECT_EQ(screenPixel(110 + 27, 110 + 27), face(2));
    pointerEvent(PointerAction::Release, 110 + 27, 110 + 27);
}

// A repaint that covers part of the button leaves the rest of its face as it was: a translucent
// edge of the frame is not blended over itself again.
TEST(PngButton, PartialRepaintLeavesTheRestOfTheFaceAsItWas) {
    ShownHost shown(IDB_PNG_CLOSE);
    std::unique_ptr<Gdiplus::Image> strip(LoadPngImage(AfxGetResourceHandle(), IDB_PNG_CLOSE));
    const auto& pixels = strip->pixels()->pixels;
    // A translucent pixel of the rest face in the button's right half.
    int tx = -1, ty = -1;
    for (int y = 0; y < 54 && tx < 0; ++y)
        for (int x = 30; x < 54 && tx < 0; ++x)
            if (const std::uint32_t a = pixels[y * 54 + x] >> 24; a > 20 && a < 200)
                tx = x, ty = y;
    ASSERT_GE(tx, 0);
    const std::uint32_t before = screenPixel(110 + tx, 110 + ty);
    // The host repaints a strip across the button's left part only.
    RECT left{10, 10, 10 + 20, 10 + 54};
    InvalidateRect(shown.host.m_hWnd, &left, TRUE);
    platform::user::paintPendingWindows();
    EXPECT_EQ(screenPixel(110 + tx, 110 + ty), before);
}
