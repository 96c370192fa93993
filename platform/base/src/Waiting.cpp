#include "platform/base/Waiting.h"

#include <chrono>

namespace platform {

namespace {

// Often enough for a window to come back at once when uncovered; rarely enough to cost a
// download nothing.
constexpr auto kInterval = std::chrono::milliseconds(30);

WaitingHook g_hook = nullptr;
std::chrono::steady_clock::time_point g_last;

} // namespace

void setWaitingHook(WaitingHook hook) {
    g_hook = hook;
}

void whileWaiting() {
    if (!g_hook)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - g_last < kInterval)
        return;
    g_last = now;
    g_hook();
}

} // namespace platform
