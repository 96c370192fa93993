#include "platform/user/Backend.h"

#include "platform/backend/NullBackend.h"
#include "platform/base/Waiting.h"

namespace platform::user {

namespace {

Backend*& current() {
    static NullBackend none;
    static Backend* installed = &none;
    return installed;
}

// A call that keeps the thread busy (a download) lets the display be served now and then, with
// the input kept for the program's loop.
void serveDisplayWhileBusy() {
    current()->wait(InputPolicy::HoldUntilLater, WaitFor::Nothing);
}

} // namespace

Backend& backend() {
    return *current();
}

void installBackend(Backend& backend) {
    current() = &backend;
    platform::setWaitingHook(&serveDisplayWhileBusy);
}

} // namespace platform::user
