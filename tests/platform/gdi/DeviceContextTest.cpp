// Device contexts and drawing objects without a window: what a memory context draws into, how
// objects are selected and deleted, copies between contexts, and contexts at a dense screen's
// scale.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surfaces.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The premultiplied pixel of a bitmap at a pixel (not a unit) of its surface.
std::uint32_t pixelAt(HBITMAP bitmap, int x, int y) {
    cairo_surface_t* surface = platform::gdi::bitmapSurface(bitmap);
    cairo_surface_flush(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    return row[x];
}

// A memory context with a new bitmap of the size selected into it, compatible with `like`.
struct Canvas {
    explicit Canvas(int w, int h, HDC like = nullptr)
        : dc(CreateCompatibleDC(like)), bitmap(CreateCompatibleBitmap(like ? like : dc, w, h)),
          previous(SelectObject(dc, bitmap)) {}
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

} // namespace

TEST(DeviceContext, MemoryContextDrawsIntoItsBitmapClippedToIt) {
    Canvas canvas(4, 3);
    ASSERT_NE(canvas.previous, nullptr) << "a memory context starts with the stock bitmap";
    EXPECT_EQ(pixelAt(canvas.bitmap, 0, 0), 0u) << "a new bitmap is transparent";
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT beyond{-5, -5, 50, 50};
    EXPECT_NE(FillRect(canvas.dc, &beyond, red), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(canvas.bitmap, x, y), 0xFFFF0000u) << x << "," << y;
    // The null brush paints nothing.
    HBRUSH none = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    const RECT first{0, 0, 1, 1}, second{1, 0, 2, 1};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(canvas.dc, &first, blue);
    FillRect(canvas.dc, &second, none);
    EXPECT_EQ(pixelAt(canvas.bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixelAt(canvas.bitmap, 1, 0), 0xFFFF0000u);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(DeviceContext, CopiesKeepAlphaAndStretchByWholePixels) {
    Canvas source(2, 1);
    const RECT left{0, 0, 1, 1};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(source.dc, &left, green); // the right pixel stays transparent
    Canvas target(4, 2);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT all{0, 0, 4, 2};
    FillRect(target.dc, &all, white);
    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(pixelAt(target.bitmap, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(pixelAt(target.bitmap, 1, 0), 0u) << "the transparent pixel is copied as it is";
    ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(pixelAt(target.bitmap, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(pixelAt(target.bitmap, 2, 1), 0u);
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 1, 1, source.dc, 0, 0, 0x00CC0021 /* not SRCCOPY */));
    DeleteObject(green);
    DeleteObject(white);
}

TEST(GdiObjects, SelectedObjectsAndStockObjectsAreNotDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap)) << "selected into a context";
    EXPECT_FALSE(DeleteObject(GetStockObject(NULL_BRUSH)));
    SelectObject(dc, stock);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc)) << "a context already deleted";

    LOGFONTW asked{};
    asked.lfHeight = -14;
    asked.lfWeight = FW_BOLD;
    const char16_t face[] = u"Arial";
    std::copy(std::begin(face), std::end(face), asked.lfFaceName);
    HFONT font = CreateFontIndirectW(&asked);
    LOGFONTW told{};
    ASSERT_EQ(GetObjectW(font, sizeof told, &told), static_cast<int>(sizeof told));
    EXPECT_EQ(told.lfHeight, -14);
    EXPECT_EQ(told.lfWeight, FW_BOLD);
    EXPECT_EQ(std::u16string(told.lfFaceName), u"Arial");
    EXPECT_TRUE(DeleteObject(font));
}

TEST(DeviceContext, TextIsMeasuredInTheContextsFont) {
    LOGFONTW asked{};
    asked.lfHeight = -16;
    HFONT font = CreateFontIndirectW(&asked);
    {
        Canvas canvas(200, 40);
        SelectObject(canvas.dc, font); // deselected when the context goes
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc, &metrics));
        EXPECT_GT(metrics.tmHeight, 12);
        RECT one{0, 0, 0, 0}, two{0, 0, 0, 0};
        DrawTextW(canvas.dc, u"W", -1, &one, DT_SINGLELINE | DT_CALCRECT);
        DrawTextW(canvas.dc, u"WW", -1, &two, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_GT(one.right, 0);
        EXPECT_GT(two.right, one.right);
        EXPECT_EQ(pixelAt(canvas.bitmap, 100, 20), 0u) << "measuring draws nothing";
        EXPECT_FALSE(DeleteObject(font)) << "selected into a context";
    }
    EXPECT_TRUE(DeleteObject(font));
}

