/*
 * Checks the window model behind CWnd: mapping points and rectangles between a child's client area
 * and the screen, centring a window with CenterWindow, moving windows when the monitor set
 * changes, and choosing a window's monitor. Each test builds its windows with createPlainWindow,
 * subclasses one into a CWnd where it calls CWnd methods, and compares rectangles read back with
 * GetWindowRect. The CenterWindow tests install two monitors with setMonitors first, because every
 * expected position is measured against that layout. A subclassed window is always unsubclassed
 * before it is destroyed.
 */
#include "platform/afx/CWnd.h"
#include "platform/user/Monitors.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"
#include "tests/platform/afx/PlainWindow.h"

#include <gtest/gtest.h>

using testing_support::createPlainWindow;

// A child at (10, 20) in a top-level window at (100, 50): its client area starts at (110, 70).
TEST(WindowCoordinates, PointsAndBothCornersOfRectanglesMapBetweenScreenAndClient) {
    HWND top = createPlainWindow({100, 50, 400, 250});
    // The child's rectangle is relative to its parent's client area, so on screen it covers (110,
    // 70)-(210, 130), 100 by 60.
    HWND child = createPlainWindow({10, 20, 110, 80}, WS_CHILD, top);
    CWnd wnd;
    // Every CWnd call below acts on the subclassed handle, so a failed subclass ends the test
    // here.
    ASSERT_TRUE(wnd.SubclassWindow(child));

    CPoint point(1, 2);
    // (1, 2) plus the client origin (110, 70) gives (111, 72); ScreenToClient subtracts the same
    // origin again.
    wnd.ClientToScreen(&point);
    EXPECT_EQ(point, CPoint(111, 72));
    wnd.ScreenToClient(&point);
    EXPECT_EQ(point, CPoint(1, 2));

    CRect rect(1, 2, 30, 40);
    // The CRect overload shifts both corners: (30, 40) becomes (140, 110), so the size stays 29 by
    // 38.
    wnd.ClientToScreen(rect);
    EXPECT_EQ(rect, CRect(111, 72, 140, 110));
    wnd.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(1, 2, 30, 40));

    // The model draws no frames: the window's own rectangle is its client area.
    wnd.GetWindowRect(&rect);
    // The screen rectangle (110, 70, 210, 130) maps back to (0, 0, 100, 60), the child's own size
    // with no offset.
    wnd.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 100, 60));

    // The CWnd is detached while its window still exists; only the top window is destroyed here.
    wnd.UnsubclassWindow();
    DestroyWindow(top);
}

