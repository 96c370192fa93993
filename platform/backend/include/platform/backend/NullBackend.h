#pragma once

// The backend that runs while none is installed: nothing is presented, nothing is answered and
// nothing is waited for, and nothing it is asked ends the process. A message box it is asked for
// cannot be shown (answered 0 at once, as the platform answers a box it could not show); a loop
// that waits for input learns that none will ever come. A backend that presents the windows derives
// from it, so a hook it leaves out does nothing.

#include "platform/backend/Backend.h"

namespace platform {

class NullBackend : public Backend {
public:
    std::uint64_t showMessageBox(const MessageBoxRequest&,
                                 std::function<void(int)> answered) override {
        answered(0);
        return 0;
    }
    void closeMessageBox(std::uint64_t) override {}
    bool wait(InputPolicy, WaitFor until) override { return until == WaitFor::Nothing; }
    void startTimer(DWORD) override {}
    void stopTimer() override {}
    void windowCreated(HWND) override {}
    void windowDestroyed(HWND) override {}
    void windowPlaced(HWND, const RECT&, HWND) override {}
    void windowShown(HWND) override {}
    void windowHidden(HWND) override {}
    void windowMinimised(HWND) override {}
    void pictureChanged(HWND, std::uint64_t, const RECT&) override {}
    void textChanged(HWND, const std::u16string&) override {}
    void iconChanged(HWND, HICON__*) override {}
    void pointerShapeChanged(PointerShape) override {}
};

} // namespace platform
