/*
 * Tests how synthetic pointer events reach windows: a drag started from a caption hit test,
 * capture, double clicks for classes that ask for them, the pointer shape chosen through
 * WM_SETCURSOR, which input is taken while waiting on a live window, and WM_MOUSELEAVE when the
 * pointer leaves every window. Each test makes its windows through WindowRecorder and clears its
 * log after setting up. It then feeds press, move and release events and compares the messages
 * recorded for each window.
 */
#include "tests/platform/user/RecordingWindow.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/user/Input.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

using platform::user::PointerAction;
using platform::user::pointerEvent;
using testing_support::Received;
using testing_support::WindowRecorder;

TEST(CaptionDrag, HitTestPrecedesThePressAndEachStepMovesTheWindowOnce) {
    WindowRecorder recorder;
    HWND window = recorder.create(RECT{100, 100, 300, 200});
    // Answering HTCAPTION everywhere makes any press on the window start a caption drag.
    recorder.answer(window, WM_NCHITTEST, [](WPARAM, LPARAM) { return HTCAPTION; });
    // Drops the creation messages, so the comparison starts at the first pointer event.
    recorder.clear();

    pointerEvent(PointerAction::Move, 150, 150);
    pointerEvent(PointerAction::Press, 150, 150);
    pointerEvent(PointerAction::Move, 160, 155);
    pointerEvent(PointerAction::Move, 175, 170);
    // The release moves the window too: the moves and the release make three steps from the press
    // at 150,150.
    pointerEvent(PointerAction::Release, 180, 170);
    pointerEvent(PointerAction::Move, 180, 170);

    // The client messages are watched as well, to show that none arrive while every point is
    // caption.
    const std::vector<UINT> watched{WM_NCHITTEST, WM_SETCURSOR, WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN,
                                    WM_MOVE,      WM_MOUSEMOVE, WM_LBUTTONDOWN};
    EXPECT_EQ(recorder.messagesOf(window, watched),
              (std::vector<UINT>{
                  WM_NCHITTEST, WM_SETCURSOR, WM_NCMOUSEMOVE,    // hover before the press
                  WM_NCHITTEST, WM_SETCURSOR, WM_NCLBUTTONDOWN,  // the press starts the drag
                  WM_MOVE, WM_MOVE, WM_MOVE,                     // one move per step, no hit tests
                  WM_NCHITTEST, WM_SETCURSOR, WM_NCMOUSEMOVE})); // after the release
    const auto moves = recorder.received({WM_MOVE});
    ASSERT_EQ(moves.size(), 3u);
    // The first step is 160,155 minus the press at 150,150, an offset of 10,5 from 100,100; the
    // release at 180,170 gives 30,20, so the window ends at 130,120.
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(110, 105));
    EXPECT_EQ(moves[2].lParam, MAKELPARAM(130, 120));
    RECT r;
    GetWindowRect(window, &r);
    // The drag keeps the 200 by 100 size.
    EXPECT_EQ(r, (RECT{130, 120, 330, 220}));
}

TEST(CaptionDrag, ClientAreaGetsClientMessagesAndTheCaptureKeepsThem) {
    WindowRecorder recorder;
    HWND window = recorder.create(RECT{0, 0, 100, 100});
    HWND other = recorder.create(RECT{200, 0, 300, 100});
    recorder.clear();
    // The window sits at the origin, so client coordinates equal screen coordinates here.
    pointerEvent(PointerAction::Press, 10, 20);
    // Captured after the press, which was routed by position like any other.
    SetCapture(window);
    // The lParam of 250,50 thus lies outside the capturing window's 100 by 100 client area.
    pointerEvent(PointerAction::Move, 250, 50); // over the other window, yet to the capture
    pointerEvent(PointerAction::Release, 250, 50);
    ReleaseCapture();
    const auto clientMessages = recorder.received({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
    EXPECT_EQ(clientMessages,
              (std::vector<Received>{{window, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20)},
                                     {window, WM_MOUSEMOVE, 0, MAKELPARAM(250, 50)},
                                     {window, WM_LBUTTONUP, 0, MAKELPARAM(250, 50)}}));
    // While captured, the window underneath is not even hit-tested.
    EXPECT_TRUE(recorder.messagesOf(other, {WM_NCHITTEST}).empty());
}

TEST(Pointer, QuickSecondPressIsADoubleClickOnlyForWindowsThatAskForIt) {
    WNDCLASSW doubleClicks{};
    doubleClicks.style = CS_DBLCLKS;
    doubleClicks.lpfnWndProc = &DefWindowProcW;
    doubleClicks.lpszClassName = u"TarnwickDoubleClicks";
    // CS_DBLCLKS is what makes a quick second press arrive as WM_LBUTTONDBLCLK.
    RegisterClassW(&doubleClicks);
    WindowRecorder recorder;
    HWND plain = recorder.create(RECT{0, 0, 100, 100});
    HWND asking = CreateWindowExW(0, u"TarnwickDoubleClicks", u"", WS_POPUP | WS_VISIBLE, 200, 0,
                                  100, 100, nullptr, nullptr, nullptr, nullptr);
    // The recorder sees the plain window; the other reports through its subclassed procedure.
    std::vector<UINT> seen;
    // Static because a captureless lambda, turned into a plain function pointer with +, cannot
    // reach the local vector.
    static std::vector<UINT>* s_seen = nullptr;
    s_seen = &seen;
    SetWindowLongPtrW(
        asking, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK)
                s_seen->push_back(m);
            return DefWindowProcW(w, m, wp, lp);
        }));
    recorder.clear();
    // Two presses at x 10 on the plain window, then 210 and 212 on the asking one; 212 is only 2
    // pixels from 210.
    for (int x : {10, 10, 210, 212}) {
        pointerEvent(PointerAction::Press, x, 10);
        pointerEvent(PointerAction::Release, x, 10);
    }
    // 38 pixels right of and 50 below the press at 212,10, so it starts a new click.
    pointerEvent(PointerAction::Press, 250, 60); // too far from the last press
    EXPECT_EQ(recorder.messagesOf(plain, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    // The press at 210 comes right after one on the other window and stays plain; only the press
    // at 212 is a double click.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
    DestroyWindow(asking);
}

TEST(Pointer, WindowsChooseThePointersShapeWhenAsked) {
    WindowRecorder recorder;
    HWND hand = recorder.create(RECT{0, 0, 100, 100});
    recorder.create(RECT{200, 0, 300, 100});
    recorder.answer(hand, WM_SETCURSOR, [](WPARAM, LPARAM) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return LRESULT{TRUE};
    });
    // An id it does not know gives no cursor.
    EXPECT_EQ(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(12345))),
              nullptr);
    pointerEvent(PointerAction::Move, 50, 50);
    // The handler picked the hand and returned TRUE, so the pointer's shape is the hand.
    EXPECT_EQ(platform::headless::currentCursor(), platform::PointerShape::Hand);
    pointerEvent(PointerAction::Move, 250, 50);
    // The other window leaves WM_SETCURSOR to default handling, which gives the arrow.
    EXPECT_EQ(platform::headless::currentCursor(), platform::PointerShape::Arrow);
}

