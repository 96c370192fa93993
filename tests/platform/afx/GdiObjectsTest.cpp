/*
 * Checks that a CBitmap holds at most one handle: Attach refuses null and a second handle, and
 * Detach hands the handle back and empties the object. Only the handle still attached when the
 * object goes out of scope is deleted.
 */
#include "platform/afx/CGdiObjects.h"

#include <gtest/gtest.h>

TEST(GdiObjects, BitmapAttachesOneHandleAndDetachesItWithoutDeleting) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP kept = CreateCompatibleBitmap(dc, 4, 3);
    HBITMAP owned = CreateCompatibleBitmap(dc, 5, 5);
    BITMAP info{};
    {
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.Attach(nullptr));
        EXPECT_TRUE(bitmap.Attach(kept));
        EXPECT_FALSE(bitmap.Attach(owned)); // it already holds one
        ASSERT_NE(bitmap.GetBitmap(&info), 0);
        EXPECT_EQ(info.bmWidth, 4);
        EXPECT_EQ(bitmap.Detach(), kept);
        EXPECT_EQ(bitmap.m_hObject, nullptr);
        EXPECT_EQ(bitmap.Detach(), nullptr);
        EXPECT_TRUE(bitmap.Attach(owned));
    }
    // The detached bitmap outlives the object; the attached one went with it.
    EXPECT_NE(GetObjectW(kept, sizeof info, &info), 0);
    // GetObjectW returning zero shows the handle no longer names a bitmap.
    EXPECT_EQ(GetObjectW(owned, sizeof info, &info), 0);
    DeleteObject(kept);
    DeleteDC(dc);
}
