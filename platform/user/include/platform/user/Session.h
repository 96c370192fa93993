#pragma once

namespace platform::user {

// Ends everything the model holds for the thread (its windows, queued messages, a pending quit,
// the input's and the focus's state, the screen's size, and what the headless backend has scripted and recorded),
// as if the thread started anew: for test programs that run many scenes in one process.
void resetSession();

} // namespace platform::user