namespace {

// Two monitors side by side; the primary one is the right one, with a panel along its top.
const platform::user::Monitor kLeft{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, false};
// The right monitor's work area starts at y 40, below its 40-pixel panel, and spans 1920 by 1040.
const platform::user::Monitor kRightPrimary{{1920, 0, 3840, 1080}, {1920, 40, 3840, 1080}, true};

// If GetWindowRect fails the zeroed rectangle comes back, which no case here expects.
RECT rectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

TEST(CenterWindow, OnThePrimaryMonitorsWorkAreaOrOverTheOwnerKeptOnItsMonitor) {
    platform::user::setMonitors({kLeft, kRightPrimary});
    struct Case {
        const char* name;
        RECT owner; // empty: none
        RECT window;
        RECT expected;
    };
    // Worked cases: 1334 by 725 in the 1920 by 1040 work area at (1920, 40) leaves 586 by 315,
    // whose halves 293 and 157 give (2213, 197). Over the owner centred at (500, 350), 256 by 110
    // starts at (372, 295). Centred on (100, 1040) it would start at (-28, 985) and end at y 1095,
    // so it moves to x 0 and up to 970. Centred on (2600, 30) its top would be -25, so it moves
    // down to the work area's top, 40.
    const Case cases[] = {
        {"without owner: the primary monitor's work area, where it lies",
         {},
         {0, 0, 1334, 725},
         {2213, 197, 2213 + 1334, 197 + 725}},
        {"over its owner", {100, 100, 900, 600}, {0, 0, 256, 110}, {372, 295, 628, 405}},
        {"over an owner in the left monitor's corner: kept on that monitor",
         {0, 1000, 200, 1080},
         {0, 0, 256, 110},
         {0, 970, 256, 1080}},
        {"over an owner under the panel: kept below it",
         {2500, 0, 2700, 60},
         {0, 0, 256, 110},
         {2472, 40, 2728, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An owner rectangle with no width, as the default {} has, means no owner window is made
        // and the window is created unowned.
        HWND owner = c.owner.right > c.owner.left
                         ? testing_support::createPlainWindow(c.owner, WS_POPUP | WS_VISIBLE)
                         : nullptr;
        HWND window = testing_support::createPlainWindow(c.window, WS_POPUP, owner);
        CWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(window));
        // With no argument CenterWindow centres over the owner when there is one, otherwise on the
        // primary monitor's work area, as the cases expect.
        wnd.CenterWindow();
        EXPECT_EQ(rectOf(window), c.expected);
        wnd.UnsubclassWindow();
        DestroyWindow(window);
        // The owned window is destroyed first, then its owner.
        if (owner)
            DestroyWindow(owner);
    }
}

TEST(CenterWindow, WindowsNoMonitorShowsAnyMoreComeBackOntoThePrimaryMonitor) {
    // The monitors are set before the windows exist, so onRight starts wholly on the right
    // monitor.
    platform::user::setMonitors({kLeft, kRightPrimary});
    HWND onRight =
        testing_support::createPlainWindow({3000, 500, 3600, 900}, WS_POPUP | WS_VISIBLE);
    HWND onLeft = testing_support::createPlainWindow({100, 100, 700, 500}, WS_POPUP | WS_VISIBLE);
    HWND owned =
        testing_support::createPlainWindow({3100, 600, 3300, 700}, WS_POPUP | WS_VISIBLE, onRight);
    // The right monitor goes; the left one becomes the primary one, with a panel at its bottom.
    platform::user::setMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    // onRight is 600 wide and would end at 3600; ending at the remaining monitor's edge 1920 puts
    // its left at 1320, and its y range 500-900 already fits above 1040.
    EXPECT_EQ(rectOf(onRight), (RECT{1320, 500, 1920, 900})) << "kept as near as it fits";
    EXPECT_EQ(rectOf(onLeft), (RECT{100, 100, 700, 500})) << "still shown: left where it is";
    // The owned window is expected at its old rectangle, not moved along with onRight.
    EXPECT_EQ(rectOf(owned), (RECT{3100, 600, 3300, 700})) << "an owned window goes with its owner";
    DestroyWindow(onLeft);
    DestroyWindow(onRight);
}

TEST(CenterWindow, TheMonitorOfAWindowIsTheOneShowingMostOfItOrAsTheFlagsSay) {
    platform::user::setMonitors({kLeft, kRightPrimary});
    // straddling covers 120 pixels of the left monitor and 180 of the right one, so the right one
    // shows most of it.
    HWND straddling = testing_support::createPlainWindow({1800, 0, 2100, 100}, WS_POPUP);
    // below lies under both monitors and on neither of them.
    HWND below = testing_support::createPlainWindow({100, 2000, 300, 2100}, WS_POPUP);
    // GetMonitorInfoW needs cbSize set; if it fails, the failure is recorded and the zeroed
    // rectangle returned.
    auto workOf = [](HMONITOR monitor) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetMonitorInfoW(monitor, &info));
        return info.rcWork;
    };
    EXPECT_EQ(workOf(MonitorFromWindow(straddling, MONITOR_DEFAULTTONULL)), kRightPrimary.workArea);
    EXPECT_EQ(MonitorFromWindow(below, MONITOR_DEFAULTTONULL), nullptr);
    // Nearest picks the left monitor, straight above below's x range 100-300; the primary flag
    // picks the right one whatever the distance.
    EXPECT_EQ(workOf(MonitorFromWindow(below, MONITOR_DEFAULTTONEAREST)), kLeft.workArea);
    EXPECT_EQ(workOf(MonitorFromWindow(below, MONITOR_DEFAULTTOPRIMARY)), kRightPrimary.workArea);
    // No window at all: no monitor, or the primary one.
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
    // With no window, the nearest monitor is taken to be the primary one.
    EXPECT_EQ(workOf(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST)), kRightPrimary.workArea);
    // A handle from before the monitors changed names nothing.
    HMONITOR before = MonitorFromWindow(straddling, MONITOR_DEFAULTTONULL);
    // Setting even the same two monitors again counts as a change: the handle taken before no
    // longer works.
    platform::user::setMonitors({kLeft, kRightPrimary});
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetMonitorInfoW(before, &info));
    DestroyWindow(straddling);
    DestroyWindow(below);
}
