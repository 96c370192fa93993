#include "tests/platform/user/RecordingWindow.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/ShowCommands.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surfaces.h"
#include "platform/user/Input.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Presentation.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <functional>
#include <gtest/gtest.h>

using platform::headless::presented;
using platform::user::PointerAction;
using platform::user::pointerEvent;
using testing_support::WindowRecorder;

// Handles: a destroyed window's handle is refused for ever, also once a new window took its
// place, and nothing the input remembered of it reaches the new window; handles of windows and of
// drawing objects never name each other.
TEST(Handles, AStaleHandleNeverNamesALaterWindow) {
    WindowRecorder recorder;
    HWND first = recorder.create(RECT{0, 0, 100, 100});
    pointerEvent(PointerAction::Move, 50, 50);
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, first, 5};
    ASSERT_TRUE(TrackMouseEvent(&track));
    DestroyWindow(first);
    EXPECT_FALSE(platform::headless::runningTimer()); // the tracking ended with its window
    HWND later = recorder.create(RECT{0, 0, 100, 100});
    recorder.clear();

    EXPECT_NE(first, later);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(SendMessageW(first, WM_GETTEXT, 0, 0), 0);
    EXPECT_FALSE(ShowWindow(first, SW_HIDE));
    EXPECT_TRUE(IsWindowVisible(later));
    platform::user::advanceHoverClock(10);
    pointerEvent(PointerAction::Move, 500, 500);
    EXPECT_TRUE(recorder.messagesOf(later, {WM_MOUSEHOVER, WM_MOUSELEAVE}).empty());

    // Handles of one kind never name objects of another: a brush is no window, a window no brush.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(brush, nullptr);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(brush)));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(later)));
    EXPECT_TRUE(IsWindow(later));
    EXPECT_TRUE(DeleteObject(brush));
}

