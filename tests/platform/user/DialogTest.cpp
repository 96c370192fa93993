/*
 * Tests dialogs built from an in-memory template registered as a resource module: their layout in
 * dialog units, the codes that end a modal run, the pressed look and clicks of an owner-drawn
 * button, and the colours a parent picks for a label. The shared procedure appends what it sees to
 * g_seen and g_drawStates, and createDialog clears both before creating, so each test must make
 * its dialog through createDialog before reading them. resources() registers the module once and
 * every test reuses it.
 */
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Dialogs.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Presentation.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>
#include <vector>

using platform::headless::scriptInput;
using platform::user::PointerAction;
using platform::user::pointerEvent;

namespace {

// The control ids looked up with GetDlgItem and found in the low word of the WM_COMMAND wParam
// that the button sends.
constexpr WORD kButton = 300;
constexpr WORD kLabel = 301;

// The button is owner-drawn, so the dialog gets WM_DRAWITEM for it; the label is centred and
// transparent, so its parent's choices decide its look.
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 10, 10, 40, 20, kButton, u"Button", u""},
    {WS_CHILD | WS_VISIBLE | SS_CENTER, WS_EX_TRANSPARENT, 10, 40, 80, 20, kLabel, u"Static",
     u"确定要退出游戏吗?"},
};
// A 120 by 80 dialog-unit popup whose DS_SETFONT font sets the unit size; the final count of 2
// must match the length of kItems.
const DialogTemplate kTemplate = {WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  120,
                                  80,
                                  u"宋体",
                                  10,
                                  FW_NORMAL,
                                  134,
                                  u"",
                                  kItems,
                                  2};
// Id 900 is the one createDialog asks for; 901 is left unregistered so that a failed lookup can be
// tested.
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 900, &kTemplate, sizeof kTemplate}};

HMODULE resources() {
    // A function-local static, so the module is registered on the first call only and later tests
    // get the same handle.
    static HMODULE module = platform::registerResourceModule(kResources);
    return module;
}

struct Seen {
    UINT message;
    WPARAM wParam;
};
// Filled only by WM_INITDIALOG and WM_COMMAND, so its size counts the initialisations plus the
// commands seen.
std::vector<Seen> g_seen;
// One itemState per WM_DRAWITEM; back() is the state of the latest draw.
std::vector<UINT> g_drawStates;

// The dialog procedure of these tests: ends on IDOK and IDCANCEL, records what it sees, draws its
// owner-drawn button and colours its label white on nothing.
INT_PTR procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Returning TRUE lets the dialog manager give the focus to the control in wParam, which the
    // first test checks.
    case WM_INITDIALOG:
        g_seen.push_back({message, wParam});
        return TRUE;
    case WM_COMMAND:
        g_seen.push_back({message, wParam});
        // Only these two codes end the run; the button's BN_CLICKED is recorded but leaves the
        // dialog open.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    case WM_DRAWITEM:
        // Only the state is recorded; nothing is drawn.
        g_drawStates.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemState);
        return TRUE;
    case WM_CTLCOLORDLG: {
        // Created once and kept for the process; RGB(40, 20, 10) is the 0xFF28140A pixel the label
        // test counts.
        static HBRUSH dark = CreateSolidBrush(RGB(40, 20, 10));
        return reinterpret_cast<INT_PTR>(dark);
    }
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // With the null brush and the transparent mode, the label paints only its glyphs, so the
        // dialog's own background stays around them.
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    default:
        (void)lParam;
        return FALSE;
    }
}

HWND createDialog() {
    // Cleared before creation because WM_INITDIALOG arrives during CreateDialogParamW and must be
    // the first entry.
    g_seen.clear();
    g_drawStates.clear();
    return CreateDialogParamW(resources(), MAKEINTRESOURCEW(900), nullptr, &procedure, 0);
}

} // namespace

TEST(Dialog, IsBuiltFromItsTemplateInDialogUnitsAndInitialisedOnce) {
    HWND dialog = createDialog();
    ASSERT_NE(dialog, nullptr);
    HWND button = GetDlgItem(dialog, kButton);
    HWND label = GetDlgItem(dialog, kLabel);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(label, nullptr);
    // One entry: WM_INITDIALOG, and no commands yet.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, WM_INITDIALOG);
    EXPECT_EQ(reinterpret_cast<HWND>(g_seen[0].wParam), button); // the first control has the focus
    // Dialog units scale with the font: four horizontal units are one average character.
    RECT dialogRect, buttonRect;
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(button, &buttonRect);
    EXPECT_GT(dialogRect.right - dialogRect.left, 120);
    // Cross-multiplied so the check holds whatever a unit turns out to be in pixels: a 240-pixel
    // dialog must have an 80-pixel button, 40 of 120 units.
    EXPECT_EQ((buttonRect.right - buttonRect.left) * 120,
              (dialogRect.right - dialogRect.left) * 40);
    EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0), SendMessageW(dialog, WM_GETFONT, 0, 0));
    EXPECT_EQ(CreateDialogParamW(resources(), MAKEINTRESOURCEW(901), nullptr, &procedure, 0),
              nullptr);
    DestroyWindow(dialog);
}

