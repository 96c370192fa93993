#pragma once

#include "Window.h"

#include <vector>

namespace platform::user {

// The windows of the thread by handle. A handle is a slot of the table and the generation of the
// slot: a slot is used again once its window is gone, under a new generation, so a stale handle
// never names a later window. A destroyed window's object is kept until no message is being
// delivered any more, so that code still running for it (its own handler, a caller that sent it
// a message) reads a dead window, never freed memory.
class WindowTable {
public:
    static Window* find(HWND handle);
    static Window* create(WNDPROC procedure, UINT classStyle, void* classBrush,
                          std::u16string className, Window* parent, Window* owner);
    // Takes the window out of the tree and refuses its handle from now on.
    static void retire(Window* window);
    // Frees the retired windows once no message is being delivered.
    static void collect();
    // Every live window, in no particular order.
    static std::vector<Window*> all();
};

// Messages being delivered right now, nested (SendMessageW counts them).
struct DeliveryScope {
    DeliveryScope();
    ~DeliveryScope();
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
};

Window* windowOf(HWND handle);

// The top-level windows, topmost first.
std::vector<Window*>& topLevels();

// Z-order among siblings. Owned windows stay above their owners.
class ZOrder {
public:
    static std::vector<Window*>& siblingsOf(Window* window);
    // True when the order changed.
    static bool bringToTop(Window* window);
    static bool placeBelow(Window* window, Window* above);
    static bool placeAtBottom(Window* window);
    static void remove(Window* window);
};

// The window's rectangle on the screen.
RECT screenRect(const Window* window);
Window* topLevelWindow(Window* window);
// Visible, not minimised, and no owner minimised.
bool onScreen(const Window* window);
// The window's rectangle in its top-level window's coordinates.
RECT rectInTopLevel(const Window* window);

} // namespace platform::user
