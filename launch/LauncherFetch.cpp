#include "launch/LauncherFetch.h"

#include "app/LoginApp.h"
#include "launch/Ansi.h"
#include "launch/DownloadDigest.h"
#include "launch/HandOffScope.h"
#include "launch/LauncherConstants.h"
#include "launch/LauncherUrl.h"
#include "launch/ModuleDir.h"

#include "platform/afx/CFile.h"
#include "platform/afx/CHttpConnection.h"
#include "platform/afx/CHttpFile.h"
#include "platform/afx/CInternetSession.h"
#include "platform/afx/CWaitCursor.h"
#include "platform/bcrypt/BCrypt.h"
#include "platform/inet/InternetErrors.h"
#include "platform/kernel/FileSystem.h"
#include "platform/kernel/Module.h"
#include "platform/shell/TaskbarProgress.h"
#include "platform/user/MessageBox.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The body is copied to the file through one buffer of this size, whatever the body's length.
constexpr UINT kChunkSize = 64 * 1024;

// An unfinished download is named after the launcher, the downloading process's id, a token
// drawn from the system's random generator and this: launcher.<id>.<token>.part.
constexpr std::u16string_view kPartSuffix = u".part";
constexpr ULONG kTokenBytes = 8;

struct ExceptionDeleter {
    void operator()(CException* error) const { error->Delete(); }
};
using ExceptionPtr = std::unique_ptr<CException, ExceptionDeleter>;

// The name of a new unfinished download beside the launcher: another user cannot foresee it, so
// cannot put anything under it first. Throws CFileException* when no token can be drawn.
std::u16string PartialDownloadName(const std::u16string& finalPath) {
    unsigned char token[kTokenBytes] = {};
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, token, kTokenBytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        throw new CFileException(CFileException::genericException, -1, finalPath.c_str());
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string hex;
    for (const unsigned char byte : token) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return finalPath + u"." + FromThreadAnsi(std::to_string(GetCurrentProcessId())) + u"." + hex +
           std::u16string(kPartSuffix);
}

// A download in progress, in the launcher's folder under a name of its own, made by this program
// (never a file or link that was there before), written owner-only and not startable. Removed
// unless it was moved into place.
class CPartialDownload {
public:
    // Throws CFileException* when the file cannot be made.
    explicit CPartialDownload(const std::u16string& finalPath)
        : m_path(PartialDownloadName(finalPath)),
          m_file(m_path.c_str(), CFile::modeCreateNew | CFile::modeWrite | CFile::shareExclusive) {}
    ~CPartialDownload() {
        if (m_bMoved)
            return;
        m_file.Abort();
        try {
            CFile::Remove(m_path.c_str());
        } catch (CFileException* error) {
            error->Delete(); // a later download removes it (the process is gone then)
        }
    }
    CPartialDownload(const CPartialDownload&) = delete;
    CPartialDownload& operator=(const CPartialDownload&) = delete;

    void Write(const void* buffer, UINT count) { m_file.Write(buffer, count); }

    // The download is complete: it becomes startable (through the open file), reaches the disk
    // and takes the launcher's name. Throws CFileException*.
    void MoveInto(const std::u16string& finalPath) {
        m_file.SetExecutable();
        m_file.Flush();
        m_file.Close();
        CFile::Rename(m_path.c_str(), finalPath.c_str());
        m_bMoved = true;
    }

private:
    std::u16string m_path;
    CFile m_file;
    bool m_bMoved = false;
};

// The process id in the name of an unfinished download of the launcher (launcher.<id>.part, or
// launcher.<id>.<token>.part), or nothing when the name is not one.
std::optional<DWORD> DownloadingProcessOf(std::u16string_view name) {
    const std::u16string prefix = std::u16string(kLauncherFileName) + u".";
    if (name.size() <= prefix.size() + kPartSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kPartSuffix))
        return std::nullopt;
    std::u16string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - kPartSuffix.size());
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isHex = [&](char16_t c) { return isDigit(c) || (c >= u'a' && c <= u'f'); };
    if (const auto dot = middle.find(u'.'); dot != std::u16string_view::npos) {
        const std::u16string_view token = middle.substr(dot + 1);
        if (token.size() != 2 * kTokenBytes || !std::all_of(token.begin(), token.end(), isHex))
            return std::nullopt;
        middle = middle.substr(0, dot);
    }
    // The process id: up to nine digits.
    if (middle.empty() || middle.size() > 9 || !std::all_of(middle.begin(), middle.end(), isDigit))
        return std::nullopt;
    DWORD processId = 0;
    for (const char16_t digit : middle)
        processId = processId * 10 + static_cast<DWORD>(digit - u'0');
    return processId;
}

// Removes the unfinished downloads of the launcher that programs which are gone left beside it
// (killed before they could remove their own). A download of a running program is kept.
void RemoveAbandonedDownloads(const std::u16string& folder) {
    for (const std::u16string& name : FolderEntryNames(folder.c_str())) {
        const std::optional<DWORD> processId = DownloadingProcessOf(name);
        if (!processId || *processId == GetCurrentProcessId() || IsProcessRunning(*processId))
            continue;
        try {
            CFile::Remove((folder + u"/" + name).c_str());
        } catch (CFileException* error) {
            error->Delete(); // left for a later download to try again
        }
    }
}

