#include "windows/LoginActiveDlg.h"

#include "ui/ConfirmDlg.h"
#include "windows/LoginDlg.h"
#include "windows/LoginPageUrl.h"

#include "res/resource.h"

#include "platform/afx/ControlContainer.h"
#include "platform/kernel/Translation.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLoginActiveDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CLoginActiveDlg, CDialogEx)
ON_WM_MOVE()
ON_WM_NCHITTEST()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_BTN_MIN, &CLoginActiveDlg::OnBnClickedBtnMin)
ON_BN_CLICKED(IDC_BTN_CLOSE, &CLoginActiveDlg::OnBnClickedBtnClose)
END_MESSAGE_MAP()

namespace {

// Where the controls lie on the artwork (the overlay's client coordinates are its pixels).
constexpr RECT kBrowserPlace{560, 177, 560 + 631, 177 + 446};
constexpr RECT kMinPlace{1173, 137, 1173 + 39, 137 + 75};
constexpr RECT kClosePlace{1208, 115, 1208 + 54, 115 + 54};

constexpr int kQuitExitCode = 16;

void Place(CWnd& control, const RECT& place) {
    control.MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top,
                       TRUE);
}

} // namespace

CLoginActiveDlg::CLoginActiveDlg(CLoginDlg* loginWindow) : m_pLoginDlg(loginWindow) {
    m_colorKey.m_keyColor = 0x0000FFFF;
}

CLoginActiveDlg::~CLoginActiveDlg() {
    m_colorKey.m_keyBrush.DeleteObject();
}

void CLoginActiveDlg::DoDataExchange(CDataExchange* exchange) {
    CDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_EXPLORER, m_browser);
    DDX_Control(exchange, IDC_BTN_MIN, m_btnMin);
    DDX_Control(exchange, IDC_BTN_CLOSE, m_btnClose);
}

BOOL CLoginActiveDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_colorKey.m_hTarget = m_hWnd;
    m_colorKey.ApplyColorKey();
    Place(m_browser, kBrowserPlace);

    VARIANT empty;
    VariantInit(&empty);
    EnableAutomation();
    m_strLoginUrl = LoginPageUrl();
    // The navigation returns at once; the page arrives later, and its first completed
    // navigation reveals the browser hidden here.
    m_browser.InvokeHelper(platform::webbrowser::kNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr,
                           VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT,
                           static_cast<LPCWSTR>(m_strLoginUrl), &empty, &empty, &empty, &empty);
    m_browser.ShowWindow(SW_HIDE);

    // Each SetImage raises its button: the close button ends above the minimise button, and both
    // above the browser.
    StartButtonGdiplus(m_btnMin);
    StartButtonGdiplus(m_btnClose);
    m_btnMin.SetImage(IDB_PNG_MIN);
    m_btnClose.SetImage(IDB_PNG_CLOSE);
    Place(m_btnMin, kMinPlace);
    Place(m_btnClose, kClosePlace);
    // Their pictures say it; their texts, never drawn, say it to a screen reader.
    m_btnMin.SetWindowText(platform::translate("Minimise").c_str());
    m_btnClose.SetWindowText(platform::translate("Close").c_str());
    // While the launcher downloads the windows hold their input, but the close button's: the
    // player can always end the program, a download that takes too long included.
    platform::user::setLiveWhileWaiting(m_btnClose.m_hWnd);

    VariantClear(&empty);
    return TRUE;
}

// A press on a visible part of the overlay itself drags it, and the login window follows.
LRESULT CLoginActiveDlg::OnNcHitTest(CPoint point) {
    if (m_pLoginDlg)
        m_pLoginDlg->m_bLoginLeads = 0;
    return CDialogEx::OnNcHitTest(point) == HTCLIENT ? HTCAPTION : HTNOWHERE;
}

// While the overlay leads, the login window is kept on the overlay's top-left corner; while the
// login window leads, this move is the copy of its own and goes no further.
void CLoginActiveDlg::OnMove(int /*x*/, int /*y*/) {
    if (!::IsWindow(m_hWnd) || !m_pLoginDlg || m_pLoginDlg->m_bLoginLeads != 0)
        return;
    if (!::IsWindow(m_pLoginDlg->m_hWnd))
        return;
    CRect own, login;
    GetWindowRect(&own);
    m_pLoginDlg->GetWindowRect(&login);
    m_pLoginDlg->MoveWindow(own.left, own.top, login.Width(), login.Height(), TRUE);
}

// Every control-colour request, the overlay's own background included, gets the key brush: all
// of the overlay but what its controls draw is see-through.
HBRUSH CLoginActiveDlg::OnCtlColor(CDC* /*dc*/, CWnd* /*window*/, UINT /*kind*/) {
    return static_cast<HBRUSH>(m_colorKey.m_keyBrush.GetSafeHandle());
}

CRect CLoginActiveDlg::ButtonsPlace() {
    return CRect(std::min(kMinPlace.left, kClosePlace.left),
                 std::min(kMinPlace.top, kClosePlace.top),
                 std::max(kMinPlace.right, kClosePlace.right),
                 std::max(kMinPlace.bottom, kClosePlace.bottom));
}

// The overlay, owned by the login window, goes and comes back with it.
void CLoginActiveDlg::OnBnClickedBtnMin() {
    if (m_pLoginDlg)
        m_pLoginDlg->ShowWindow(SW_MINIMIZE);
}

void CLoginActiveDlg::OnBnClickedBtnClose() {
    CConfirmDlg confirm;
    if (confirm.DoModal() == IDOK)
        PostQuitMessage(kQuitExitCode);
}
