// The display's monitors as the model knows them: where each lies on the screen, its work area
// (without the desktop's panels) and which is the primary one. Windows are centred on work areas;
// when the monitors change, a top-level window no monitor shows any more comes back onto the
// primary monitor's work area.

#include "platform/user/Screen.h"

#include "platform/user/Monitors.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstdint>

namespace platform::user {

namespace {

// Monitor handles: their position in the list (plus one), good until the monitors change.
std::uintptr_t& generation() {
    static std::uintptr_t value = 1;
    return value;
}

std::vector<Monitor>& knownMonitors() {
    static std::vector<Monitor> list{{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080}, true}};
    return list;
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
    ++generation();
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

RECT workArea() {
    for (const Monitor& monitor : knownMonitors())
        if (monitor.primary)
            return monitor.workArea;
    return knownMonitors().front().workArea;
}

RECT workAreaNearest(const RECT& rect) {
    const Monitor* best = &knownMonitors().front();
    LONG bestOverlap = -1;
    long long bestDistance = 0;
    for (const Monitor& monitor : knownMonitors()) {
        const LONG overlap = overlapArea(rect, monitor.area);
        const long long distance = distanceSquared(rect, monitor.area);
        if (overlap > bestOverlap ||
            (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = &monitor;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best->workArea;
}

} // namespace platform::user

namespace {

constexpr std::uintptr_t kPerGeneration = 1024;

HMONITOR handleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(platform::user::generation() * kPerGeneration + index + 1);
}

} // namespace

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    using platform::user::knownMonitors;
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromWindow(nullptr, flags);
    std::size_t best = knownMonitors().size();
    LONG bestOverlap = 0;
    std::size_t primary = 0;
    for (std::size_t i = 0; i < knownMonitors().size(); ++i) {
        if (knownMonitors()[i].primary)
            primary = i;
        if (const LONG overlap = platform::user::overlapArea(rect, knownMonitors()[i].area);
            overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    if (best < knownMonitors().size())
        return handleOf(best);
    switch (flags) {
    case MONITOR_DEFAULTTOPRIMARY:
        return handleOf(primary);
    case MONITOR_DEFAULTTONEAREST: {
        const RECT work = platform::user::workAreaNearest(rect);
        for (std::size_t i = 0; i < knownMonitors().size(); ++i)
            if (knownMonitors()[i].workArea == work)
                return handleOf(i);
        return handleOf(primary);
    }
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
