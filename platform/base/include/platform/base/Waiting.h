#pragma once

// A wait that blocks the user-interface thread (a download) calls whileWaiting() now and then.
// The window model installs what it does then: its backend's wait that serves the display and
// keeps the input until the program's loop runs again. Without a hook, or called again within a
// few milliseconds, it does nothing.

namespace platform {

using WaitingHook = void (*)();

void setWaitingHook(WaitingHook hook);
void whileWaiting();

} // namespace platform
