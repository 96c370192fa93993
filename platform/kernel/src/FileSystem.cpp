#include "platform/kernel/FileSystem.h"

#include "platform/base/Utf16.h"
#include "platform/kernel/LastError.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace platform {

std::string nativePath(LPCWSTR path) {
    return utf16ToUtf8(std::u16string_view(path, wideLength(path)));
}

DWORD errorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

} // namespace platform

BOOL PathFileExistsW(LPCWSTR path) {
    if (!path || !*path)
        return FALSE;
    struct stat info {};
    if (stat(platform::nativePath(path).c_str(), &info) != 0) {
        SetLastError(platform::errorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

std::vector<std::u16string> FolderEntryNames(LPCWSTR folder) {
    std::vector<std::u16string> names;
    if (!folder)
        return names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(platform::nativePath(folder).c_str()),
                                                  &closedir);
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(platform::utf8ToUtf16(name));
    }
    return names;
}
