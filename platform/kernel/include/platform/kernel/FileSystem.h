#pragma once

// File system queries. Wide paths name files by their UTF-8 bytes, the file name encoding of
// the Linux desktop, whatever the locale's character set is.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

// True when a file or folder of that name exists.
BOOL PathFileExistsW(LPCWSTR path);

// Linux only: the names of the entries of a folder, without "." and "..", in no particular order;
// empty when the folder cannot be read.
std::vector<std::u16string> FolderEntryNames(LPCWSTR folder);

namespace platform {

// The native (UTF-8) form of a wide path.
std::string nativePath(LPCWSTR path);

// The platform error code of an errno value from a file operation.
DWORD errorFromErrno(int error);

} // namespace platform
