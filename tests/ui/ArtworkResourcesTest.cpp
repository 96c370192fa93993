/*
 * Loads the program's main icon and the confirmation dialog's background bitmap through the
 * Win32-style resource calls and inspects the cairo surfaces behind them. It checks their sizes
 * and a middle colour, then draws the icon into a memory DC to see it scaled and alpha-blended. It
 * also checks that the PNG resource loads neither as an icon nor as a bitmap.
 */
#include "res/resource.h"

#include "platform/afx/CWinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surfaces.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Icons.h"
#include "platform/user/Presentation.h"

#include <gtest/gtest.h>

TEST(ArtworkResources, IconAndDialogBackgroundLoadAtTheirSizes) {
    HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    cairo_surface_t* picture = platform::user::iconSurface(icon);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 64);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 64);
    // Its high-resolution twin, for dense screens and large taskbars.
    cairo_surface_t* twin = platform::user::iconTwinSurface(icon);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(twin), 128);

    HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_CONFIRM_BACK));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    // GetObjectW returns the number of bytes it wrote, so equality means the whole BITMAP was
    // filled.
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 256);
    EXPECT_EQ(info.bmHeight, 110);
    // Opaque, dark brown in the middle.
    cairo_surface_t* surface = platform::gdi::bitmapSurface(bitmap);
    // Flushing before reading the raw data makes any pending drawing visible in memory.
    cairo_surface_flush(surface);
    const auto* pixels =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    // The stride is in bytes, so dividing by 4 gives pixels per row. Row 55, column 128 is the
    // centre of the 256 x 110 picture. In cairo's 32-bit ARGB, alpha is the top byte, red bits
    // 16-23 and blue the low byte.
    const std::uint32_t middle = pixels[55 * (cairo_image_surface_get_stride(surface) / 4) + 128];
    EXPECT_EQ(middle >> 24, 0xFFu);
    EXPECT_GT((middle >> 16) & 0xFF, middle & 0xFF);

    // Drawn at the system's icon size, blended by its alpha.
    HDC dc = CreateCompatibleDC(nullptr);
    // The icon drawn at (4, 4) covers 4..35 on both axes of the 40 x 40 canvas, so (20, 20) falls
    // in its middle, (4, 4) on its corner and (38, 38) outside it.
    HBITMAP canvas = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ previous = SelectObject(dc, canvas);
    EXPECT_TRUE(DrawIcon(dc, 4, 4, icon));
    cairo_surface_t* drawn = platform::gdi::bitmapSurface(canvas);
    cairo_surface_flush(drawn);
    const auto* out = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn));
    const int stride = cairo_image_surface_get_stride(drawn) / 4;
    EXPECT_EQ(out[20 * stride + 20] >> 24, 0xFFu); // the medallion's middle
    EXPECT_EQ(out[4 * stride + 4] >> 24, 0u);      // its transparent corner
    EXPECT_EQ(out[38 * stride + 38], 0u);          // beyond 32 x 32
    // The old bitmap is selected back before the canvas is deleted, so the DC no longer holds it.
    SelectObject(dc, previous);
    DeleteObject(canvas);
    DeleteDC(dc);

    // The PNG resource is of neither type, so both loaders must return null for its id.
    EXPECT_EQ(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_PNG_LOGIN)), nullptr);
    EXPECT_EQ(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_PNG_LOGIN)), nullptr);
    DestroyIcon(icon);
    DeleteObject(bitmap);
}
