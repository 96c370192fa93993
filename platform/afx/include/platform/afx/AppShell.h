#pragma once

// What the framework's start-up offers the application: common controls, the shell and visual
// managers, and the settings key. The stand-in keeps no settings and draws no themed frames, so
// these record what they were asked and change nothing else.

#include "platform/afx/CObject.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

// Makes the control window classes known; FALSE for a structure of the wrong size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

class CShellManager {
public:
    CShellManager();
    ~CShellManager();
    static int liveCount();
};

// The look of the framework's frames and controls, chosen by the class of its manager.
class CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)

public:
    CMFCVisualManager() = default;
    static void SetDefaultManager(const CRuntimeClass* managerClass);
    static const CRuntimeClass* defaultManager();
};

class CMFCVisualManagerWindows : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
};
