#pragma once

// The display's monitors as a program asks for them: the monitor a window is on, and its area
// and work area (without the desktop's panels). Answered from the monitors the backend told the
// model (platform/user/Screen.h).

#include "platform/user/WinUser.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

// The monitor that shows most of the window; without one, as the flags say.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// FALSE for a monitor that is gone (the monitors changed since) or a bad size.
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
