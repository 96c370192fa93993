#pragma once

// The model's own operations that several of its files share.

#include "WindowTable.h"

namespace platform::user {

// Moves and sizes a window, telling it (WM_MOVE, WM_SIZE) and the presenter what changed.
void place(Window* window, const RECT& target);
// The window's area (its own client coordinates, or all of it) needs painting.
void invalidate(Window* window, const RECT* area);

// Input that remembers windows: the capture, the drag, pointer tracking, the last press.
HWND captureWindow();
void startCaptionDrag(Window* window);
// The window is going: nothing of the input keeps it.
void forgetInputOf(HWND window);

// Whether the window is a dialog that runs modally now.
bool isModalDialog(HWND window);

// Activation and focus.
enum class Activation { ByProgram, ByClick };
void activate(Window* topLevel, Activation how = Activation::ByProgram);
// The window is going, hidden or minimised (then with the windows it owns): the activation and
// the focus pass on to another window.
enum class Going { Itself, WithOwnedWindows };
void deactivateBeforeGoing(Window* window, Going going = Going::Itself);
// The window is disabled: a focus inside it is lost.
void dropFocusWithin(Window* window);
HWND activeWindow();
HWND focusWindow();

} // namespace platform::user
