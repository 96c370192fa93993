// The display's monitors as the model knows them: where each lies on the screen, its work area
// (without the desktop's panels) and which is the primary one. Windows are centred on work areas;
// when the monitors change, a top-level window no monitor shows any more comes back onto the
// primary monitor's work area.

#include "platform/user/Screen.h"

#include "platform/user/Monitors.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace platform::user {

namespace {

// Monitor handles: their position in the list (plus one), good until the monitors change. The
// generations count on across sessions, so that no handle names a monitor of a later one.
std::uintptr_t g_lastGeneration = 0;

struct KnownMonitors {
    std::vector<Monitor> list{{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080}, true}};
    std::uintptr_t generation = ++g_lastGeneration;
};

std::uintptr_t& generation() {
    return session().part<KnownMonitors>().generation;
}

std::vector<Monitor>& knownMonitors() {
    return session().part<KnownMonitors>().list;
}

LONG overlapArea(const RECT& a, const RECT& b) {
    const LONG w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const LONG h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// How far the rectangle lies from the monitor (0 when they touch or overlap).
long long distanceSquared(const RECT& rect, const RECT& monitor) {
    const long long dx =
        std::max<long long>({0, monitor.left - rect.right, rect.left - monitor.right});
    const long long dy =
        std::max<long long>({0, monitor.top - rect.bottom, rect.top - monitor.bottom});
    return dx * dx + dy * dy;
}

// Moves the top-level window onto the primary monitor's work area when no monitor shows any of it.
void bringBackOnScreen(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return;
    for (const Monitor& monitor : knownMonitors())
        if (overlapArea(rect, monitor.area) > 0)
            return;
    const RECT work = workArea();
    const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
    const LONG x = std::max(work.left, std::min(rect.left, work.right - w));
    const LONG y = std::max(work.top, std::min(rect.top, work.bottom - h));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void setMonitors(const std::vector<Monitor>& monitors) {
    if (monitors.empty())
        return;
    knownMonitors() = monitors;
    generation() = ++g_lastGeneration;
    if (std::none_of(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; }))
        knownMonitors().front().primary = true;
    // Owned windows go with their owners (the program moves them along); the others come back.
    for (HWND window : topLevelWindows())
        if (IsWindow(window) && !GetWindow(window, GW_OWNER) && IsWindowVisible(window))
            bringBackOnScreen(window);
}

const std::vector<Monitor>& monitors() {
    return knownMonitors();
}

namespace {

std::size_t primaryIndex() {
    const auto& all = knownMonitors();
    const auto found =
        std::find_if(all.begin(), all.end(), [](const Monitor& m) { return m.primary; });
    return found == all.end() ? 0 : static_cast<std::size_t>(found - all.begin());
}

// The monitor that shows most of the rectangle, if any shows some of it.
std::optional<std::size_t> mostOverlapping(const RECT& rect) {
    std::optional<std::size_t> best;
    LONG bestOverlap = 0;
    for (std::size_t i = 0; i < knownMonitors().size(); ++i)
        if (const LONG overlap = overlapArea(rect, knownMonitors()[i].area);
            overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    return best;
}

// That monitor, or else the one nearest to the rectangle.
std::size_t nearestIndex(const RECT& rect) {
    if (const auto showing = mostOverlapping(rect))
        return *showing;
    std::size_t best = 0;
    for (std::size_t i = 1; i < knownMonitors().size(); ++i)
        if (distanceSquared(rect, knownMonitors()[i].area) <
            distanceSquared(rect, knownMonitors()[best].area))
            best = i;
    return best;
}

} // namespace

RECT workArea() {
    return knownMonitors()[primaryIndex()].workArea;
}

RECT workAreaNearest(const RECT& rect) {
    return knownMonitors()[nearestIndex(rect)].workArea;
}

} // namespace platform::user

namespace {

constexpr std::uintptr_t kPerGeneration = 1024;

HMONITOR handleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(platform::user::generation() * kPerGeneration + index + 1);
}

} // namespace

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    RECT rect{};
    const bool placed = GetWindowRect(window, &rect) != FALSE;
    if (const auto showing = placed ? platform::user::mostOverlapping(rect) : std::nullopt)
        return handleOf(*showing);
    switch (flags) {
    case MONITOR_DEFAULTTOPRIMARY:
        return handleOf(platform::user::primaryIndex());
    case MONITOR_DEFAULTTONEAREST:
        return handleOf(placed ? platform::user::nearestIndex(rect)
                               : platform::user::primaryIndex());
    default:
        return nullptr;
    }
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    const auto value = reinterpret_cast<std::uintptr_t>(monitor);
    if (!info || info->cbSize != sizeof(MONITORINFO) ||
        value / kPerGeneration != platform::user::generation())
        return FALSE;
    const std::size_t index = value % kPerGeneration - 1;
    if (index >= platform::user::knownMonitors().size())
        return FALSE;
    const platform::user::Monitor& m = platform::user::knownMonitors()[index];
    info->rcMonitor = m.area;
    info->rcWork = m.workArea;
    info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
