#pragma once

// What a backend carries out for the window model. The model owns the rules (which window, in
// which order, when a loop ends); a backend presents and answers. Each hook is named after what
// happened to a top-level window; children are part of their top-level window's picture. The null
// backend (NullBackend.h) does nothing for every hook and runs while none is installed; a backend
// that presents the windows derives from it. The tests drive a scripted backend of their own
// (platform/backend/headless).

#include "platform/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

struct HICON__;

namespace platform {

enum class PointerShape { Arrow, Hand, Busy };

// What a wait does with the user's input that arrives while it lasts.
enum class InputPolicy {
    // It goes to the windows: a loop of the program.
    Dispatch,
    // It is kept, in its order, until a loop dispatches again: a wait inside a call the program
    // made (a download, a question to the page). The windows are still drawn, and the pointer's
    // input for the window the model keeps live meanwhile is taken.
    HoldUntilLater,
};

// How long a wait lasts.
enum class WaitFor {
    // Until something happened (input, an answer, the timer).
    Something,
    // Serves what is there and returns at once: a thread that works between its waits.
    Nothing,
};

struct MessageBoxRequest {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
    // A quit was pending when the box was asked for: it ends at once, unanswered.
    bool endedByQuit = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Shows a message box without waiting for it: `answered` gets the command of the button that
    // answered it (IDOK, IDCANCEL, ...) once, from within this call or a later wait. Returns the
    // box's number for closeMessageBox.
    virtual std::uint64_t showMessageBox(const MessageBoxRequest& request,
                                         std::function<void(int)> answered) = 0;
    // Takes a box that was not answered away; it is never answered then.
    virtual void closeMessageBox(std::uint64_t box) = 0;
    // The one wait every wait of the thread runs on (the program's loops, a message box's, a
    // question to the page, a download): feeds what happens to the model, its input as the policy
    // says. Returns false when nothing ever will: a loop that waits then is stuck.
    virtual bool wait(InputPolicy policy, WaitFor until) = 0;

    // The model's one timer: after the delay the backend calls platform::user::timerExpired()
    // once. A new start replaces the running one.
    virtual void startTimer(DWORD milliseconds) = 0;
    virtual void stopTimer() = 0;

    virtual void windowCreated(HWND window) = 0;
    // Every top-level window that was created is reported destroyed, shown or not.
    virtual void windowDestroyed(HWND window) = 0;
    // Its place, size or z-order changed; `above` is the top-level window right above it (null
    // when it is the topmost).
    virtual void windowPlaced(HWND window, const RECT& rect, HWND above) = 0;
    // It shows on the screen, is hidden (hidden itself, or its owner minimised), or minimised.
    virtual void windowShown(HWND window) = 0;
    virtual void windowHidden(HWND window) = 0;
    virtual void windowMinimised(HWND window) = 0;
    // Its picture changed over the damaged rectangle (its own coordinates); the serial rises with
    // every change, so a presenter can tell whether what it derived from the picture is current.
    virtual void pictureChanged(HWND window, std::uint64_t serial, const RECT& damaged) = 0;
    virtual void textChanged(HWND window, const std::u16string& text) = 0;
    virtual void iconChanged(HWND window, HICON__* icon) = 0;
    // The pointer's shape over the program's windows.
    virtual void pointerShapeChanged(PointerShape shape) = 0;
};

} // namespace platform
