#include "ui/ConfirmDlg.h"

#include "res/resource.h"

#include "platform/afx/CDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdiplus/Startup.h"
#include "platform/kernel/Resources.h"
#include "platform/kernel/Translation.h"
#include "platform/user/Icons.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CConfirmDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CConfirmDlg, CDialogEx)
ON_BN_CLICKED(IDC_BTN_CONFIRM, &CDialog::OnOK)
ON_BN_CLICKED(IDC_BTN_CANCEL, &CDialog::OnCancel)
ON_WM_PAINT()
ON_WM_CLOSE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 110;
constexpr COLORREF kWhite = 0x00FFFFFF;

} // namespace

CConfirmDlg::CConfirmDlg(CWnd* /*parent*/) : CDialogEx(IDD_CONFIRM_DIALOG, nullptr) {}

CConfirmDlg::~CConfirmDlg() {
    m_bmpBack.DeleteObject();
}

void CConfirmDlg::DoDataExchange(CDataExchange* exchange) {
    CDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_BTN_CONFIRM, m_btnOK);
    DDX_Control(exchange, IDC_BTN_CANCEL, m_btnCancel);
    DDX_Control(exchange, IDC_STATIC_TITLE, m_stTitle);
    DDX_Control(exchange, IDC_STATIC_QUESTION, m_stText);
}

// Each button has a GDI+ start of its own; a failed one is reported and the set-up goes on.
void CConfirmDlg::SetUpButton(CPngButton& button, UINT strip) {
    StartButtonGdiplus(button);
    button.SetImage(strip);
}

BOOL CConfirmDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    m_bmpBack.Attach(
        LoadBitmapW(AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_CONFIRM_BACK), RT_BITMAP),
                    MAKEINTRESOURCEW(IDB_CONFIRM_BACK)));

    // Each SetImage raises its button: the cancel button ends above the confirm button.
    SetUpButton(m_btnOK, IDB_PNG_CONFIRM);
    SetUpButton(m_btnCancel, IDB_PNG_CANCEL);
    // Their pictures say it; their texts, never drawn, say it to a screen reader.
    m_btnOK.SetWindowText(platform::translate("Confirm").c_str());
    m_btnCancel.SetWindowText(platform::translate("Cancel").c_str());

    MoveWindow(0, 0, kWidth, kHeight, TRUE);
    CenterWindow();
    // Both buttons run to beyond the dialog's right edge, where the dialog clips them.
    m_btnOK.MoveWindow(40, 72, kWidth, 26, TRUE);
    m_btnCancel.MoveWindow(140, 72, kWidth, 26, TRUE);

    m_fontTitle.CreatePointFont(120, u"Arial");
    m_stTitle.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontTitle.m_hObject), TRUE);
    ::SetWindowTextW(m_stTitle.m_hWnd, u"关闭游戏");
    ::SetWindowTextW(m_stText.m_hWnd, u"确定要退出游戏吗?");
    m_stTitle.MoveWindow(79, 10, 100, 30, TRUE);
    m_stText.MoveWindow(28, 34, 200, 66, TRUE);
    return TRUE; // the focus goes to the first tab stop, the confirm button
}

void CConfirmDlg::OnPaint() {
    if (IsIconic())
        return;
    // The dialog comes forward, active, each time it paints.
    SetWindowPos(this, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ previous = memory.SelectObject(m_bmpBack.m_hObject);
    BITMAP picture{};
    ::GetObjectW(m_bmpBack.m_hObject, sizeof picture, &picture);
    CRect client;
    GetClientRect(&client);
    // Without its picture the dialog is left as the class library paints it.
    if (m_bmpBack.m_hObject)
        dc.StretchBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, picture.bmWidth,
                      picture.bmHeight, SRCCOPY);
    CDialogEx::OnPaint();
    memory.SelectObject(previous);
    memory.DeleteDC();
}

// The two labels: white text with no fill of their own, over a copy of the picture beneath them.
HBRUSH CConfirmDlg::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    HBRUSH brush = CDialogEx::OnCtlColor(dc, window, kind);
    const int id = window ? window->GetDlgCtrlID() : 0;
    if (!dc || (id != IDC_STATIC_TITLE && id != IDC_STATIC_QUESTION))
        return brush;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kWhite);
    CRect label;
    window->GetWindowRect(&label);
    ScreenToClient(&label);
    HDC own = ::GetDC(m_hWnd);
    ::BitBlt(dc->GetSafeHdc(), 0, 0, label.Width(), label.Height(), own, label.left, label.top,
             SRCCOPY);
    ::ReleaseDC(m_hWnd, own);
    return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
