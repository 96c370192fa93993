#pragma once

#include "platform/backend/Backend.h"
#include "platform/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

struct HICON__;
struct _GtkWidget;

namespace platform::gtk {

// The GtkWindows that present the model's top-level windows: one is made when its window first
// shows, and each carries out what the model reports of its window.
void presentDestroyed(HWND window);
void presentPlaced(HWND window, const RECT& rect, HWND above);
void presentShown(HWND window);
void presentHidden(HWND window);
void presentMinimised(HWND window);
void presentPicture(HWND window, std::uint64_t serial, const RECT& damaged);
void presentTitle(HWND window, const std::u16string& title);
void presentIcon(HWND window, HICON__* icon);
// The pointer over the program's windows is the hand (true) or the arrow.
// The pointer's shape over every presented window, by its name in the cursor theme.
void setPointerShape(const char* name);
// The thread's one wait on the display (Backend::wait), and the event handler that applies the
// waits' input policies, installed once.
bool waitOnDisplay(InputPolicy policy, WaitFor until);
void followInputPolicies();
// Message boxes as GTK dialogs, answered from the loop's turns.
std::uint64_t showMessageBox(const MessageBoxRequest& request, std::function<void(int)> answered);
void closeMessageBox(std::uint64_t box);
// The layer of native widgets of the window that holds the control window (see WebHost), and the
// window's shape set again (a child widget with a window of its own drops it).
_GtkWidget* nativeLayerFor(HWND control);
void reshapeAgain(HWND window);
// The keyboard goes to the shown page of the window's group (its owner and what that owns), if
// one shows and its window takes input: GTK's focus to the page, and when asked the X focus to
// its window.
void keysToPage(HWND window, bool takeFocus);
// A window of the program got the X focus: the keyboard goes on to the group's page.
void focusReached(HWND window);
// The page in the window shows now (for the first time, or again).
void pageShown(HWND window);
// A new top-level GtkWindow presenting the model's window, whose accessible object tells
// assistive technologies the model's role and name for it and its elements.
_GtkWidget* newPresentedWindow(HWND window);
// The model learns the display's monitors, now and whenever they change.
void followMonitors();
// Browser controls get the web engine module.
void installWebEngine();
// Runs the work from an idle once the program's first frame has been drawn (at once from an idle
// when it has been already).
void whenFirstFrameDrawn(std::function<void()> work);

} // namespace platform::gtk
