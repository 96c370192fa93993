#pragma once

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

// The full path of the running executable (module must be null: the stand-in knows only the
// executable itself), read from /proc/self/exe. Copies at most size units including the NUL; a
// path that does not fit is cut, the result is size and the last error is
// ERROR_INSUFFICIENT_BUFFER, so a caller that needs the whole path grows its buffer and asks
// again. Otherwise returns the path's length without the NUL; 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

DWORD GetCurrentProcessId();

// Linux only: whether a process of that id exists now. A process that ended may have left its id
// to another, so a true answer does not prove that the same program still runs.
BOOL IsProcessRunning(DWORD processId);

namespace platform {

// Linux only: the native path of the file of that name in the running executable's folder (where
// an installed program keeps what belongs to it); empty when the executable's path cannot be read.
std::string besideExecutable(std::string_view name);

} // namespace platform