TEST(Dialog, EnterEscAndCloseEndTheModalRunWithTheirCommands) {
    const struct {
        const char* name;
        std::function<void(HWND)> input;
        INT_PTR result;
    } cases[] = {
        {"Enter", [](HWND) { platform::user::keyEvent(VK_RETURN); }, IDOK},
        {"Esc", [](HWND) { platform::user::keyEvent(VK_ESCAPE); }, IDCANCEL},
        {"close request", [](HWND d) { platform::user::closeRequest(d); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = createDialog();
        // The input is scripted before the run because RunModalDialog does not return until the
        // dialog has ended.
        scriptInput([&] { c.input(dialog); });
        EXPECT_EQ(RunModalDialog(dialog), c.result);
        // By the time the run returns, the dialog has been destroyed.
        EXPECT_FALSE(IsWindow(dialog));
        ASSERT_EQ(g_seen.size(), 2u);
        EXPECT_EQ(g_seen[1].message, WM_COMMAND);
        // The code that the key or close request produced is the one the run returns.
        EXPECT_EQ(LOWORD(g_seen[1].wParam), c.result);
    }
}

TEST(Dialog, OwnerDrawnButtonShowsItsPressAndClicksOnlyWhenReleasedOverIt) {
    platform::user::setScreen(800, 600, 0xFF000000);
    HWND dialog = createDialog();
    HWND button = GetDlgItem(dialog, kButton);
    RECT r;
    GetWindowRect(button, &r);
    const int x = r.left + 3, y = r.top + 3;
    // Painting makes the button ask its owner to draw, which records its resting state.
    platform::user::paintPendingWindows();
    ASSERT_FALSE(g_drawStates.empty());
    EXPECT_EQ(g_drawStates.back() & ODS_SELECTED, 0u);

    pointerEvent(PointerAction::Press, x, y);
    platform::user::paintPendingWindows();
    EXPECT_EQ(g_drawStates.back() & ODS_SELECTED, ODS_SELECTED);
    pointerEvent(PointerAction::Move, r.right + 20, y); // off the button: shown raised
    platform::user::paintPendingWindows();
    EXPECT_EQ(g_drawStates.back() & ODS_SELECTED, 0u);
    pointerEvent(PointerAction::Release, r.right + 20, y);
    // Still only WM_INITDIALOG: a release away from the button sends no BN_CLICKED.
    EXPECT_EQ(g_seen.size(), 1u); // no click

    // A press further away than a double click allows is a press of its own.
    pointerEvent(PointerAction::Press, x + 6, y + 6);
    pointerEvent(PointerAction::Release, x + 6, y + 6);
    // Now g_seen holds WM_INITDIALOG and the click.
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[1].wParam, MAKEWPARAM(kButton, BN_CLICKED));

    // Pressed again at once: the owner hears of a double click, not of a second click.
    pointerEvent(PointerAction::Press, x + 6, y + 6);
    pointerEvent(PointerAction::Release, x + 6, y + 6);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[2].wParam, MAKEWPARAM(kButton, BN_DOUBLECLICKED));
    DestroyWindow(dialog);
}

TEST(Dialog, LabelTextIsDrawnInTheColoursItsParentChose) {
    platform::user::setScreen(800, 600, 0xFF000000);
    HWND dialog = createDialog();
    HWND label = GetDlgItem(dialog, kLabel);
    RECT r;
    GetWindowRect(label, &r);
    // light counts near-white pixels; background counts pixels in the dialog brush's exact colour.
    int light = 0, background = 0;
    // The screen is composed before it is read, so the pixels show the painted dialog.
    platform::user::composeScreen();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t p = platform::user::screenPixel(x, y);
            const bool bright =
                ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) > 180;
            light += bright ? 1 : 0;
            background += p == 0xFF28140Au ? 1 : 0;
        }
    EXPECT_GT(light, 40);         // the text, white (anti-aliased at its edges)
    EXPECT_GT(background, light); // the dialog's own background shows around it: no fill
    DestroyWindow(dialog);
}

TEST(DialogDeathTest, PendingQuitEndsTheModalRunWithMinusOne) {
    // The body runs in a child process, so the quit message it posts never reaches the queue of
    // the other tests; the child exits with 0 only if the run returned -1 and the dialog is gone.
    EXPECT_EXIT(
        {
            HWND dialog = createDialog();
            scriptInput([] { PostQuitMessage(16); });
            const INT_PTR result = RunModalDialog(dialog);
            std::exit(result == -1 && !IsWindow(dialog) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
