#include "platform/afx/CWnd.h"
#include "platform/user/Windows.h"
#include "tests/platform/afx/PlainWindow.h"

#include <gtest/gtest.h>

using testing_support::createPlainWindow;

// A child at (10, 20) in a top-level window at (100, 50): its client area starts at (110, 70).
TEST(WindowCoordinates, PointsAndBothCornersOfRectanglesMapBetweenScreenAndClient) {
    HWND top = createPlainWindow({100, 50, 400, 250});
    HWND child = createPlainWindow({10, 20, 110, 80}, WS_CHILD, top);
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(child));

    CPoint point(1, 2);
    wnd.ClientToScreen(&point);
    EXPECT_EQ(point, CPoint(111, 72));
    wnd.ScreenToClient(&point);
    EXPECT_EQ(point, CPoint(1, 2));

    CRect rect(1, 2, 30, 40);
    wnd.ClientToScreen(rect);
    EXPECT_EQ(rect, CRect(111, 72, 140, 110));
    wnd.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(1, 2, 30, 40));

    // The model draws no frames: the window's own rectangle is its client area.
    wnd.GetWindowRect(&rect);
    wnd.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 100, 60));

    wnd.UnsubclassWindow();
    DestroyWindow(top);
}