// The download's progress on the program's taskbar entry while it lasts, when the server
// announced the length; hidden again however the download ends.
class CTaskbarProgress {
public:
    explicit CTaskbarProgress(ULONGLONG total) : m_total(total) {
        if (m_total)
            platform::shell::showTaskbarProgress(0);
    }
    ~CTaskbarProgress() {
        if (m_total)
            platform::shell::hideTaskbarProgress();
    }
    CTaskbarProgress(const CTaskbarProgress&) = delete;
    CTaskbarProgress& operator=(const CTaskbarProgress&) = delete;

    void Received(UINT count) {
        if (!m_total)
            return;
        m_received += count;
        platform::shell::showTaskbarProgress(static_cast<double>(m_received) /
                                             static_cast<double>(m_total));
    }

private:
    ULONGLONG m_total;
    ULONGLONG m_received = 0;
};

// Copies the whole body into the launcher file; throws CFileException* or CInternetException*.
void DownloadInto(CHttpFile& request, const std::u16string& moduleDir,
                  const std::u16string& localPath) {
    RemoveAbandonedDownloads(moduleDir);
    const std::string expectedDigest = LauncherSha256();
    std::optional<CDownloadDigest> digest;
    if (!expectedDigest.empty())
        digest.emplace();
    try {
        CPartialDownload partial(localPath);
        std::vector<char> buffer(kChunkSize);
        ULONGLONG announced = 0;
        if (!request.QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER64, announced))
            announced = 0;
        CTaskbarProgress progress(announced);
        // A body that ends before its announced length fails the read (a network error).
        while (const UINT count = request.Read(buffer.data(), kChunkSize)) {
            partial.Write(buffer.data(), count);
            progress.Received(count);
            if (digest)
                digest->Add(buffer.data(), count);
        }
        if (digest && digest->Finish() != expectedDigest)
            throw new CLauncherDigestException; // the unfinished download goes with `partial`
        partial.MoveInto(localPath);
    } catch (CFileException* error) {
        // The user knows the launcher's name, not the name of the unfinished download.
        error->m_strFileName = CString(localPath);
        throw;
    }
}

bool IsCancelledTransfer(const CException& error) {
    const auto* internet = dynamic_cast<const CInternetException*>(&error);
    return internet && internet->m_dwError == ERROR_INTERNET_OPERATION_CANCELLED;
}

// Downloads the launcher; true when the whole file is in place. A status other than 200 ends
// silently; a file or network error is reported once everything is released.
bool FetchLauncher(const std::u16string& moduleDir, const std::u16string& localPath) {
    DWORD service = 0;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    AfxParseURL(LauncherDownloadUrl(), service, server, object, port);
    const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;

    ExceptionPtr failure;
    bool fetched = false;
    {
        // Until the download has ended the windows take no input but the close button's (the way
        // out of a download that takes too long); the busy pointer says so.
        CWaitCursor busy;
        CInternetSession session;
        std::unique_ptr<CHttpConnection> connection;
        std::unique_ptr<CHttpFile> request;
        try {
            connection.reset(session.GetHttpConnection(server, port, nullptr, nullptr));
            request.reset(connection->OpenRequest(HTTP_VERB_GET, object, nullptr, 1, nullptr,
                                                  nullptr,
                                                  INTERNET_FLAG_EXISTING_CONNECT | secure));
            request->SendRequest();
            DWORD status = 0;
            request->QueryInfoStatusCode(status);
            if (status == HTTP_STATUS_OK) {
                DownloadInto(*request, moduleDir, localPath);
                fetched = true;
            }
        } catch (CException* error) {
            failure.reset(error);
        }
        request.reset();
        connection.reset();
        session.Close();
    }
    // A download the player ended (by confirming the quit while it ran) is not an error.
    if (failure && !IsCancelledTransfer(*failure))
        failure->ReportError(MB_OK);
    return fetched;
}

} // namespace

void FetchAndStartLauncher() {
    // Both login paths meet here. A login that arrives while another is being handed over (in a
    // message box of the first) or after the quit was requested starts nothing.
    if (!CHandOffScope::CanStart())
        return;
    CHandOffScope handOff;
    // The arguments of this login: another arriving in a message box of this one is stored but
    // starts nothing, and does not change what this one starts with.
    const std::string launchArgs = theApp.m_launchArgs;
    const std::u16string moduleDir = GetModuleDir();
    if (moduleDir.empty()) {
        // The program's own path could not be read: there is no folder to find the launcher in
        // (an empty one would put it at the root of the file system).
        CFileException(CFileException::badPath, -1, kLauncherFileName).ReportError(MB_OK);
        return;
    }
    const std::u16string localPath = moduleDir + u"/" + kLauncherFileName;
    if (!PathFileExistsW(localPath.c_str()) && !FetchLauncher(moduleDir, localPath))
        return;
    StartLauncher(FromThreadAnsi(launchArgs).c_str());
}
