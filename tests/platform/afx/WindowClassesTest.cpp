/*
 * Drives dialogs built from an in-memory template through the headless backend. It covers creation
 * with and without a template, modal runs ended by keys or scripted input, and message-map routing
 * of hit tests, moves and clicks. It also covers centring in the work area and the owner a
 * parentless modal dialog takes. Callbacks given to scriptInput are queued before DoModal and run
 * in order during its loop, so they can read handles that exist only during the run.
 */
#include "platform/afx/CButton.h"
#include "platform/afx/CDC.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/kernel/Resources.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>
#include <vector>

using platform::headless::scriptInput;
using platform::user::PointerAction;
using platform::user::pointerEvent;

namespace {

constexpr UINT kTemplate = 700;
constexpr int kButtonId = 701;

// One visible owner-drawn button at 10,10, 40 by 20 dialog units; BS_OWNERDRAW makes it ask to be
// drawn, which CRecordingButton's DrawItem records.
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 10, 10, 40, 20, kButtonId, u"Button", u""},
};
const DialogTemplate kDialog = {WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                0,
                                0,
                                0,
                                160,
                                100,
                                u"MS Shell Dlg",
                                9,
                                FW_NORMAL,
                                1,
                                u"",
                                kItems,
                                1};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, kTemplate, &kDialog, sizeof kDialog}};

// The application's resources are the executable's: the first module registered.
const HMODULE kModule = platform::registerResourceModule(kResources);

class CRecordingButton : public CButton {
public:
    // Only the state bits of each draw request are kept, enough for the click test to look for a
    // pressed drawing.
    void DrawItem(DRAWITEMSTRUCT* item) override { states.push_back(item->itemState); }
    std::vector<UINT> states;
};

class CTestDlg : public CDialogEx {
public:
    CTestDlg() : CDialogEx(kTemplate) {}
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, kButtonId, m_button);
    }
    BOOL OnInitDialog() override {
        // The base call runs DoDataExchange, which binds m_button, so its handle can be checked
        // only after it.
        CDialogEx::OnInitDialog();
        initialised = m_button.m_hWnd != nullptr;
        return TRUE;
    }
    LRESULT OnNcHitTest(CPoint point) override {
        const LRESULT hit = CDialogEx::OnNcHitTest(point);
        // A point in the client area is reported as the caption, so a press and drag on the
        // dialog's face moves it like a title bar; any other result passes through unchanged.
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    void OnMove(int x, int y) override { moves.push_back(CPoint(x, y)); }
    void OnClicked() { ++clicks; }

    CRecordingButton m_button;
    bool initialised = false;
    int clicks = 0;
    std::vector<CPoint> moves;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialogEx)
ON_WM_NCHITTEST()
ON_WM_MOVE()
ON_BN_CLICKED(kButtonId, &CTestDlg::OnClicked)
END_MESSAGE_MAP()

// Enter and Esc do nothing here; only a click on the button ends the run.
class CStubbornDlg : public CTestDlg {
public:
    // Neither override calls the base, so Enter, Esc and a close request are counted but never end
    // the run.
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    int oks = 0, cancels = 0;
};

// Built without a template: Create names it.
class CLateTemplateDlg : public CDialogEx {
public:
    BOOL OnInitDialog() override {
        // Counted to show that a refused second Create does not run initialisation again.
        ++inits;
        return CDialogEx::OnInitDialog();
    }
    int inits = 0;
};

} // namespace

TEST(WindowClasses, DialogBuiltWithoutTemplateTakesItFromCreate) {
    CTestDlg owner;
    ASSERT_TRUE(owner.Create(kTemplate));
    CLateTemplateDlg dialog;
    EXPECT_EQ(dialog.DoModal(), -1); // nothing to build it from yet
    ASSERT_TRUE(dialog.Create(kTemplate, &owner));
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(GetWindow(dialog.m_hWnd, GW_OWNER), owner.m_hWnd);
    EXPECT_FALSE(dialog.Create(kTemplate, &owner)); // one window per object
    EXPECT_EQ(dialog.inits, 1);
    dialog.DestroyWindow();
    owner.DestroyWindow();
}

TEST(WindowClasses, ModalDialogBindsItsControlsAndEndsOnEnterOrEsc) {
    ASSERT_EQ(AfxGetResourceHandle(), kModule);
    // A structured binding can't be captured by a lambda before C++20, so key is copied into an
    // init-capture. The default OK and Cancel handling ends each run with IDOK or IDCANCEL.
    for (auto [key, result] : {std::pair{VK_RETURN, IDOK}, std::pair{VK_ESCAPE, IDCANCEL}}) {
        CTestDlg dialog;
        scriptInput([key = key] { platform::user::keyEvent(key); });
        EXPECT_EQ(dialog.DoModal(), result);
        EXPECT_TRUE(dialog.initialised);
        EXPECT_EQ(dialog.m_hWnd, nullptr); // the window is gone, the object detached
    }
}

