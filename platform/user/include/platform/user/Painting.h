#pragma once

// Painting: every top-level window has one surface; it and its children paint into it, the
// children clipped to their places, in z-order.

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

#include <cstdint>

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A context on the window's part of its top-level window's picture. It finds the picture, the
// window's place and its clip anew at each drawing call, so it stays valid across moves and
// resizes; what it draws is shown at the next turn of the loop.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);

namespace platform::user {
// Paints every window that asked for it.
void paintPendingWindows();
// How many times a top-level window (with its children) has been painted so far, and how many
// pixels of pictures were painted and shown anew in all.
std::uint64_t paintedTrees();
std::uint64_t paintedPixels();
} // namespace platform::user
