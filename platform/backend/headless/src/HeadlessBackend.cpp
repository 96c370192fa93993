/*
 * Implements the headless backend over one process-wide State that both the Backend hooks and the
 * test-facing functions read and write. The window model's hooks record what a presenter would be
 * told: the live top-level windows with their rectangle, visibility and last picture serial, plus
 * the cursor and the timer's delay. Tests queue message-box answers and input steps beforehand.
 * Each box is answered inside showMessageBox, and each wait with WaitFor::Something runs exactly
 * one queued step, so steps must be scripted in the order the model's loops will wait. reset()
 * replaces the whole state.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace platform::headless {

namespace {

// These are the button-set bits of a box's type. The value with none of them set is the single-OK
// box, which is answered with IDOK when no answer is scripted.
constexpr UINT kButtonsMask = 0x0F; // MB_TYPEMASK
constexpr UINT kOkOnly = 0x00;      // MB_OK
constexpr int kOk = 1;              // IDOK

// shown keeps requests in call order, answers and input are queues consumed from the front, and
// windows keeps the top-level windows in the order they were created.
struct State {
    std::vector<MessageBoxRequest> shown;
    std::deque<int> answers;
    std::deque<std::function<void()>> input;
    PointerShape cursor = PointerShape::Arrow;
    std::optional<DWORD> timer;
    std::vector<PresentedWindow> windows;
};

// A function-local static, so the state exists from its first use whatever order other static
// objects are built in.
State& state() {
    static State s;
    return s;
}

// Linear search by handle. The pointer it gives stays valid only until windows is next grown or
// erased from.
PresentedWindow* find(HWND window) {
    auto& all = state().windows;
    const auto found = std::find_if(
        all.begin(), all.end(), [window](const PresentedWindow& p) { return p.window == window; });
    return found == all.end() ? nullptr : &*found;
}

} // namespace

// The scripted user answers at once.
std::uint64_t HeadlessBackend::showMessageBox(const MessageBoxRequest& request,
                                              std::function<void(int)> answered) {
    // Recorded before it is answered, so an answered callback that reads shownMessageBoxes already
    // sees this box.
    state().shown.push_back(request);
    // A box asked for while a quit is pending gets 0 and uses up no scripted answer.
    if (request.endedByQuit) {
        answered(0);
    } else if (!state().answers.empty()) {
        const int answer = state().answers.front();
        state().answers.pop_front();
        answered(answer);
    } else if ((request.type & kButtonsMask) == kOkOnly) {
        answered(kOk);
    } else {
        std::fprintf(
            stderr,
            "headless backend: a message box with several buttons has no scripted answer\n");
        std::abort();
    }
    // The box's number is the count of boxes recorded so far, so the first is 1. closeMessageBox
    // ignores it because every box here is answered before this returns.
    return state().shown.size();
}

void HeadlessBackend::closeMessageBox(std::uint64_t) {}

bool HeadlessBackend::wait(InputPolicy, WaitFor until) {
    // A wait that only serves what is there neither takes a step nor aborts.
    if (until == WaitFor::Nothing)
        return true;
    if (state().input.empty()) {
        std::fprintf(stderr, "headless backend: a loop waits for input and none is scripted\n");
        std::abort();
    }
    // The step is moved out and popped before it runs. A step that scripts more input therefore
    // appends it behind the rest, and a wait nested inside the step takes the next step, not this
    // one.
    auto step = std::move(state().input.front());
    state().input.pop_front();
    step();
    return true;
}

void HeadlessBackend::startTimer(DWORD milliseconds) {
    // Only the delay is recorded, and a new start overwrites it; tests read it with runningTimer.
    state().timer = milliseconds;
}

void HeadlessBackend::stopTimer() {
    state().timer.reset();
}

void HeadlessBackend::windowCreated(HWND window) {
    // A second report for the same handle adds no duplicate entry.
    if (!find(window))
        state().windows.push_back(PresentedWindow{window});
}

void HeadlessBackend::windowDestroyed(HWND window) {
    // Hooks for a window that is not, or no longer, in the list are ignored.
    std::erase_if(state().windows,
                  [window](const PresentedWindow& p) { return p.window == window; });
}

void HeadlessBackend::windowPlaced(HWND window, const RECT& rect, HWND) {
    // The z-order neighbour is not recorded.
    if (PresentedWindow* p = find(window))
        p->rect = rect;
}

void HeadlessBackend::windowShown(HWND window) {
    // Showing clears minimised. Hidden and minimised both mean not shown, and only the minimised
    // hook sets minimised.
    if (PresentedWindow* p = find(window))
        p->shown = true, p->minimised = false;
}

void HeadlessBackend::windowHidden(HWND window) {
    if (PresentedWindow* p = find(window))
        p->shown = false, p->minimised = false;
}

void HeadlessBackend::windowMinimised(HWND window) {
    if (PresentedWindow* p = find(window))
        p->shown = false, p->minimised = true;
}

void HeadlessBackend::pictureChanged(HWND window, std::uint64_t serial, const RECT& damaged) {
    // Only the last serial and damaged rectangle are kept; earlier damage is not merged in.
    if (PresentedWindow* p = find(window))
        p->serial = serial, p->damaged = damaged;
}

void HeadlessBackend::textChanged(HWND, const std::u16string&) {}

void HeadlessBackend::iconChanged(HWND, HICON__*) {}

void HeadlessBackend::pointerShapeChanged(PointerShape shape) {
    state().cursor = shape;
}

// A single instance for the process. Its data lives in State, which reset clears without touching
// this object.
HeadlessBackend& backend() {
    static HeadlessBackend instance;
    return instance;
}

void scriptInput(std::function<void()> step) {
    state().input.push_back(std::move(step));
}

std::size_t scriptedInputLeft() {
    return state().input.size();
}

const std::vector<MessageBoxRequest>& shownMessageBoxes() {
    return state().shown;
}

void clearShownMessageBoxes() {
    state().shown.clear();
}

void scriptMessageBoxAnswer(int command) {
    state().answers.push_back(command);
}

PointerShape currentCursor() {
    return state().cursor;
}

std::optional<DWORD> runningTimer() {
    return state().timer;
}

const std::vector<PresentedWindow>& presentedWindows() {
    return state().windows;
}

const PresentedWindow* presented(HWND window) {
    return find(window);
}

void reset() {
    // Assigning a fresh State drops queued answers and unrun input steps and the records of boxes
    // and windows. It also sets the cursor back to Arrow and the timer to none.
    state() = State{};
}

} // namespace platform::headless
