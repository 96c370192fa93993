/*
 * Turns errno values into cause codes and a cause into a translated sentence about the file. CFile
 * uses OsErrorToException to fill the exceptions it throws. GetErrorMessage picks one sentence per
 * cause, with {file} replaced by the stored name or a placeholder. It then copies as much as fits
 * into the caller's buffer.
 */
#include "platform/afx/CFileException.h"

#include "platform/kernel/Translation.h"

#include <algorithm>
#include <cerrno>

CFileException::CFileException(int cause, LONG osError, LPCWSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// Errors with no listed case fall to genericException, so a new errno needs its own case to get a
// specific message.
int CFileException::OsErrorToException(LONG osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST: // a file that must be new is there already
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return sharingViolation;
    // Reported when a non-blocking lock, as used for exclusive opens, is held elsewhere.
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    default:
        return genericException;
    }
}

BOOL CFileException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    // With a null or zero-sized buffer, nothing is written and FALSE is returned.
    if (!error || maxError == 0)
        return FALSE;
    // An empty name is replaced so the sentence still reads well.
    const std::u16string name =
        m_strFileName.IsEmpty() ? platform::translate("an unnamed file") : m_strFileName.str();
    std::u16string text;
    switch (m_cause) {
    case fileNotFound:
        text = platform::translate("{file} was not found.", u"file", name);
        break;
    case badPath:
        text = platform::translate("The folder of {file} could not be found.", u"file", name);
        break;
    case tooManyOpenFiles:
        text = platform::translate("{file} could not be opened because too many files are open.",
                                   u"file", name);
        break;
    case accessDenied:
        text = platform::translate("You do not have permission to use {file}.", u"file", name);
        break;
    case invalidFile:
        text = platform::translate("{file} could not be used.", u"file", name);
        break;
    case sharingViolation:
    // Lock and sharing violations share one message.
    case lockViolation:
        text = platform::translate("{file} is in use by another program.", u"file", name);
        break;
    case diskFull:
        text = platform::translate(
            "There is not enough space on the disk for {file}. Free some space and try "
            "again.",
            u"file", name);
        break;
    case endOfFile:
        text = platform::translate("{file} ended unexpectedly.", u"file", name);
        break;
    case hardIO:
    case badSeek:
        text = platform::translate("The disk reported an error while {file} was being used.",
                                   u"file", name);
        break;
    default:
        text = platform::translate("An unexpected error occurred while {file} was being used.",
                                   u"file", name);
        break;
    }
    // The text is cut to leave room for the terminator. For example, maxError 10 and a
    // 25-character text copy 9 characters, with the terminator at index 9.
    const std::size_t count = std::min<std::size_t>(text.size(), maxError - 1);
    std::copy_n(text.begin(), count, error);
    error[count] = u'\0';
    return TRUE;
}