TEST(WindowClasses, MessageMapsRouteHitTestsMovesAndClicks) {
    platform::user::setScreen(800, 600, 0xFF000000);
    CStubbornDlg dialog;
    HWND button = nullptr;
    RECT buttonRect{};
    scriptInput([&] {
        // Enter, Esc and a close request reach the overridden handlers and end nothing.
        platform::user::keyEvent(VK_RETURN);
    });
    scriptInput([&] { platform::user::keyEvent(VK_ESCAPE); });
    scriptInput([&] { platform::user::closeRequest(dialog.m_hWnd); });
    scriptInput([&] {
        // A drag on the dialog's face moves it: its map answers the hit test with the caption.
        RECT r;
        GetWindowRect(dialog.m_hWnd, &r);
        // Pressed 5 pixels inside the bottom-right corner, then dragged 10 right and 5 down. The
        // override makes this a caption press, so the dialog follows and OnMove is called.
        pointerEvent(PointerAction::Press, r.right - 5, r.bottom - 5);
        pointerEvent(PointerAction::Move, r.right + 5, r.bottom);
        pointerEvent(PointerAction::Release, r.right + 5, r.bottom);
    });
    scriptInput([&] {
        // Read inside the run, since the dialog's controls exist only while DoModal is going.
        button = dialog.m_button.m_hWnd;
        GetWindowRect(button, &buttonRect);
        pointerEvent(PointerAction::Press, buttonRect.left + 2, buttonRect.top + 2);
    });
    scriptInput([&] {
        // The release completes the click, which reaches OnClicked through ON_BN_CLICKED. The raw
        // EndDialog then ends the run with 42, since Enter and Esc no longer can.
        pointerEvent(PointerAction::Release, buttonRect.left + 2, buttonRect.top + 2);
        ::EndDialog(dialog.m_hWnd, 42);
    });
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.oks, 1);
    EXPECT_EQ(dialog.cancels, 2); // Esc, and the close request
    ASSERT_FALSE(dialog.moves.empty());
    EXPECT_EQ(dialog.clicks, 1);
    ASSERT_FALSE(dialog.m_button.states.empty());
    bool sawPressed = false;
    for (UINT s : dialog.m_button.states)
        sawPressed = sawPressed || (s & ODS_SELECTED);
    EXPECT_TRUE(sawPressed);
}

TEST(WindowClasses, CentredWindowSitsInTheMiddleOfTheWorkArea) {
    platform::user::setScreen(1000, 800, 0xFF000000);
    CTestDlg dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.MoveWindow(0, 0, 200, 100);
    // With a 1000 by 800 work area and a 200 by 100 window, left = (1000 - 200) / 2 = 400 and top
    // = (800 - 100) / 2 = 350, so the rectangle runs from 400,350 to 600,450.
    dialog.CenterWindow();
    CRect r;
    dialog.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(400, 350, 600, 450));
    EXPECT_TRUE(dialog.ModifyStyle(WS_CAPTION, 0) == FALSE); // nothing to remove
    dialog.DestroyWindow();
}

// A modal dialog without a parent belongs to the main window's last active popup: the window the
// user worked in, which it is then kept above and blocks.
TEST(WindowClasses, ModalDialogWithoutParentBelongsToTheMainWindowsLastActivePopup) {
    CWinApp app(u"test");
    CTestDlg main;
    ASSERT_TRUE(main.Create(kTemplate));
    app.m_pMainWnd = &main;
    CTestDlg popup;
    ASSERT_TRUE(popup.Create(kTemplate, &main));
    ShowWindow(popup.m_hWnd, SW_SHOWNORMAL);
    ASSERT_EQ(GetLastActivePopup(main.m_hWnd), popup.m_hWnd);
    CStubbornDlg modal;
    HWND owner = nullptr;
    scriptInput([&] {
        owner = GetWindow(modal.m_hWnd, GW_OWNER);
        // While the modal run lasts, the popup and the main window are both disabled, so neither
        // takes input.
        EXPECT_FALSE(IsWindowEnabled(popup.m_hWnd));
        EXPECT_FALSE(IsWindowEnabled(main.m_hWnd));
        modal.EndDialog(IDCANCEL);
    });
    modal.DoModal();
    EXPECT_EQ(owner, popup.m_hWnd);
    app.m_pMainWnd = nullptr;
    popup.DestroyWindow();
    main.DestroyWindow();
}
