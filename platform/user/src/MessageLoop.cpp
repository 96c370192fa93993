/*
 * Keeps the session's pending quit. PostQuitMessage records only the first exit code, and
 * pendingQuit reads that code without clearing it.
 */
#include "platform/user/MessageLoop.h"

#include "platform/user/Session.h"

namespace {

struct QuitRequest {
    std::optional<int> exitCode;
};

std::optional<int>& quitRequest() {
    return platform::user::session().part<QuitRequest>().exitCode;
}

} // namespace

void PostQuitMessage(int exitCode) {
    if (!quitRequest())
        quitRequest() = exitCode;
}

namespace platform::user {

std::optional<int> pendingQuit() {
    return quitRequest();
}

} // namespace platform::user
