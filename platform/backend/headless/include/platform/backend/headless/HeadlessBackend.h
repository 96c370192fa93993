#pragma once

#include "platform/backend/Backend.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform::headless {

// The backend without a display: message boxes answered from a script, input from a script, and
// a record of what a presenter would have been told.
class HeadlessBackend : public Backend {
public:
    std::uint64_t showMessageBox(const MessageBoxRequest& request,
                                 std::function<void(int)> answered) override;
    void closeMessageBox(std::uint64_t box) override;
    // A loop's wait runs the next scripted step; a wait that only serves what is there does
    // nothing.
    bool wait(InputPolicy policy, WaitFor until) override;
    void startTimer(DWORD milliseconds) override;
    void stopTimer() override;
    void windowCreated(HWND window) override;
    void windowDestroyed(HWND window) override;
    void windowPlaced(HWND window, const RECT& rect, HWND above) override;
    void windowShown(HWND window) override;
    void windowHidden(HWND window) override;
    void windowMinimised(HWND window) override;
    void pictureChanged(HWND window, std::uint64_t serial, const RECT& damaged) override;
    void textChanged(HWND window, const std::u16string& text) override;
    void iconChanged(HWND window, HICON__* icon) override;
    void pointerShapeChanged(PointerShape shape) override;
};

// The one headless backend; the window model starts with it.
HeadlessBackend& backend();

// Every message box shown so far, oldest first.
const std::vector<MessageBoxRequest>& shownMessageBoxes();
void clearShownMessageBoxes();

// Answers for the next message boxes, in order. A box with a single button (MB_OK) that finds no
// scripted answer is answered with that button; any other box without an answer aborts the
// process with a message, since nobody would ever answer it.
void scriptMessageBoxAnswer(int command);

// Things the (pretend) user does, in order: each runs when a loop of the model waits for input.
// A loop that waits when none is left fails the test: it aborts the process with a message.
void scriptInput(std::function<void()> step);
std::size_t scriptedInputLeft();

// The pointer's shape the model last set.
PointerShape currentCursor();

// The delay of the model's running timer, if one runs.
std::optional<DWORD> runningTimer();

// What a presenter is told, as a presenter would keep it.
struct PresentedWindow {
    HWND window = nullptr;
    RECT rect{0, 0, 0, 0};
    bool shown = false;
    bool minimised = false;
    std::uint64_t serial = 0;
    RECT damaged{0, 0, 0, 0}; // of the last picture change
};
// The top-level windows created and not yet destroyed, as last reported.
const std::vector<PresentedWindow>& presentedWindows();
const PresentedWindow* presented(HWND window);

// Forgets everything scripted and recorded (for a test program that runs many scenes).
void reset();

} // namespace platform::headless
