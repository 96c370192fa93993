#include "tests/platform/user/RecordingWindow.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/ShowCommands.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Input.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

using platform::headless::scriptInput;
using platform::user::PointerAction;
using platform::user::pointerEvent;
using testing_support::Received;
using testing_support::WindowRecorder;

namespace {

constexpr WORD kFirst = 10;
constexpr WORD kSecond = 11;
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 40, 14, kFirst, u"Button", u"One"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 60, 10, 40, 14, kSecond, u"Button", u"Two"},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 120, 60, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 2};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 950, &kTemplate, sizeof kTemplate}};

HMODULE resources() {
    static HMODULE module = platform::registerResourceModule(kResources);
    return module;
}

// Asks for the default focus, and ends on IDOK and IDCANCEL.
INT_PTR initialiseWithFocus(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        return EndDialog(dialog, LOWORD(wParam));
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

} // namespace

// Activation: showing activates, the window that loses it hears first; the focus follows.
TEST(Focus, ActivationMovesBetweenWindowsAndTellsBoth) {
    WindowRecorder recorder;
    HWND first = recorder.create(RECT{0, 0, 100, 100});
    HWND second = recorder.create(RECT{200, 0, 300, 100});
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    recorder.clear();
    pointerEvent(PointerAction::Press, 50, 50);
    pointerEvent(PointerAction::Release, 50, 50);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(recorder.received({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<Received>{
                  {second, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(first)},
                  {first, WM_ACTIVATE, WA_CLICKACTIVE, reinterpret_cast<LPARAM>(second)},
                  {second, WM_KILLFOCUS, reinterpret_cast<WPARAM>(first), 0},
                  {first, WM_SETFOCUS, reinterpret_cast<WPARAM>(second), 0}}));
    // The active window going hands the activation on.
    DestroyWindow(first);
    EXPECT_EQ(GetActiveWindow(), second);
}

// A dialog starts with the focus on its first tab stop; Tab moves it on; keys go to the focus.
TEST(Focus, DialogFocusesItsFirstTabStopAndTabMovesOn) {
    HWND dialog =
        CreateDialogParamW(resources(), MAKEINTRESOURCEW(950), nullptr, &initialiseWithFocus, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFirst));
    ASSERT_TRUE(platform::user::keyEvent(VK_TAB));
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        if (!IsDialogMessageW(dialog, &message))
            DispatchMessageW(&message);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSecond));
    // A disabled window takes no keys.
    EnableWindow(dialog, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(platform::user::keyEvent(VK_RETURN));
    DestroyWindow(dialog);
}

// A modal run disables the owner and every window it owns, which then take no press and no
// drag; all are enabled again before the dialog goes, and the owner is active again.
TEST(Modality, ModalRunBlocksTheOwnerAndItsOwnedWindows) {
    WindowRecorder recorder;
    HWND owner = recorder.create(RECT{0, 0, 400, 300});
    HWND overlay = recorder.create(RECT{0, 0, 400, 300}, WS_POPUP | WS_VISIBLE, owner);
    recorder.answer(overlay, WM_NCHITTEST, [](WPARAM, LPARAM) { return HTCAPTION; });
    HWND dialog =
        CreateDialogParamW(resources(), MAKEINTRESOURCEW(950), owner, &initialiseWithFocus, 0);
    ASSERT_NE(dialog, nullptr);
    MoveWindow(dialog, 500, 500, 100, 50, TRUE);
    scriptInput([&] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_FALSE(IsWindowEnabled(overlay));
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(GetLastActivePopup(owner), dialog);
        recorder.clear();
        pointerEvent(PointerAction::Press, 100, 100);
        pointerEvent(PointerAction::Move, 150, 150);
        pointerEvent(PointerAction::Release, 150, 150);
        EXPECT_TRUE(recorder.received({WM_NCHITTEST, WM_LBUTTONDOWN, WM_MOVE}).empty());
        EXPECT_FALSE(platform::user::dragging());
        platform::user::keyEvent(VK_ESCAPE);
    });
    EXPECT_EQ(RunModalDialog(dialog), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(overlay));
    EXPECT_EQ(GetActiveWindow(), owner);
}

// A modal dialog that its own handler destroys ends its run (-1) and hands the activation back
// to its owner; activating a disabled owner activates its dialog instead.
TEST(Modality, DialogGoingByItselfEndsItsRunAndTheOwnerIsActiveAgain) {
    WindowRecorder recorder;
    HWND owner = recorder.create(RECT{0, 0, 400, 300});
    HWND other = recorder.create(RECT{600, 0, 700, 100});
    HWND dialog =
        CreateDialogParamW(resources(), MAKEINTRESOURCEW(950), owner, &initialiseWithFocus, 0);
    ASSERT_NE(dialog, nullptr);
    scriptInput([&] {
        SetActiveWindow(owner);
        EXPECT_EQ(GetActiveWindow(), dialog);
        ShowWindow(owner, SW_MINIMIZE);
        ShowWindow(owner, SW_RESTORE);
        EXPECT_EQ(GetActiveWindow(), dialog);
        DestroyWindow(dialog);
    });
    EXPECT_EQ(RunModalDialog(dialog), -1);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(IsWindow(other));
}

// Minimising a window deactivates the windows it owns with it: the activation goes to a window
// still on the screen.
TEST(Focus, MinimisingTheOwnerOfTheActiveWindowMovesTheActivationOnScreen) {
    WindowRecorder recorder;
    HWND other = recorder.create(RECT{600, 0, 700, 100});
    HWND owner = recorder.create(RECT{0, 0, 400, 300});
    HWND tool = recorder.create(RECT{10, 10, 100, 100}, WS_POPUP | WS_VISIBLE, owner);
    EXPECT_EQ(GetActiveWindow(), tool);
    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
}

// Pointer tracking: the hover comes at the time asked for from a one-shot timer that runs only
// while a hover is awaited.
TEST(Tracking, HoverTimerRunsOnlyWhileAHoverIsAwaited) {
    WindowRecorder recorder;
    HWND window = recorder.create(RECT{0, 0, 100, 100});
    pointerEvent(PointerAction::Move, 10, 10);
    EXPECT_FALSE(platform::headless::runningTimer());
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, window, 1};
    ASSERT_TRUE(TrackMouseEvent(&track));
    EXPECT_EQ(platform::headless::runningTimer(), 1u);
    recorder.clear();
    platform::user::timerExpired();
    EXPECT_EQ(recorder.messagesOf(window, {WM_MOUSEHOVER}).size(), 1u);
    EXPECT_FALSE(platform::headless::runningTimer());
    platform::user::timerExpired(); // once per request
    EXPECT_EQ(recorder.messagesOf(window, {WM_MOUSEHOVER}).size(), 1u);
    pointerEvent(PointerAction::Move, 300, 300);
    EXPECT_EQ(recorder.messagesOf(window, {WM_MOUSELEAVE}).size(), 1u);
    EXPECT_FALSE(platform::headless::runningTimer());
}