// A context on a surface of a dense screen (two pixels per unit): contexts made for it draw at its
// scale, bitmaps made for it have its pixels, and a bitmap with a twin is drawn from the twin.
TEST(DeviceContext, ContextsAtScaleTwoMakeBitmapsWithItsPixelsAndDrawFromTwins) {
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 6);
    cairo_surface_set_device_scale(screen, 2, 2);
    HDC window = platform::gdi::createSurfaceDC(screen, 0, 0, RECT{0, 0, 4, 3});
    Canvas dense(4, 3, window);
    cairo_surface_t* surface = platform::gdi::bitmapSurface(dense.bitmap);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 8);
    EXPECT_EQ(platform::gdi::scaleOf(surface), 2);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(dense.bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 4) << "in units";

    // A 1 x 1 picture (red) whose twin has four different pixels.
    const std::uint32_t picture[] = {0xFFFF0000u};
    const std::uint32_t twin[] = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
    HBITMAP twinned = platform::gdi::createBitmap(1, 1, picture, twin);
    HDC source = CreateCompatibleDC(window);
    HGDIOBJ previous = SelectObject(source, twinned);
    ASSERT_TRUE(BitBlt(dense.dc, 1, 1, 1, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(pixelAt(dense.bitmap, 2, 2), 0xFF000001u);
    EXPECT_EQ(pixelAt(dense.bitmap, 3, 3), 0xFF000004u);
    // At scale 1 the picture itself.
    Canvas plain(2, 2);
    HDC plainSource = CreateCompatibleDC(nullptr);
    HGDIOBJ plainPrevious = SelectObject(plainSource, twinned);
    SelectObject(source, previous);
    ASSERT_TRUE(BitBlt(plain.dc, 0, 0, 1, 1, plainSource, 0, 0, SRCCOPY));
    EXPECT_EQ(pixelAt(plain.bitmap, 0, 0), 0xFFFF0000u);
    SelectObject(plainSource, plainPrevious);
    DeleteDC(plainSource);
    DeleteDC(source);
    DeleteObject(twinned);
    DeleteDC(window);
    cairo_surface_destroy(screen);
}

// Handles are named as windows are: one that names a deleted object never names a later one, and
// a handle of one kind (a context) names nothing of another (a drawing object).
TEST(GdiObjects, StaleHandlesAndHandlesOfAnotherKindNameNothing) {
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(first));
    HBRUSH second = CreateSolidBrush(RGB(4, 5, 6)); // may take the first one's place
    EXPECT_NE(first, second);
    EXPECT_FALSE(DeleteObject(first)) << "a stale handle";
    COLORREF colour = 0;
    EXPECT_FALSE(platform::gdi::brushColour(first, colour));
    ASSERT_TRUE(platform::gdi::brushColour(second, colour));
    EXPECT_EQ(colour, RGB(4, 5, 6));

    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr) << "a context is no object";
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(second))) << "an object is no context";
    EXPECT_TRUE(DeleteDC(dc));
    HDC later = CreateCompatibleDC(nullptr);
    EXPECT_NE(later, dc);
    EXPECT_FALSE(DeleteDC(dc)) << "a stale context";
    EXPECT_TRUE(DeleteDC(later));
    EXPECT_TRUE(DeleteObject(second));
}
