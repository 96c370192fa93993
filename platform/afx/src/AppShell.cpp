/*
 * Keeps process-wide shell settings: a count of live CShellManager objects and the runtime class
 * chosen as the default visual manager. InitCommonControlsEx only checks the structure's size
 * before registering the dialog classes.
 */
#include "platform/afx/AppShell.h"

#include "platform/user/Dialogs.h"

namespace {
int g_shellManagers = 0;
const CRuntimeClass* g_visualManager = nullptr;
} // namespace

// A null structure or a wrong dwSize fails without registering anything.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    if (!controls || controls->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    platform::user::registerDialogClasses();
    return TRUE;
}

CShellManager::CShellManager() {
    ++g_shellManagers;
}
CShellManager::~CShellManager() {
    --g_shellManagers;
}
// Counts objects constructed and not yet destroyed.
int CShellManager::liveCount() {
    return g_shellManagers;
}

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)

void CMFCVisualManager::SetDefaultManager(const CRuntimeClass* managerClass) {
    g_visualManager = managerClass;
}

const CRuntimeClass* CMFCVisualManager::defaultManager() {
    return g_visualManager;
}
