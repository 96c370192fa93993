#pragma once

// A wait that blocks the user-interface thread (a download) calls whileWaiting() now and then.
// The presenting backend installs what it does then: draw the windows again where the display
// asks for it (uncovered, exposed), while their input waits until the program's loop runs
// again. Without a hook, or called again within a few milliseconds, it does nothing.

namespace platform {

using WaitingHook = void (*)();

void setWaitingHook(WaitingHook hook);
void whileWaiting();

} // namespace platform
