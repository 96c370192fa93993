#pragma once

namespace platform::user {

// Ends everything the model holds for the thread (its windows, queued messages, a pending quit,
// the input's and the focus's state, the screen's size and scale), as if the thread started anew:
// for test programs that run many scenes in one process. The backend's own state is the
// backend's.
void resetSession();

} // namespace platform::user