TEST(InputWhileWaiting, OnlyThePointersInputForTheLiveWindowIsTaken) {
    using platform::user::takesPointerWhileWaiting;
    WindowRecorder recorder;
    HWND top = recorder.create(RECT{0, 0, 200, 100});
    HWND button = recorder.create(RECT{150, 0, 190, 40}, WS_CHILD | WS_VISIBLE, top);
    recorder.create(RECT{300, 0, 400, 100}); // another window
    EXPECT_FALSE(takesPointerWhileWaiting(PointerAction::Press, 160, 10))
        << "none is live at first";

    platform::user::setLiveWhileWaiting(button);
    struct Step {
        const char* what;
        PointerAction action;
        int x, y;
        bool taken;
    };
    auto walk = [](const std::vector<Step>& steps) {
        for (const Step& s : steps)
            EXPECT_EQ(takesPointerWhileWaiting(s.action, s.x, s.y), s.taken) << s.what;
    };
    // Moves are taken over the live window and for the first move off it, but not once the pointer
    // is elsewhere; presses are taken only on it.
    walk({
        {"a move over the rest of its window", PointerAction::Move, 50, 50, false},
        {"a move over it", PointerAction::Move, 160, 10, true},
        {"another move over it", PointerAction::Move, 165, 12, true},
        {"the first move off it, onto another window", PointerAction::Move, 350, 50, true},
        {"a later move elsewhere", PointerAction::Move, 360, 50, false},
        {"a press elsewhere in its window", PointerAction::Press, 50, 50, false},
        {"a press on another window", PointerAction::Press, 350, 50, false},
        {"a press on it", PointerAction::Press, 160, 10, true},
    });
    // With the capture, moves and the release are taken wherever they happen.
    SetCapture(button); // as a button does when pressed
    walk({
        {"a move off it while it has the capture", PointerAction::Move, 350, 50, true},
        {"the release off it while it has the capture", PointerAction::Release, 350, 50, true},
    });
    ReleaseCapture();
    walk({{"a release elsewhere without the capture", PointerAction::Release, 50, 50, false}});

    EnableWindow(top, FALSE); // a dialog runs, opened from its window
    // A window whose top-level window is disabled takes no press.
    walk({{"a press on it while its window is disabled", PointerAction::Press, 160, 10, false}});
    EnableWindow(top, TRUE);
    DestroyWindow(button);
    // A destroyed window is no longer live.
    walk({{"a press where it was, once it is gone", PointerAction::Press, 160, 10, false}});
}

TEST(InputWhileWaiting, PointerLeavingTheWindowsInOneJumpIsHeardByTheTrackedWindow) {
    WindowRecorder recorder;
    HWND window = recorder.create(RECT{0, 0, 100, 100});
    pointerEvent(PointerAction::Move, 50, 50);
    // Asks for WM_MOUSELEAVE on this window.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    SetCapture(window);
    // No leave is sent while the window holds the capture.
    platform::user::pointerLeftWindows();
    EXPECT_TRUE(recorder.messagesOf(window, {WM_MOUSELEAVE}).empty()) << "while it has the capture";
    ReleaseCapture();
    platform::user::pointerLeftWindows();
    EXPECT_EQ(recorder.messagesOf(window, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
    platform::user::pointerLeftWindows();
    // The tracking ends with the leave it sends, so leaving again sends nothing more.
    EXPECT_EQ(recorder.messagesOf(window, {WM_MOUSELEAVE}).size(), 1u) << "heard once";
}
