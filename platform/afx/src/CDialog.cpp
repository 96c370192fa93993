/*
 * Creates dialogs from resource templates and binds each window to its CDialog object.
 * createWindow stores the object in g_creating before it creates the window. AfxDlgProc then
 * subclasses the first unowned window it sees with that object. On WM_INITDIALOG it creates the
 * template's embedded controls before calling OnInitDialog. DoModal picks a parent and runs the
 * modal loop, while Create makes a modeless dialog. OnInitDialog loads the controls through
 * UpdateData(FALSE), and DDX_Control links each control object to its window and, if it has one,
 * to its site in the dialog's control container.
 */
#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/ControlContainer.h"
#include "platform/kernel/Resources.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Windows.h"

namespace {
// The dialog object whose window is being created: its first message attaches it.
CDialog* g_creating = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_nIDHelp(templateId),
      m_pParentWnd(parent) {}

INT_PTR AfxDlgProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    CWnd* wnd = CWnd::FromHandlePermanent(dialog);
    // The pending object is cleared on first use, so no later window is claimed by it.
    if (!wnd && g_creating) {
        CDialog* creating = g_creating;
        g_creating = nullptr;
        creating->SubclassWindow(dialog);
        wnd = creating;
    }
    if (message == WM_INITDIALOG && wnd)
        if (auto* dlg = dynamic_cast<CDialog*>(wnd)) {
            // The template's embedded controls come first; a dialog without them is not made.
            if (!dlg->createEmbeddedControls()) {
                ::DestroyWindow(dialog);
                // When an embedded control fails, the half-made dialog is destroyed instead of
                // being initialised.
                return FALSE;
            }
            // OnInitDialog's result becomes the dialog procedure's result for WM_INITDIALOG.
            return dlg->OnInitDialog();
        }
    return FALSE;
}

// Returns TRUE when there is no template or every item with a control class was made. Returns
// FALSE at the first failure, or when no OCC manager exists.
BOOL CDialog::createEmbeddedControls() {
    const DialogTemplate* source = GetDialogTemplate(m_hWnd);
    if (!source)
        return TRUE;
    for (WORD i = 0; i < source->itemCount; ++i) {
        const DialogItemTemplate& item = source->items[i];
        if (!item.controlClass)
            continue;
        // Item positions are in dialog units; MapDialogRect turns them into pixels of this dialog.
        RECT place{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(m_hWnd, &place);
        // The container is made once per dialog, and only when an item needs it.
        if (!m_pCtrlCont)
            m_pCtrlCont = new COleControlContainer(this);
        if (!AfxGetOccManager() ||
            !m_pCtrlCont->CreateControl(nullptr, *item.controlClass, item.title,
                                        item.style | WS_CHILD, place, item.id, item.controlData,
                                        item.controlDataSize))
            return FALSE;
    }
    return TRUE;
}

HWND CDialog::createWindow(CWnd* parent) {
    // Fails when there is no template or the object already has a window.
    if (!m_lpszTemplateName || m_hWnd)
        return nullptr;
    platform::user::registerDialogClasses();
    // Set just before creation so AfxDlgProc can claim the window during CreateDialogParamW. It is
    // reset afterwards in case no message reached it.
    g_creating = this;
    HWND window = CreateDialogParamW(AfxGetResourceHandle(), m_lpszTemplateName,
                                     parent ? parent->m_hWnd : nullptr, &AfxDlgProc, 0);
    g_creating = nullptr;
    return window;
}

INT_PTR CDialog::DoModal() {
    // Without a parent the dialog belongs to the main window's last active popup (the main window
    // itself when it has none), unless it is the main window.
    CWnd* parent = m_pParentWnd;
    CWnd* main = AfxGetMainWnd();
    if (!parent && main != this && main && main->m_hWnd)
        parent = CWnd::FromHandle(GetLastActivePopup(main->m_hWnd));
    HWND window = createWindow(parent);
    // -1 reports that the window could not be created.
    if (!window)
        return -1;
    return RunModalDialog(window);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hWnd)
        return FALSE;
    m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
    m_nIDHelp = templateId;
    if (parent)
        m_pParentWnd = parent;
    // Without a new parent, the one given to the constructor is kept.
    return createWindow(m_pParentWnd) ? TRUE : FALSE;
}

BOOL CDialog::OnInitDialog() {
    // FALSE moves values from the member variables into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    // Always TRUE: DoDataExchange has no way to report a failed validation here.
    return TRUE;
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // A control that already has a window is left alone, so a repeated exchange does not subclass
    // it twice.
    if (!exchange || control.m_hWnd)
        return;
    control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd);
    // An embedded control is reached through its site.
    if (COleControlContainer* container = exchange->m_pDlgWnd->m_pCtrlCont)
        control.m_pCtrlSite = container->FindItem(static_cast<UINT>(id));
}
