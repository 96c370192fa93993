#pragma once

// Dialogs built from the program's templates. DoModal runs one as a nested loop of the thread
// until EndDialog (OnOK, OnCancel) ends it or a quit is pending (result -1); Create makes one
// that runs alongside the loop that is there. CDialogEx, the dialog the program's windows derive
// from, is declared here too, so a dialog needs one include.

#include "platform/afx/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Binds the control of the dialog with that identifier to the object (once).
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    // Without a template the dialog gets one from Create; until then DoModal fails.
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The dialog's template, a resource identifier made into a name; null until there is one.
    LPCWSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Makes the template's embedded controls; false when one cannot be made.
    BOOL createEmbeddedControls();
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    HWND createWindow(CWnd* parent);
};

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)

public:
    CDialogEx() = default;
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
};

INT_PTR AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
