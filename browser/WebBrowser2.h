#pragma once

#include "platform/afx/CWnd.h"

struct CCreateContext;

// The wrapper of the web browser control: its methods and properties are reached through
// InvokeHelper with the control's dispatch identifiers (Navigate 104, Document 203). A dialog's
// browser comes from its template and is bound by DDX_Control; Create makes one directly.
class CWebBrowser2 : public CWnd {
    DECLARE_DYNCREATE(CWebBrowser2)

public:
    CWebBrowser2() = default;
    ~CWebBrowser2() override;

    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, CCreateContext* context = nullptr);
};
