/*
 * Keeps the application object in g_app for global lookups. The name comes from the constructor
 * argument or the executable's file name.
 */
#include "platform/afx/CWinApp.h"

#include "platform/kernel/Module.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Layered.h"

#include <vector>

namespace {

CWinApp* g_app = nullptr;

// The executable's file name without its folder and extension.
std::u16string executableName() {
    // The buffer doubles while the returned length fills it completely, which means the path may
    // have been cut.
    std::vector<WCHAR> buffer(MAX_PATH);
    while (GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())) ==
           buffer.size())
        buffer.resize(buffer.size() * 2);
    std::u16string path(buffer.data());
    const auto slash = path.find_last_of(u'/');
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of(u'.');
    // The dot test (dot > 0) keeps a name that starts with a dot whole.
    if (dot != std::u16string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR appName) : m_appName(appName ? appName : executableName()) {
    // Points into m_appName, so it stays valid only while the object lives.
    m_pszAppName = m_appName.c_str();
    platform::user::registerUser32Library();
    g_app = this;
}

CWinApp::~CWinApp() {
    // Clears g_app only if it is still this object, in case a later application replaced it.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return g_app;
}

LPCWSTR AfxGetAppName() {
    return g_app ? g_app->m_pszAppName : u"";
}

HINSTANCE AfxFindResourceHandle(LPCWSTR, LPCWSTR) {
    return AfxGetResourceHandle();
}

HINSTANCE AfxGetResourceHandle() {
    return platform::executableResourceModule();
}

void CWinApp::SetRegistryKey(LPCWSTR key) {
    m_registryKey = key ? key : u"";
    m_pszRegistryKey = m_registryKey.c_str();
}
