/*
 * Takes a login result handed over as text, logs it and, when it parses, logs its key, stores its
 * launch arguments and fetches and starts the launcher.
 */
#include "windows/LoginActiveDlg.h"

#include "launch/Ansi.h"
#include "launch/LaunchArgs.h"
#include "launch/LauncherFetch.h"
#include "launch/LoginLog.h"
#include "launch/LoginPayload.h"

void CLoginActiveDlg::OnAppLogin(CString payload) {
    CLoginLog log;
    const std::string document = ToThreadAnsi(payload);
    log.WriteLine(document);

    const auto login = ReadLoginPayload(document);
    if (!login)
        return;
    log.WriteLine(ToThreadAnsi(login->authKey.c_str()));

    SetLaunchArgs(login->launchArgs.c_str());
    FetchAndStartLauncher();
    UnadviseAllLinks();
}
