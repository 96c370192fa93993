#pragma once

// The screen as the model composes it, and the input a backend (or a test) feeds it.

#include "platform/user/WinUser.h"

#include <cstdint>
#include <vector>

namespace platform::user {

// The screen's size and the colour of the background behind all windows (0xAARRGGBB); the
// monitors become one monitor of that size.
void setScreen(int width, int height, std::uint32_t background = 0xFF1E2A38);
SIZE screenSize();

// The screen's pixels per unit (1, or 2 on a dense screen): the windows' pictures have that many
// pixels each way for each unit of their size; places, sizes, input and hit tests stay in units.
void setDeviceScale(int scale);
int deviceScale();

// A monitor: where it lies on the screen, and its work area (without the desktop's panels).
struct Monitor {
    RECT area;
    RECT workArea;
    bool primary = false;
};
// The display's monitors (the backend tells them, and again whenever they change; the first is
// the primary one unless one says so). A top-level window without owner that no monitor shows
// any more then comes back onto the primary monitor's work area.
void setMonitors(const std::vector<Monitor>& monitors);
const std::vector<Monitor>& monitors();
// The primary monitor's work area: where a window without owner is centred.
RECT workArea();
// The work area of the monitor that shows most of the rectangle, or else the nearest one.
RECT workAreaNearest(const RECT& rect);

// One pixel of the composed screen, 0xAARRGGBB (straight, not premultiplied).
std::uint32_t screenPixel(int x, int y);
// How a top-level window alone shows at a screen point: its straight 0xAARRGGBB, alpha 0 where
// it is transparent (or not there).
std::uint32_t windowPixelAt(HWND window, int x, int y);

// The topmost top-level window whose pixel at the point is not transparent.
HWND windowFromScreenPoint(int x, int y);

enum class PointerAction { Move, Press, Release };
// A pointer event at a screen point, routed as the platform routes it: to the capture, or else to
// the window under the point after a hit test.
void pointerEvent(PointerAction action, int x, int y);
// The pointer left the program's windows in one jump (to another program's window or the
// desktop), with no move over the program's windows in between: the window that tracks it hears it
// leave (a button shows its rest face again). Nothing while a drag or a capture lasts.
void pointerLeftWindows();
// While the thread is held in a wait (a download: platform/base/Waiting.h) the backend keeps the
// input for later, but for the pointer's input to the window set here (the way out of a long wait,
// a close button; none at first): whether the pointer event would reach it or a child of it (a
// press or release on it, anything while it has the capture, a move over it, and the first move
// off it, so that it hears the pointer leave). Not during a caption drag.
void setLiveWhileWaiting(HWND window);
bool takesPointerWhileWaiting(PointerAction action, int x, int y);
// A key pressed: it goes to the window with the focus (or the active window). False when no
// window of the model takes keys now.
bool keyEvent(WPARAM virtualKey);
// The model's timer (Backend::startTimer) ran out.
void timerExpired();

// What the window manager did to a top-level window: the model follows and tells the window,
// without going through the program's own calls.
void movedByWindowManager(HWND window, POINT to);
void minimisedByWindowManager(HWND window);
void restoredByWindowManager(HWND window);
// Its request to close a window (its close button or the taskbar's command).
void closeRequest(HWND window);

} // namespace platform::user
