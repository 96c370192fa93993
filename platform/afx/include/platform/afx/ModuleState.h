#pragma once

// The class library's module state: which module's resources and objects are current. A program
// is one module, so there is one state; the guard that nested interface methods take makes it
// current for the call and restores the state that was current before.

struct AFX_MODULE_STATE {
    const char* m_lpszModuleName;
};

// The state current now, and the program module's own.
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetStaticModuleState();

class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_previous;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 _ctlState(state);