// A handler that destroys its own window, in any message, is survived: nothing of the window is
// used after its handler returns (run under the sanitizers to see it).
TEST(Handles, AHandlerMayDestroyItsOwnWindowInAnyMessage) {
    const struct {
        const char* name;
        UINT message;
        std::function<void(HWND)> action;
    } cases[] = {
        {"WM_SHOWWINDOW", WM_SHOWWINDOW, [](HWND w) { ShowWindow(w, SW_HIDE); }},
        {"WM_MOVE", WM_MOVE, [](HWND w) { MoveWindow(w, 5, 5, 100, 100, TRUE); }},
        {"WM_SIZE", WM_SIZE, [](HWND w) { MoveWindow(w, 0, 0, 50, 50, TRUE); }},
        {"WM_PAINT", WM_PAINT, [](HWND) { platform::user::paintPendingWindows(); }},
        {"WM_NCHITTEST", WM_NCHITTEST, [](HWND) { pointerEvent(PointerAction::Press, 20, 20); }},
        {"WM_SETCURSOR", WM_SETCURSOR, [](HWND) { pointerEvent(PointerAction::Move, 21, 20); }},
        {"WM_LBUTTONDOWN", WM_LBUTTONDOWN,
         [](HWND) { pointerEvent(PointerAction::Press, 22, 20); }},
        {"WM_ACTIVATE", WM_ACTIVATE, [](HWND w) { SetActiveWindow(w); }},
        {"WM_KILLFOCUS", WM_KILLFOCUS, [](HWND) { SetFocus(nullptr); }},
        {"WM_ENABLE", WM_ENABLE, [](HWND w) { EnableWindow(w, FALSE); }},
        {"WM_SETTEXT", WM_SETTEXT, [](HWND w) { SetWindowTextW(w, u"x"); }},
        {"WM_CLOSE", WM_CLOSE, [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRecorder recorder;
        HWND other = recorder.create(RECT{300, 300, 400, 400});
        HWND window = recorder.create(RECT{0, 0, 100, 100});
        SetFocus(window);
        recorder.answer(window, c.message, [window](WPARAM, LPARAM) {
            DestroyWindow(window);
            return LRESULT{0};
        });
        if (c.message == WM_ACTIVATE)
            SetActiveWindow(other);
        c.action(window);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(IsWindow(other));
        EXPECT_EQ(presented(window), nullptr);
    }
}

// The presenter hears of every top-level window that goes, whether it showed or not, and its
// picture's serial rises with each change.
TEST(Presenter, HearsOfEveryWindowThatGoesAndOfEveryPictureChange) {
    WindowRecorder recorder;
    HWND hidden = recorder.create(RECT{0, 0, 50, 50}, WS_POPUP);
    HWND owner = recorder.create(RECT{100, 100, 200, 200});
    HWND owned = recorder.create(RECT{120, 120, 160, 160}, WS_POPUP | WS_VISIBLE, owner);
    ASSERT_NE(presented(hidden), nullptr);
    EXPECT_FALSE(presented(hidden)->shown);
    DestroyWindow(hidden);
    EXPECT_EQ(presented(hidden), nullptr);

    // Owned windows go and come back with their owner.
    recorder.paintWith(owned, 0x00FF00);
    platform::user::paintPendingWindows();
    ASSERT_NE(presented(owned), nullptr);
    EXPECT_TRUE(presented(owned)->shown);
    const std::uint64_t serial = presented(owned)->serial;
    EXPECT_EQ(serial, platform::user::pictureSerial(owned));
    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_TRUE(presented(owner)->minimised);
    EXPECT_FALSE(presented(owned)->shown);
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(presented(owned)->shown);

    recorder.paintWith(owned, 0x0000FF);
    platform::user::paintPendingWindows();
    EXPECT_GT(presented(owned)->serial, serial);

    // Destroyed while its owner is minimised: still reported.
    ShowWindow(owner, SW_MINIMIZE);
    DestroyWindow(owned);
    EXPECT_EQ(presented(owned), nullptr);
}

// A paint handler that puts a window where it already is (as the confirmation dialog does to come
// to the front) paints once, not for ever; nor does such a call outside painting ask for a paint.
TEST(Painting, AWindowPutWhereItIsIsNotPaintedAgain) {
    WindowRecorder recorder;
    HWND window = recorder.create(RECT{0, 0, 100, 100});
    HWND child = recorder.create(RECT{10, 10, 50, 50}, WS_CHILD | WS_VISIBLE, window);
    int paints = 0;
    recorder.answer(window, WM_PAINT, [&](WPARAM, LPARAM) {
        ++paints;
        SetWindowPos(window, window, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return LRESULT{0};
    });
    InvalidateRect(window, nullptr, TRUE);
    for (int i = 0; i < 3; ++i)
        platform::user::paintPendingWindows();
    EXPECT_EQ(paints, 1);
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    SetWindowPos(child, nullptr, 10, 10, 40, 40, SWP_NOZORDER);
    platform::user::paintPendingWindows();
    EXPECT_EQ(paints, 1);
}

// Invalidating a child repaints its rectangle only: only windows over it paint, and the
// presenter is told of that rectangle.
TEST(Painting, InvalidatingAChildRepaintsItsRectangleOnly) {
    WindowRecorder recorder;
    HWND top = recorder.create(RECT{0, 0, 400, 300});
    HWND button = recorder.create(RECT{10, 20, 50, 40}, WS_CHILD | WS_VISIBLE, top);
    HWND elsewhere = recorder.create(RECT{200, 100, 300, 200}, WS_CHILD | WS_VISIBLE, top);
    recorder.paintWith(top, 0x101010);
    recorder.paintWith(button, 0xFF0000);
    recorder.paintWith(elsewhere, 0x00FF00);
    platform::user::paintPendingWindows();
    recorder.clear();
    const std::uint64_t pixels = platform::user::paintedPixels();

    InvalidateRect(button, nullptr, TRUE);
    platform::user::paintPendingWindows();
    EXPECT_EQ(platform::user::paintedPixels() - pixels, 40u * 20u);
    EXPECT_EQ(presented(top)->damaged, (RECT{10, 20, 50, 40}));
    EXPECT_EQ(recorder.messagesOf(elsewhere, {WM_PAINT}).size(), 0u);
    EXPECT_EQ(recorder.messagesOf(button, {WM_PAINT}).size(), 1u);
    EXPECT_EQ(platform::user::screenPixel(15, 25), 0xFFFF0000u);
    EXPECT_EQ(platform::user::screenPixel(250, 150), 0xFF00FF00u);
}

// A window's device context kept across a move draws where the window is now.
TEST(Painting, AKeptWindowContextFollowsTheWindow) {
    WindowRecorder recorder;
    HWND top = recorder.create(RECT{0, 0, 400, 300});
    HWND child = recorder.create(RECT{10, 10, 30, 30}, WS_CHILD | WS_VISIBLE, top);
    recorder.paintWith(top, 0x000000);
    platform::user::paintPendingWindows();
    HDC dc = GetWindowDC(child);
    MoveWindow(child, 100, 100, 20, 20, TRUE);
    platform::user::paintPendingWindows();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 20, 20};
    FillRect(dc, &all, red);
    DeleteObject(red);
    EXPECT_EQ(platform::user::screenPixel(105, 105), 0xFFFF0000u);
    EXPECT_EQ(platform::user::screenPixel(15, 15), 0xFF000000u);
    DestroyWindow(child);
    // Once its window is gone the context draws nothing, and fails no call.
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(child, dc);
    EXPECT_NE(platform::user::screenPixel(105, 105), 0xFF00FF00u);
    // Nor once its top-level window and its picture are gone (the sanitizers watch this); the
    // context is still given back.
    HDC topContext = GetDC(top);
    DestroyWindow(top);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(topContext, &all, blue);
    DeleteObject(blue);
    EXPECT_EQ(platform::gdi::surfaceOf(topContext), nullptr);
    EXPECT_EQ(ReleaseDC(top, topContext), 1);
}

// Windows whose painting destroys other windows, or whose change waits while their top-level
// window is off the screen: nothing is read after it is gone, and nothing shown is lost.
TEST(Painting, PaintingSurvivesDestructionAndKeepsDamageForLater) {
    WindowRecorder recorder;
    HWND lower = recorder.create(RECT{0, 0, 50, 50});
    HWND upper = recorder.create(RECT{100, 0, 150, 50});
    recorder.answer(upper, WM_PAINT, [lower](WPARAM, LPARAM) {
        DestroyWindow(lower);
        return DefWindowProcW(nullptr, WM_NULL, 0, 0);
    });
    InvalidateRect(nullptr, nullptr, TRUE);
    platform::user::paintPendingWindows();
    EXPECT_FALSE(IsWindow(lower));
    EXPECT_EQ(platform::user::windowSurface(lower), nullptr);

    // A child that shows while its top-level window's owner is minimised is there on restore.
    HWND owner = recorder.create(RECT{200, 200, 400, 400});
    HWND popup = recorder.create(RECT{220, 220, 300, 300}, WS_POPUP | WS_VISIBLE, owner);
    recorder.paintWith(popup, 0x0000FF);
    HWND child = recorder.create(RECT{10, 10, 30, 30}, WS_CHILD, popup);
    recorder.paintWith(child, 0xFF0000);
    platform::user::paintPendingWindows();
    ShowWindow(owner, SW_MINIMIZE);
    platform::user::paintPendingWindows();
    ShowWindow(child, SW_SHOW);
    platform::user::paintPendingWindows();
    ShowWindow(owner, SW_RESTORE);
    EXPECT_EQ(platform::user::screenPixel(235, 235), 0xFFFF0000u);

    // A window that, painting, invalidates one painted before it in the same pass gets it
    // repainted.
    HWND top = recorder.create(RECT{500, 0, 700, 100});
    HWND first = recorder.create(RECT{0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, top);
    HWND second = recorder.create(RECT{100, 0, 150, 50}, WS_CHILD | WS_VISIBLE, top);
    recorder.paintWith(first, 0x00FF00);
    bool changed = false;
    recorder.answer(second, WM_PAINT, [&](WPARAM, LPARAM) {
        if (!changed) {
            changed = true;
            recorder.paintWith(first, 0xFF00FF);
        }
        PAINTSTRUCT paint;
        BeginPaint(second, &paint);
        EndPaint(second, &paint);
        return LRESULT{0};
    });
    platform::user::paintPendingWindows();
    EXPECT_EQ(platform::user::screenPixel(510, 10), 0xFFFF00FFu);
}

// A window stays a child or a top-level window for life, whatever its style is set to.
TEST(Handles, AWindowStaysAChildWhateverItsStyleIsSetTo) {
    WindowRecorder recorder;
    HWND top = recorder.create(RECT{0, 0, 100, 100});
    HWND child = recorder.create(RECT{0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, top);
    SetWindowLongW(child, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(child), top);
    DestroyWindow(child);
    EXPECT_TRUE(platform::user::childWindows(top).empty());
    platform::user::paintPendingWindows();
}
